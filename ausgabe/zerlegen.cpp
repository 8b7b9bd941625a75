// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ausgabe/zerlegen.h"

#include "ausgabe/prozess.h"
#include "core/katalog.h"
#include "core/plattform.h"
#include "core/schreibfehler.h"
#include "dialogs/befehle.h"
#include "dialogs/dateiordner.h"
#include "dialogs/dialogstil.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStorageInfo>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString ZerlegenTitel = QStringLiteral("Aufnahme zerlegen");
// How far either side of a cut key frames are read.
constexpr qint64 SchluesselFensterMs = 12'000;
const QString ZerlegenOhneKassette = QStringLiteral("Sie müssen eine Kassette auswählen.");
const QString VideoFilter = QStringLiteral(
    "Videodateien (*.mkv *.mp4 *.avi *.mpg *.mpeg *.ts *.mov *.dv);;Alle Dateien (*)");

QString Fehlt(const QString &programm)
{
    return QStringLiteral("Zum Zerlegen wird das Programm „%1“ gebraucht (Debian-Paket ffmpeg).")
        .arg(programm);
}

QString S(const char *latin1) { return QString::fromLatin1(latin1); }

// Where the dialog's size is kept between openings.
const QString GroessenSchluessel = QStringLiteral("ZerlegenForm/Groesse");

QString Endung(const QString &aufnahme)
{
    const QString suffix = QFileInfo(aufnahme).suffix();
    return suffix.isEmpty() ? QString() : u'.' + suffix;
}

// The encoders for a frame-exact cut: what the container named by the
// extension takes.
QStringList Kodierer(const QString &endung)
{
    const QString e = endung.toLower();
    if (e == u".mpg" || e == u".mpeg" || e == u".vob")
        return {S("-c:v"), S("mpeg2video"), S("-q:v"), S("2"),
                S("-c:a"), S("mp2"),        S("-b:a"), S("224k")};
    if (e == u".dv")
        return {S("-c:v"), S("dvvideo"), S("-c:a"), S("pcm_s16le"), S("-ar"), S("48000")};
    return {S("-c:v"), S("libx264"), S("-preset"), S("veryfast"), S("-crf"),
            S("18"),   S("-c:a"),    S("aac"),     S("-b:a"),     S("192k")};
}

QString Kommentar(const Schnitt &s)
{
    if (s.Infos.isEmpty())
        return s.Sender;
    if (s.Sender.isEmpty())
        return s.Infos;
    return s.Sender + QStringLiteral(" – ") + s.Infos;
}

// The one run gives every file the same title and comment: stand-ins as
// long as the longest of the films', written over in each file once it is
// complete (the container keeps a tag's length; the rest is filled with
// zero bytes, where a reader ends the text).
QByteArray Platzhalter(const char *art, const QList<Schnitt> &plan, const QList<int> &filme,
                       QString (*wert)(const Schnitt &))
{
    QByteArray p = QByteArray("#kalvoren-") + art + '#';
    qsizetype laenge = p.size() + 8;
    for (const int i : filme)
        laenge = std::max(laenge, wert(plan[i]).toUtf8().size());
    return p.leftJustified(laenge, '#');
}

QString FilmTitel(const Schnitt &s) { return s.Name; }

// Writes each value over every stand-in for it in datei's head (Matroska,
// AVI) and tail (MP4 and QuickTime keep their tags at the end, after the
// index): 64 KiB each, read once.
void SetzeEin(QFile &datei, const QList<std::pair<QByteArray, QByteArray>> &werte)
{
    constexpr qint64 Stueck = 64 << 10;
    const qint64 groesse = datei.size();
    for (const qint64 ab : {qint64(0), std::max(Stueck, groesse - Stueck)}) {
        if (ab >= groesse || !datei.seek(ab))
            continue;
        const QByteArray stueck = datei.read(Stueck);
        for (const auto &[platzhalter, wert] : werte) {
            QByteArray ersatz = wert.left(platzhalter.size());
            ersatz.append(platzhalter.size() - ersatz.size(), '\0');
            for (qsizetype i = stueck.indexOf(platzhalter); i >= 0;
                 i = stueck.indexOf(platzhalter, i + platzhalter.size()))
                if (datei.seek(ab + i))
                    datei.write(ersatz);
        }
    }
}

// How far before a copy's beginning ffmpeg is told to seek. It starts at
// the key frame before the seek point, and in a recording with B-frames it
// seeks some 130 ms earlier than asked: from a key frame's own time that is
// the key frame before, a group of pictures early (and every split of the
// run with it). So where the beginning is a key frame read from the
// recording (its time rounded up to the millisecond), the seek goes a
// millisecond before it and nothing before it is written ("-copypriorss
// 0"); elsewhere ffmpeg starts at the key frame before, as ever.
qint64 Vorlauf(qint64 beginnMs, bool schluesselbild)
{
    return schluesselbild && beginnMs > 0 ? 1 : 0;
}

} // namespace

// --- what ffmpeg is told ------------------------------------------------------

QString TeilDatei(const Schnitt &s, QStringView endung)
{
    // Hidden and short, so that it never runs into the length limit of a
    // name; the extension stays last so ffmpeg picks the container by it.
    return QStringLiteral(".%1.zerlegen").arg(s.Nr, 2, 10, QLatin1Char('0')) + endung.toString();
}

QStringList SchnittArgumente(const Zerlegeauftrag &auftrag, const Schnitt &s, const QString &ziel)
{
    QStringList a = {S("-hide_banner"), S("-nostdin"), S("-nostats"),  S("-loglevel"),
                     S("error"),        S("-y"),       S("-progress"), S("pipe:1")};
    // Seeking before the input is quick; with re-encoding ffmpeg still
    // starts at the exact frame, with a copy at the key frame before.
    const qint64 vor = auftrag.Genau ? 0 : Vorlauf(s.BeginnMs, s.BeginnAmSchluesselbild);
    a << S("-ss") << FfmpegSekunden(s.BeginnMs - vor) << S("-i") << auftrag.Aufnahme << S("-t")
      << FfmpegSekunden(s.EndeMs - s.BeginnMs + vor);
    if (vor > 0)
        a << S("-copypriorss") << S("0");
    // Video (no cover pictures) and every sound track; the tape's chapters
    // and title do not belong to one film.
    a << S("-map") << S("0:V?") << S("-map") << S("0:a?") << S("-map_chapters") << S("-1")
      << S("-map_metadata") << S("-1");
    if (auftrag.Genau)
        a << Kodierer(Endung(auftrag.Aufnahme));
    else
        a << S("-c") << S("copy") << S("-avoid_negative_ts") << S("make_zero");
    a << S("-metadata") << QStringLiteral("title=") + s.Name << S("-metadata")
      << QStringLiteral("comment=") + Kommentar(s) << ziel;
    return a;
}

