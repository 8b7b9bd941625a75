// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datendateien.h"

#include "core/cp1252.h"
#include "core/plattform.h"
#include "core/schreibfehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The lines of a data file as they lie in its bytes. A line ends at LF; a CR
// right before it belongs to the line end. Files written elsewhere with bare
// LF line ends are read the same way; a CR anywhere else is part of the field.
//
// The whole file is decoded at once into one string, and every field read
// from it is a string that shares that one: a full catalogue has thousands
// of fields, and a string of its own for each would cost an allocation and a
// copy each. The shared text is freed with the last field that still uses
// it; a field that is changed gets a copy of its own first, as every shared
// string does. In the text each line end is replaced by a null character, so
// that every field is null-terminated like any other string.
class Zeilen
{
public:
    explicit Zeilen(const QByteArray &bytes)
        : daten(bytes.constData()),
          ende(bytes.size()),
          text(Cp1252::decode(bytes)),
          zeichen(text.isEmpty() ? nullptr : reinterpret_cast<char16_t *>(text.data()))
    {}

    bool amEnde() const { return anfang >= ende; }

    // The next line, decoded; false past the end of the file.
    bool lies(QString &zeile)
    {
        qsizetype laenge = 0;
        if (!naechste(laenge))
            return false;
        if (laenge == 0)
            zeile = QString(qsizetype(0), Qt::Uninitialized);
        else
            zeile = feld(anfang, laenge);
        weiter(laenge);
        return true;
    }

    // The next line without copying it; valid while this object lives.
    bool liesAnsicht(QStringView &zeile)
    {
        qsizetype laenge = 0;
        if (!naechste(laenge))
            return false;
        zeile = QStringView(zeichen + anfang, laenge);
        weiter(laenge);
        return true;
    }

    // The next line read as a time of the data file. A line just as the
    // program writes it ("HH:MM" within 24:59) is taken straight from its
    // bytes, which is what almost every time line is; any other goes through
    // ParseZeit, which then reports it. False past the end of the file.
    bool liesZeit(Zeit &zeit, bool &fehler, Plattform *plattform)
    {
        qsizetype laenge = 0;
        if (!naechste(laenge))
            return false;
        const char *z = daten + anfang;
        const auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
        if (laenge == 5 && ziffer(z[0]) && ziffer(z[1]) && z[2] == ':' && ziffer(z[3])
            && ziffer(z[4])) {
            const int h = (z[0] - '0') * 10 + (z[1] - '0');
            const int m = (z[3] - '0') * 10 + (z[4] - '0');
            if (h <= 24 && m <= 59) {
                weiter(laenge);
                zeit = Zeit{qint16(h), qint16(m)};
                fehler = false;
                return true;
            }
        }
        QString zeile;
        lies(zeile);
        zeit = ParseZeit(zeile, fehler, ZeitModus::NurMitDoppelpunkt, true, plattform);
        return true;
    }

private:
    // Finds the end of the line at anfang: its length without the line end,
    // and where the next line begins. False past the end of the file.
    bool naechste(qsizetype &laenge)
    {
        if (amEnde())
            return false;
        const void *lf = std::memchr(daten + anfang, '\n', size_t(ende - anfang));
        zeilenEnde = lf ? static_cast<const char *>(lf) - daten : ende;
        laenge = zeilenEnde - anfang;
        if (laenge > 0 && daten[anfang + laenge - 1] == '\r')
            --laenge;
        return true;
    }

    // Ends the line in the text and moves on to the next one. The line end
    // lies outside every field, so no field's characters change.
    void weiter(qsizetype laenge)
    {
        for (qsizetype i = anfang + laenge; i < zeilenEnde + 1 && i < ende; ++i)
            zeichen[i] = u'\0';
        anfang = zeilenEnde + 1;
    }

    // Characters [von, von + laenge) of the text as a string sharing it.
    QString feld(qsizetype von, qsizetype laenge)
    {
        QString::DataPointer &alle = text.data_ptr();
        alle.d_ptr()->ref();
        return QString(QString::DataPointer(alle.d_ptr(), alle.data() + von, laenge));
    }

    const char *daten;
    qsizetype ende;
    QString text;
    char16_t *zeichen; // of text, written only at line ends
    qsizetype anfang = 0;
    qsizetype zeilenEnde = 0;
};

