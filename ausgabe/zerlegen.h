// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/schnittplan.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class Katalog;
class Plattform;
class Prozess;
class Prozesse;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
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
    bool Genau = false; // re-encode for frame-exact cuts
    QList<Schnitt> Plan; // cut where it says, as the dialog shows it
    // How many ffmpeg may copy side by side, each a part of the films
    // (ParalleleLaeufe).
    int Laeufe = 1;
};

// Two runs side by side where the machine has two cores or more, unless
// the recording lies on a spinning disk and is not in the page cache for
// the most part (two readers would send the disk's head back and forth
// between them); one otherwise.
int ParalleleLaeufe(const QString &aufnahme);

// Whether nine tenths of the file's pages or more are in the page cache
// (just recorded or read), so that reading it needs no disk.
bool ImSeitenspeicher(const QString &pfad);

// The ffmpeg arguments that write film s of auftrag to ziel.
QStringList SchnittArgumente(const Zerlegeauftrag &auftrag, const Schnitt &s, const QString &ziel);

// The temporary name a film is written under beside its final one.
QString TeilDatei(const Schnitt &s, QStringView endung);

// A copy in one ffmpeg run: the recording read once from the first film's
// beginning to the last one's end and split at the cuts between, its films
// written to the hidden files numbered on from Nummer (".01.zerlegen.mkv",
// ".02…").
// Grenzen are the times the films begin, then the last one's end. Every
// file gets the same title and comment from the run, stand-ins that are
// written over with the film's own once it is complete.
struct Einlauf
{
    QList<qint64> Grenzen;
    bool AmSchluesselbild = false; // the first film begins at a key frame read
    // Of a run that writes only a part of the films: the number (from 0)
    // of its first film among all, and the number of its first hidden file
    // (one more for a second run, as the first one's Auslauf has the
    // number after its last film).
    int Erstes = 0;
    int Nummer = 1;
    // The last film ends at a key frame read before the recording does:
    // the run reads a second on and is split there too, into a file of
    // its own that is thrown away. ffmpeg ends a read ("-t") by decoding
    // time, which in a recording with B-frames would let the next film's
    // key frame in; a split goes by the key frame itself.
    bool Auslauf = false;
    QByteArray TitelPlatz;
    QByteArray KommentarPlatz;
};

// How much a run with an Auslauf reads past its last film.
inline constexpr qint64 AuslaufMs = 1000;

// The one run for the films of plan at indexes filme (in order), none when
// it cannot be one: fewer than two films, or films that do not follow one
// another without a gap.
std::optional<Einlauf> PlaneEinlauf(const QList<Schnitt> &plan, const QList<int> &filme);

// The ffmpeg arguments of that run, writing into auftrag's folder.
QStringList EinlaufArgumente(const Zerlegeauftrag &auftrag, const Einlauf &lauf);

// The hidden file number j + 1 of a run.
QString EinlaufDatei(const QString &ordner, int j, QStringView endung);

// Writes the title and comment of film s over the stand-ins of lauf in
// datei (in Matroska, MP4, QuickTime and AVI; other containers keep no
// title).
void Beschrifte(const QString &datei, const Einlauf &lauf, const Schnitt &s);

// Runs a cut. A copy goes in one ffmpeg run that splits the recording at
// the cuts (or two side by side, each a part of the films, as auftrag's
// Laeufe allows), each film renamed as soon as it is complete; should a
// run fail, the films not yet written are cut one ffmpeg each, as an exact
// cut always is. Everything goes through the event loop; nothing waits.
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
    // The names of the films written, in order.
    const QStringList &GeschriebeneNamen() const { return geschriebeneNamen; }
    // After Ende::Fehler: the message to show.
    const QString &Fehlertext() const { return fehlertext; }
    // One message for each film that could not be written; the others
    // were cut all the same.
    const QStringList &Fehlschlaege() const { return fehlschlaege; }

signals:
    // What is being done and how far the whole job is, in thousandths.
    void fortschritt(const QString &text, int promille);
    // The time left, once it can be told ("noch etwa 12 Minuten").
    void restzeit(const QString &text);
    void beendet(Zerleger::Ende ende);