std::optional<Einlauf> PlaneEinlauf(const QList<Schnitt> &plan, const QList<int> &filme)
{
    if (filme.size() < 2)
        return std::nullopt;
    Einlauf e;
    for (const int i : filme) {
        const Schnitt &s = plan[i];
        // A gap between two films would be cut at the key frame after the
        // end of the one before, not where the next one begins.
        if (!e.Grenzen.isEmpty() && s.BeginnMs != e.Grenzen.last())
            return std::nullopt;
        if (e.Grenzen.isEmpty())
            e.Grenzen << s.BeginnMs;
        e.Grenzen << s.EndeMs;
    }
    e.AmSchluesselbild = plan[filme.first()].BeginnAmSchluesselbild;
    e.TitelPlatz = Platzhalter("titel", plan, filme, &FilmTitel);
    e.KommentarPlatz = Platzhalter("kommentar", plan, filme, &Kommentar);
    return e;
}

void Beschrifte(const QString &datei, const Einlauf &lauf, const Schnitt &s)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadWrite))
        return;
    SetzeEin(f, {{lauf.TitelPlatz, FilmTitel(s).toUtf8()},
                 {lauf.KommentarPlatz, Kommentar(s).toUtf8()}});
}

QString EinlaufDatei(const QString &ordner, int j, QStringView endung)
{
    return QDir(ordner).filePath(QStringLiteral(".%1.zerlegen").arg(j + 1, 2, 10, QLatin1Char('0'))
                                 + endung.toString());
}

QStringList EinlaufArgumente(const Zerlegeauftrag &auftrag, const Einlauf &lauf)
{
    const qint64 von = lauf.Grenzen.first();
    QStringList a = {S("-hide_banner"), S("-nostdin"), S("-nostats"),  S("-loglevel"),
                     S("error"),        S("-y"),       S("-progress"), S("pipe:1")};
    // Read once, from the first film's key frame to the last one's end
    // (and a second on for an Auslauf): nothing before or after is written.
    const qint64 vor = Vorlauf(von, lauf.AmSchluesselbild);
    a << S("-ss") << FfmpegSekunden(von - vor) << S("-i") << auftrag.Aufnahme << S("-t")
      << FfmpegSekunden(lauf.Grenzen.last() - von + vor + (lauf.Auslauf ? AuslaufMs : 0));
    if (vor > 0)
        a << S("-copypriorss") << S("0");
    a << S("-map") << S("0:V?") << S("-map") << S("0:a?") << S("-map_chapters") << S("-1")
      << S("-map_metadata") << S("-1") << S("-c") << S("copy") << S("-avoid_negative_ts")
      << S("make_zero");
    a << S("-metadata") << QStringLiteral("title=") + QString::fromLatin1(lauf.TitelPlatz)
      << S("-metadata") << QStringLiteral("comment=") + QString::fromLatin1(lauf.KommentarPlatz);
    // The cuts lie on key frames (the time read rounded up to the
    // millisecond): a split is taken at the first key frame from 5 ms
    // before each, and each file's time stamps begin at zero.
    QStringList zeiten;
    for (int j = 1; j + (lauf.Auslauf ? 0 : 1) < lauf.Grenzen.size(); ++j)
        zeiten << FfmpegSekunden(lauf.Grenzen[j] - von);
    a << S("-f") << S("segment") << S("-segment_times") << zeiten.join(u',')
      << S("-segment_time_delta") << S("0.005") << S("-reset_timestamps") << S("1")
      << S("-segment_start_number") << QString::number(lauf.Nummer);
    // The name is a pattern: a "%" of the folder's own is doubled.
    QString muster = EinlaufDatei(auftrag.Ordner, 0, Endung(auftrag.Aufnahme));
    muster.replace(u'%', QStringLiteral("%%"));
    const qsizetype punkt = muster.lastIndexOf(QStringLiteral("/.01.zerlegen"));
    muster.replace(punkt + 2, 2, QStringLiteral("%02d"));
    a << muster;
    return a;
}

QString ZerlegtText(const QList<Schnitt> &plan, int geschrieben, const QString &ordner)
{
    QString text = (geschrieben == 1 ? QStringLiteral("%1 Film geschrieben nach %2.")
                                     : QStringLiteral("%1 Filme geschrieben nach %2."))
                       .arg(geschrieben)
                       .arg(QDir::toNativeSeparators(ordner));
    const auto namen = [&](Schnittlage lage) {
        QStringList n;
        for (const Schnitt &s : plan)
            if (s.Lage == lage)
                n << QStringLiteral("„%1“").arg(s.Name);
        return n.join(QStringLiteral(", "));
    };
    const QString fehlen = namen(Schnittlage::Fehlt);
    if (!fehlen.isEmpty())
        text += QStringLiteral(" Nicht in der Aufnahme: ") + fehlen + u'.';
    const QString kurz = namen(Schnittlage::Gekuerzt);
    if (!kurz.isEmpty())
        text += QStringLiteral(" Gekürzt: ") + kurz + u'.';
    return text;
}

QString AbgebrochenText(const QStringList &geschrieben, const QString &ordner)
{
    if (geschrieben.isEmpty())
        return QStringLiteral("Das Zerlegen wurde abgebrochen. Es wurde kein Film geschrieben.");
    QStringList namen;
    for (const QString &n : geschrieben)
        namen << QStringLiteral("„%1“").arg(n);
    return (geschrieben.size() == 1
                ? QStringLiteral("Das Zerlegen wurde abgebrochen. Geschrieben nach %1 wurde: %2. "
                                 "Die übrigen Filme wurden nicht geschnitten.")
                : QStringLiteral("Das Zerlegen wurde abgebrochen. Geschrieben nach %1 wurden: "
                                 "%2. Die übrigen Filme wurden nicht geschnitten."))
        .arg(QDir::toNativeSeparators(ordner), namen.join(QStringLiteral(", ")));
}

// --- the run ---------------------------------------------------------------------

namespace {

// Whether pfad lies on a disk the kernel calls spinning (the whole disk's
// flag for a partition). Unknown (no such device: tmpfs, a network share)
// counts as not.
bool AufDrehplatte(const QString &pfad)
{
    const QStorageInfo speicher(pfad);
    if (!speicher.isValid())
        return false;
    const QString geraet = QFileInfo(QString::fromLocal8Bit(speicher.device())).canonicalFilePath();
    if (!geraet.startsWith(QStringLiteral("/dev/")))
        return false;
    QString block = QFileInfo(QStringLiteral("/sys/class/block/") + QFileInfo(geraet).fileName())
                        .canonicalFilePath();
    if (block.isEmpty())
        return false;
    if (QFileInfo::exists(block + QStringLiteral("/partition")))
        block = QFileInfo(block).path();
    QFile f(block + QStringLiteral("/queue/rotational"));
    return f.open(QIODevice::ReadOnly) && f.read(1) == "1";
}

} // namespace

bool ImSeitenspeicher(const QString &pfad)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st = {};
    void *karte = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        karte = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (karte == MAP_FAILED)
        return false;
    const size_t seite = size_t(::sysconf(_SC_PAGESIZE));
    const size_t seiten = (size_t(st.st_size) + seite - 1) / seite;
    std::vector<unsigned char> drin(std::min<size_t>(seiten, 1 << 16));
    size_t geladen = 0;
    bool gelesen = true;
    for (size_t ab = 0; ab < seiten && gelesen; ab += drin.size()) {
        const size_t n = std::min(drin.size(), seiten - ab);
        gelesen = ::mincore(static_cast<char *>(karte) + ab * seite, n * seite, drin.data()) == 0;
        for (size_t i = 0; gelesen && i < n; ++i)
            geladen += drin[i] & 1;
    }
    ::munmap(karte, size_t(st.st_size));
    return gelesen && geladen * 10 >= seiten * 9;
}

