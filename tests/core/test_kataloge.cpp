// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// Several catalogues: their names and folders, the list with counts, and
// moving a cassette from one to another.

#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/kataloge.h"
#include "tests/support/dateihilfe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {




// A cassette "name" with films of the given stations, 30 minutes each.
void NeueKassette(Katalog &k, const QString &name, const QStringList &sender)
{
    k.AddKassette(name, Zeit{0, 0}, Zeit{4, 0});
    // AddKassette appends, so the new cassette sits at index AnzKassetten, and each station in the
    // list gets one film of 30 minutes on that last cassette only.
    for (const QString &s : sender)
        k.AddFilm(k.AnzKassetten, Zeit{0, 30}, name + QStringLiteral(" Film"), s, {});
}

TEST(KatalogNamen, ErlaubtVergebenUnbrauchbar)
{
    struct Fall
    {
        const char *name;
        const char *fehler; // the start of the message; "" = allowed
    };
    const QStringList vorhandene{S("Regal 1"), S("Filme")};
    // The cases show three rules. Names clash with existing ones regardless of case. Hauptkatalog
    // is taken even though it is not in the list. Slash, backslash, question mark, colon, tab, and
    // a leading or trailing dot make a name unusable as a folder name.
    const Fall faelle[] = {
        {"Musik", ""},
        {"Regal 2", ""},
        {"Ärzte & Söhne (1998)", ""},
        {"a.b", ""},
        {"", "Bitte geben Sie einen Namen"},
        {"regal 1", "Einen Katalog „regal 1“ gibt es schon."},
        {"FILME", "Einen Katalog „FILME“ gibt es schon."},
        {"Hauptkatalog", "Einen Katalog „Hauptkatalog“ gibt es schon."},
        {"hauptkatalog", "Einen Katalog „hauptkatalog“ gibt es schon."},
        {"a/b", "„a/b“ kann kein Ordnername sein: Ein Katalogname darf keines der Zeichen"},
        {"a\\b", "„a\\b“ kann kein Ordnername sein"},
        {"Was?", "„Was?“ kann kein Ordnername sein"},
        {"x:y", "„x:y“ kann kein Ordnername sein"},
        {"Tab\there", "„Tab\there“ kann kein Ordnername sein"},
        {".", "„.“ kann kein Ordnername sein: Ein Katalogname darf nicht mit einem Punkt beginnen."},
        {"..", "„..“ kann kein Ordnername sein"},
        {".versteckt", "„.versteckt“ kann kein Ordnername sein"},
        {"Ende.", "„Ende.“ kann kein Ordnername sein: Ein Katalogname darf nicht mit einem Punkt"},
    };
    for (const Fall &f : faelle) {
        const QString fehler = KatalogNamenFehler(S(f.name), vorhandene);
        // An empty expected text means no error. Otherwise only the start of the message is
        // compared, so its wording may go on differently.
        EXPECT_TRUE(*f.fehler ? fehler.startsWith(S(f.fehler)) : fehler.isEmpty())
            << f.name << " → " << fehler.toStdString();
    }
    // 128 'ä' fail though 255 'x' pass, so the limit counts more than characters. In UTF-8 each
    // 'ä' takes two bytes, 256 in all, one over the 255 that pass.
    EXPECT_TRUE(KatalogNamenFehler(QString(256, u'x'), {}).startsWith(S("Der Name ist zu lang")));
    EXPECT_TRUE(KatalogNamenFehler(QString(128, u'ä'), {}).startsWith(S("Der Name ist zu lang")));
    EXPECT_TRUE(KatalogNamenFehler(QString(255, u'x'), {}).isEmpty());
    // Renaming may change a name's case, not take another's.
    EXPECT_TRUE(KatalogNamenFehler(S("REGAL 1"), vorhandene, S("Regal 1")).isEmpty());
    // The third argument leaves only that old name out of the check, so 'filme' still clashes with
    // 'Filme'.
    EXPECT_FALSE(KatalogNamenFehler(S("filme"), vorhandene, S("Regal 1")).isEmpty());
    // Only U+0020 is trimmed.
    EXPECT_EQ(KatalogNameBereinigt(S("  Regal 3 ")), S("Regal 3"));
    EXPECT_EQ(KatalogNameBereinigt(S("\u00a0Regal\t")), S("\u00a0Regal\t"));
}

