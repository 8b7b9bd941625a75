// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The spreadsheet list: its bytes, reading it back in every form a
// spreadsheet program may save, every rule of the dialogs, the limits and the
// messages.

#include "core/csv.h"
#include "core/datendateien.h"
#include "core/katalogstand.h"
#include "tests/core/drucken.h"
#include "tests/robust/beispielkataloge.h"
#include "tests/support/dateihilfe.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {


const char *const Kopf = "Kassette;Kassette Startzeit;Kassette Länge;Film;Sender;Länge;Infos\r\n";

// Appends rows to the header; the rows pass as a C string, so they cannot carry a NUL byte.
QByteArray MitKopf(const char *zeilen) { return QByteArray(Kopf) + zeilen; }

// A catalogue with one cassette and the stations "ARD" and "ZDF".
KatalogStand Vorhanden()
{
    // The Katalog lives only until the snapshot is taken; imports are checked against the returned
    // KatalogStand.
    auto k = std::make_unique<Katalog>();
    k->AddSender(S("ARD"));
    k->AddSender(S("ZDF"));
    // Zeit takes hours, then minutes: this cassette starts at 00:00 and runs 04:00.
    k->AddKassette(S("Vorhanden"), Zeit{0, 0}, Zeit{4, 0});
    // The first argument picks the cassette by its number counted from 1, as the export test shows
    // when a film given 3 lands on the third cassette.
    k->AddFilm(1, Zeit{1, 30}, S("Alt"), S("ARD"), QString());
    return StandVon(*k);
}

// The problems of a file, or the file's own error, joined by newlines.
QString Probleme(const CsvImport &e)
{
    // A file-level error stops reading, so when it is set the list of row problems has nothing to
    // add; used to explain failed assertions.
    return e.dateiFehler.isEmpty() ? e.probleme.join(u'\n') : e.dateiFehler;
}

// Each text is protected with one leading apostrophe when it starts with =, +, -, @, tab or CR, or
// when it starts with apostrophes followed by such a character. Unprotecting removes exactly that
// one apostrophe. For example, "''-x" becomes "'''-x" and comes back as "''-x", while "'Allo
// 'Allo" and " =1" stay as they are: the apostrophe is followed by a letter, and a leading space
// is not in the set.
TEST(CsvSchutz, JederTextKommtGenauZurueck)
{
    struct Fall
    {
        const char *text;
        const char *feld;
    };
    const Fall faelle[] = {
        {"=1+1", "'=1+1"},
        {"+49 221 12345", "'+49 221 12345"},
        {"-5 Grad", "'-5 Grad"},
        {"@Home", "'@Home"},
        {"\t=1", "'\t=1"},
        {"\r=1", "'\r=1"},
        {"'=1+1", "''=1+1"}, // an apostrophe of its own is kept
        {"''-x", "'''-x"},
        {"'Allo 'Allo", "'Allo 'Allo"}, // no formula after the apostrophe
        {"'", "'"},
        {"''", "''"},
        {"", ""},
        {"a=b", "a=b"},
        {" =1", " =1"},
        {"Über den Dächern", "Über den Dächern"},
    };
    // Both directions are checked for every case, so a protected field must always unprotect to
    // the exact original, including texts that already began with an apostrophe.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(CsvSchuetze(S(f.text)), S(f.feld));
        EXPECT_EQ(CsvOhneSchutz(S(f.feld)), S(f.text));
    }
}

// The export's exact bytes: a UTF-8 byte order mark, the full nine-column header, ";" between
// fields, CRLF after every row, and quoting plus apostrophe protection wherever a field needs
// them.
TEST(CsvExport, BytesMitBomSemikolonCrLfUndQuoting)
{
    auto k = std::make_unique<Katalog>();
    k->AddSender(S("ARD"));
    // A station name holding the separator forces the Sender field into quotes.
    k->AddSender(S("Sat;1"));
    // The typographic quotes „“ are not ASCII quotes, so this name is written unquoted.
    k->AddKassette(S("Urlaub „1998“"), Zeit{0, 5}, Zeit{4, 0});
    // The inner quotes are doubled inside a quoted field, and the formula in Infos is protected
    // with an apostrophe, not quoted.
    k->AddFilm(1, Zeit{1, 30}, S("Der \"Pate\""), S("Sat;1"), S("=SUMME(A1)"));
    k->AddFilm(1, Zeit{0, 45}, S("-Minus-"), S("ARD"), QString());
    // A start of 24:59 is written as it is, so an hour above 23 is kept for a cassette start.
    k->AddKassette(S("Leer"), Zeit{24, 59}, Zeit{1, 30});
    // "," is quoted as well, for spreadsheets that split at it too.
    k->AddKassette(S("Alien, Aliens"), Zeit{0, 0}, Zeit{3, 0});
    k->AddFilm(3, Zeit{2, 0}, S("Alien"), S("ARD"), S("1979, Director's Cut"));
    // "Zeit" is the cassette start plus the lengths of the films before it: 00:05 for the first
    // film, then 00:05 + 01:30 = 01:35 for the second. A cassette without films still gets one
    // row, with its six film fields empty.
    const QByteArray erwartet = QByteArray("\xEF\xBB\xBF")
        + S("Kassette;Kassette Startzeit;Kassette Länge;Nr;Zeit;Film;Sender;Länge;Infos\r\n"
            "Urlaub „1998“;00:05;04:00;1;00:05;\"Der \"\"Pate\"\"\";\"Sat;1\";01:30;'=SUMME(A1)\r\n"
            "Urlaub „1998“;00:05;04:00;2;01:35;'-Minus-;ARD;00:45;\r\n"
            "Leer;24:59;01:30;;;;;;\r\n"
            "\"Alien, Aliens\";00:00;03:00;1;00:00;Alien;ARD;02:00;\"1979, Director's Cut\"\r\n")
              .toUtf8();
    // CsvBytes writes the whole catalogue in one call; the comparison covers every byte, the BOM
    // included.
    EXPECT_EQ(CsvBytes(*k), erwartet);
}