// The film count of a cassette: blanks and tabs skipped, then an optional
// sign, digits and an optional fraction; a line without a number gives 0.
// The value is rounded half to even. False when it is no count the program
// could have written (below 0 or above 25 films).
bool lieseAnzahl(QStringView zeile, qint16 &anzahl)
{
    qsizetype i = 0;
    while (i < zeile.size() && (zeile[i] == u' ' || zeile[i] == u'\t'))
        ++i;
    std::string zahl;
    if (i < zeile.size() && (zeile[i] == u'-' || zeile[i] == u'+')) {
        if (zeile[i] == u'-')
            zahl.push_back('-');
        ++i;
    }
    bool ziffern = false;
    while (i < zeile.size() && zeile[i] >= u'0' && zeile[i] <= u'9') {
        zahl.push_back(char(zeile[i++].unicode()));
        ziffern = true;
    }
    if (i < zeile.size() && zeile[i] == u'.') {
        // ".5" is read as "0.5", which is the form from_chars wants.
        if (!ziffern)
            zahl.push_back('0');
        zahl.push_back('.');
        ++i;
        while (i < zeile.size() && zeile[i] >= u'0' && zeile[i] <= u'9') {
            zahl.push_back(char(zeile[i++].unicode()));
            ziffern = true;
        }
    }
    double wert = 0;
    if (ziffern) {
        const auto res = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
        if (res.ec != std::errc())
            return false;
    }
    const double gerundet = std::nearbyint(wert); // the default mode rounds half to even
    if (!(gerundet >= 0 && gerundet <= MaxFilme))
        return false;
    anzahl = qint16(gerundet);
    return true;
}

// Writes the lines of a data file into a buffer made big enough beforehand:
// each line is encoded straight into place and ended by CR LF, so the bytes
// are never moved or grown.
class ZeilenSchreiber
{
public:
    explicit ZeilenSchreiber(qsizetype hoechstens)
        : out(hoechstens, Qt::Uninitialized), p(out.data())
    {}

    void zeile(QStringView text)
    {
        p += Cp1252::encodeTo(p, text);
        *p++ = '\r';
        *p++ = '\n';
    }

    QByteArray fertig()
    {
        out.truncate(p - out.constData());
        return std::move(out);
    }

private:
    QByteArray out;
    char *p;
};

// The texts of the times in one save, each made by FormatZeit the first time
// it is met. A full catalogue writes over five thousand times but only a few
// different ones, and making the text is by far the dearest part of a line.
class ZeitTexte
{
public:
    const QString &text(Zeit zeit)
    {
        if (zeit.Stunden < 0 || zeit.Stunden > MaxStunde || zeit.Minuten < 0 || zeit.Minuten > 59) {
            sonst = FormatZeit(zeit);
            return sonst;
        }
        QString &t = texte[size_t(zeit.Stunden * 60 + zeit.Minuten)];
        if (t.isNull())
            t = FormatZeit(zeit);
        return t;
    }

private:
    static constexpr int MaxStunde = 24; // every time the store holds came from ParseZeit
    std::vector<QString> texte = std::vector<QString>((MaxStunde + 1) * 60);
    QString sonst;
};

// Creates a missing data file empty. A file that cannot be created is
// reported; the program then starts with the list empty.
void legeAnFallsFehlend(const QString &pfad, Plattform &plattform)
{
    if (QFileInfo::exists(pfad))
        return;
    int fehler = 0;
    if (!SchreibeDateiSicher(pfad, QByteArray(), &fehler))
        plattform.fehler(SchreibFehlerText(pfad, fehler != 0 ? SystemGrund(fehler) : QString()));
}

// The whole file; false when it exists but cannot be read.
bool liesDatei(const QString &pfad, QByteArray &bytes)
{
    QFile datei(pfad);
    if (!QFileInfo::exists(pfad))
        return true; // could not be created; read as an empty list
    if (!QFileInfo(pfad).isFile() || !datei.open(QIODevice::ReadOnly))
        return false;
    bytes = datei.readAll();
    return datei.error() == QFileDevice::NoError;
}

VorDemSpeichern &vorDemSpeichern()
{
    static VorDemSpeichern haken;
    return haken;
}

bool speichere(const QString &pfad, const QByteArray &bytes, Plattform &plattform)
{
    if (const VorDemSpeichern &haken = vorDemSpeichern())
        haken(pfad, bytes, plattform);
    int fehler = 0;
    if (SchreibeDateiSicher(pfad, bytes, &fehler))
        return true;
    plattform.fehler(SchreibFehlerText(pfad, fehler != 0 ? SystemGrund(fehler) : QString()));
    return false;
}

} // namespace

QString BestimmeAppPfad(const QString &ordner)
{
    const QString trenner = QDir::separator();
    return ordner.endsWith(trenner) ? ordner : ordner + trenner;
}

QString LeseFehlerText(const QString &pfad)
{
    return QStringLiteral("Ein Fehler beim Lesen der Daten ist aufgetreten. Falls der Fehler "
                          "wieder auftritt, dann löschen sie die Datei ")
        + u'"' + pfad + u'"'
        + QStringLiteral(", allerdings gehen dabei alle Filme und Kassetten verloren.");
}