TEST(KatalogOrdner, ErsterIstDerDatenordnerWeitereInKataloge)
{
    QTemporaryDir tmp;
    const QString haupt = tmp.path();
    // The empty name is the main catalogue, which is the data folder itself. Every other catalogue
    // is a subfolder of Kataloge beneath it, and the empty name is shown as Hauptkatalog.
    EXPECT_EQ(KatalogPfad(haupt, {}), haupt);
    EXPECT_EQ(KatalogPfad(haupt, S("Regal 2")), haupt + S("/Kataloge/Regal 2"));
    EXPECT_EQ(KatalogAnzeige({}), S("Hauptkatalog"));
    EXPECT_EQ(KatalogAnzeige(S("Musik")), S("Musik"));

    // Nothing is made for a user who never makes a second catalogue.
    EXPECT_TRUE(WeitereKataloge(haupt).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(haupt + S("/Kataloge")));

    // Names are kept as given, so 'musik' stays lower case. Creating an existing catalogue or the
    // main one fails, and a new catalogue starts with empty Sender.dat and Kassetten.dat.
    ASSERT_TRUE(LegeKatalogAn(haupt, S("musik")));
    ASSERT_TRUE(LegeKatalogAn(haupt, S("Regal 2")));
    ASSERT_TRUE(LegeKatalogAn(haupt, S("Filme")));
    EXPECT_FALSE(LegeKatalogAn(haupt, S("Filme"))); // there already
    EXPECT_FALSE(LegeKatalogAn(haupt, {}));
    EXPECT_EQ(Lies(haupt + S("/Kataloge/Filme/Sender.dat")), QByteArray());
    EXPECT_EQ(Lies(haupt + S("/Kataloge/Filme/Kassetten.dat")), QByteArray());
    // A file, a hidden folder and a name the program never makes are no catalogues.
    Schreibe(haupt + S("/Kataloge/Notiz.txt"), "x");
    QDir().mkpath(haupt + S("/Kataloge/.verborgen"));
    // The order is alphabetical without regard to case: with case, 'Regal 2' would come before
    // 'musik'.
    EXPECT_EQ(WeitereKataloge(haupt), (QStringList{S("Filme"), S("musik"), S("Regal 2")}));
    EXPECT_TRUE(KatalogDa(haupt, {}));
    EXPECT_TRUE(KatalogDa(haupt, S("musik")));
    EXPECT_FALSE(KatalogDa(haupt, S("Musik 2")));

    // A rename that only changes case succeeds. Renaming onto another existing catalogue, or
    // renaming the main catalogue, fails and leaves the list unchanged.
    ASSERT_TRUE(BenenneKatalogUm(haupt, S("musik"), S("Musik")));
    EXPECT_FALSE(BenenneKatalogUm(haupt, S("Musik"), S("Filme")));
    EXPECT_FALSE(BenenneKatalogUm(haupt, {}, S("Neu")));
    EXPECT_EQ(WeitereKataloge(haupt), (QStringList{S("Filme"), S("Musik"), S("Regal 2")}));

    // Deleting removes the whole folder. The main catalogue cannot be deleted.
    ASSERT_TRUE(LoescheKatalog(haupt, S("Filme")));
    EXPECT_FALSE(QFileInfo::exists(haupt + S("/Kataloge/Filme")));
    EXPECT_FALSE(LoescheKatalog(haupt, {}));
    EXPECT_EQ(WeitereKataloge(haupt), (QStringList{S("Musik"), S("Regal 2")}));
}

TEST(KatalogListe, ZaehltKassettenUndFilmeJedesKatalogs)
{
    QTemporaryDir tmp;
    const QString haupt = tmp.path();
    auto k = std::make_unique<Katalog>();
    NeueKassette(*k, S("A"), {S("ARD"), S("ZDF")});
    NeueKassette(*k, S("B"), {S("ARD")});
    // The main catalogue gets two cassettes with three films in all, the counts expected in the
    // first entry of the list.
    ASSERT_TRUE(Schreibe(haupt + S("/Kassetten.dat"), KassettenBytes(*k)));
    ASSERT_TRUE(LegeKatalogAn(haupt, S("Leer")));
    ASSERT_TRUE(LegeKatalogAn(haupt, S("Kaputt")));
    // A Kassetten.dat that does not parse marks its catalogue unreadable rather than dropping it
    // from the list.
    ASSERT_TRUE(Schreibe(haupt + S("/Kataloge/Kaputt/Kassetten.dat"), "A\r\nxx\r\n"));
    QDir().mkpath(haupt + S("/Kataloge/Ohne Dateien"));

    // The main catalogue comes first with an empty name and the others follow in name order. A
    // folder without files counts as readable and empty.
    const QList<KatalogUeberblick> liste = ListeKataloge(haupt);
    ASSERT_EQ(liste.size(), 4);
    EXPECT_EQ(liste[0].name, QString());
    EXPECT_EQ(liste[0].kassetten, 2);
    EXPECT_EQ(liste[0].filme, 3);
    EXPECT_TRUE(liste[0].lesbar);
    EXPECT_EQ(liste[1].name, S("Kaputt"));
    EXPECT_FALSE(liste[1].lesbar);
    EXPECT_EQ(liste[2].name, S("Leer"));
    EXPECT_EQ(liste[2].kassetten, 0);
    EXPECT_EQ(liste[3].name, S("Ohne Dateien"));
    EXPECT_TRUE(liste[3].lesbar);
    EXPECT_EQ(liste[3].kassetten, 0);

    // Reading a catalogue creates nothing.
    auto gelesen = std::make_unique<Katalog>();
    // LiesKatalog returns an empty string on success and otherwise the name of the file it failed
    // on. Missing files read as empty.
    EXPECT_EQ(LiesKatalog(KatalogPfad(haupt, S("Ohne Dateien")), *gelesen), QString());
    EXPECT_TRUE(QDir(KatalogPfad(haupt, S("Ohne Dateien"))).isEmpty());
    auto kaputt = std::make_unique<Katalog>();
    EXPECT_EQ(LiesKatalog(KatalogPfad(haupt, S("Kaputt")), *kaputt), KassettenDatei);
}