// Export and import into an empty catalogue keep every cassette, film and
// text: Kassetten.dat comes out byte for byte the same.
TEST(CsvExport, VollerKatalogKommtByteGleichZurueck)
{
    // The counts checked below show this sample holds 100 cassettes of 25 films each, naming 25
    // stations.
    auto voll = BeispielKatalog(QString(), S("Bench"), MaxKassetten, MaxFilme, MaxSender);
    // Texts a spreadsheet would run as formulas, with and without an
    // apostrophe of their own, and a cassette without films.
    voll->Filme[1][1].Name = S("=HYPERLINK(\"x\")");
    // Film and cassette indices start at 1 here: Filme[1][1] is the first film of the first
    // cassette, whose station is expected first in the imported list.
    voll->Filme[1][2].Name = S("'=schon mit Apostroph");
    voll->Filme[1][3].Infos = S("-- Teil 2; \"Ende\"");
    voll->Filme[2][1].Infos = S("'Allo 'Allo");
    voll->Kassetten[3].Name = S("@Sammlung +1");
    // Only the count is cut; the film records stay, but the export writes no film rows for this
    // cassette, which leaves 99 * 25 films.
    voll->Kassetten[4].AnzahlFilme = 0;
    const QByteArray csv = CsvBytes(*voll);

    // Import into an empty state, appending by default, so every cassette and station in the list
    // is new.
    const CsvImport e = LiesCsv(csv, KatalogStand{});
    ASSERT_TRUE(e.gelungen()) << Probleme(e).toStdString();
    EXPECT_EQ(e.kassetten, 100);
    EXPECT_EQ(e.filme, 99 * 25);
    auto wieder = std::make_unique<Katalog>();
    SetzeStand(*wieder, e.stand);
    // Writing the rebuilt catalogue to its data-file bytes proves nothing was lost or changed,
    // including the protected formula texts and the emptied cassette.
    EXPECT_EQ(KassettenBytes(*wieder), KassettenBytes(*voll));
    // The stations come in the order the films first name them.
    ASSERT_EQ(e.neueSender, 25);
    EXPECT_EQ(e.stand.sender.first(), voll->Filme[1][1].Sender);
    // Keeps the full catalogue's list well under the size limit for CSV input, so a full export
    // can always be read back.
    EXPECT_LT(csv.size(), CsvHoechstBytes / 4);
}

