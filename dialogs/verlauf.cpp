// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/befehle.h"

#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/katalogstand.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <utility>

namespace {

// One change of the catalogue: its state before and after, and the cassette
// it is about on either side.
class Schritt final : public QUndoCommand
{
public:
    Schritt(Umgebung &u, KatalogStand vorher, KatalogStand nachher, const QString &text,
            int kassetteVorher, int kassetteNachher)
        : QUndoCommand(text),
          katalog(u.katalog),
          plattform(u.plattform),
          ansicht(u.ansicht),
          vorher(std::move(vorher)),
          nachher(std::move(nachher)),
          kassetteVorher(kassetteVorher),
          kassetteNachher(kassetteNachher)
    {}

    void undo() override { Stelle(vorher, kassetteVorher); }

    void redo() override
    {
        // The push right after the change: it is made and saved already.
        if (gemacht) {
            gemacht = false;
            return;
        }
        Stelle(nachher, kassetteNachher);
    }

    const KatalogStand &Nachher() const { return nachher; }

private:
    void Stelle(const KatalogStand &stand, int kassette)
    {
        SetzeStand(katalog, stand);
        SaveKassetten(katalog, plattform);
        SaveSender(katalog, plattform);
        ansicht.ShowKassetten();
        ansicht.WaehleKassette(kassette >= 1 && kassette <= katalog.AnzKassetten ? kassette : 0);
    }

    Katalog &katalog;
    Plattform &plattform;
    Ansicht &ansicht;
    const KatalogStand vorher;
    const KatalogStand nachher;
    const int kassetteVorher;
    const int kassetteNachher;
    bool gemacht = true;
};

} // namespace

void MerkeSchritt(Umgebung &u, const KatalogStand &vorher, const QString &text, int kassetteVorher,
                  int kassetteNachher)
{
    if (!u.verlauf)
        return;
    KatalogStand nachher = StandVon(u.katalog);
    if (GleicherStand(vorher, nachher))
        return;
    // Each state shares what it has in common with its neighbours, so the
    // history holds what the steps changed rather than copies of the catalogue.
    KatalogStand davor = vorher;
    const int letzter = u.verlauf->index() - 1;
    if (letzter >= 0) {
        if (const auto *s = dynamic_cast<const Schritt *>(u.verlauf->command(letzter)))
            TeileMit(davor, s->Nachher());
    }
    TeileMit(nachher, davor);
    u.verlauf->push(new Schritt(u, std::move(davor), std::move(nachher), text, kassetteVorher,
                                kassetteNachher));
}

QUndoStack *NeuerVerlauf(QObject *parent)
{
    auto *verlauf = new QUndoStack(parent);
    verlauf->setUndoLimit(VerlaufGrenze);
    return verlauf;
}

QString Zitiert(const QString &name)
{
    constexpr qsizetype Hoechstens = 60;
    QString kurz = name;
    if (kurz.size() > Hoechstens) {
        qsizetype n = Hoechstens - 1;
        if (kurz.at(n - 1).isHighSurrogate())
            --n; // never half a character
        kurz = kurz.first(n) + u'…';
    }
    return u'„' + kurz + u'“';
}
