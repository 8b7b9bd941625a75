// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sicherung.h"

#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/plattform.h"
#include "core/schreibfehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString NameFormat = QStringLiteral("yyyy-MM-dd hh-mm-ss");

// Debris of an interrupted backup: a folder being written, and a backup on
// its way out (renamed first, so that it is never listed half removed).
const QString NeuAnfang = QStringLiteral(".neu-");
const QString WegAnfang = QStringLiteral(".weg-");

SicherungsSitzung *sitzung = nullptr;

QByteArray Lokal(const QString &pfad) { return QFile::encodeName(pfad); }

// The reason for a failed step in the user's words, then the system's own;
// errno as the step left it.
QString Grund(int fehler, const QString &pfad)
{
    switch (fehler) {
    case EACCES:
    case EPERM:
    case EROFS:
        return OrdnerFehlerText(pfad, SystemGrund(fehler));
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return MitGrund(QStringLiteral("Der Datenträger ist voll."), SystemGrund(fehler));
    case ENOTDIR:
    case EEXIST:
        return MitGrund(u'„' + pfad + QStringLiteral("“ ist kein Ordner."), SystemGrund(fehler));
    default:
        return MitGrund(QStringLiteral("Fehler bei „") + pfad + QStringLiteral("“."),
                        SystemGrund(fehler));
    }
}

// Reads a whole file; a missing one reads as empty, as the loaders take it.
bool LiesGanz(const QString &pfad, QByteArray &bytes, int &fehler)
{
    bytes.clear();
    const int fd = ::open(Lokal(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fehler = errno;
        return fehler == ENOENT;
    }
    char puffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            fehler = errno;
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        bytes.append(puffer, n);
    }
    ::close(fd);
    return true;
}

bool SchreibeGanz(const QString &pfad, const QByteArray &bytes, int &fehler)
{
    const int fd = ::open(Lokal(pfad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        fehler = errno;
        return false;
    }
    const char *p = bytes.constData();
    qsizetype rest = bytes.size();
    bool gut = true;
    while (gut && rest > 0) {
        const ssize_t n = ::write(fd, p, size_t(rest));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fehler = n < 0 ? errno : ENOSPC;
            gut = false;
            break;
        }
        p += n;
        rest -= n;
    }
    if (gut && ::fsync(fd) != 0) {
        fehler = errno;
        gut = false;
    }
    if (::close(fd) != 0 && gut) {
        fehler = errno;
        gut = false;
    }
    return gut;
}

