// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/kataloge.h"

#include "core/datendateien.h"
#include "core/katalog.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

// The characters no catalogue name may hold: the path separator, and those
// that a folder on a memory stick's file system cannot hold either.
const QString VerboteneZeichen = QStringLiteral("/\\:*?\"<>|");

// A file as it is on disk: false when it is there but cannot be read; a
// missing file reads as empty.
bool LiesFalls(const QString &pfad, QByteArray &bytes)
{
    // Cleared first so that a missing or failing file leaves no bytes of an earlier read;
    // LiesKatalog reads both of its files into the same array.
    bytes.clear();
    if (!QFileInfo::exists(pfad))
        return true;
    QFile datei(pfad);
    // Something at the path that is no regular file, such as a folder, counts as unreadable rather
    // than as missing.
    if (!QFileInfo(pfad).isFile() || !datei.open(QIODevice::ReadOnly))
        return false;
    bytes = datei.readAll();
    return datei.error() == QFileDevice::NoError;
}

// The catalogue a path relative to the data folder belongs to.
QString KatalogVonDatei(const QString &relativ)
{
    // Only a path of three parts under KatalogeOrdner names a further catalogue:
    // "Kataloge/Regal/Kassetten.dat" gives "Regal". A bare file name gives "", the first
    // catalogue.
    const QStringList teile = relativ.split(u'/');
    return teile.size() == 3 && teile[0] == KatalogeOrdner ? teile[1] : QString();
}

// Whether a journal may name the relative path: a data file of a catalogue
// of this data folder, nothing outside it.
bool JournalPfadGueltig(const QString &relativ)
{
    const QStringList teile = relativ.split(u'/');
    const auto datei = [](const QString &n) { return n == SenderDatei || n == KassettenDatei; };
    // A single part must be one of the first catalogue's two data files. With three parts, the
    // middle one must pass KatalogNamenFehler, which refuses "." and ".." (they begin with a dot)
    // and every separator, so no part can step out of the catalogue's folder.
    if (teile.size() == 1)
        return datei(teile[0]);
    return teile.size() == 3 && teile[0] == KatalogeOrdner && datei(teile[2])
        && KatalogNamenFehler(teile[1], {}).isEmpty();
}

bool HatSender(const Katalog &katalog, const QString &sender)
{
    for (int s = 1; s <= katalog.AnzSender; ++s) {
        if (katalog.SenderListe[s] == sender)
            return true;
    }
    return false;
}

// The marker that opens every journal; LiesJournal refuses bytes that begin with another.
constexpr quint32 JournalKennung = 0x4b564a31; // "KVJ1"

} // namespace

QString KatalogPfad(const QString &hauptOrdner, const QString &name)
{
    if (name.isEmpty())
        return hauptOrdner;
    return hauptOrdner + u'/' + KatalogeOrdner + u'/' + name;
}

QString KatalogAnzeige(const QString &name) { return name.isEmpty() ? HauptkatalogName : name; }