int ParalleleLaeufe(const QString &aufnahme)
{
    // The films are written through the page cache, which writes each
    // file back in large pieces: only the reading would make a spinning
    // disk seek.
    if (QThread::idealThreadCount() < 2 || (AufDrehplatte(aufnahme) && !ImSeitenspeicher(aufnahme)))
        return 1;
    return 2;
}

Zerleger::Zerleger(Prozesse &prozesse, Zerlegeauftrag auftrag, QObject *parent)
    : QObject(parent), prozesse(prozesse), auftrag(std::move(auftrag))
{}

Zerleger::~Zerleger()
{
    if (ende)
        return;
    if (lauf) {
        lauf->disconnect(this);
        lauf->beende();
        if (!teil.isEmpty())
            QFile::remove(teil);
    }
    for (Teillauf &t : teillaeufe)
        if (t.prozess && !t.code) {
            t.prozess->disconnect(this);
            t.prozess->beende();
            for (int j = t.naechstes; j < t.bis; ++j)
                QFile::remove(segmente[j]);
            if (!t.auslauf.isEmpty())
                QFile::remove(t.auslauf);
        }
}

Prozess &Zerleger::NeuerLauf()
{
    // The last run may still be delivering the signal that got us here.
    if (lauf)
        lauf.release()->deleteLater();
    lauf = prozesse.neu();
    return *lauf;
}

void Zerleger::starte()
{
    for (int i = 0; i < auftrag.Plan.size(); ++i) {
        const Schnitt &s = auftrag.Plan[i];
        if (s.WirdGeschnitten() && s.EndeMs > s.BeginnMs) {
            filme << i;
            gesamtMs += s.EndeMs - s.BeginnMs;
        }
    }
    erledigt = QList<bool>(filme.size(), false);
    if (!auftrag.Genau)
        if (const auto e = PlaneEinlauf(auftrag.Plan, filme)) {
            // Whether a film of the plan begins at ms at a key frame read.
            const auto amSchluesselbild = [this](qint64 ms) {
                return std::any_of(auftrag.Plan.cbegin(), auftrag.Plan.cend(),
                                   [ms](const Schnitt &s) {
                                       return s.BeginnMs == ms && s.BeginnAmSchluesselbild;
                                   });
            };
            // Each run its own stretch of the recording, all with the same
            // stand-ins for title and comment.
            const auto teil = [&](int von, int bis) {
                Teillauf t;
                t.einlauf = *e;
                t.einlauf.Grenzen = e->Grenzen.mid(von, bis - von + 1);
                t.einlauf.AmSchluesselbild = auftrag.Plan[filme[von]].BeginnAmSchluesselbild;
                t.einlauf.Erstes = von;
                t.einlauf.Nummer = von + 1 + int(teillaeufe.size());
                const qint64 ende = t.einlauf.Grenzen.last();
                t.einlauf.Auslauf = ende < auftrag.LaengeMs && amSchluesselbild(ende);
                t.naechstes = von;
                t.bis = bis;
                return t;
            };
            const int alle = int(filme.size());
            std::optional<int> mitte = auftrag.Laeufe > 1 ? Laufteilung(e->Grenzen) : std::nullopt;
            // The second run must begin where the first one's split falls.
            if (mitte && !amSchluesselbild(e->Grenzen[*mitte]))
                mitte.reset();
            teillaeufe.push_back(teil(0, mitte.value_or(alle)));
            if (mitte)
                teillaeufe.push_back(teil(*mitte, alle));
            return SchneideAlle();
        }
    Schneide(0);
}

void Zerleger::SchneideAlle()
{
    uhr.start();
    const QString endung = Endung(auftrag.Aufnahme);
    for (Teillauf &t : teillaeufe) {
        for (int j = t.naechstes; j < t.bis; ++j)
            segmente << EinlaufDatei(auftrag.Ordner, t.einlauf.Nummer - 1 + j - t.naechstes,
                                     endung);
        if (t.einlauf.Auslauf)
            t.auslauf
                = EinlaufDatei(auftrag.Ordner, t.einlauf.Nummer - 1 + t.bis - t.naechstes, endung);
    }
    ZeigeEinlauf();
    // Every run is set up before the first starts: one that cannot start
    // may report at once.
    for (Teillauf &t : teillaeufe) {
        t.prozess = prozesse.neu();
        t.prozess->setTeildateien(Offene(t));
        auto rest = std::make_shared<QByteArray>();
        Teillauf *tl = &t;
        const qint64 spanne = t.einlauf.Grenzen.last() - t.einlauf.Grenzen.first();
        connect(t.prozess.get(), &Prozess::ausgabe, this,
                [this, tl, rest, spanne](const QByteArray &b) {
                    const auto ms = NimmFortschritt(*rest, b);
                    NimmFertige(*tl, false);
                    if (!ms)
                        return;
                    tl->ms = std::clamp<qint64>(*ms, 0, spanne);
                    ZeigeEinlauf();
                });
        connect(t.prozess.get(), &Prozess::fertig, this,
                [this, tl](int code, const QByteArray &) { TeillaufFertig(*tl, code); });
    }
    for (Teillauf &t : teillaeufe)
        if (!t.code)
            t.prozess->starte(QStringLiteral("ffmpeg"), EinlaufArgumente(auftrag, t.einlauf));
}

void Zerleger::ZeigeEinlauf()
{
    const Einlauf &erster = teillaeufe.front().einlauf;
    const qint64 spanne = teillaeufe.back().einlauf.Grenzen.last() - erster.Grenzen.first();
    // The first film not yet written of all runs still running.
    qint64 ms = 0;
    int k = int(filme.size()) - 1;
    for (const Teillauf &t : teillaeufe) {
        ms += t.ms;
        if (!t.code)
            k = std::min(k, t.naechstes);
    }
    if (const auto rest = Restzeit(uhr.elapsed(), ms, spanne))
        emit restzeit(RestzeitText(*rest));
    emit fortschritt(QStringLiteral("Film %1 von %2: %3")
                         .arg(k + 1)
                         .arg(filme.size())
                         .arg(auftrag.Plan[filme[k]].Name),
                     spanne > 0 ? int(std::min<qint64>(1000, ms * 1000 / spanne)) : 0);
}

void Zerleger::NimmFertige(Teillauf &t, bool alle)
{
    // ffmpeg opens a film's file only once it has closed the one before.
    for (; t.naechstes < t.bis; ++t.naechstes) {
        const QString naechste = t.naechstes + 1 < t.bis ? segmente[t.naechstes + 1] : t.auslauf;
        if (!alle && (naechste.isEmpty() || !QFile::exists(naechste)))
            break;
        // Missing after a run that ended well: cut on its own below.
        if (!QFile::exists(segmente[t.naechstes]))
            continue;
        Beschrifte(segmente[t.naechstes], t.einlauf, auftrag.Plan[filme[t.naechstes]]);
        Ablegen(segmente[t.naechstes], auftrag.Plan[filme[t.naechstes]]);
        erledigt[t.naechstes] = true;
    }
    if (t.prozess)
        t.prozess->setTeildateien(Offene(t));
}