TEST(Verschieben, KassetteMitFilmenUndFehlendenSendern)
{
    auto quelle = std::make_unique<Katalog>();
    auto ziel = std::make_unique<Katalog>();
    for (const char *s : {"ARD", "ZDF", "arte"})
        quelle->AddSender(S(s));
    ziel->AddSender(S("ZDF"));
    NeueKassette(*quelle, S("Erste"), {S("ARD")});
    // This cassette uses arte twice and ZDF, which the target already has, and ARD.
    NeueKassette(*quelle, S("Zweite"), {S("arte"), S("ZDF"), S("arte"), S("ARD")});
    NeueKassette(*quelle, S("Dritte"), {});
    quelle->Kassetten[2].ReadOnly = true;
    NeueKassette(*ziel, S("Da"), {S("ZDF")});

    EXPECT_EQ(VerschiebenFehler(*quelle, 2, *ziel), QString());
    // Only stations missing from the target are returned and appended, each once, in the order of
    // their first film: arte, then ARD. They go behind the target's own ZDF.
    EXPECT_EQ(VerschiebeKassette(*quelle, 2, *ziel), (QStringList{S("arte"), S("ARD")}));
    // The source closes the gap and keeps all its stations. The cassette arrives as the target's
    // last one with its films, length and write protection.
    ASSERT_EQ(quelle->AnzKassetten, 2);
    EXPECT_EQ(quelle->Kassetten[1].Name, S("Erste"));
    EXPECT_EQ(quelle->Kassetten[2].Name, S("Dritte"));
    EXPECT_EQ(quelle->AnzSender, 3); // the source keeps its stations
    ASSERT_EQ(ziel->AnzKassetten, 2);
    const Kassette &neu = ziel->Kassetten[2];
    EXPECT_EQ(neu.Name, S("Zweite"));
    EXPECT_EQ(neu.AnzahlFilme, 4);
    EXPECT_TRUE(neu.ReadOnly);
    EXPECT_EQ(neu.Laenge, (Zeit{4, 0}));
    EXPECT_EQ(ziel->Filme[2][4].Sender, S("ARD"));
    EXPECT_EQ(ziel->Filme[2][1].Sender, S("arte"));
    ASSERT_EQ(ziel->AnzSender, 3);
    EXPECT_EQ(ziel->SenderListe[1], S("ZDF"));
    EXPECT_EQ(ziel->SenderListe[2], S("arte"));
    EXPECT_EQ(ziel->SenderListe[3], S("ARD"));
}

TEST(Verschieben, VolleZieleWeisenAb)
{
    auto quelle = std::make_unique<Katalog>();
    NeueKassette(*quelle, S("Q"), {S("S1"), S("S2"), S("S1")});
    NeueKassette(*quelle, S("Ohne Filme"), {});

    auto ziel = std::make_unique<Katalog>();
    for (int i = 0; i < MaxKassetten; ++i)
        NeueKassette(*ziel, QString::number(i), {});
    // A target with MaxKassetten cassettes refuses any further one, even a cassette without films.
    EXPECT_EQ(VerschiebenFehler(*quelle, 1, *ziel),
              S("Es können maximal nur 100 Kassetten erstellt werden."));
    EXPECT_EQ(VerschiebenFehler(*quelle, 2, *ziel),
              S("Es können maximal nur 100 Kassetten erstellt werden."));

    // 98 stations: two missing ones fit, a third would not.
    auto sender = std::make_unique<Katalog>();
    for (int i = 0; i < MaxSender - 2; ++i)
        sender->AddSender(QStringLiteral("X%1").arg(i));
    // Cassette 1 needs S1 and S2, S1 counted once though two films use it, and both still fit.
    EXPECT_EQ(VerschiebenFehler(*quelle, 1, *sender), QString());
    // With one more station there is room for only one of the two, so the check fails.
    sender->AddSender(S("X-99"));
    EXPECT_EQ(VerschiebenFehler(*quelle, 1, *sender),
              S("Es können maximal nur 100 Sender erstellt werden."));
    // Swapping a station for S2 keeps the count the same, but now only S1 is missing.
    sender->RemoveSender(1);
    sender->AddSender(S("S2")); // one it has already costs nothing
    EXPECT_EQ(VerschiebenFehler(*quelle, 1, *sender), QString());
    // A cassette without films needs no station.
    sender->AddSender(S("X-100"));
    EXPECT_EQ(VerschiebenFehler(*quelle, 2, *sender), QString());
}