QStringList WeitereKataloge(const QString &hauptOrdner)
{
    // Links are not listed, so a symbolic link placed in "Kataloge" is never taken for a
    // catalogue.
    QStringList namen = QDir(hauptOrdner + u'/' + KatalogeOrdner)
                            .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    // Names that the program would not make (a hidden folder, a folder the
    // user made by hand with a forbidden character) are no catalogues.
    namen.erase(std::remove_if(namen.begin(), namen.end(),
                               [](const QString &n) { return !KatalogNamenFehler(n, {}).isEmpty(); }),
                namen.end());
    // Case-insensitive order first, with ties settled by the exact comparison, so the order is
    // total: "B", "abc", "Abc" sorts to "Abc", "abc", "B".
    std::sort(namen.begin(), namen.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return namen;
}

bool KatalogDa(const QString &hauptOrdner, const QString &name)
{
    // Goes through WeitereKataloge, so a folder whose name KatalogNamenFehler refuses counts as
    // absent.
    return name.isEmpty() || WeitereKataloge(hauptOrdner).contains(name);
}

QString KatalogNameBereinigt(const QString &eingabe)
{
    qsizetype anfang = 0;
    qsizetype ende = eingabe.size();
    // Only U+0020 is taken off, not tabs or other white space: "  Regal 2 " becomes "Regal 2".
    while (anfang < ende && eingabe.at(anfang) == u' ')
        ++anfang;
    while (ende > anfang && eingabe.at(ende - 1) == u' ')
        --ende;
    return eingabe.mid(anfang, ende - anfang);
}

QString KatalogNamenFehler(const QString &name, const QStringList &vorhandene,
                           const QString &bisher)
{
    // The checks run in this order, and the first one that fails gives the message.
    if (name.isEmpty())
        return QStringLiteral("Bitte geben Sie einen Namen für den Katalog ein.");
    const QString zitiert = u'„' + name + u'“';
    const bool steuerzeichen = std::any_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7f;
    });
    if (steuerzeichen || std::any_of(name.begin(), name.end(),
                                     [](QChar c) { return VerboteneZeichen.contains(c); }))
        return zitiert
            + QStringLiteral(" kann kein Ordnername sein: Ein Katalogname darf keines der "
                             "Zeichen / \\ : * ? \" < > | und keine Steuerzeichen enthalten.");
    if (name.startsWith(u'.'))
        return zitiert
            + QStringLiteral(" kann kein Ordnername sein: Ein Katalogname darf nicht mit "
                             "einem Punkt beginnen.");
    if (name.endsWith(u'.') || name != KatalogNameBereinigt(name))
        return zitiert
            + QStringLiteral(" kann kein Ordnername sein: Ein Katalogname darf nicht mit "
                             "einem Punkt oder einem Leerzeichen enden.");
    // The limit counts UTF-8 bytes, not characters: 128 times "ä" is 256 bytes and is refused.
    if (name.toUtf8().size() > 255)
        return QStringLiteral("Der Name ist zu lang für einen Ordnernamen.");
    const auto gleich = [&name](const QString &n) {
        return n.compare(name, Qt::CaseInsensitive) == 0;
    };
    // "Hauptkatalog" is taken in any case, even when renaming. An existing name exactly equal to
    // bisher is skipped, so "Regal" may become "REGAL", but no name may become "Kino" while "kino"
    // exists.
    if (gleich(HauptkatalogName)
        || std::any_of(vorhandene.begin(), vorhandene.end(),
                       [&](const QString &n) { return n != bisher && gleich(n); }))
        return QStringLiteral("Einen Katalog ") + zitiert + QStringLiteral(" gibt es schon.");
    return {};
}

QList<KatalogUeberblick> ListeKataloge(const QString &hauptOrdner)
{
    QList<KatalogUeberblick> liste;
    QStringList namen = WeitereKataloge(hauptOrdner);
    // The empty name put in front makes the first catalogue lead the list.
    namen.prepend(QString());
    // One catalogue on the heap serves every read and is reset before each, so no counts of one
    // catalogue carry into the next.
    auto katalog = std::make_unique<Katalog>();
    for (const QString &name : namen) {
        KatalogUeberblick eintrag;
        eintrag.name = name;
        QByteArray bytes;
        *katalog = Katalog();
        // Only "Kassetten.dat" is read. A missing one counts as readable with no cassettes; a
        // damaged or unreadable one makes the entry unreadable, and its counts stay 0.
        eintrag.lesbar = LiesFalls(KatalogPfad(hauptOrdner, name) + u'/' + KassettenDatei, bytes)
            && LeseKassetten(bytes, *katalog, nullptr);
        if (eintrag.lesbar) {
            eintrag.kassetten = katalog->AnzKassetten;
            for (int k = 1; k <= katalog->AnzKassetten; ++k)
                eintrag.filme += katalog->Kassetten[k].AnzahlFilme;
        }
        liste.append(eintrag);
    }
    return liste;
}

QString LiesKatalog(const QString &ordner, Katalog &katalog)
{
    katalog.AppPfad = BestimmeAppPfad(ordner);
    QByteArray bytes;
    // Stations are read before cassettes; the first file that fails is named, and the second is
    // then not read.
    if (!LiesFalls(katalog.AppPfad + SenderDatei, bytes) || !LeseSender(bytes, katalog))
        return SenderDatei;
    if (!LiesFalls(katalog.AppPfad + KassettenDatei, bytes)
        || !LeseKassetten(bytes, katalog, nullptr))
        return KassettenDatei;
    return {};
}