QStringList Zerleger::Offene(const Teillauf &t) const
{
    QStringList dateien = segmente.mid(t.naechstes, t.bis - t.naechstes);
    if (!t.auslauf.isEmpty())
        dateien << t.auslauf;
    return dateien;
}

void Zerleger::TeillaufFertig(Teillauf &t, int code)
{
    t.code = code;
    NimmFertige(t, code == 0 && !abbrechen);
    // The unfinished film and any the run began after it.
    for (int j = t.naechstes; j < t.bis; ++j)
        QFile::remove(segmente[j]);
    if (!t.auslauf.isEmpty())
        QFile::remove(t.auslauf);
    t.naechstes = t.bis;
    if (t.prozess) {
        t.prozess->setTeildateien({});
        // It may still be delivering the signal that got us here.
        t.prozess.release()->deleteLater();
    }
    for (const Teillauf &u : teillaeufe)
        if (!u.code)
            return ZeigeEinlauf();
    AllesFertig();
}

void Zerleger::AllesFertig()
{
    if (abbrechen)
        return Stopp(Ende::Abgebrochen);
    for (const Teillauf &t : teillaeufe)
        if (t.code == Prozess::NichtGestartet) {
            fehlertext = Fehlt(QStringLiteral("ffmpeg"));
            return Stopp(Ende::Fehler);
        }
    // The films the runs did not write are cut one by one, each failing on
    // its own.
    QList<int> uebrig;
    gesamtMs = 0;
    for (int k = 0; k < filme.size(); ++k)
        if (!erledigt[k]) {
            uebrig << filme[k];
            gesamtMs += auftrag.Plan[filme[k]].EndeMs - auftrag.Plan[filme[k]].BeginnMs;
        }
    vorher = int(filme.size() - uebrig.size());
    filme = uebrig;
    fertigMs = 0;
    Schneide(0);
}

// --- before the cut: black frames and key frames ----------------------------------

Vorbereitung::Vorbereitung(Prozesse &prozesse, QString aufnahme, Aufnahmezeiten zeiten,
                           QList<Schnitt> plan, bool schwarz, bool schluessel, QObject *parent)
    : QObject(parent), prozesse(prozesse), aufnahme(std::move(aufnahme)),
      laengeMs(zeiten.LaengeMs), startUs(zeiten.StartUs), plan(std::move(plan)), schwarz(schwarz),
      schluessel(schluessel)
{}

Vorbereitung::~Vorbereitung() { brichAb(); }

void Vorbereitung::brichAb()
{
    if (lauf) {
        lauf->disconnect(this);
        lauf->beende();
        lauf.release()->deleteLater();
    }
}

Prozess &Vorbereitung::NeuerLauf()
{
    if (lauf)
        lauf.release()->deleteLater();
    lauf = prozesse.neu();
    return *lauf;
}

void Vorbereitung::starte()
{
    stellen = Schnittstellen(plan);
    if (schwarz && !stellen.isEmpty())
        return SucheSchwarz(0);
    SchwarzGefunden();
}

void Vorbereitung::SucheSchwarz(int i)
{
    emit fortschritt(QStringLiteral("Schwarzbilder werden gesucht … %1 von %2")
                         .arg(i + 1)
                         .arg(stellen.size()));
    const Fenster f = SuchFenster(stellen, i, laengeMs);
    if (f.BisMs <= f.VonMs) {
        RichteAus(stellen, i, f, {});
        return i + 1 < stellen.size() ? SucheSchwarz(i + 1) : SchwarzGefunden();
    }
    Prozess &p = NeuerLauf();
    connect(&p, &Prozess::fertig, this, [this, i, f](int code, const QByteArray &log) {
        if (code == Prozess::NichtGestartet) {
            emit fehlt(QStringLiteral("ffmpeg"));
            return;
        }
        // A window ffmpeg could not read keeps its (shifted) planned cut.
        RichteAus(stellen, i, f,
                  code == 0 ? LeseSchwarz(log, f.VonMs, f.BisMs) : QList<Schwarzluecke>());
        if (i + 1 < stellen.size())
            SucheSchwarz(i + 1);
        else
            SchwarzGefunden();
    });
    p.starte(QStringLiteral("ffmpeg"),
             {S("-hide_banner"), S("-nostdin"), S("-nostats"), S("-ss"), FfmpegSekunden(f.VonMs),
              S("-t"), FfmpegSekunden(f.BisMs - f.VonMs), S("-i"), aufnahme, S("-map"),
              S("0:V:0"), S("-vf"), S("blackdetect=d=0.1:pix_th=0.1"), S("-an"), S("-sn"), S("-f"),
              S("null"), S("-")});
}

void Vorbereitung::SchwarzGefunden()
{
    if (schwarz)
        plan = Verschiebe(plan, stellen, laengeMs);
    if (!schluessel)
        return Fertig();
    // The beginnings of the films cut, each where the file will begin.
    for (const Schnitt &s : std::as_const(plan))
        if (s.WirdGeschnitten() && !beginne.contains(s.BeginnMs))
            beginne << s.BeginnMs;
    bilder = beginne;
    if (beginne.isEmpty())
        return Fertig();
    SucheSchluessel();
}

void Vorbereitung::SucheSchluessel()
{
    emit fortschritt(QStringLiteral("Schlüsselbilder werden gelesen …"));
    // One ffprobe reads the packets only around every cut, nothing decoded:
    // key frames lie at most some seconds apart. Each stretch ends at a
    // time, as "+duration" would count from the key frame ffprobe seeks
    // back to; times as ffprobe counts them, from the container's start time.
    QStringList strecken;
    for (const qint64 t : std::as_const(beginne))
        strecken << FfprobeZeit(std::max<qint64>(0, t - SchluesselFensterMs), startUs) + u'%'
                + FfprobeZeit(t + SchluesselFensterMs, startUs);
    Prozess &p = NeuerLauf();
    auto aus = std::make_shared<QByteArray>();
    connect(&p, &Prozess::ausgabe, this, [aus](const QByteArray &b) { *aus += b; });
    connect(&p, &Prozess::fertig, this, [this, aus](int code, const QByteArray &) {
        if (code == Prozess::NichtGestartet) {
            emit fehlt(QStringLiteral("ffprobe"));
            return;
        }
        const QList<qint64> alle
            = code == 0 ? LeseSchluesselbilder(*aus, startUs) : QList<qint64>();
        QList<qint64> gefunden;
        for (int i = 0; i < beginne.size(); ++i) {
            // Only one between the neighbouring cuts, so that none is passed;
            // none found: ffmpeg falls back to the key frame before, as ever.
            QList<qint64> nahe;
            for (const qint64 b : alle)
                if ((i == 0 || b > beginne[i - 1]) && (i + 1 == beginne.size() || b < beginne[i + 1]))
                    nahe << b;
            if (const auto bild = NaechstesSchluesselbild(beginne[i], nahe)) {
                bilder[i] = *bild;
                gefunden << *bild;
            }
        }
        plan = VerlegeSchnitte(plan, beginne, bilder, laengeMs);
        for (Schnitt &s : plan)
            s.BeginnAmSchluesselbild = gefunden.contains(s.BeginnMs);
        Fertig();
    });
    p.starte(QStringLiteral("ffprobe"),
             {S("-v"), S("error"), S("-select_streams"), S("v:0"), S("-read_intervals"),
              strecken.join(u','), S("-show_entries"), S("packet=pts_time,flags"), S("-of"),
              S("csv=p=0"), S("--"), aufnahme});
}