TEST(Verschieben, JournalSchreibtAlleDateienOderWirdVollendet)
{
    QTemporaryDir tmp;
    const QString haupt = tmp.path();
    ASSERT_TRUE(LegeKatalogAn(haupt, S("Regal 2")));
    Schreibe(haupt + S("/Kassetten.dat"), "alt\r\n");
    // Paths are relative to the data folder. These entries cover both files of a target catalogue
    // and the source's Kassetten.dat.
    const QList<JournalDatei> dateien{
        {S("Kataloge/Regal 2/Sender.dat"), "ZDF\r\n"},
        {S("Kataloge/Regal 2/Kassetten.dat"), "ziel\r\n"},
        {S("Kassetten.dat"), "quelle\r\n"},
    };

    // Whole journals read back; any cut or changed byte is none.
    QList<JournalDatei> gelesen;
    const QByteArray journal = JournalBytes(dateien);
    ASSERT_TRUE(LiesJournal(journal, gelesen));
    EXPECT_EQ(gelesen, dateien);
    // Prefixes of 0, 4 and all but one byte fail, as does one flipped bit in the middle. The
    // format thus catches truncation and change, and a failed read is not trusted in part.
    for (qsizetype n : {qsizetype(0), qsizetype(4), journal.size() - 1})
        EXPECT_FALSE(LiesJournal(journal.first(n), gelesen)) << n;
    QByteArray verdorben = journal;
    verdorben[journal.size() / 2] = char(verdorben[journal.size() / 2] ^ 1);
    EXPECT_FALSE(LiesJournal(verdorben, gelesen));
    // A journal never writes outside the catalogues' files.
    for (const char *pfad : {"../Kassetten.dat", "Kataloge/../../x/Kassetten.dat", "Notiz.txt",
                             "Kataloge/Regal 2/Sicherungen/Kassetten.dat", "/tmp/Kassetten.dat"})
        EXPECT_FALSE(LiesJournal(JournalBytes({{S(pfad), "x"}}), gelesen)) << pfad;

    // An empty result means success. Afterwards the journal file .verschieben is gone, there is
    // nothing left to complete, and the journal never shows up as a catalogue.
    EXPECT_EQ(SchreibeVerschiebung(haupt, dateien), QString());
    EXPECT_EQ(Lies(haupt + S("/Kataloge/Regal 2/Kassetten.dat")), "ziel\r\n");
    EXPECT_EQ(Lies(haupt + S("/Kassetten.dat")), "quelle\r\n");
    EXPECT_FALSE(QFileInfo::exists(haupt + S("/Kataloge/.verschieben")));
    EXPECT_TRUE(VollendeVerschiebung(haupt).isEmpty());
    EXPECT_EQ(WeitereKataloge(haupt), QStringList{S("Regal 2")});

    // A move cut off after its journal: the next look completes it.
    Schreibe(haupt + S("/Kassetten.dat"), "alt\r\n");
    Schreibe(haupt + S("/Kataloge/.verschieben"), JournalBytes(dateien));
    // The catalogues a pending journal touches, each once in the order of first use, with the
    // empty name for the main catalogue.
    EXPECT_EQ(JournalKataloge(haupt), (QStringList{S("Regal 2"), QString()}));
    // One result per file in the journal, three here, after which the journal is deleted.
    EXPECT_EQ(VollendeVerschiebung(haupt).size(), 3);
    EXPECT_EQ(Lies(haupt + S("/Kassetten.dat")), "quelle\r\n");
    EXPECT_FALSE(QFileInfo::exists(haupt + S("/Kataloge/.verschieben")));
    EXPECT_TRUE(JournalKataloge(haupt).isEmpty());

    // A journal that is no whole one is left alone and writes nothing.
    Schreibe(haupt + S("/Kassetten.dat"), "alt\r\n");
    Schreibe(haupt + S("/Kataloge/.verschieben"), journal.first(journal.size() - 3));
    EXPECT_TRUE(VollendeVerschiebung(haupt).isEmpty());
    EXPECT_EQ(Lies(haupt + S("/Kassetten.dat")), "alt\r\n");
}

} // namespace