bool LegeKatalogAn(const QString &hauptOrdner, const QString &name)
{
    const QString ordner = KatalogPfad(hauptOrdner, name);
    // The first catalogue ("") always exists, and an existing path is never reused, so only a
    // fresh folder is made.
    if (name.isEmpty() || QFileInfo::exists(ordner) || !QDir().mkpath(ordner))
        return false;
    // Both files start empty. If either cannot be written, the whole folder is removed again, so
    // no half catalogue is listed.
    if (SchreibeDateiSicher(ordner + u'/' + SenderDatei, {})
        && SchreibeDateiSicher(ordner + u'/' + KassettenDatei, {}))
        return true;
    QDir(ordner).removeRecursively();
    return false;
}

bool BenenneKatalogUm(const QString &hauptOrdner, const QString &alt, const QString &neu)
{
    if (alt.isEmpty() || neu.isEmpty())
        return false;
    const QString von = KatalogPfad(hauptOrdner, alt);
    const QString nach = KatalogPfad(hauptOrdner, neu);
    // Only a change of case may rename onto what exists (on a file system
    // that folds case, the folder itself).
    if (QFileInfo::exists(nach) && alt.compare(neu, Qt::CaseInsensitive) != 0)
        return false;
    return QDir().rename(von, nach);
}

bool LoescheKatalog(const QString &hauptOrdner, const QString &name)
{
    // The first catalogue is never removed, and neither is a folder that WeitereKataloge does not
    // list.
    if (name.isEmpty() || !KatalogDa(hauptOrdner, name))
        return false;
    return QDir(KatalogPfad(hauptOrdner, name)).removeRecursively();
}

QString VerschiebenFehler(const Katalog &quelle, int k, const Katalog &ziel)
{
    if (ziel.AnzKassetten >= MaxKassetten)
        return QStringLiteral("Es können maximal nur 100 Kassetten erstellt werden.");
    QStringList neu;
    // Stations with an empty name are ignored, and each missing one is counted once. If ziel holds
    // 98 stations and the films name "A", "B", "A", none of them in ziel, that makes 100, which
    // passes; a third new station would not.
    for (int f = 1; f <= quelle.Kassetten[k].AnzahlFilme; ++f) {
        const QString &sender = quelle.Filme[k][f].Sender;
        if (!sender.isEmpty() && !HatSender(ziel, sender) && !neu.contains(sender))
            neu.append(sender);
    }
    if (ziel.AnzSender + neu.size() > MaxSender)
        return QStringLiteral("Es können maximal nur 100 Sender erstellt werden.");
    return {};
}

QStringList VerschiebeKassette(Katalog &quelle, int k, Katalog &ziel)
{
    QStringList neu;
    // A reference into quelle that is used before quelle changes: the RemoveKassette at the end
    // shifts the slots it points into.
    const Kassette &kassette = quelle.Kassetten[k];
    // The cassette goes to the slot after ziel's last. All 25 film slots are copied, including
    // those beyond AnzahlFilme, just as SwapKassetten moves them.
    const int z = ziel.AnzKassetten + 1;
    ziel.AnzKassetten = static_cast<qint16>(z);
    ziel.Kassetten[z] = kassette;
    for (int f = 1; f <= MaxFilme; ++f)
        ziel.Filme[z][f] = quelle.Filme[k][f];
    for (int f = 1; f <= kassette.AnzahlFilme; ++f) {
        const QString &sender = quelle.Filme[k][f].Sender;
        // HatSender sees the stations added in earlier rounds, so a station named by several films
        // is added once.
        if (!sender.isEmpty() && !HatSender(ziel, sender)) {
            ziel.AddSender(sender);
            neu.append(sender);
        }
    }
    quelle.RemoveKassette(k);
    return neu;
}

QByteArray JournalBytes(const QList<JournalDatei> &dateien)
{
    QByteArray inhalt;
    {
        QDataStream aus(&inhalt, QIODevice::WriteOnly);
        aus.setVersion(QDataStream::Qt_6_0);
        aus << quint32(dateien.size());
        for (const auto &[pfad, bytes] : dateien)
            aus << pfad << bytes;
    }
    QByteArray bytes;
    QDataStream aus(&bytes, QIODevice::WriteOnly);
    aus.setVersion(QDataStream::Qt_6_0);
    // Layout: the marker, then the content (a count, then path and bytes for each file) as one
    // byte array, then the SHA-256 of that content.
    aus << JournalKennung << inhalt
        << QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256);
    return bytes;
}