void Vorbereitung::Fertig()
{
    if (lauf)
        lauf.release()->deleteLater();
    emit fertig();
}

void Zerleger::Schneide(int i)
{
    if (abbrechen)
        return Stopp(Ende::Abgebrochen);
    if (i >= filme.size())
        return Stopp(Ende::Fertig);
    film = i;
    const Schnitt &s = auftrag.Plan[filme[i]];
    const QString text = QStringLiteral("Film %1 von %2: %3")
                             .arg(vorher + i + 1)
                             .arg(vorher + filme.size())
                             .arg(s.Name);
    const auto promille = [this](qint64 ms) {
        if (const auto rest = Restzeit(uhr.elapsed(), fertigMs + ms, gesamtMs))
            emit restzeit(RestzeitText(*rest));
        return gesamtMs > 0 ? int(std::min<qint64>(1000, (fertigMs + ms) * 1000 / gesamtMs)) : 0;
    };
    if (i == 0)
        uhr.start();
    emit fortschritt(text, promille(0));
    teil = QDir(auftrag.Ordner).filePath(TeilDatei(s, Endung(auftrag.Aufnahme)));
    Prozess &p = NeuerLauf();
    p.setTeildatei(teil);
    auto rest = std::make_shared<QByteArray>();
    const qint64 dauer = s.EndeMs - s.BeginnMs;
    connect(&p, &Prozess::ausgabe, this, [this, rest, text, promille, dauer](const QByteArray &b) {
        // Only whole lines: a chunk may end inside one.
        const auto ms = NimmFortschritt(*rest, b);
        if (ms)
            emit fortschritt(text, promille(std::min(*ms, dauer)));
    });
    connect(&p, &Prozess::fertig, this, &Zerleger::FilmFertig);
    p.starte(QStringLiteral("ffmpeg"), SchnittArgumente(auftrag, s, teil));
}

void Zerleger::FilmFertig(int code, const QByteArray &log)
{
    const Schnitt &s = auftrag.Plan[filme[film]];
    fertigMs += s.EndeMs - s.BeginnMs;
    if (abbrechen || code != 0) {
        QFile::remove(teil);
        teil.clear();
        if (abbrechen)
            return Stopp(Ende::Abgebrochen);
        if (code == Prozess::NichtGestartet) {
            fehlertext = Fehlt(QStringLiteral("ffmpeg"));
            return Stopp(Ende::Fehler);
        }
        // The films after it are still cut; the message at the end names it.
        QString text
            = QStringLiteral("Der Film „%1“ konnte nicht geschrieben werden.").arg(s.Name);
        const QString zeile = LetzteFehlerzeile(log);
        if (!zeile.isEmpty())
            text += QStringLiteral("\nffmpeg: ") + zeile;
        fehlschlaege << text;
        return Schneide(film + 1);
    }
    Ablegen(teil, s);
    teil.clear();
    Schneide(film + 1);
}

bool Zerleger::Ablegen(const QString &datei, const Schnitt &s)
{
    const QString ziel = QDir(auftrag.Ordner).filePath(s.Datei);
    // The old file goes only once the new one is complete: the rename
    // replaces it in one step.
    if (std::rename(QFile::encodeName(datei).constData(), QFile::encodeName(ziel).constData())
        != 0) {
        const int fehler = errno;
        QFile::remove(datei);
        fehlschlaege << DateiFehlerText(ziel, SystemGrund(fehler));
        return false;
    }
    ++geschrieben;
    geschriebeneNamen << s.Name;
    return true;
}

void Zerleger::brichAb()
{
    if (ende)
        return;
    abbrechen = true;
    if (lauf)
        lauf->beende();
    for (Teillauf &t : teillaeufe)
        if (t.prozess && !t.code)
            t.prozess->beende();
}

void Zerleger::Stopp(Ende e)
{
    if (ende)
        return;
    ende = true;
    emit beendet(e);
}

// --- the windows -------------------------------------------------------------------

ZerlegenFortschritt::ZerlegenFortschritt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ZerlegenFortschritt"));
    Label1 = Neu<QLabel>(this, "Label1");
    RichteLabelEin(Label1);
    Balken = Neu<QProgressBar>(this, "Balken");
    Balken->setRange(0, 1000);
    Balken->setAccessibleName(QStringLiteral("Fortschritt"));
    Balken->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    Label2 = Neu<QLabel>(this, "Label2");
    RichteLabelEin(Label2);
    Label2->setAccessibleDescription(QStringLiteral("Restzeit"));
    Command1 = new QPushButton(QStringLiteral("Abbrechen"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    RichteKnoepfeEin(*this, Command1);

    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(Label1);
    haupt->addWidget(Balken);
    haupt->addWidget(Label2);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Command1);
    haupt->addLayout(knoepfe);
    // A title of its own: the dialog it stands over is "Aufnahme zerlegen".
    RichteDialogEin(*this, QStringLiteral("Aufnahme wird zerlegt"));
    setWindowModality(Qt::WindowModal);
}

void ZerlegenFortschritt::ZeigeRest(const QString &text)
{
    if (Label2->text() != text)
        Label2->setText(text);
}

void ZerlegenFortschritt::Zeige(const QString &text, int promille)
{
    if (Label1->text() != text)
        Label1->setText(text);
    Balken->setValue(promille);
}