QString SchreibFehlerText(const QString &pfad, const QString &grund)
{
    return MitGrund(QStringLiteral("Die Datei „") + QDir::toNativeSeparators(pfad)
                        + QStringLiteral("“ konnte nicht gespeichert werden. Ihr bisheriger "
                                         "Inhalt ist unverändert erhalten."),
                    grund);
}

bool LeseSender(const QByteArray &bytes, Katalog &katalog)
{
    Zeilen zeilen(bytes);
    katalog.AnzSender = 0;
    QString name;
    while (zeilen.lies(name)) {
        if (name.isEmpty())
            break;
        if (katalog.AnzSender == MaxSender)
            return false;
        katalog.SenderListe[++katalog.AnzSender] = name;
    }
    return true;
}

bool LeseKassetten(const QByteArray &bytes, Katalog &katalog, Plattform *plattform)
{
    Zeilen zeilen(bytes);
    katalog.AnzKassetten = 0;
    QString text;
    bool fehler = false;
    // A record cut off by the end of the file, a count the program never
    // writes or more cassettes than it keeps mean the file is damaged.
    while (zeilen.lies(text)) {
        if (text.isEmpty())
            break;
        if (katalog.AnzKassetten == MaxKassetten)
            return false;
        const int k = ++katalog.AnzKassetten;
        Kassette &kassette = katalog.Kassetten[k];
        kassette.Name = text;
        kassette.ReadOnly = false;

        if (!zeilen.liesZeit(kassette.Startzeit, fehler, plattform) || fehler)
            return false;
        if (!zeilen.liesZeit(kassette.Laenge, fehler, plattform) || fehler)
            return false;
        QStringView anzahl;
        if (!zeilen.liesAnsicht(anzahl) || !lieseAnzahl(anzahl, kassette.AnzahlFilme))
            return false;

        for (int f = 1; f <= kassette.AnzahlFilme; ++f) {
            Film &film = katalog.Filme[k][f];
            if (!zeilen.lies(film.Name) || !zeilen.lies(film.Sender)
                || !zeilen.liesZeit(film.Laenge, fehler, plattform) || fehler)
                return false;
            if (!zeilen.lies(film.Infos))
                return false;
        }
    }
    return true;
}

QByteArray SenderBytes(const Katalog &katalog)
{
    qsizetype groesse = 0;
    for (int i = 1; i <= katalog.AnzSender; ++i)
        groesse += katalog.SenderListe[i].size() + 2;
    ZeilenSchreiber out(groesse);
    for (int i = 1; i <= katalog.AnzSender; ++i)
        out.zeile(katalog.SenderListe[i]);
    return out.fertig();
}

QByteArray KassettenBytes(const Katalog &katalog)
{
    // Room for the longest the lines can be: a field takes at most one byte
    // per character, a time always five, a film count at most six ("-32768"),
    // and every line ends in two.
    qsizetype groesse = 0;
    for (int k = 1; k <= katalog.AnzKassetten; ++k) {
        const Kassette &kassette = katalog.Kassetten[k];
        groesse += kassette.Name.size() + 5 + 5 + 6 + 4 * 2;
        for (int f = 1; f <= kassette.AnzahlFilme; ++f) {
            const Film &film = katalog.Filme[k][f];
            groesse += film.Name.size() + film.Sender.size() + 5 + film.Infos.size() + 4 * 2;
        }
    }
    ZeilenSchreiber out(groesse);
    ZeitTexte zeiten;
    for (int k = 1; k <= katalog.AnzKassetten; ++k) {
        const Kassette &kassette = katalog.Kassetten[k];
        out.zeile(kassette.Name);
        out.zeile(zeiten.text(kassette.Startzeit));
        out.zeile(zeiten.text(kassette.Laenge));
        out.zeile(ZahlText(kassette.AnzahlFilme));
        for (int f = 1; f <= kassette.AnzahlFilme; ++f) {
            const Film &film = katalog.Filme[k][f];
            out.zeile(film.Name);
            out.zeile(film.Sender);
            out.zeile(zeiten.text(film.Laenge));
            out.zeile(film.Infos);
        }
    }
    return out.fertig();
}

bool LoadSender(Katalog &katalog, Plattform &plattform)
{
    const QString pfad = katalog.AppPfad + SenderDatei;
    legeAnFallsFehlend(pfad, plattform);
    QByteArray bytes;
    return liesDatei(pfad, bytes) && LeseSender(bytes, katalog);
}

bool LoadKassetten(Katalog &katalog, Plattform &plattform)
{
    const QString pfad = katalog.AppPfad + KassettenDatei;
    legeAnFallsFehlend(pfad, plattform);
    QByteArray bytes;
    return liesDatei(pfad, bytes) && LeseKassetten(bytes, katalog, &plattform);
}