private:
    // A copy in runs (one, or two side by side): each writes the films
    // filme[einlauf.Erstes .. bis).
    struct Teillauf
    {
        Einlauf einlauf;
        int bis = 0;
        int naechstes = 0; // the first of its films not yet handled
        qint64 ms = 0;     // how far it has read
        std::unique_ptr<Prozess> prozess;
        std::optional<int> code; // once it has ended
        QString auslauf;         // its Auslauf's file, if it has one
    };
    void SchneideAlle();
    // Renames the films of run t that are complete: each whose next one
    // has begun, all there are when alle.
    void NimmFertige(Teillauf &t, bool alle);
    // Its files not yet complete: its films' not yet handled, its Auslauf.
    QStringList Offene(const Teillauf &t) const;
    void TeillaufFertig(Teillauf &t, int code);
    void AllesFertig();
    void ZeigeEinlauf();
    void Schneide(int i);
    void FilmFertig(int code, const QByteArray &log);
    // Moves the finished file of film s into place; false (and the reason
    // kept) when that fails.
    bool Ablegen(const QString &datei, const Schnitt &s);
    void Stopp(Ende ende);
    Prozess &NeuerLauf();

    Prozesse &prozesse;
    Zerlegeauftrag auftrag;
    std::unique_ptr<Prozess> lauf;
    QList<int> filme; // indexes into Plan of the films to cut
    int film = -1;    // index into filme of the running one
    qint64 gesamtMs = 0;
    qint64 fertigMs = 0;
    QElapsedTimer uhr; // since the first film began
    int geschrieben = 0;
    QStringList geschriebeneNamen;
    QStringList fehlschlaege;
    QString teil; // the file being written
    std::vector<Teillauf> teillaeufe;
    // The films' hidden files, one for each of filme, and which of filme
    // are done with (written or failed).
    QStringList segmente;
    QList<bool> erledigt;
    int vorher = 0; // films handled before the runs one per film began
    QString fehlertext;
    bool abbrechen = false;
    bool ende = false;
};

// What is found out before a cut, in the background while the dialog shows
// the plan: the black gaps the cuts move to (one ffmpeg per cut, each
// window following how far the cut before moved), then, for a copy, the key
// frame each film will really begin at (one ffprobe, reading around each
// cut).
class Vorbereitung final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Vorbereitung)

public:
    Vorbereitung(Prozesse &prozesse, QString aufnahme, Aufnahmezeiten zeiten, QList<Schnitt> plan,
                 bool schwarz, bool schluessel, QObject *parent = nullptr);
    ~Vorbereitung() override;

    void starte();
    // Ends the running program; nothing follows.
    void brichAb();
    // The plan with the cuts moved, after fertig.
    const QList<Schnitt> &Plan() const { return plan; }

signals:
    // "Schwarzbilder werden gesucht … 3 von 12", "Schlüsselbilder werden
    // gelesen …"
    void fortschritt(const QString &text);
    void fertig();
    // The program could not be started.
    void fehlt(const QString &programm);

private:
    void SucheSchwarz(int i);
    void SchwarzGefunden();
    void SucheSchluessel();
    void Fertig();
    Prozess &NeuerLauf();

    Prozesse &prozesse;
    QString aufnahme;
    qint64 laengeMs;
    qint64 startUs; // the recording's start time, which ffprobe counts from
    QList<Schnitt> plan;
    bool schwarz;
    bool schluessel;
    std::unique_ptr<Prozess> lauf;
    QList<Schnittstelle> stellen;
    QList<qint64> beginne; // the films' beginnings before the key frames
    QList<qint64> bilder;  // the key frame of each
};

// The progress of a running cut: "Film 3 von 12: Tatort", a bar for the whole
// job, the time left and "Abbrechen".
class ZerlegenFortschritt final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ZerlegenFortschritt)

public:
    explicit ZerlegenFortschritt(QWidget *parent);
    void Zeige(const QString &text, int promille);
    void ZeigeRest(const QString &text);

    QLabel *Label1;
    QProgressBar *Balken;
    QLabel *Label2; // the time left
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
    // While the black frames or key frames are read: what is done, and
    // "Suche abbrechen".
    QLabel *LabelSuche;
    QPushButton *CommandSuche;
    QTreeWidget *Tabelle1;
    QPushButton *Command1;
    QPushButton *Command2;

    // Takes path as the recording (as "Durchsuchen …" does) and reads its
    // length.
    void SetzeAufnahme(const QString &pfad);
    // Whether the black frames or key frames are being read.
    bool Sucht() const { return vorbereitung != nullptr; }

    // Keeps the size for the next opening, however the dialog closes.
    void done(int ergebnis) override;

private:
    void Aufnahme_Click();
    void Ordner_Click();
    void LiesLaenge(int code, const QByteArray &log);
    void Neuplanen();
    void Vorbereiten();
    void SucheAbbrechen();
    void ZeigePlan();
    void Zerlegen_Click();
    void Beendet(int ende);

    const Katalog &katalog;
    int k;
    Plattform &plattform;
    Prozesse &prozesse;
    QString gelesen; // the recording's path as last read (shown form)
    std::unique_ptr<Prozess> probe;
    QByteArray probeAus;
    qint64 laengeMs = -1;
    qint64 startUs = 0;
    QList<Schnitt> plan;
    Zerleger *zerleger = nullptr;
    Vorbereitung *vorbereitung = nullptr;
    QTimer *verzoegerung = nullptr; // typing in "Bandanfang" restarts the search later
    ZerlegenFortschritt *fortschritt = nullptr;
};

// The message at the end: how many films were written where, and which were
// missing or cut short.
QString ZerlegtText(const QList<Schnitt> &plan, int geschrieben, const QString &ordner);

// The message after "Abbrechen": the films written and where, and that the
// rest was not cut.
QString AbgebrochenText(const QStringList &geschrieben, const QString &ordner);