ZerlegenForm::ZerlegenForm(const Katalog &katalog, int k, Plattform &plattform, Prozesse &prozesse,
                           QWidget *parent)
    : QDialog(parent), katalog(katalog), k(k), plattform(plattform), prozesse(prozesse)
{
    setObjectName(QStringLiteral("ZerlegenForm"));
    const auto label = [this](const char *name, const QString &text) {
        auto *l = Neu<QLabel>(this, name);
        RichteLabelEin(l);
        l->setText(text);
        return l;
    };
    const auto knopf = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };

    LabelAufnahme = label("LabelAufnahme", QStringLiteral("Aufnahme:"));
    TextAufnahme = Neu<QLineEdit>(this, "TextAufnahme");
    LabelAufnahme->setBuddy(TextAufnahme);
    CommandAufnahme = knopf("CommandAufnahme", QStringLiteral("Durchsuchen …"));
    CommandAufnahme->setAccessibleName(QStringLiteral("Aufnahme durchsuchen"));
    LabelLaenge = label("LabelLaenge", QStringLiteral("Keine Aufnahme gewählt"));

    LabelAnfang = label("LabelAnfang", QStringLiteral("Bandanfang in der Aufnahme:"));
    TextAnfang = Neu<QLineEdit>(this, "TextAnfang");
    TextAnfang->setText(QStringLiteral("00:00:00"));
    LabelAnfang->setBuddy(TextAnfang);
    EchoAnfang = label("EchoAnfang", QString());
    EchoAnfang->setAccessibleDescription(QStringLiteral("Bandanfang, gelesen"));
    const int zeitBreite = fontMetrics().horizontalAdvance(QStringLiteral("000:00:00 Fehler"));
    TextAnfang->setMinimumWidth(zeitBreite);
    EchoAnfang->setMinimumWidth(zeitBreite);

    LabelOrdner = label("LabelOrdner", QStringLiteral("Zielordner:"));
    TextOrdner = Neu<QLineEdit>(this, "TextOrdner");
    LabelOrdner->setBuddy(TextOrdner);
    CommandOrdner = knopf("CommandOrdner", QStringLiteral("Durchsuchen …"));
    CommandOrdner->setAccessibleName(QStringLiteral("Zielordner durchsuchen"));

    CheckGenau = new QCheckBox(QStringLiteral("Genau schneiden (neu kodieren, langsamer)"), this);
    CheckGenau->setObjectName(QStringLiteral("CheckGenau"));
    CheckSchwarz = new QCheckBox(QStringLiteral("An Schwarzbildern ausrichten"), this);
    CheckSchwarz->setObjectName(QStringLiteral("CheckSchwarz"));
    LabelSuche = label("LabelSuche", QString());
    CommandSuche = knopf("CommandSuche", QStringLiteral("Suche abbrechen"));
    LabelSuche->hide();
    CommandSuche->hide();
    verzoegerung = new QTimer(this);
    verzoegerung->setSingleShot(true);
    verzoegerung->setInterval(400);

    Tabelle1 = Neu<QTreeWidget>(this, "Tabelle1");
    Tabelle1->setAccessibleName(QStringLiteral("Plan"));
    Tabelle1->setRootIsDecorated(false);
    Tabelle1->setItemsExpandable(false);
    Tabelle1->setUniformRowHeights(true);
    Tabelle1->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabelle1->setHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Film"),
                               QStringLiteral("Beginn"), QStringLiteral("Ende"),
                               QStringLiteral("Datei")});
    Tabelle1->header()->setStretchLastSection(true);
    Tabelle1->header()->setSectionsMovable(false);
    {
        // Each column as wide as a typical entry; times with their planned
        // time beside them.
        const QFontMetrics fm = Tabelle1->fontMetrics();
        const int rand = 3 * fm.averageCharWidth();
        const QString x = QStringLiteral("x");
        const QStringList muster
            = {QStringLiteral("25"), x.repeated(24), QStringLiteral("00:00:00 (geplant 00:00:00)"),
               QStringLiteral("00:00:00 (geplant 00:00:00)"), x.repeated(28)};
        int breite = 0;
        for (int i = 0; i < muster.size(); ++i) {
            const int b = std::max(Tabelle1->header()->sectionSizeHint(i),
                                   fm.horizontalAdvance(muster[i]) + rand);
            Tabelle1->header()->resizeSection(i, b);
            breite += b;
        }
        Tabelle1->setMinimumSize(breite + 2 * Tabelle1->frameWidth() + fm.averageCharWidth() * 3,
                                 Tabelle1->header()->sizeHint().height() + 10 * (fm.height() + 4));
    }

    Command1 = new QPushButton(QStringLiteral("Zerlegen"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    RichteKnoepfeEin(*this, Command1);

    auto *haupt = new QVBoxLayout(this);
    auto *gitter = new QGridLayout;
    gitter->addWidget(LabelAufnahme, 0, 0);
    gitter->addWidget(TextAufnahme, 0, 1, 1, 2);
    gitter->addWidget(CommandAufnahme, 0, 3);
    gitter->addWidget(LabelLaenge, 1, 1, 1, 3);
    gitter->addWidget(LabelAnfang, 2, 0);
    gitter->addWidget(TextAnfang, 2, 1);
    gitter->addWidget(EchoAnfang, 2, 2);
    gitter->addWidget(LabelOrdner, 3, 0);
    gitter->addWidget(TextOrdner, 3, 1, 1, 2);
    gitter->addWidget(CommandOrdner, 3, 3);
    gitter->setColumnStretch(2, 1);
    haupt->addLayout(gitter);
    haupt->addWidget(CheckGenau);
    haupt->addWidget(CheckSchwarz);
    auto *suche = new QHBoxLayout;
    suche->addWidget(LabelSuche, 1);
    suche->addWidget(CommandSuche);
    haupt->addLayout(suche);
    haupt->addWidget(Tabelle1, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Command1);
    knoepfe->addWidget(Command2);
    haupt->addLayout(knoepfe);
    RichteDialogEin(*this, ZerlegenTitel);
    // The plan is read best in a large window: it can be resized, never
    // smaller than its texts need (the layout keeps that minimum as the
    // texts change), and opens with the size it was last closed with.
    setWindowFlags(windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint);
    haupt->setSizeConstraint(QLayout::SetDefaultConstraint);
    haupt->activate();
    QSize groesse = haupt->totalSizeHint().expandedTo(minimumSize());
    const QSize gespeichert = QSettings(QStringLiteral("kalvoren"), QStringLiteral("kalvoren"))
                                  .value(GroessenSchluessel)
                                  .toSize();
    if (gespeichert.isValid())
        groesse = gespeichert.expandedTo(minimumSize());
    if (const QScreen *schirm = screen())
        groesse = groesse.boundedTo(schirm->availableSize()).expandedTo(minimumSize());
    resize(groesse);

    connect(CommandAufnahme, &QPushButton::clicked, this, &ZerlegenForm::Aufnahme_Click);
    // A typed or pasted path is read on Enter and when the box is left.
    connect(TextAufnahme, &QLineEdit::editingFinished, this, [this] {
        const QString pfad = Trimme(TextAufnahme->text());
        if (!pfad.isEmpty() && pfad != gelesen)
            SetzeAufnahme(QFileInfo(QDir::fromNativeSeparators(pfad)).absoluteFilePath());
    });
    connect(CommandOrdner, &QPushButton::clicked, this, &ZerlegenForm::Ordner_Click);
    // Typing restarts the search once it has paused.
    connect(TextAnfang, &QLineEdit::textChanged, this, [this] {
        Neuplanen();
        if (vorbereitung || verzoegerung->isActive())
            SucheAbbrechen();
        verzoegerung->start();
    });
    connect(verzoegerung, &QTimer::timeout, this, &ZerlegenForm::Vorbereiten);
    connect(TextOrdner, &QLineEdit::textChanged, this, &ZerlegenForm::ZeigePlan);
    // The plan shows where the cuts will land before anything is cut.
    connect(CheckSchwarz, &QCheckBox::toggled, this, [this] {
        Neuplanen();
        Vorbereiten();
    });
    connect(CheckGenau, &QCheckBox::toggled, this, [this] {
        Neuplanen();
        Vorbereiten();
    });
    connect(CommandSuche, &QPushButton::clicked, this, [this] {
        const bool schwarz = CheckSchwarz->isChecked();
        SucheAbbrechen();
        // Cancelled among the black frames: the cuts stay where planned.
        if (schwarz)
            CheckSchwarz->setChecked(false);
        else
            ZeigePlan();
    });
    connect(Command1, &QPushButton::clicked, this, &ZerlegenForm::Zerlegen_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    Neuplanen();
    SetzeTabReihenfolge({TextAufnahme, CommandAufnahme, TextAnfang, TextOrdner, CommandOrdner,
                         CheckGenau, CheckSchwarz, CommandSuche, Tabelle1, Command1, Command2});
    CommandAufnahme->setFocus();
}

ZerlegenForm::~ZerlegenForm() = default;

void ZerlegenForm::done(int ergebnis)
{
    QSettings(QStringLiteral("kalvoren"), QStringLiteral("kalvoren"))
        .setValue(GroessenSchluessel, size());
    QDialog::done(ergebnis);
}

void ZerlegenForm::Aufnahme_Click()
{
    const QString ordner = gelesen.isEmpty() ? DateiOrdner(OrdnerArt::Aufnahme)
                                             : QFileInfo(gelesen).absolutePath();
    const QString pfad = plattform.oeffnen(QStringLiteral("Aufnahme wählen"), ordner, VideoFilter);
    if (!pfad.isEmpty())
        SetzeAufnahme(pfad);
}

void ZerlegenForm::SetzeAufnahme(const QString &pfad)
{
    SucheAbbrechen();
    const QString alterOrdner = gelesen.isEmpty() ? QString() : QFileInfo(gelesen).absolutePath();
    TextAufnahme->setText(QDir::toNativeSeparators(pfad));
    gelesen = TextAufnahme->text();
    // The target follows the recording until the user chose another.
    if (TextOrdner->text().isEmpty()
        || QDir::fromNativeSeparators(TextOrdner->text()) == alterOrdner)
        TextOrdner->setText(QDir::toNativeSeparators(QFileInfo(pfad).absolutePath()));
    laengeMs = -1;
    startUs = 0;
    LabelLaenge->setText(QStringLiteral("Länge der Aufnahme wird gelesen …"));
    Neuplanen();
    probeAus.clear();
    if (probe)
        probe.release()->deleteLater();
    probe = prozesse.neu();
    connect(probe.get(), &Prozess::ausgabe, this, [this](const QByteArray &b) { probeAus += b; });
    connect(probe.get(), &Prozess::fertig, this, &ZerlegenForm::LiesLaenge);
    probe->starte(QStringLiteral("ffprobe"),
                  {S("-v"), S("error"), S("-show_entries"), S("format=start_time,duration"),
                   S("-of"), S("default=noprint_wrappers=1"), S("--"), pfad});
}

void ZerlegenForm::LiesLaenge(int code, const QByteArray &log)
{
    const auto zeiten = code == 0 ? LeseAufnahme(probeAus) : std::nullopt;
    if (zeiten) {
        laengeMs = zeiten->LaengeMs;
        startUs = zeiten->StartUs;
        MerkeOrdner(OrdnerArt::Aufnahme,
                    QFileInfo(QDir::fromNativeSeparators(gelesen)).absolutePath());
        LabelLaenge->setText(QStringLiteral("Länge der Aufnahme: ") + SchnittZeit(laengeMs));
        Neuplanen();
        Vorbereiten();
        return;
    }
    LabelLaenge->setText(QStringLiteral("Keine Aufnahme gewählt"));
    const QString pfad = TextAufnahme->text();
    TextAufnahme->clear();
    gelesen.clear();
    Neuplanen();
    if (code == Prozess::NichtGestartet) {
        plattform.fehler(Fehlt(QStringLiteral("ffprobe")));
        return;
    }
    QString text
        = QStringLiteral("Die Datei \"%1\" kann nicht als Aufnahme gelesen werden.").arg(pfad);
    const QString zeile = LetzteFehlerzeile(log);
    if (!zeile.isEmpty())
        text += QStringLiteral("\n\nffprobe: ") + zeile;
    plattform.fehler(text);
}

void ZerlegenForm::Ordner_Click()
{
    const QString ordner = plattform.ordnerWaehlen(
        QStringLiteral("Zielordner wählen"),
        Trimme(TextOrdner->text()).isEmpty() ? DateiOrdner(OrdnerArt::Zerlegen)
                                             : TextOrdner->text());
    if (!ordner.isEmpty()) {
        TextOrdner->setText(QDir::toNativeSeparators(ordner));
        MerkeOrdner(OrdnerArt::Zerlegen, QDir::fromNativeSeparators(ordner));
    }
}

void ZerlegenForm::SucheAbbrechen()
{
    verzoegerung->stop();
    if (vorbereitung) {
        // It may be the one calling: it goes once it has returned, and
        // says nothing more.
        vorbereitung->disconnect(this);
        vorbereitung->disconnect(LabelSuche);
        vorbereitung->brichAb();
        vorbereitung->deleteLater();
        vorbereitung = nullptr;
    }
    LabelSuche->hide();
    CommandSuche->hide();
}

void ZerlegenForm::Vorbereiten()
{
    SucheAbbrechen();
    const bool schwarz = CheckSchwarz->isChecked();
    const bool schluessel = !CheckGenau->isChecked();
    if (laengeMs < 0 || !LeseSchnittZeit(TextAnfang->text()) || (!schwarz && !schluessel))
        return ZeigePlan();
    vorbereitung = new Vorbereitung(prozesse, QDir::fromNativeSeparators(gelesen),
                                    Aufnahmezeiten{laengeMs, startUs},
                                    Schnittplan(katalog, k,
                                                LeseSchnittZeit(TextAnfang->text()).value_or(0),
                                                laengeMs, Endung(gelesen)),
                                    schwarz, schluessel, this);
    connect(vorbereitung, &Vorbereitung::fortschritt, LabelSuche, &QLabel::setText);
    connect(vorbereitung, &Vorbereitung::fertig, this, [this] {
        plan = vorbereitung->Plan();
        vorbereitung->deleteLater();
        vorbereitung = nullptr;
        LabelSuche->hide();
        CommandSuche->hide();
        ZeigePlan();
    });
    connect(vorbereitung, &Vorbereitung::fehlt, this, [this](const QString &programm) {
        SucheAbbrechen();
        ZeigePlan();
        plattform.fehler(Fehlt(programm));
    });
    LabelSuche->setText(QString());
    LabelSuche->show();
    CommandSuche->show();
    ZeigePlan();
    vorbereitung->starte();
}

void ZerlegenForm::Neuplanen()
{
    const auto anfang = LeseSchnittZeit(TextAnfang->text());
    EchoAnfang->setText(anfang ? SchnittZeit(*anfang) : QStringLiteral("Fehler"));
    plan = Schnittplan(katalog, k, anfang.value_or(0), laengeMs, Endung(gelesen));
    ZeigePlan();
}

void ZerlegenForm::ZeigePlan()
{
    const auto zeit = [](qint64 ist, qint64 geplant, bool ohneLuecke) {
        QStringList zusatz;
        if (ist != geplant)
            zusatz << QStringLiteral("geplant ") + SchnittZeit(geplant);
        if (ohneLuecke)
            zusatz << QStringLiteral("keine Schwarzbilder gefunden");
        return zusatz.isEmpty() ? SchnittZeit(ist)
                                : QStringLiteral("%1 (%2)").arg(SchnittZeit(ist),
                                                                zusatz.join(QStringLiteral("; ")));
    };
    Tabelle1->clear();
    QList<QTreeWidgetItem *> zeilen;
    for (const Schnitt &s : plan) {
        QString ende = zeit(s.EndeMs, s.PlanEndeMs, s.EndeOhneLuecke);
        QString datei = s.Datei;
        switch (s.Lage) {
        case Schnittlage::Fehlt:
            ende = QStringLiteral("fehlt in der Aufnahme");
            datei.clear();
            break;
        case Schnittlage::Gekuerzt:
            ende = SchnittZeit(s.EndeMs) + QStringLiteral(" gekürzt");
            break;
        case Schnittlage::Leer:
            ende = QStringLiteral("ohne Länge");
            datei.clear();
            break;
        case Schnittlage::Ganz:
            break;
        }
        zeilen << new QTreeWidgetItem(QStringList{QString::number(s.Nr), s.Name,
                                                  zeit(s.BeginnMs, s.PlanBeginnMs, s.BeginnOhneLuecke),
                                                  ende, datei});
    }
    Tabelle1->addTopLevelItems(zeilen);
    const bool bereit = laengeMs >= 0 && LeseSchnittZeit(TextAnfang->text())
        && !Trimme(TextOrdner->text()).isEmpty() && !zerleger && !vorbereitung
        && !verzoegerung->isActive()
        && std::any_of(plan.cbegin(), plan.cend(),
                       [](const Schnitt &s) { return s.WirdGeschnitten(); });
    Command1->setEnabled(bereit);
}

void ZerlegenForm::Zerlegen_Click()
{
    if (!Command1->isEnabled())
        return;
    // Absolute, so that ffmpeg never reads a folder name as a protocol.
    const QString ordner
        = QFileInfo(QDir::fromNativeSeparators(Trimme(TextOrdner->text()))).absoluteFilePath();
    const QString aufnahme = QDir::fromNativeSeparators(gelesen);
    if (!prozesse.gibtEs(QStringLiteral("ffmpeg"))) {
        plattform.fehler(Fehlt(QStringLiteral("ffmpeg")));
        return;
    }
    {
        // Whether a file can be made there, found out before anything runs;
        // the system says why not (no such folder, a file, no permission).
        QByteArray probe
            = QFile::encodeName(QDir(ordner).filePath(QStringLiteral(".zerlegen-XXXXXX")));
        const int fd = ::mkstemp(probe.data());
        if (fd < 0) {
            plattform.fehler(OrdnerFehlerText(ordner, SystemGrund(errno)));
            return;
        }
        ::close(fd);
        ::unlink(probe.constData());
    }
    // What a cut killed with the program left there.
    RaeumeTeildateienAuf(ordner);
    MerkeOrdner(OrdnerArt::Zerlegen, ordner);
    int vorhanden = 0;
    for (const Schnitt &s : plan) {
        if (!s.WirdGeschnitten())
            continue;
        const QFileInfo ziel(QDir(ordner).filePath(s.Datei));
        // The recording would be replaced while later films are still cut
        // from it.
        if (ziel.exists() && ziel.canonicalFilePath() == QFileInfo(aufnahme).canonicalFilePath()) {
            plattform.fehler(
                QStringLiteral("Die Aufnahme \"%1\" würde von einem ihrer Filme überschrieben.")
                    .arg(QDir::toNativeSeparators(ziel.absoluteFilePath())));
            return;
        }
        if (ziel.exists())
            ++vorhanden;
    }
    if (vorhanden > 0) {
        const QString text = vorhanden == 1
            ? QStringLiteral("Eine der Dateien gibt es im Zielordner schon. Soll sie überschrieben "
                             "werden?")
            : QStringLiteral("%1 der Dateien gibt es im Zielordner schon. Sollen sie überschrieben "
                             "werden?")
                  .arg(vorhanden);
        if (!plattform.frage(text, ZerlegenTitel, QStringLiteral("Überschreiben"),
                             QStringLiteral("Abbrechen")))
            return;
    }

    Zerlegeauftrag auftrag{
        aufnahme, ordner, laengeMs, CheckGenau->isChecked(), plan, ParalleleLaeufe(aufnahme)};
    zerleger = new Zerleger(prozesse, std::move(auftrag), this);
    fortschritt = new ZerlegenFortschritt(this);
    connect(zerleger, &Zerleger::fortschritt, fortschritt, &ZerlegenFortschritt::Zeige);
    connect(zerleger, &Zerleger::restzeit, fortschritt, &ZerlegenFortschritt::ZeigeRest);
    connect(zerleger, &Zerleger::beendet, this,
            [this](Zerleger::Ende ende) { Beendet(int(ende)); });
    connect(fortschritt->Command1, &QPushButton::clicked, zerleger, &Zerleger::brichAb);
    // Esc or the close box on the progress cancel the cut, nothing else.
    connect(fortschritt, &QDialog::rejected, zerleger, &Zerleger::brichAb);
    for (QWidget *w :
         {static_cast<QWidget *>(TextAufnahme), static_cast<QWidget *>(TextAnfang),
          static_cast<QWidget *>(TextOrdner),
          static_cast<QWidget *>(CommandAufnahme), static_cast<QWidget *>(CommandOrdner),
          static_cast<QWidget *>(CheckGenau), static_cast<QWidget *>(CheckSchwarz)})
        w->setEnabled(false);
    Command1->setEnabled(false);
    fortschritt->Zeige(QString(), 0);
    fortschritt->show();
    zerleger->starte();
}

void ZerlegenForm::Beendet(int ende)
{
    const auto e = Zerleger::Ende(ende);
    const int geschrieben = zerleger->Geschrieben();
    const QString fehlertext = zerleger->Fehlertext();
    const QStringList fehlschlaege = zerleger->Fehlschlaege();
    const QStringList namen = zerleger->GeschriebeneNamen();
    fortschritt->hide();
    fortschritt->deleteLater();
    fortschritt = nullptr;
    zerleger->deleteLater();
    zerleger = nullptr;
    for (QWidget *w :
         {static_cast<QWidget *>(TextAufnahme), static_cast<QWidget *>(TextAnfang),
          static_cast<QWidget *>(TextOrdner),
          static_cast<QWidget *>(CommandAufnahme), static_cast<QWidget *>(CommandOrdner),
          static_cast<QWidget *>(CheckGenau), static_cast<QWidget *>(CheckSchwarz)})
        w->setEnabled(true);
    ZeigePlan();
    const QString ordner = Trimme(TextOrdner->text());
    if (e == Zerleger::Ende::Fehler)
        plattform.fehler(fehlertext);
    else if (e == Zerleger::Ende::Abgebrochen)
        plattform.messageBox(AbgebrochenText(namen, ordner),
                             QStringLiteral("Zerlegen abgebrochen"));
    else if (!fehlschlaege.isEmpty())
        plattform.fehler(ZerlegtText(plan, geschrieben, ordner) + QStringLiteral("\n\n")
                         + fehlschlaege.join(QStringLiteral("\n\n")));
    else
        // Titled apart from the dialog it stands over.
        plattform.messageBox(ZerlegtText(plan, geschrieben, ordner),
                             QStringLiteral("Aufnahme zerlegt"));
}

void AufnahmeZerlegen_Click(Umgebung &u)
{
    const int k = u.katalog.AktKassette;
    if (k == 0) {
        u.plattform.fehler(ZerlegenOhneKassette);
        return;
    }
    ZerlegenForm dialog(u.katalog, k, u.plattform, AktuelleProzesse(), u.fenster);
    dialog.exec();
}