bool LiesJournal(const QByteArray &bytes, QList<JournalDatei> &dateien)
{
    dateien.clear();
    QDataStream ein(bytes);
    ein.setVersion(QDataStream::Qt_6_0);
    quint32 kennung = 0;
    QByteArray inhalt;
    QByteArray pruefsumme;
    ein >> kennung >> inhalt >> pruefsumme;
    // A bad stream, bytes after the checksum, another marker or a checksum that does not match
    // each refuse the journal, so one that was cut off or altered is not used.
    if (ein.status() != QDataStream::Ok || !ein.atEnd() || kennung != JournalKennung
        || pruefsumme != QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256))
        return false;
    QDataStream teile(inhalt);
    teile.setVersion(QDataStream::Qt_6_0);
    quint32 anzahl = 0;
    teile >> anzahl;
    // The loop stops at the first stream error, and the check below then finds the count short. A
    // single path that JournalPfadGueltig refuses refuses the whole journal.
    for (quint32 i = 0; i < anzahl && teile.status() == QDataStream::Ok; ++i) {
        JournalDatei datei;
        teile >> datei.first >> datei.second;
        if (!JournalPfadGueltig(datei.first))
            return false;
        dateien.append(std::move(datei));
    }
    return teile.status() == QDataStream::Ok && teile.atEnd()
        && dateien.size() == qsizetype(anzahl);
}

QList<JournalDatei> VerschiebungsDateien(const QString &nehmerName, const Katalog &nehmer,
                                         const QString &geberName, const Katalog &geber)
{
    const auto relativ = [](const QString &name, const QString &datei) {
        return name.isEmpty() ? datei : KatalogeOrdner + u'/' + name + u'/' + datei;
    };
    return {
        {relativ(nehmerName, SenderDatei), SenderBytes(nehmer)},
        {relativ(nehmerName, KassettenDatei), KassettenBytes(nehmer)},
        {relativ(geberName, SenderDatei), SenderBytes(geber)},
        {relativ(geberName, KassettenDatei), KassettenBytes(geber)},
    };
}

QString SchreibeVerschiebung(const QString &hauptOrdner, const QList<JournalDatei> &dateien,
                             int *fehlernummer)
{
    const QString journal = hauptOrdner + u'/' + VerschiebenJournal;
    // The journal's folder "Kataloge" may not exist yet. When the journal cannot be written, no
    // data file has been touched.
    if (!QDir().mkpath(QFileInfo(journal).absolutePath())
        || !SchreibeDateiSicher(journal, JournalBytes(dateien), fehlernummer))
        return journal;
    // Files are written in the journal's order; the first failure stops the loop and leaves the
    // journal behind.
    for (const auto &[pfad, bytes] : dateien) {
        if (!SchreibeDateiSicher(hauptOrdner + u'/' + pfad, bytes, fehlernummer))
            return hauptOrdner + u'/' + pfad;
    }
    QFile::remove(journal);
    return {};
}

QStringList VollendeVerschiebung(const QString &hauptOrdner)
{
    const QString journal = hauptOrdner + u'/' + VerschiebenJournal;
    QByteArray bytes;
    if (!QFileInfo::exists(journal) || !LiesFalls(journal, bytes))
        return {};
    QList<JournalDatei> dateien;
    QStringList geschrieben;
    // A journal is renamed into place whole; one that does not read is no
    // journal of this program and is left alone.
    if (!LiesJournal(bytes, dateien))
        return {};
    for (const auto &[pfad, inhalt] : dateien) {
        // Each file is written whole, including those a cut-off move had already written, since
        // the journal holds their complete contents.
        if (!SchreibeDateiSicher(hauptOrdner + u'/' + pfad, inhalt))
            return geschrieben; // the journal stays for the next try
        geschrieben.append(pfad);
    }
    QFile::remove(journal);
    return geschrieben;
}

QStringList JournalKataloge(const QString &hauptOrdner)
{
    QByteArray bytes;
    QList<JournalDatei> dateien;
    const QString journal = hauptOrdner + u'/' + VerschiebenJournal;
    if (!QFileInfo::exists(journal) || !LiesFalls(journal, bytes) || !LiesJournal(bytes, dateien))
        return {};
    QStringList namen;
    // Names come in the order of the files, each once: a move from "Regal" into the first
    // catalogue gives "" and then "Regal".
    for (const auto &datei : dateien) {
        const QString name = KatalogVonDatei(datei.first);
        if (!namen.contains(name))
            namen.append(name);
    }
    return namen;
}
