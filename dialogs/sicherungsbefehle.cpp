// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/befehle.h"

#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/katalogstand.h"
#include "core/plattform.h"
#include "core/sicherung.h"
#include "dialogs/sicherungsdialog.h"

#include <QDir>
#include <QFile>
#include <QUndoCommand>
#include <QUndoStack>

#include <memory>
#include <utility>

namespace {

struct Dateien
{
    QByteArray sender;
    QByteArray kassetten;
};

// The files as they are on disk; a missing one reads as empty.
Dateien LiesDateien(const QString &appPfad)
{
    Dateien d;
    QFile sender(appPfad + SenderDatei);
    if (sender.open(QIODevice::ReadOnly))
        d.sender = sender.readAll();
    QFile kassetten(appPfad + KassettenDatei);
    if (kassetten.open(QIODevice::ReadOnly))
        d.kassetten = kassetten.readAll();
    return d;
}

// The restore of a backup. Unlike the other steps it puts back the files'
// very bytes on either side, not what the catalogue would write: a backup,
// or the files it replaced, may come from another writer, with other line
// ends or spellings of a time that the readers accept.
class Rueckkehr final : public QUndoCommand
{
public:
    Rueckkehr(Umgebung &u, KatalogStand vorher, Dateien dateienVorher, KatalogStand nachher,
              Dateien dateienNachher, const QString &text)
        : QUndoCommand(text),
          katalog(u.katalog),
          plattform(u.plattform),
          ansicht(u.ansicht),
          vorher(std::move(vorher)),
          nachher(std::move(nachher)),
          dateienVorher(std::move(dateienVorher)),
          dateienNachher(std::move(dateienNachher))
    {}

    void undo() override { Stelle(vorher, dateienVorher); }

    void redo() override
    {
        // The push right after the restore: it is made and saved already.
        if (gemacht) {
            gemacht = false;
            return;
        }
        Stelle(nachher, dateienNachher);
    }

private:
    void Stelle(const KatalogStand &stand, const Dateien &dateien)
    {
        SetzeStand(katalog, stand);
        SpeichereDatei(katalog.AppPfad + KassettenDatei, dateien.kassetten, plattform);
        SpeichereDatei(katalog.AppPfad + SenderDatei, dateien.sender, plattform);
        ansicht.ShowKassetten();
        ansicht.WaehleKassette(0);
    }

    Katalog &katalog;
    Plattform &plattform;
    Ansicht &ansicht;
    const KatalogStand vorher;
    const KatalogStand nachher;
    const Dateien dateienVorher;
    const Dateien dateienNachher;
    bool gemacht = true;
};

} // namespace

void SicherungWiederherstellen_Click(Umgebung &u)
{
    const QString ordner = QDir::cleanPath(u.katalog.AppPfad);
    QString name;
    {
        SicherungForm dialog(u.katalog, ordner, u.plattform, u.fenster);
        if (dialog.exec() != QDialog::Accepted)
            return;
        name = dialog.Gewaehlt();
    }
    // Read again: the backup is taken as it is now, not as it was listed.
    auto neu = std::make_unique<Katalog>();
    const SicherungsInhalt inhalt = LiesSicherung(ordner, name, neu.get());
    if (!inhalt.lesbar) {
        u.plattform.fehler(LeseFehlerText(ordner + u'/' + SicherungenOrdner + u'/' + name + u'/'
                                          + KassettenDatei));
        return;
    }

    KatalogStand vorher = StandVon(u.katalog);
    Dateien dateienVorher = LiesDateien(u.katalog.AppPfad);
    KatalogStand nachher = StandVon(*neu);
    SetzeStand(u.katalog, nachher);
    SpeichereDatei(u.katalog.AppPfad + KassettenDatei, inhalt.kassetten, u.plattform);
    SpeichereDatei(u.katalog.AppPfad + SenderDatei, inhalt.sender, u.plattform);
    u.ansicht.ShowKassetten();
    u.ansicht.WaehleKassette(0);
    // A backup that holds just what is there already is no step.
    const bool gleich = GleicherStand(vorher, nachher) && dateienVorher.sender == inhalt.sender
        && dateienVorher.kassetten == inhalt.kassetten;
    if (u.verlauf && !gleich)
        u.verlauf->push(new Rueckkehr(u, std::move(vorher), std::move(dateienVorher),
                                      std::move(nachher), {inhalt.sender, inhalt.kassetten},
                                      QStringLiteral("Sicherung vom ") + SicherungsDatum(name)
                                          + QStringLiteral(" wiederherstellen")));
}