// A rename or a new entry is only durable once its folder is on disk too.
bool SyncOrdner(const QString &ordner)
{
    const int fd = ::open(Lokal(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool gut = ::fsync(fd) == 0;
    ::close(fd);
    return gut;
}

bool Existiert(const QString &pfad)
{
    struct stat st
    {
    };
    return ::lstat(Lokal(pfad).constData(), &st) == 0;
}

// Removes the debris of interrupted backups and removals.
void RaeumeAuf(const QString &sicherungen)
{
    const QDir dir(sicherungen);
    for (const QFileInfo &info :
         dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString name = info.fileName();
        if (!info.isSymLink() && (name.startsWith(NeuAnfang) || name.startsWith(WegAnfang)))
            QDir(info.filePath()).removeRecursively();
    }
}

// The name the damaged data file datei will be kept under: BeschaedigtName
// at jetzt, or the next second no file has.
QString FreierBeschaedigtName(const QString &ordner, const QString &datei, const QDateTime &jetzt)
{
    QDateTime zeit = jetzt;
    while (Existiert(ordner + u'/' + BeschaedigtName(datei, zeit)))
        zeit = zeit.addSecs(1);
    return BeschaedigtName(datei, zeit);
}

// Keeps the damaged data file datei under the second name name. That name
// comes first, by a hard link: the save that follows replaces only the entry
// under the old name, so whenever it stops, the damaged contents are still
// there under one name or both.
bool BehalteBeschaedigtAls(const QString &ordner, const QString &datei, const QString &name)
{
    const QString alt = ordner + u'/' + datei;
    if (!Existiert(alt))
        return true;
    const QString neu = ordner + u'/' + name;
    if (::link(Lokal(alt).constData(), Lokal(neu).constData()) != 0) {
        // A file system without hard links gets a copy.
        QByteArray bytes;
        int fehler = 0;
        if (!LiesGanz(alt, bytes, fehler) || !SchreibeDateiSicher(neu, bytes))
            return false;
    }
    SyncOrdner(ordner);
    return true;
}

bool BehalteBeschaedigt(const QString &ordner, const QString &datei, const QDateTime &jetzt)
{
    return BehalteBeschaedigtAls(ordner, datei, FreierBeschaedigtName(ordner, datei, jetzt));
}

bool GleicheKassette(const Katalog &a, int ka, const Katalog &b, int kb)
{
    const Kassette &x = a.Kassetten[ka];
    const Kassette &y = b.Kassetten[kb];
    if (x.Name != y.Name || !(x.Startzeit == y.Startzeit) || !(x.Laenge == y.Laenge)
        || x.AnzahlFilme != y.AnzahlFilme)
        return false;
    for (int f = 1; f <= x.AnzahlFilme; ++f) {
        const Film &m = a.Filme[ka][f];
        const Film &n = b.Filme[kb][f];
        if (m.Name != n.Name || m.Sender != n.Sender || !(m.Laenge == n.Laenge)
            || m.Infos != n.Infos)
            return false;
    }
    return true;
}

int FilmAnzahl(const Katalog &k)
{
    int filme = 0;
    for (int i = 1; i <= k.AnzKassetten; ++i)
        filme += k.Kassetten[i].AnzahlFilme;
    return filme;
}

// "2 Filme weniger", "1 Kassette mehr"; nothing for no difference.
QString MehrWeniger(int jetzt, int sicherung, const QString &eins, const QString &mehrere)
{
    const int d = sicherung - jetzt;
    if (d == 0)
        return {};
    const int betrag = d < 0 ? -d : d;
    return QStringLiteral("%1 %2 %3").arg(QString::number(betrag), betrag == 1 ? eins : mehrere,
                                          d < 0 ? QStringLiteral("weniger")
                                                : QStringLiteral("mehr"));
}

// How many cassette names a difference lists before "und N weitere".
constexpr int UnterschiedNamen = 3;

} // namespace

QString SicherungsName(const QDateTime &zeit) { return zeit.toString(NameFormat); }

std::optional<QDateTime> SicherungsZeit(const QString &name)
{
    // The wall clock as the name shows it, with no time zone: an hour that
    // a change to summer time skipped or repeated is still a name.
    if (name.size() != NameFormat.size() || name.at(10) != u' ')
        return std::nullopt;
    const QDate tag = QDate::fromString(name.first(10), QStringLiteral("yyyy-MM-dd"));
    const QTime zeit = QTime::fromString(name.sliced(11), QStringLiteral("hh-mm-ss"));
    if (!tag.isValid() || !zeit.isValid())
        return std::nullopt;
    const QDateTime ergebnis(tag, zeit, Qt::UTC);
    // Only the exact form: no sign, no blank in place of a digit.
    if (ergebnis.toString(NameFormat) != name)
        return std::nullopt;
    return ergebnis;
}

QStringList ZuBehaltendeSicherungen(const QStringList &namen, const QDateTime &jetzt)
{
    QStringList alle;
    for (const QString &name : namen) {
        if (SicherungsZeit(name) && !alle.contains(name))
            alle << name;
    }
    // The name sorts as the time it stands for.
    std::sort(alle.begin(), alle.end(), std::greater<>());

    std::set<QString> behalten(alle.begin(),
                               alle.begin() + std::min<qsizetype>(alle.size(), SicherungenNeueste));
    const QDate monat(jetzt.date().year(), jetzt.date().month(), 1);
    for (int i = 0; i < SicherungenMonate; ++i) {
        const QString anfang = monat.addMonths(-i).toString(QStringLiteral("yyyy-MM-"));
        const auto neueste = std::find_if(alle.cbegin(), alle.cend(),
                                          [&](const QString &n) { return n.startsWith(anfang); });
        if (neueste != alle.cend())
            behalten.insert(*neueste);
    }
    QStringList ergebnis;
    for (const QString &name : alle) {
        if (behalten.count(name))
            ergebnis << name;
    }
    return ergebnis;
}

QStringList Sicherungen(const QString &ordner)
{
    const QDir dir(ordner + u'/' + SicherungenOrdner);
    QStringList namen;
    for (const QFileInfo &info : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (SicherungsZeit(info.fileName()))
            namen << info.fileName();
    }
    std::sort(namen.begin(), namen.end(), std::greater<>());
    return namen;
}

SicherungsInhalt LiesSicherung(const QString &ordner, const QString &name, Katalog *katalog)
{
    SicherungsInhalt inhalt;
    const QString pfad = ordner + u'/' + SicherungenOrdner + u'/' + name + u'/';
    QFile sender(pfad + SenderDatei);
    QFile kassetten(pfad + KassettenDatei);
    if (!sender.open(QIODevice::ReadOnly) || !kassetten.open(QIODevice::ReadOnly))
        return inhalt;
    inhalt.sender = sender.readAll();
    inhalt.kassetten = kassetten.readAll();
    if (sender.error() != QFileDevice::NoError || kassetten.error() != QFileDevice::NoError)
        return inhalt;

    std::unique_ptr<Katalog> eigener;
    if (!katalog) {
        eigener = std::make_unique<Katalog>();
        katalog = eigener.get();
    }
    if (!LeseSender(inhalt.sender, *katalog) || !LeseKassetten(inhalt.kassetten, *katalog, nullptr))
        return inhalt;
    inhalt.lesbar = true;
    inhalt.kassettenAnzahl = katalog->AnzKassetten;
    inhalt.senderAnzahl = katalog->AnzSender;
    for (int k = 1; k <= katalog->AnzKassetten; ++k)
        inhalt.filmAnzahl += katalog->Kassetten[k].AnzahlFilme;
    return inhalt;
}

QString LegeSicherungAn(const QString &ordner, const QDateTime &jetzt)
{
    const QString sicherungen = ordner + u'/' + SicherungenOrdner;
    int fehler = 0;

    QByteArray sender, kassetten;
    if (!LiesGanz(ordner + u'/' + SenderDatei, sender, fehler))
        return Grund(fehler, ordner + u'/' + SenderDatei);
    if (!LiesGanz(ordner + u'/' + KassettenDatei, kassetten, fehler))
        return Grund(fehler, ordner + u'/' + KassettenDatei);

    if (::mkdir(Lokal(sicherungen).constData(), 0777) == 0)
        SyncOrdner(ordner);
    else if (errno != EEXIST)
        return Grund(errno, sicherungen);
    if (!QFileInfo(sicherungen).isDir())
        return Grund(ENOTDIR, sicherungen);

    RaeumeAuf(sicherungen);

    const QStringList vorhanden = Sicherungen(ordner);
    if (!vorhanden.isEmpty()) {
        const SicherungsInhalt neueste = LiesSicherung(ordner, vorhanden.first());
        if (neueste.sender == sender && neueste.kassetten == kassetten
            && QFileInfo::exists(sicherungen + u'/' + vorhanden.first() + u'/' + SenderDatei)
            && QFileInfo::exists(sicherungen + u'/' + vorhanden.first() + u'/' + KassettenDatei))
            return QString();
    }

    QByteArray vorlage = Lokal(sicherungen + u'/' + NeuAnfang + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(vorlage.data()))
        return Grund(errno, sicherungen);
    const QString temp = QFile::decodeName(vorlage);
    const auto scheitern = [&](int e, const QString &pfad) {
        QDir(temp).removeRecursively();
        return Grund(e, pfad);
    };
    if (!SchreibeGanz(temp + u'/' + SenderDatei, sender, fehler)
        || !SchreibeGanz(temp + u'/' + KassettenDatei, kassetten, fehler))
        return scheitern(fehler, sicherungen);
    if (!SyncOrdner(temp))
        return scheitern(errno, sicherungen);

    // Two backups within one second (or a clock set back) take the next
    // free second, so that the newest always sorts first.
    QDateTime zeit(jetzt.date(), jetzt.time(), Qt::UTC); // the wall clock, as names are
    if (!vorhanden.isEmpty()) {
        if (const auto letzte = SicherungsZeit(vorhanden.first()); letzte && *letzte >= zeit)
            zeit = letzte->addSecs(1);
    }
    while (Existiert(sicherungen + u'/' + SicherungsName(zeit)))
        zeit = zeit.addSecs(1);
    const QString name = SicherungsName(zeit);
    if (::rename(vorlage.constData(), Lokal(sicherungen + u'/' + name).constData()) != 0)
        return scheitern(errno, sicherungen);
    SyncOrdner(sicherungen);

    // Only now, with the new backup whole, do the old ones go.
    const QStringList behalten = ZuBehaltendeSicherungen(Sicherungen(ordner), zeit);
    bool entfernt = false;
    for (const QString &alt : Sicherungen(ordner)) {
        if (behalten.contains(alt))
            continue;
        const QString weg = sicherungen + u'/' + WegAnfang + alt;
        if (::rename(Lokal(sicherungen + u'/' + alt).constData(), Lokal(weg).constData()) == 0) {
            entfernt = true;
            QDir(weg).removeRecursively();
        }
    }
    if (entfernt)
        SyncOrdner(sicherungen);
    return QString();
}

QString BeschaedigtName(const QString &datei, const QDateTime &zeit)
{
    return datei + QStringLiteral(".beschädigt-") + zeit.toString(NameFormat);
}

bool SetzeSicherungEin(const QString &ordner, const SicherungsInhalt &inhalt,
                       const QString &beschaedigt, const QDateTime &jetzt)
{
    if (!beschaedigt.isEmpty() && !BehalteBeschaedigt(ordner, beschaedigt, jetzt))
        return false;
    return SchreibeDateiSicher(ordner + u'/' + KassettenDatei, inhalt.kassetten)
        && SchreibeDateiSicher(ordner + u'/' + SenderDatei, inhalt.sender);
}

bool BieteSicherungAn(const QString &ordner, const QString &beschaedigt, Plattform &plattform)
{
    for (const QString &name : Sicherungen(ordner)) {
        const SicherungsInhalt inhalt = LiesSicherung(ordner, name);
        if (!inhalt.lesbar)
            continue;
        // The loader stopped at the first damaged file; the other one is
        // looked at here, so that neither is lost when both are damaged.
        // Both are kept under the names the question gives.
        const QDateTime jetzt = QDateTime::currentDateTime();
        QStringList dateien, namen;
        for (const QString &datei : {SenderDatei, KassettenDatei}) {
            bool kaputt = datei == beschaedigt;
            if (!kaputt) {
                QByteArray bytes;
                int fehler = 0;
                auto probe = std::make_unique<Katalog>();
                kaputt = !(LiesGanz(ordner + u'/' + datei, bytes, fehler)
                           && (datei == SenderDatei ? LeseSender(bytes, *probe)
                                                    : LeseKassetten(bytes, *probe, nullptr)));
            }
            if (kaputt && Existiert(ordner + u'/' + datei)) {
                dateien << datei;
                namen << FreierBeschaedigtName(ordner, datei, jetzt);
            }
        }
        QString frage = QStringLiteral("Die Sicherung vom ") + SicherungsDatum(name)
            + QStringLiteral(" laden?");
        if (namen.size() == 1)
            frage += QStringLiteral("\n\nDie beschädigte Datei bleibt als „") + namen[0]
                + QStringLiteral("“ erhalten.");
        else if (namen.size() == 2)
            frage += QStringLiteral("\n\nDie beschädigten Dateien bleiben als „") + namen[0]
                + QStringLiteral("“ und „") + namen[1] + QStringLiteral("“ erhalten.");
        if (!plattform.frage(frage, QStringLiteral("Sicherung laden"), QStringLiteral("Laden"),
                             QStringLiteral("Beenden")))
            return false;
        for (qsizetype i = 0; i < dateien.size(); ++i) {
            if (!BehalteBeschaedigtAls(ordner, dateien[i], namen[i]))
                return false;
        }
        return SetzeSicherungEin(ordner, inhalt, QString(), jetzt);
    }
    return false;
}

QString SicherungsDatum(const QString &name)
{
    const auto zeit = SicherungsZeit(name);
    return zeit ? zeit->toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QString();
}

QString SicherungsUnterschied(const Katalog &jetzt, const Katalog &sicherung)
{
    QStringList teile;
    for (const QString &t :
         {MehrWeniger(jetzt.AnzKassetten, sicherung.AnzKassetten, QStringLiteral("Kassette"),
                      QStringLiteral("Kassetten")),
          MehrWeniger(FilmAnzahl(jetzt), FilmAnzahl(sicherung), QStringLiteral("Film"),
                      QStringLiteral("Filme")),
          MehrWeniger(jetzt.AnzSender, sicherung.AnzSender, QStringLiteral("Sender"),
                      QStringLiteral("Sender"))}) {
        if (!t.isEmpty())
            teile << t;
    }
    bool senderAnders = jetzt.AnzSender != sicherung.AnzSender;
    for (int s = 1; !senderAnders && s <= jetzt.AnzSender; ++s)
        senderAnders = jetzt.SenderListe[s] != sicherung.SenderListe[s];
    if (senderAnders && jetzt.AnzSender == sicherung.AnzSender)
        teile << QStringLiteral("Sender anders");

    // The cassettes paired by name, the n-th of a name with the n-th.
    QStringList namen;
    int weitere = 0;
    const auto nenne = [&](const QString &text) {
        if (namen.size() < UnterschiedNamen)
            namen << text;
        else
            ++weitere;
    };
    std::vector<bool> gepaart(size_t(jetzt.AnzKassetten) + 1, false);
    std::vector<int> paar(size_t(sicherung.AnzKassetten) + 1, 0);
    for (int b = 1; b <= sicherung.AnzKassetten; ++b) {
        for (int a = 1; a <= jetzt.AnzKassetten; ++a) {
            if (!gepaart[size_t(a)] && jetzt.Kassetten[a].Name == sicherung.Kassetten[b].Name) {
                gepaart[size_t(a)] = true;
                paar[size_t(b)] = a;
                break;
            }
        }
    }
    bool reihenfolge = jetzt.AnzKassetten != sicherung.AnzKassetten;
    for (int b = 1; b <= sicherung.AnzKassetten; ++b) {
        const QString name = u'„' + sicherung.Kassetten[b].Name + u'“';
        if (paar[size_t(b)] == 0)
            nenne(name + QStringLiteral(" dazu"));
        else if (!GleicheKassette(jetzt, paar[size_t(b)], sicherung, b))
            nenne(name + QStringLiteral(" anders"));
        reihenfolge = reihenfolge || paar[size_t(b)] != b;
    }
    for (int a = 1; a <= jetzt.AnzKassetten; ++a) {
        if (!gepaart[size_t(a)])
            nenne(QStringLiteral("ohne „") + jetzt.Kassetten[a].Name + u'“');
    }
    teile << namen;
    if (weitere > 0)
        teile << QStringLiteral("und %1 %2").arg(QString::number(weitere),
                                                  weitere == 1 ? QStringLiteral("weitere Kassette")
                                                               : QStringLiteral("weitere Kassetten"));
    // The same cassettes, only in another order.
    if (teile.isEmpty() && reihenfolge)
        teile << QStringLiteral("Reihenfolge anders");
    return teile.isEmpty() ? QStringLiteral("gleich") : teile.join(QStringLiteral(", "));
}

QString SicherungsFehlerText(const QString &grund)
{
    return QStringLiteral("Die Sicherung konnte nicht angelegt werden: ") + grund;
}

SicherungsSitzung::SicherungsSitzung()
{
    sitzung = this;
    // The data files call the session before each save; they know no more
    // of it than that.
    SetzeVorDemSpeichern([this](const QString &pfad, const QByteArray &neu, Plattform &plattform) {
        vorDemSpeichern(pfad, neu, plattform);
    });
}

SicherungsSitzung::~SicherungsSitzung()
{
    if (sitzung == this) {
        sitzung = nullptr;
        SetzeVorDemSpeichern({});
    }
}

SicherungsSitzung *SicherungsSitzung::aktuelle() { return sitzung; }

void SicherungsSitzung::vorDemSpeichern(const QString &pfad, const QByteArray &neu,
                                        Plattform &plattform)
{
    const QString ordner = QFileInfo(pfad).absolutePath();
    if (versucht.contains(ordner))
        return;
    QByteArray alt;
    int fehler = 0;
    if (LiesGanz(pfad, alt, fehler) && alt == neu)
        return; // this save changes nothing
    // Only the files as they were before the run changed them are worth a
    // backup: once this save has gone through, a later try would keep a
    // state the run made itself. So a failure is reported and not retried.
    versucht.append(ordner);
    const QString grund = LegeSicherungAn(ordner, QDateTime::currentDateTime());
    if (!grund.isEmpty())
        plattform.fehler(SicherungsFehlerText(grund));
}