// The same list as a spreadsheet program may save it: another separator,
// another encoding, columns in another order, "Nr" and "Zeit" left out or
// kept, quotes where none are needed, LF or CR line ends, empty rows.
TEST(CsvImport, TrennerKodierungenUndSpaltenfolge)
{
    // The reference list: the second film has quotes, a separator inside its name, and the station
    // "Neu", which is not yet in the catalogue.
    const QString inhalt
        = S("Kassette;Kassette Startzeit;Kassette Länge;Nr;Zeit;Film;Sender;Länge;Infos\r\n"
            "Größe €;00:05;04:00;1;00:05;Erster;ARD;01:30;\r\n"
            "Größe €;00:05;04:00;2;01:35;\"Zweiter; mit \"\"Quote\"\"\";Neu;01:45;x\r\n");
    struct Fall
    {
        const char *name;
        QByteArray bytes;
    };
    // UTF-16LE with a byte order mark, which the reader must detect without being told the
    // encoding.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    // An encoder made from a codec name is valid only where Qt can supply that codec; the
    // assertion stops the test before it uses output from an invalid encoder.
    QStringEncoder cp1252("windows-1252");
    ASSERT_TRUE(cp1252.isValid());
    // Every variant must decode to the same two films, whatever the encoding, separator, line end
    // or column order.
    const Fall faelle[] = {
        {"UTF-8 mit BOM", "\xEF\xBB\xBF" + inhalt.toUtf8()},
        {"UTF-8 ohne BOM", inhalt.toUtf8()},
        {"Windows-1252", cp1252.encode(inhalt)},
        {"UTF-16 mit BOM", utf16.encode(inhalt)},
        {"nur LF", QString(inhalt).replace(S("\r\n"), S("\n")).toUtf8()},
        {"nur CR", QString(inhalt).replace(S("\r\n"), S("\r")).toUtf8()},
        {"Komma",
         S("Kassette,Kassette Startzeit,Kassette Länge,Film,Sender,Länge,Infos\n"
           "Größe €,00:05,04:00,Erster,ARD,01:30,\n"
           "Größe €,00:05,04:00,\"Zweiter; mit \"\"Quote\"\"\",Neu,01:45,x\n")
             .toUtf8()},
        {"Tab, andere Reihenfolge",
         S("Infos\tFilm\tSender\tLänge\tKassette Länge\tKassette\tKassette Startzeit\r\n"
           "\tErster\tARD\t90\t4\tGröße €\t5\r\n"
           "x\t\"Zweiter; mit \"\"Quote\"\"\"\tNeu\t1:45\t04:00\tGröße €\t0:05\r\n")
             .toUtf8()},
        {"Kopf in anderer Schreibung, Leerzeilen, alles gequotet",
         S("\r\n\"KASSETTE\";\" kassette startzeit \";\"Kassette "
           "länge\";\"Film\";\"Sender\";\"Länge\";\"Infos\"\r\n"
           "\"Größe €\";\"00:05\";\"04:00\";\"Erster\";\"ARD\";\"01:30\";\"\"\r\n;;;;;;\r\n\r\n"
           "\"Größe €\";\"00:05:00\";\"04:00:00\";\"Zweiter; mit "
           "\"\"Quote\"\"\";\"Neu\";\"01:45:00\";\"x\"\r\n\r\n")
             .toUtf8()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The existing catalogue already holds "Vorhanden" with ARD and ZDF, so the import appends
        // after them.
        const CsvImport e = LiesCsv(f.bytes, Vorhanden());
        ASSERT_TRUE(e.gelungen()) << Probleme(e).toStdString();
        ASSERT_EQ(e.stand.kassetten.size(), 2);
        // Index 1, because appending keeps the existing cassette at index 0.
        const auto &k = e.stand.kassetten[1];
        EXPECT_EQ(k.kassette.Name, S("Größe €"));
        EXPECT_EQ(k.kassette.Startzeit, (Zeit{0, 5}));
        EXPECT_EQ(k.kassette.Laenge, (Zeit{4, 0}));
        EXPECT_EQ(k.kassette.AnzahlFilme, 2);
        ASSERT_EQ(k.filme.size(), 2);
        EXPECT_EQ(k.filme[0].Name, S("Erster"));
        EXPECT_EQ(k.filme[0].Laenge, (Zeit{1, 30}));
        EXPECT_EQ(k.filme[0].Infos, QString());
        EXPECT_EQ(k.filme[1].Name, S("Zweiter; mit \"Quote\""));
        EXPECT_EQ(k.filme[1].Sender, S("Neu"));
        EXPECT_EQ(k.filme[1].Laenge, (Zeit{1, 45}));
        EXPECT_EQ(k.filme[1].Infos, S("x"));
        // Stations already known keep their places and "Neu" is added after them; ZDF stays even
        // though no imported film names it.
        EXPECT_EQ(e.stand.sender, (QStringList{S("ARD"), S("ZDF"), S("Neu")}));
        EXPECT_EQ(e.neueSender, 1);
    }
}

// A list written before "," was quoted, and one written since, read the same.
TEST(CsvImport, KommaMitUndOhneQuotes)
{
    // The separator is ";", so a "," inside an unquoted field is an ordinary character.
    const QByteArray alt = MitKopf("Alien, Aliens;0;3;Alien;ARD;2:00;1979, Director's Cut\r\n");
    const QByteArray neu
        = MitKopf("\"Alien, Aliens\";0;3;Alien;ARD;2:00;\"1979, Director's Cut\"\r\n");
    // Both forms must give the same name and infos.
    for (const QByteArray &bytes : {alt, neu}) {
        SCOPED_TRACE(bytes.constData());
        const CsvImport e = LiesCsv(bytes, KatalogStand{});
        ASSERT_TRUE(e.gelungen()) << Probleme(e).toStdString();
        EXPECT_EQ(e.stand.kassetten[0].kassette.Name, S("Alien, Aliens"));
        EXPECT_EQ(e.stand.kassetten[0].filme[0].Infos, S("1979, Director's Cut"));
    }
}

// Quotes as spreadsheet programs leave them: a doubled quote inside quotes is
// one, a quote inside an unquoted field is a character, characters after the
// closing quote belong to the field; each field whole, in each of the rows
// of one list, read both ways from one split.
TEST(CsvImport, QuotesWieTabellenSieSchreiben)
{
    // Each case is one Infos field, read as a spreadsheet program would have written it.
    struct Fall
    {
        const char *feld;
        const char *infos;
    };
    // Worked examples: "\"ab\"cd" gives abcd, because the text after the closing quote is
    // appended. " \"a\"" starts with a space, so the field counts as unquoted and its quotes stay;
    // trimming the space then gives "\"a\"". An unquoted "a\"\"b" keeps both quotes.
    const Fall faelle[] = {
        {"\"a\"\"b\"", "a\"b"},
        {"\"\"\"a\"\"\"", "\"a\""},
        {"\"ab\"cd", "abcd"},
        {"\"a\"\"b\"c\"d", "a\"bc\"d"},
        {"ab\"c", "ab\"c"},
        {"a\"\"b", "a\"\"b"},
        {"\"\"", ""},
        {"\"\"x", "x"},
        {" \"a\"", "\"a\""},
        {"\"a;b\"", "a;b"},
    };
    // All rows use cassette K with the same start and length, so they become one cassette whose
    // films keep the order of the cases.
    QByteArray zeilen;
    for (const Fall &f : faelle)
        zeilen += QByteArray("K;0;3;F;ARD;1:00;") + f.feld + "\r\n";
    // The bytes are split only once. LiesCsv then takes the split list for both modes, so
    // appending and replacing are shown to read the same fields.
    const CsvListe liste = ZerlegeCsv(MitKopf(zeilen.constData()));
    for (const CsvArt art : {CsvArt::Anhaengen, CsvArt::Ersetzen}) {
        const CsvImport e = LiesCsv(liste, KatalogStand{}, art);
        ASSERT_TRUE(e.gelungen()) << Probleme(e).toStdString();
        ASSERT_EQ(e.stand.kassetten.size(), 1);
        const auto &filme = e.stand.kassetten[0].filme;
        ASSERT_EQ(filme.size(), std::size(faelle));
        // The film at position i holds case i's Infos; the raw field goes into the failure
        // message.
        for (size_t i = 0; i < std::size(faelle); ++i)
            EXPECT_EQ(filme[qsizetype(i)].Infos, S(faelle[i].infos)) << faelle[i].feld;
    }
}

// Bytes that are not valid UTF-8 are read as Windows-1252 as a whole, even
// where part of them would pass as UTF-8.
TEST(CsvImport, UngueltigesUtf8IstWindows1252)
{
    // The lone \xE4 and \xFC are not valid UTF-8, so the whole file is decoded as Windows-1252,
    // and the pair \xC3\xA4, though valid UTF-8 alone, becomes two characters, as the expected
    // cassette name shows.
    const QByteArray bytes = "Kassette;Kassette Startzeit;Kassette L\xE4nge;Film;Sender;L\xE4nge;"
                             "Infos\r\nK\xC3\xA4se;0;1;F\xFC;ARD;1;\x80\r\n";
    const CsvImport e = LiesCsv(bytes, KatalogStand{});
    ASSERT_TRUE(e.gelungen()) << Probleme(e).toStdString();
    EXPECT_EQ(e.stand.kassetten[0].kassette.Name, S("KÃ¤se"));
    EXPECT_EQ(e.stand.kassetten[0].filme[0].Name, S("Fü"));
    EXPECT_EQ(e.stand.kassetten[0].filme[0].Infos, S("€"));
}

// Each of the nine export columns is left out in turn, from a header that otherwise holds all of
// them.
TEST(CsvImport, JedeNoetigeSpalteFehltReihum)
{
    const QStringList alle = {S("Kassette"),       S("Kassette Startzeit"),
                              S("Kassette Länge"), S("Nr"),
                              S("Zeit"),           S("Film"),
                              S("Sender"),         S("Länge"),
                              S("Infos")};
    for (const QString &weg : alle) {
        SCOPED_TRACE(weg.toStdString());
        QStringList kopf = alle;
        kopf.removeOne(weg);
        QStringList zeile;
        for (const QString &s : std::as_const(kopf))
            zeile << (s.contains(S("Startzeit")) || s.contains(S("Länge")) ? S("1") : S("x"));
        const QByteArray bytes
            = (kopf.join(u';') + S("\r\n") + zeile.join(u';') + S("\r\n")).toUtf8();
        const CsvImport e = LiesCsv(bytes, KatalogStand{});
        // Only "Nr" and "Zeit" may be missing; the test expects success even though the column
        // that stays holds "x".
        if (weg == S("Nr") || weg == S("Zeit")) {
            EXPECT_TRUE(e.gelungen()) << Probleme(e).toStdString();
        } else {
            // Any other missing column is named in the file error.
            EXPECT_EQ(e.dateiFehler,
                      S("In der ersten Zeile der Datei fehlt die Spalte „") + weg + S("“."));
        }
    }
}

TEST(CsvImport, DateiFehler)
{
    struct Fall
    {
        const char *name;
        QByteArray bytes;
        const char *fehler;
    };
    // Reported when the first row is not taken for a header at all, as opposed to a header that is
    // recognised but lacks columns.
    const char *keinKopf = "Die erste Zeile der Datei nennt nicht die Spalten einer Liste von "
                           "Kassetten. Erwartet werden die Spalten „Kassette“, „Kassette "
                           "Startzeit“, „Kassette Länge“, „Film“, „Sender“, „Länge“ und „Infos“.";
    // Each case fails as a whole file, before any row is checked.
    const Fall faelle[] = {
        {"leer", QByteArray(), "Die Datei ist leer."},
        {"binär", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         "Die Datei ist keine Textdatei und kann nicht als CSV-Datei gelesen werden."},
        {"ohne Kopfzeile", "Urlaub;00:00;04:00;Film;ARD;01:30;\r\n", keinKopf},
        {"zu wenige bekannte Namen", "Kassette;Film\r\nUrlaub;Film\r\n", keinKopf},
        {"nur Leerzeilen", "\r\n\r\n;;;\r\n", keinKopf},
        {"nur die Kopfzeile", MitKopf("\r\n;;;;;;\r\n"),
         "Die Datei enthält nach der ersten Zeile keine Kassetten."},
        {"zwei fehlende Spalten", "Kassette;Kassette Startzeit;Kassette Länge;Film;Länge\r\n",
         "In der ersten Zeile der Datei fehlen die Spalten „Sender“ und „Infos“."},
        {"doppelte Spalte",
         "Kassette;Kassette Startzeit;Kassette Länge;Film;Sender;Länge;Infos;film\r\n",
         "In der ersten Zeile der Datei steht die Spalte „Film“ mehr als einmal."},
        {"unbekannte Spalte",
         "Kassette;Kassette Startzeit;Kassette Länge;Film;Sender;Länge;Infos;Gesehen\r\n",
         "Die Spalte „Gesehen“ in der ersten Zeile der Datei kennt Kalvoren nicht. Gelesen werden "
         "nur die Spalten „Kassette“, „Kassette Startzeit“, „Kassette Länge“, „Nr“, „Zeit“, "
         "„Film“, „Sender“, „Länge“ und „Infos“."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The existing catalogue plays no part in any of these file errors.
        const CsvImport e = LiesCsv(f.bytes, Vorhanden());
        EXPECT_FALSE(e.gelungen());
        EXPECT_EQ(e.dateiFehler, S(f.fehler));
    }
}

// Every rule of the dialogs, broken one at a time in the second row of a
// file, with the catalogue holding "Vorhanden" and the stations ARD and ZDF.
TEST(CsvImport, JedeRegelReihumVerletzt)
{
    // Each case breaks exactly one rule in the second data row.
    struct Fall
    {
        const char *zeile;
        const char *problem;
    };
    // A long value is cut to its first 60 characters plus "…" in the message. A row may give
    // several problems, as the "Nur Infos" case gives three, yet it still counts as one problem
    // row. Times out of range are refused: a start of 1441 minutes, a cassette length of 25 hours,
    // a film length in decimal hours, or one with a seconds part.
    const Fall faelle[] = {
        {";00:00;04:00;Film;ARD;01:30;", "Zeile 3: Der Name der Kassette fehlt."},
        {"   ;00:00;04:00;Film;ARD;01:30;", "Zeile 3: Der Name der Kassette fehlt."},
        {"Neu;;04:00;Film;ARD;01:30;", "Zeile 3: Die Kassetten-Startzeit fehlt."},
        {"Neu;0:60;04:00;Film;ARD;01:30;",
         "Zeile 3: Die Kassetten-Startzeit „0:60“ ist keine gültige Zeit."},
        {"Neu;1441;04:00;Film;ARD;01:30;",
         "Zeile 3: Die Kassetten-Startzeit „1441“ ist keine gültige Zeit."},
        {"Neu;00:00;;Film;ARD;01:30;", "Zeile 3: Die Kassettenlänge fehlt."},
        {"Neu;00:00;1.1;Film;ARD;01:30;",
         "Zeile 3: Die Kassettenlänge „1.1“ ist keine gültige Zeit."},
        {"Neu;00:00;25;Film;ARD;01:30;",
         "Zeile 3: Die Kassettenlänge „25“ ist keine gültige Zeit."},
        {"Neu;00:00;04:00;Film;ARD;1:75;", "Zeile 3: Die Länge „1:75“ ist keine gültige Zeit."},
        {"Neu;00:00;04:00;Film;ARD;1.5;", "Zeile 3: Die Länge „1.5“ ist keine gültige Zeit."},
        {"Neu;00:00;04:00;Film;ARD;01:30:10;",
         "Zeile 3: Die Länge „01:30:10“ ist keine gültige Zeit."},
        {"Neu;00:00;04:00;Film;ARD;;", "Zeile 3: Die Länge fehlt."},
        {"Neu;00:00;04:00;;ARD;01:30;", "Zeile 3: Der Film hat keinen Namen."},
        {"Neu;00:00;04:00;Film; ;01:30;", "Zeile 3: Der Film „Film“ hat keinen Sender."},
        // A long value is cut in the message.
        {"Neu;00:00;04:00;12345678901234567890123456789012345678901234567890123456789012345;;1;",
         "Zeile 3: Der Film „123456789012345678901234567890123456789012345678901234567890…“ hat "
         "keinen Sender."},
        {"Neu;00:00;04:00;;;;Nur Infos",
         "Zeile 3: Der Film hat keinen Namen.\nZeile 3: Der Film hat keinen Sender.\n"
         "Zeile 3: Die Länge fehlt."},
        {"Neu ☺;00:00;04:00;Film;ARD;01:30;",
         "Zeile 3: Die Spalte „Kassette“ enthält ein Zeichen, das nicht gespeichert werden kann "
         "(„☺“, U+263A)."},
        {"Neu;00:00;04:00;\"Zwei\nZeilen\";ARD;01:30;",
         "Zeile 3: Die Spalte „Film“ enthält ein Zeichen, das nicht gespeichert werden kann "
         "(Zeilenumbruch)."},
        {"Neu;00:00;04:00;Film;A\tRD;01:30;",
         "Zeile 3: Die Spalte „Sender“ enthält ein Zeichen, das nicht gespeichert werden kann "
         "(Steuerzeichen U+0009)."},
        {"Neu;00:00;04:00;Film;ARD;01:30;🎬",
         "Zeile 3: Die Spalte „Infos“ enthält ein Zeichen, das nicht gespeichert werden kann "
         "(„🎬“, U+1F3AC)."},
        {"Vorhanden;00:00;04:00;Film;ARD;01:30;",
         "Zeile 3: Die Kassette „Vorhanden“ gibt es schon im Katalog."},
        {"Erste;00:05;04:00;Film;ARD;01:30;",
         "Zeile 3: Die Kassette „Erste“ hat hier eine andere Startzeit als in Zeile 2."},
        {"Erste;00:00;03:00;Film;ARD;01:30;",
         "Zeile 3: Die Kassette „Erste“ hat hier eine andere Länge als in Zeile 2."},
        {"Neu;00:00;04:00;Film;ARD;01:30;;x",
         "Zeile 3: In Spalte 8 steht „x“, aber die Spalte hat keine Überschrift."},
        {"Neu;00:00;04:00;\"offen;ARD;01:30;",
         "Zeile 3: Ein Anführungszeichen wird bis zum Ende der Datei nicht geschlossen."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.zeile);
        const QByteArray bytes
            = MitKopf("Erste;0;4;Film;ARD;01:30;\r\n") + S(f.zeile).toUtf8() + "\r\n";
        // Appending to "Vorhanden", so reusing that name is refused.
        const CsvImport e = LiesCsv(bytes, Vorhanden());
        EXPECT_FALSE(e.gelungen());
        // These are row problems, never a file error.
        EXPECT_EQ(e.dateiFehler, QString());
        EXPECT_EQ(e.probleme.join(u'\n'), S(f.problem));
        EXPECT_EQ(e.problemZeilen, 1);
        // No partial result is kept when any row fails.
        EXPECT_TRUE(e.stand.kassetten.isEmpty()); // all or nothing
    }
}

// What the dialogs accept, read the way they read it.
TEST(CsvImport, WerteWieInDenDialogen)
{
    // Values in the forms the dialogs take: a start of "90" minutes, a length of "1.5" hours, a
    // film length of "1440" minutes, and spaces around fields. Both rows trim to the same name and
    // give equal times, 01:30:00 against 90 and 01:30 against 1.5, so they form one cassette.
    const CsvImport e
        = LiesCsv(MitKopf("  Urlaub\xC2\xA0  ;90;1.5;  Film  ;  ARD  ;1440;  mit Werbung  \r\n"
                          "  Urlaub\xC2\xA0;01:30:00;01:30;'=2;ARD;0:05;'-\r\n"),
                  Vorhanden());
    ASSERT_TRUE(e.gelungen()) << Probleme(e).toStdString();
    const auto &k = e.stand.kassetten[1];
    EXPECT_EQ(k.kassette.Name, S("Urlaub\u00A0")); // only U+0020 is trimmed
    EXPECT_EQ(k.kassette.Startzeit, (Zeit{1, 30}));
    EXPECT_EQ(k.kassette.Laenge, (Zeit{1, 30}));
    // Imported cassettes are never write-protected.
    EXPECT_FALSE(k.kassette.ReadOnly);
    ASSERT_EQ(k.filme.size(), 2);
    EXPECT_EQ(k.filme[0].Name, S("Film"));
    EXPECT_EQ(k.filme[0].Sender, S("ARD"));
    EXPECT_EQ(k.filme[0].Laenge, (Zeit{24, 0}));
    EXPECT_EQ(k.filme[0].Infos, S("mit Werbung"));
    // One protecting apostrophe is removed on import, leaving the formula text.
    EXPECT_EQ(k.filme[1].Name, S("=2"));
    EXPECT_EQ(k.filme[1].Infos, S("-"));
    // ARD is already in the catalogue, so no new station is counted.
    EXPECT_EQ(e.neueSender, 0);
}

TEST(CsvImport, KassetteWiederNachAnderenUndLeereFilmzeilen)
{
    // Cassette A comes back after B, so row 4 is refused. Row 5 follows row 4 directly and joins
    // it, so it is not reported again. The C row with empty film fields is a cassette without
    // films.
    const CsvImport e = LiesCsv(MitKopf("A;0;4;;;;\r\n"
                                        "B;0;4;Film;ARD;1;\r\n"
                                        "A;0;4;Film;ARD;1;\r\n"
                                        "A;0;4;Film;ARD;1;\r\n"
                                        "C;0;4;;;;\r\n"),
                                KatalogStand{});
    EXPECT_EQ(e.probleme.join(u'\n'),
              S("Zeile 4: Die Kassette „A“ stand schon in Zeile 2; die Zeilen einer Kassette "
                "müssen beieinanderstehen."));
    EXPECT_EQ(e.problemZeilen, 1);

    // Here a filmless row of B is followed by a film row of B; the empty row adds no film, giving
    // 2 cassettes and 1 film.
    const CsvImport gut
        = LiesCsv(MitKopf("A;0;4;;;;\r\nB;0;4;;;;\r\nB;0;4;Film;ARD;1;\r\n"), KatalogStand{});
    ASSERT_TRUE(gut.gelungen()) << Probleme(gut).toStdString();
    EXPECT_EQ(gut.kassetten, 2);
    EXPECT_EQ(gut.filme, 1);
    EXPECT_EQ(gut.stand.kassetten[0].filme.size(), 0);
    EXPECT_EQ(gut.stand.kassetten[1].filme.size(), 1);
}

// The limits count what is in the catalogue already.
TEST(CsvImport, GrenzenMitDemVorhandenenKatalog)
{
    // Room for two more cassettes (98 of 100) and three more stations (97 of 100). The first
    // station name below is one this sample already has.
    const KatalogStand fast = StandVon(*BeispielKatalog(QString(), S("V"), 98, 0, 97));
    QByteArray zwei = MitKopf("N1;0;4;F;V Sender Nr. 1 – Öffentlich-rechtlich;1;\r\n"
                              "N2;0;4;F;Neu 1;1;\r\n"
                              "N2;0;4;F;Neu 2;1;\r\n");
    // Adding N1 and N2 gives 100 cassettes, and adding "Neu 1" and "Neu 2" gives 97 + 2 = 99
    // stations.
    const CsvImport passt = LiesCsv(zwei, fast);
    ASSERT_TRUE(passt.gelungen()) << Probleme(passt).toStdString();
    EXPECT_EQ(passt.stand.kassetten.size(), 100);
    EXPECT_EQ(passt.stand.sender.size(), 99);

    const CsvImport zuViel
        = LiesCsv(zwei + "N3;0;4;F;Neu 3;1;\r\nN4;0;4;F;Neu 4;1;\r\nN4;0;4;F;Neu 3;1;\r\n", fast);
    EXPECT_EQ(zuViel.probleme.join(u'\n'),
              S("Zeile 5: Mit der Kassette „N3“ wären es 101 Kassetten; es können maximal nur 100 "
                "Kassetten gespeichert werden.\n"
                "Zeile 6: Mit der Kassette „N4“ wären es 102 Kassetten; es können maximal nur 100 "
                "Kassetten gespeichert werden.\n"
                "Zeile 6: Mit dem Sender „Neu 4“ wären es 101 Sender; es können maximal nur 100 "
                "Sender gespeichert werden."));
    EXPECT_EQ(zuViel.problemZeilen, 2);

    QByteArray filme = Kopf;
    for (int f = 1; f <= 27; ++f)
        filme += "Voll;0;4;Film " + QByteArray::number(f) + ";ARD;1;\r\n";
    const CsvImport zuVieleFilme = LiesCsv(filme, KatalogStand{});
    EXPECT_EQ(
        zuVieleFilme.probleme.join(u'\n'),
        S("Zeile 27: Der Film wäre der 26. Film der Kassette „Voll“; es können maximal nur 25 "
          "Filme gespeichert werden.\n"
          "Zeile 28: Der Film wäre der 27. Film der Kassette „Voll“; es können maximal nur 25 "
          "Filme gespeichert werden."));
    // Cuts the list before the row of film 26, leaving exactly 25 films, which is accepted.
    filme.truncate(filme.lastIndexOf("Voll;0;4;Film 26"));
    EXPECT_TRUE(LiesCsv(filme, KatalogStand{}).gelungen());
}

TEST(CsvImport, MeldungNenntDieErstenProblemeUndZaehltZeilen)
{
    // Rows 2 to 13 each carry one bad length. Row 14 has a missing film name and a bad length,
    // which makes 14 problems on 13 rows.
    QByteArray bytes = Kopf;
    for (int i = 0; i < 12; ++i)
        bytes += "K;0;4;Film;ARD;1:75;\r\n";
    bytes += "K;0;4;;ARD;x;\r\n";
    const CsvImport e = LiesCsv(bytes, KatalogStand{});
    // Only the first CsvGezeigteProbleme problems are kept in the list, while the totals count
    // them all.
    ASSERT_EQ(e.probleme.size(), CsvGezeigteProbleme);
    EXPECT_EQ(e.problemeGesamt, 14);
    EXPECT_EQ(e.problemZeilen, 13);
    QString erwartet = S("Die Datei „/x/Liste.csv“ wurde nicht importiert; der Katalog ist "
                         "unverändert.\n\n");
    for (int z = 2; z < 2 + CsvGezeigteProbleme; ++z)
        erwartet += S("Zeile %1: Die Länge „1:75“ ist keine gültige Zeit.\n").arg(z);
    erwartet += S("… und 6 weitere Probleme.\n\nInsgesamt haben 13 Zeilen Probleme.");
    EXPECT_EQ(CsvFehlerText(e, S("/x/Liste.csv")), erwartet);

    // One problem row switches the closing sentence to the singular.
    const CsvImport eine = LiesCsv(MitKopf("K;0;4;Film;ARD;1:75;\r\n"), KatalogStand{});
    EXPECT_EQ(CsvFehlerText(eine, S("a.csv")),
              S("Die Datei „a.csv“ wurde nicht importiert; der Katalog ist unverändert.\n\n"
                "Zeile 2: Die Länge „1:75“ ist keine gültige Zeit.\n\n"
                "Insgesamt hat 1 Zeile Probleme."));
    // A file error stands in place of the row list in the message.
    EXPECT_EQ(CsvFehlerText(LiesCsv(QByteArray(), KatalogStand{}), S("a.csv")),
              S("Die Datei „a.csv“ wurde nicht importiert; der Katalog ist unverändert.\n\n"
                "Die Datei ist leer."));
}

TEST(CsvImport, FrageMitEinzahlUndMehrzahl)
{
    struct Fall
    {
        int kassetten, filme, sender;
        const char *frage;
    };
    // Films and new stations use plural or singular forms by count. Zero films reads "ohne Filme",
    // and zero new stations drops that clause.
    const Fall faelle[] = {
        {12, 148, 3, "12 Kassetten mit 148 Filmen und 3 neuen Sendern importieren?"},
        {1, 1, 1, "1 Kassette mit 1 Film und 1 neuen Sender importieren?"},
        {2, 0, 0, "2 Kassetten ohne Filme importieren?"},
        {1, 25, 0, "1 Kassette mit 25 Filmen importieren?"},
    };
    for (const Fall &f : faelle) {
        CsvImport e;
        e.kassetten = f.kassetten;
        e.filme = f.filme;
        e.neueSender = f.sender;
        EXPECT_EQ(CsvFrageText(e), S(f.frage));
    }
    // And the counts of a real file.
    const CsvImport e = LiesCsv(MitKopf("A;0;4;F;Neu;1;\r\nB;0;4;;;;\r\n"), Vorhanden());
    EXPECT_EQ(CsvFrageText(e), S("2 Kassetten mit 1 Film und 1 neuen Sender importieren?"));
}

TEST(CsvDatei, OrdnerFehlendUnlesbarZuGross)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QByteArray bytes;
    QString fehler;

    const QString gut = ordner.filePath(S("gut.csv"));
    {
        QFile f(gut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(MitKopf("A;0;4;;;;\r\n"));
    }
    EXPECT_TRUE(LiesCsvDatei(gut, bytes, fehler));
    EXPECT_EQ(bytes, MitKopf("A;0;4;;;;\r\n"));

    // A directory, a missing file and an unreadable one each get their own message naming the
    // path.
    EXPECT_FALSE(LiesCsvDatei(ordner.path(), bytes, fehler));
    EXPECT_EQ(fehler, S("„") + ordner.path() + S("“ ist ein Ordner, keine Datei."));

    const QString fehlt = ordner.filePath(S("fehlt.csv"));
    EXPECT_FALSE(LiesCsvDatei(fehlt, bytes, fehler));
    EXPECT_EQ(fehler, S("Die Datei „") + fehlt + S("“ gibt es nicht."));

    // Opens, but every read fails (EIO), whoever runs the test.
    EXPECT_FALSE(LiesCsvDatei(S("/proc/self/mem"), bytes, fehler));
    EXPECT_EQ(fehler, S("Die Datei „/proc/self/mem“ konnte nicht gelesen werden."));

    const QString gross = ordner.filePath(S("gross.csv"));
    {
        QFile f(gross);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 5 * 1024 * 1024 + 300 * 1024 = 5,550,080 bytes, shown as 5,3 MB in the message with a
        // decimal comma.
        f.write(QByteArray(5 * 1024 * 1024 + 300 * 1024, 'x'));
    }
    EXPECT_FALSE(LiesCsvDatei(gross, bytes, fehler));
    EXPECT_EQ(fehler,
              S("Die Datei „") + gross
                  + S("“ ist mit 5,3 MB zu groß für eine Liste von Kassetten; gelesen "
                      "werden Dateien bis 2,0 MB."));
    // The buffer still held the first file's bytes; after a refused read it is expected to be
    // empty.
    EXPECT_TRUE(bytes.isEmpty());
}

// Replacing: the list's cassettes alone, in its order; every station kept
// and new ones after them; the limits count the list alone; the other rules
// as for appending.
TEST(CsvErsetzen, ListeStattKatalog)
{
    const KatalogStand bisher = Vorhanden();
    // Replacing: "Vorhanden" in the list is no duplicate, since the old catalogue goes. The list's
    // order decides the cassette order.
    const CsvImport e = LiesCsv(MitKopf("Neu;0;3;;;;\r\nVorhanden;0;4;Anders;Arte;2:00;\r\n"),
                                bisher, CsvArt::Ersetzen);
    ASSERT_TRUE(e.gelungen()) << Probleme(e).toStdString();
    ASSERT_EQ(e.stand.kassetten.size(), 2);
    EXPECT_EQ(e.stand.kassetten[0].kassette.Name, S("Neu"));
    EXPECT_EQ(e.stand.kassetten[1].kassette.Name, S("Vorhanden"));
    EXPECT_EQ(e.stand.kassetten[1].kassette.AnzahlFilme, 1);
    EXPECT_EQ(e.stand.kassetten[1].filme[0].Name, S("Anders"));
    // ZDF is kept although no film names it any more; Arte is added after the existing stations.
    EXPECT_EQ(e.stand.sender, (QStringList{S("ARD"), S("ZDF"), S("Arte")}));
    EXPECT_EQ(e.kassetten, 2);
    EXPECT_EQ(e.filme, 1);
    EXPECT_EQ(e.neueSender, 1);

    // A full catalogue is replaced by a full list; appending it is refused.
    const KatalogStand voll = StandVon(*BeispielKatalog(QString(), S("V"), 100, 0, 99));
    QByteArray hundert = Kopf;
    for (int k = 1; k <= 100; ++k)
        hundert += "K" + QByteArray::number(k) + ";0;4;F;Neu;1;\r\n";
    // 100 listed cassettes replace the 100 there. "Neu" brings the kept stations to 99 + 1 = 100,
    // still allowed.
    EXPECT_TRUE(LiesCsv(hundert, voll, CsvArt::Ersetzen).gelungen());
    // Appending the same list makes each of the 100 rows a cassette beyond the limit.
    EXPECT_EQ(LiesCsv(hundert, voll).problemeGesamt, 100);
    // Cassettes count the list alone, while stations count the kept ones too, so "Neu 2" would be
    // the 101st.
    const CsvImport zuViele = LiesCsv(hundert + "K101;0;4;F;Neu 2;1;\r\n", voll, CsvArt::Ersetzen);
    EXPECT_EQ(zuViele.probleme.join(u'\n'),
              S("Zeile 102: Mit der Kassette „K101“ wären es 101 Kassetten; es können maximal nur "
                "100 Kassetten gespeichert werden.\n"
                "Zeile 102: Mit dem Sender „Neu 2“ wären es 101 Sender; es können maximal nur 100 "
                "Sender gespeichert werden."));

    // The rules of the rows stay.
    const CsvImport doppelt
        = LiesCsv(MitKopf("Vorhanden;0;4;;;;\r\nB;0;4;;;;\r\nVorhanden;0;4;;;;\r\n"), bisher,
                  CsvArt::Ersetzen);
    // The rule that one cassette's rows stand together holds when replacing too.
    EXPECT_EQ(doppelt.probleme.join(u'\n'),
              S("Zeile 4: Die Kassette „Vorhanden“ stand schon in Zeile 2; die Zeilen einer "
                "Kassette müssen beieinanderstehen."));
    EXPECT_TRUE(doppelt.stand.kassetten.isEmpty());
}

// A write-protected cassette may move, but must stand in the list as it is;
// it keeps its protection. Any change to it refuses the whole list.
TEST(CsvErsetzen, SchreibgeschuetztBleibtWieEsIst)
{
    // The three cassettes all hold the film "Alt" on ARD. "Vorhanden" and "Auch geschützt" are
    // write-protected, while "Frei" is a copy of "Vorhanden" without protection.
    KatalogStand bisher = Vorhanden();
    bisher.kassetten[0].kassette.ReadOnly = true;
    auto zweite = bisher.kassetten[0];
    zweite.kassette.Name = S("Auch geschützt");
    bisher.kassetten.append(zweite);
    bisher.kassetten.append(bisher.kassetten[0]);
    bisher.kassetten[2].kassette.Name = S("Frei");
    bisher.kassetten[2].kassette.ReadOnly = false;
    const char *einer = "Die Kassette „Vorhanden“ ist schreibgeschützt; damit der Katalog "
                        "ersetzt werden kann, muss sie unverändert in der Datei stehen.";
    struct Fall
    {
        const char *name;
        const char *zeilen;
        const char *fehler; // nullptr: replaced
    };
    // Only the first case keeps both protected cassettes exactly as they are, moved to the end;
    // every other case changes or drops at least one of them.
    const Fall faelle[] = {
        {"verschoben, die freie geändert",
         "Frei;0;1;;;;\r\nAuch geschützt;0;4;Alt;ARD;1:30;\r\nVorhanden;0;4;Alt;ARD;1:30;\r\n",
         nullptr},
        {"fehlt", "Auch geschützt;0;4;Alt;ARD;1:30;\r\n", einer},
        {"andere Startzeit",
         "Vorhanden;0:01;4;Alt;ARD;1:30;\r\nAuch geschützt;0;4;Alt;ARD;1:30;\r\n", einer},
        {"andere Länge", "Vorhanden;0;3;Alt;ARD;1:30;\r\nAuch geschützt;0;4;Alt;ARD;1:30;\r\n",
         einer},
        {"anderer Film", "Vorhanden;0;4;Alt;ZDF;1:30;\r\nAuch geschützt;0;4;Alt;ARD;1:30;\r\n",
         einer},
        {"ein Film mehr",
         "Vorhanden;0;4;Alt;ARD;1:30;\r\nVorhanden;0;4;Neu;ARD;1:30;\r\n"
         "Auch geschützt;0;4;Alt;ARD;1:30;\r\n",
         einer},
        {"beide fehlen", "Frei;0;4;;;;\r\n",
         "Die Kassetten „Vorhanden“ und „Auch geschützt“ sind schreibgeschützt; damit der "
         "Katalog ersetzt werden kann, müssen sie unverändert in der Datei stehen."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const CsvImport e = LiesCsv(MitKopf(f.zeilen), bisher, CsvArt::Ersetzen);
        if (!f.fehler) {
            ASSERT_TRUE(e.gelungen()) << Probleme(e).toStdString();
            // Protection follows the matching cassette, not its position: "Frei" is at index 0
            // without it, and the two protected cassettes carry it at 1 and 2.
            ASSERT_EQ(e.stand.kassetten.size(), 3);
            EXPECT_FALSE(e.stand.kassetten[0].kassette.ReadOnly);
            EXPECT_TRUE(e.stand.kassetten[1].kassette.ReadOnly);
            EXPECT_TRUE(e.stand.kassetten[2].kassette.ReadOnly);
            EXPECT_EQ(e.stand.kassetten[2].kassette.Name, S("Vorhanden"));
            continue;
        }
        EXPECT_FALSE(e.gelungen());
        // A change to a protected cassette is a file error naming the cassette, or naming both in
        // the plural, and nothing is kept.
        EXPECT_EQ(e.dateiFehler, S(f.fehler));
        EXPECT_TRUE(e.stand.kassetten.isEmpty());
        // Appending never touches what is there, so it asks nothing of it.
        EXPECT_EQ(LiesCsv(MitKopf(f.zeilen), bisher).dateiFehler, QString());
    }
}

// The full catalogue's own list replaces it by itself: Kassetten.dat byte
// for byte, the stations and the write protection as they were.
TEST(CsvErsetzen, EigeneListeGibtDenKatalogByteGleich)
{
    // The full sample catalogue, made to hold awkward cases before it exports its own list.
    auto voll = BeispielKatalog(QString(), S("Bench"), MaxKassetten, MaxFilme, MaxSender);
    voll->Kassetten[4].AnzahlFilme = 0;
    voll->Kassetten[5].Name = S("Alien, Aliens");
    voll->Filme[6][2].Infos = S("'=1, 2");
    // In the snapshot this is index 8, since the catalogue's indices start at 1.
    voll->Kassetten[9].ReadOnly = true;
    // Cassettes of one name, one after the other, with and without films:
    // the list's "Nr" column tells them apart.
    for (int k : {11, 12, 13, 14})
        voll->Kassetten[k].Name = S("Serie");
    // Cassettes 11 to 14 share a name and stand in a row. Without the "Nr" column they could not
    // be told apart, for example cassette 12, which has no films, from its neighbours.
    voll->Kassetten[12].AnzahlFilme = 0;
    voll->Kassetten[13].ReadOnly = true;
    voll->Kassetten[14].AnzahlFilme = 1;
    // Two filmless cassettes of one name side by side, each written as a single empty row.
    for (int k : {20, 21}) {
        voll->Kassetten[k].Name = S("Leer");
        voll->Kassetten[k].AnzahlFilme = 0;
    }
    const KatalogStand bisher = StandVon(*voll);
    const CsvImport e = LiesCsv(CsvBytes(*voll), bisher, CsvArt::Ersetzen);
    ASSERT_TRUE(e.gelungen()) << Probleme(e).toStdString();
    EXPECT_EQ(e.neueSender, 0);
    // The replaced state equals the old one, so the list loses nothing, write protection included.
    EXPECT_TRUE(GleicherStand(e.stand, bisher));
    auto wieder = std::make_unique<Katalog>();
    SetzeStand(*wieder, e.stand);
    EXPECT_EQ(KassettenBytes(*wieder), KassettenBytes(*voll));
    EXPECT_EQ(SenderBytes(*wieder), SenderBytes(*voll));

    // Only the second "Serie" is write-protected: changing the first is no
    // change to it.
    QByteArray geaendert = CsvBytes(*voll);
    // The 25 rows of the first "Serie", cassette 11; the count assertion shows no other cassette's
    // rows match this text.
    const QByteArray zeilen = "\r\nSerie;11:11;04:00;";
    ASSERT_EQ(geaendert.count(zeilen), 25);
    geaendert.replace(zeilen, "\r\nSerie;11:12;04:00;");
    const CsvImport anders = LiesCsv(geaendert, bisher, CsvArt::Ersetzen);
    ASSERT_TRUE(anders.gelungen()) << Probleme(anders).toStdString();
    // Catalogue cassette 11 is snapshot index 10; its start moved, while the protected third
    // "Serie" at index 12 is still matched and keeps its protection.
    EXPECT_EQ(anders.stand.kassetten[10].kassette.Startzeit, (Zeit{11, 12}));
    EXPECT_TRUE(anders.stand.kassetten[12].kassette.ReadOnly);
}

// Without the "Nr" column, rows of one name are one cassette, as a list
// written by hand means them.
TEST(CsvImport, OhneNrSindGleichnamigeZeilenEineKassette)
{
    // With "Nr", a count that falls back to 1 starts another cassette of the same name, and so
    // does a row with no number. That gives three cassettes holding 2, 1 and 0 films.
    const CsvImport mit
        = LiesCsv("Kassette;Kassette Startzeit;Kassette Länge;Nr;Film;Sender;Länge;Infos\r\n"
                  "A;0;4;1;F1;ARD;1;\r\nA;0;4;2;F2;ARD;1;\r\nA;0;4;1;F3;ARD;1;\r\nA;0;4;;;;;\r\n",
                  KatalogStand{});
    ASSERT_TRUE(mit.gelungen()) << Probleme(mit).toStdString();
    ASSERT_EQ(mit.stand.kassetten.size(), 3);
    EXPECT_EQ(mit.stand.kassetten[0].filme.size(), 2);
    EXPECT_EQ(mit.stand.kassetten[1].filme.size(), 1);
    EXPECT_EQ(mit.stand.kassetten[2].filme.size(), 0);
    // Without "Nr", rows of one name in a row make one cassette, and the filmless row adds no
    // film.
    const CsvImport ohne
        = LiesCsv(MitKopf("A;0;4;F1;ARD;1;\r\nA;0;4;F2;ARD;1;\r\nA;0;4;;;;\r\n"), KatalogStand{});
    ASSERT_TRUE(ohne.gelungen()) << Probleme(ohne).toStdString();
    ASSERT_EQ(ohne.stand.kassetten.size(), 1);
    EXPECT_EQ(ohne.stand.kassetten[0].filme.size(), 2);
}

} // namespace
