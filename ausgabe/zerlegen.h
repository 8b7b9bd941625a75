// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/schnittplan.h"

#include <QDialog>
#include <QObject>
#include <QStringList>

#include <memory>

class Katalog;
class Plattform;
class Prozess;
class Prozesse;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
struct Umgebung;

// "Aufnahme zerlegen …": the recording of the current cassette cut into one
// file per film with ffmpeg.
void AufnahmeZerlegen_Click(Umgebung &u);

// What a cut is asked to do.
struct Zerlegeauftrag
{
    QString Aufnahme;
    QString Ordner;
    qint64 LaengeMs = 0;
    bool Genau = false;      // re-encode for frame-exact cuts
    bool Ausrichten = false; // move cuts to black gaps first
    QList<Schnitt> Plan;
};

// The ffmpeg arguments that write film s of auftrag to ziel.
QStringList SchnittArgumente(const Zerlegeauftrag &auftrag, const Schnitt &s, const QString &ziel);

// The temporary name a film is written under beside its final one.
QString TeilDatei(const Schnitt &s, QStringView endung);

// Runs a cut: first, when asked, one black-frame search around every cut,
// then one ffmpeg per film, one after another. Everything goes through the
// event loop; nothing waits.
class Zerleger final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Zerleger)

public:
    enum class Ende { Fertig, Fehler, Abgebrochen };

    Zerleger(Prozesse &prozesse, Zerlegeauftrag auftrag, QObject *parent = nullptr);
    ~Zerleger() override;

    void starte();
    // Ends the running ffmpeg; its half-written file is removed, the films
    // finished before stay. beendet(Abgebrochen) follows.
    void brichAb();

    const QList<Schnitt> &Plan() const { return auftrag.Plan; }
    int Geschrieben() const { return geschrieben; }
    // After Ende::Fehler: the message to show.
    const QString &Fehlertext() const { return fehlertext; }

signals:
    // What is being done and how far the whole job is, in thousandths.
    void fortschritt(const QString &text, int promille);
    // The cuts have moved to black gaps (after the search).
    void planGeaendert();
    void beendet(Zerleger::Ende ende);

private:
    void SucheSchwarz(int i);
    void SchwarzGefunden();
    void Schneide(int i);
    void FilmFertig(int code, const QByteArray &log);
    void Stopp(Ende ende);
    Prozess &NeuerLauf();

    Prozesse &prozesse;
    Zerlegeauftrag auftrag;
    std::unique_ptr<Prozess> lauf;
    QList<qint64> stellen;
    QList<qint64> neueStellen;
    QList<int> filme; // indexes into Plan of the films to cut
    int film = -1;    // index into filme of the running one
    qint64 gesamtMs = 0;
    qint64 fertigMs = 0;
    int geschrieben = 0;
    QString teil; // the file being written
    QString fehlertext;
    bool abbrechen = false;
    bool ende = false;
};

// The progress of a running cut: "Film 3 von 12: Tatort", a bar for the whole
// job and "Abbrechen".
class ZerlegenFortschritt final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ZerlegenFortschritt)

public:
    explicit ZerlegenFortschritt(QWidget *parent);
    void Zeige(const QString &text, int promille);

    QLabel *Label1;
    QProgressBar *Balken;
    QPushButton *Command1;
};

// The dialog "Aufnahme zerlegen".
class ZerlegenForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ZerlegenForm)

public:
    ZerlegenForm(const Katalog &katalog, int k, Plattform &plattform, Prozesse &prozesse,
                 QWidget *parent = nullptr);
    ~ZerlegenForm() override;

    const QList<Schnitt> &Plan() const { return plan; }
    // The recording's length as read by ffprobe; negative while none is read.
    qint64 LaengeMs() const { return laengeMs; }

    QLabel *LabelAufnahme;
    QLineEdit *TextAufnahme;
    QPushButton *CommandAufnahme;
    QLabel *LabelLaenge;
    QLabel *LabelAnfang;
    QLineEdit *TextAnfang;
    QLabel *EchoAnfang;
    QLabel *LabelOrdner;
    QLineEdit *TextOrdner;
    QPushButton *CommandOrdner;
    QCheckBox *CheckGenau;
    QCheckBox *CheckSchwarz;
    QTreeWidget *Tabelle1;
    QPushButton *Command1;
    QPushButton *Command2;

    // Takes path as the recording (as "Durchsuchen …" does) and reads its
    // length.
    void SetzeAufnahme(const QString &pfad);

private:
    void Aufnahme_Click();
    void Ordner_Click();
    void LiesLaenge(int code, const QByteArray &log);
    void Neuplanen();
    void ZeigePlan();
    void Zerlegen_Click();
    void Beendet(int ende);

    const Katalog &katalog;
    int k;
    Plattform &plattform;
    Prozesse &prozesse;
    std::unique_ptr<Prozess> probe;
    QByteArray probeAus;
    qint64 laengeMs = -1;
    QList<Schnitt> plan;
    Zerleger *zerleger = nullptr;
    ZerlegenFortschritt *fortschritt = nullptr;
};

// The message at the end: how many films were written where, and which were
// missing or cut short.
QString ZerlegtText(const QList<Schnitt> &plan, int geschrieben, const QString &ordner);
