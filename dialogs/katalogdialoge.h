// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class Plattform;
class QPushButton;
class QTreeWidget;

// "Kataloge": every catalogue of the data folder with its numbers of
// cassettes and films, the open one marked. "Öffnen" (default) closes the
// window with the catalogue chosen; "Neu …", "Umbenennen …" and "Löschen …"
// act at once, each after asking for a name or a yes. The first catalogue
// can be neither renamed nor deleted, a catalogue only deleted while it is
// empty, and neither done to one that is open here or in another window.
class KatalogeForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KatalogeForm)

public:
    // offen: the catalogue open in this window ("" for the first).
    // anderswoOffen tells whether another Kalvoren window holds a catalogue.
    KatalogeForm(const QString &hauptOrdner, const QString &offen, Plattform &plattform,
                 std::function<bool(const QString &)> anderswoOffen, QWidget *parent = nullptr);

    // The catalogue chosen with "Öffnen"; meaningful once accepted.
    QString Gewaehlt() const { return gewaehlt; }

    // The name of the catalogue in the selected row; the first for none.
    QString Markiert() const;

    QTreeWidget *Liste1 = nullptr;
    QPushButton *CommandOeffnen = nullptr;
    QPushButton *CommandNeu = nullptr;
    QPushButton *CommandUmbenennen = nullptr;
    QPushButton *CommandLoeschen = nullptr;
    QPushButton *CommandSchliessen = nullptr;

    void Neu_Click();
    void Umbenennen_Click();
    void Loeschen_Click();
    void Oeffnen_Click();

    void done(int ergebnis) override;

private:
    void Fuelle(const QString &markieren);
    void Auswahl_Change();
    // Asks for a name until it is usable or the user cancels; "" then.
    QString FrageName(const QString &titel, const QString &vorschlag, const QString &bisher);

    QString hauptOrdner;
    QString offen;
    Plattform &plattform;
    std::function<bool(const QString &)> anderswoOffen;
    QString gewaehlt;
};

// The question for a catalogue's name: a line to type it in, "OK" and
// "Abbrechen". Exposed for the tests.
class KatalogNameForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KatalogNameForm)

public:
    KatalogNameForm(const QString &titel, const QString &vorschlag, QWidget *parent = nullptr);
    QString Name() const;

    class QLineEdit *Text1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};

// "Kassette in anderen Katalog verschieben": the other catalogues to choose
// the target from; "Verschieben" (default) closes it with one chosen.
class KatalogWahlForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KatalogWahlForm)

public:
    KatalogWahlForm(const QString &hauptOrdner, const QString &offen, const QString &kassette,
                    QWidget *parent = nullptr);
    QString Gewaehlt() const { return gewaehlt; }
    // Whether there is any other catalogue to choose.
    bool HatZiele() const;

    QTreeWidget *Liste1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    void done(int ergebnis) override;

private:
    QString gewaehlt;
};

// The message when a catalogue is held by another window.
QString AnderswoOffenText(const QString &name);