bool SaveSender(const Katalog &katalog, Plattform &plattform)
{
    return speichere(katalog.AppPfad + SenderDatei, SenderBytes(katalog), plattform);
}

bool SaveKassetten(const Katalog &katalog, Plattform &plattform)
{
    return speichere(katalog.AppPfad + KassettenDatei, KassettenBytes(katalog), plattform);
}

bool SpeichereDatei(const QString &pfad, const QByteArray &bytes, Plattform &plattform)
{
    return speichere(pfad, bytes, plattform);
}

VorDemSpeichern SetzeVorDemSpeichern(VorDemSpeichern haken)
{
    return std::exchange(vorDemSpeichern(), std::move(haken));
}

namespace {

// The six characters after a save's temporary suffix.
constexpr char RestZeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int RestLaenge = 6;

// Creates the save's temporary file beside the data file under a name no
// other file has; -1 when it cannot be created.
int oeffneTemporaer(const QString &pfad, QByteArray &name)
{
    for (int versuch = 0; versuch < 100; ++versuch) {
        QString kandidat = pfad + SpeicherRestZusatz;
        for (int i = 0; i < RestLaenge; ++i)
            kandidat += QLatin1Char(
                RestZeichen[QRandomGenerator::global()->bounded(int(sizeof RestZeichen) - 1)]);
        name = QFile::encodeName(kandidat);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool schreibeAlles(int fd, const QByteArray &bytes)
{
    const char *daten = bytes.constData();
    qsizetype rest = bytes.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, daten, size_t(rest));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC; // nothing written and no reason given: the disk is full
            return false;
        }
        daten += n;
        rest -= n;
    }
    return true;
}

// A data file that is a symbolic link stays one: the new contents replace
// the file it points to.
QString Ziel(const QString &pfad)
{
    QFileInfo info(pfad);
    for (int tiefe = 0; tiefe < 40 && info.isSymLink(); ++tiefe)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? pfad : info.filePath();
}

} // namespace

bool SchreibeDateiSicher(const QString &pfad, const QByteArray &bytes, int *fehlernummer)
{
    const QString ziel = Ziel(pfad);
    const QByteArray zielName = QFile::encodeName(ziel);
    QByteArray tempName;
    const int fd = oeffneTemporaer(ziel, tempName);
    if (fd < 0) {
        if (fehlernummer)
            *fehlernummer = errno;
        return false;
    }
    // The new file keeps the old one's permissions; a new one gets the usual
    // ones for the user's umask, as the open above gave it.
    struct stat alt
    {
    };
    // The first step that fails gives the reason; errno is taken at once,
    // before a later call changes it.
    int fehler = 0;
    const auto grund = [] { return errno != 0 ? errno : EIO; };
    if (::stat(zielName.constData(), &alt) == 0 && ::fchmod(fd, alt.st_mode & 07777) != 0)
        fehler = grund();
    if (fehler == 0 && (!schreibeAlles(fd, bytes) || ::fsync(fd) != 0))
        fehler = grund();
    if (::close(fd) != 0 && fehler == 0)
        fehler = grund();
    // Never write into the old file itself: it is replaced by a rename, which
    // leaves either the old or the new file under its name, whatever happens.
    if (fehler == 0 && ::rename(tempName.constData(), zielName.constData()) != 0)
        fehler = grund();
    if (fehler != 0) {
        ::unlink(tempName.constData());
        if (fehlernummer)
            *fehlernummer = fehler;
        return false;
    }
    // The rename is only durable once the folder's entry is on disk too.
    const QByteArray ordner = QFile::encodeName(QFileInfo(ziel).absolutePath());
    const int ordnerFd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordnerFd >= 0) {
        ::fsync(ordnerFd);
        ::close(ordnerFd);
    }
    return true;
}

bool IstSpeicherRest(const QString &name)
{
    for (const QString &datei : {SenderDatei, KassettenDatei}) {
        const QString anfang = datei + SpeicherRestZusatz;
        if (name.size() != anfang.size() + RestLaenge || !name.startsWith(anfang))
            continue;
        const QStringView zusatz = QStringView(name).sliced(anfang.size());
        return std::all_of(zusatz.begin(), zusatz.end(),
                           [](QChar c) { return QLatin1StringView(RestZeichen).contains(c); });
    }
    return false;
}

int RaeumeSpeicherResteAuf(const QString &ordner)
{
    const QDir dir(ordner);
    int entfernt = 0;
    for (const QFileInfo &info :
         dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (info.isFile() && !info.isSymLink() && IstSpeicherRest(info.fileName())
            && QFile::remove(info.filePath()))
            ++entfernt;
    }
    return entfernt;
}
