// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of a list are put together from many pieces: each is
// allocated once, at its whole length.
#define QT_USE_QSTRINGBUILDER

#include "core/csv.h"

#include "core/cp1252.h"
#include "core/zeit.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

namespace {

constexpr char16_t Trenner = u';';

bool IstFormelZeichen(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// Whether text is zero or more apostrophes and then a formula character;
// mindestens is how many apostrophes there must be at least.
bool FormelNachApostrophen(QStringView text, qsizetype mindestens)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u'\'')
        ++i;
    return i >= mindestens && i < text.size() && IstFormelZeichen(text[i]);
}

void HaengeFeldAn(QString &zeile, QStringView text)
{
    const QString feld = CsvSchuetze(text);
    // "," and tab as well as ";": a spreadsheet program told to split at all
    // three must find every field whole.
    const bool quoten = feld.contains(u';') || feld.contains(u',') || feld.contains(u'\t')
        || feld.contains(u'"') || feld.contains(u'\r') || feld.contains(u'\n');
    if (!quoten) {
        zeile += feld;
        return;
    }
    zeile += u'"';
    for (QChar c : feld) {
        if (c == u'"')
            zeile += u'"';
        zeile += c;
    }
    zeile += u'"';
}

void HaengeZeileAn(QString &out, const std::array<QString, 9> &felder)
{
    for (size_t i = 0; i < felder.size(); ++i) {
        if (i > 0)
            out += Trenner;
        HaengeFeldAn(out, felder[i]);
    }
    out += QStringLiteral("\r\n");
}

// ---------------------------------------------------------------- reading

// The records of a CSV text as RFC 4180 has them, read leniently as
// spreadsheet programs write them: a record ends at CR LF, LF or a lone CR
// outside quotes; a quote inside an unquoted field is an ordinary character,
// and characters after a closing quote belong to the field.
class Datensaetze
{
public:
    // Fields put together anew are kept in eigene.
    Datensaetze(QStringView text, QChar trenner, QStringList &eigene)
        : text(text), trenner(trenner), eigene(eigene)
    {
    }

    bool amEnde() const { return pos >= text.size(); }

    // Appends the next record's fields to felder; offen is set when a quoted
    // field runs to the end of the text. A field is a piece of the text
    // itself where it stands there as it reads; only one with a doubled
    // quote or with characters after its closing quote is put together anew,
    // in eigene.
    void naechster(QList<QStringView> &felder, bool &offen)
    {
        offen = false;
        bool inQuotes = false;
        bool warQuotiert = false;
        const qsizetype n = text.size();
        while (pos < n) {
            if (inQuotes) {
                // Everything up to the next quote at once.
                const qsizetype quote = text.indexOf(u'"', pos);
                if (quote < 0) {
                    nimm(pos, n);
                    pos = n;
                    break;
                }
                nimm(pos, quote);
                pos = quote + 1;
                if (pos < n && text[pos] == u'"') {
                    nimm(quote, quote + 1); // the first of the two stands for one
                    ++pos;
                } else {
                    inQuotes = false;
                }
                continue;
            }
            const QChar c = text[pos];
            if (c == trenner) {
                ++pos;
                schliesse(felder);
                warQuotiert = false;
                continue;
            }
            if (c == u'\r' || c == u'\n') {
                ++pos;
                if (c == u'\r' && pos < n && text[pos] == u'\n')
                    ++pos;
                schliesse(felder);
                return;
            }
            if (c == u'"' && feldLeer() && !warQuotiert) {
                ++pos;
                inQuotes = true;
                warQuotiert = true;
                continue;
            }
            // A run of plain characters up to the separator or the line's
            // end; a quote within it is a character like any other.
            const qsizetype ende
                = std::min({naechstes(trenner, naechsterTrenner), naechstes(u'\r', naechstesCr),
                            naechstes(u'\n', naechstesLf)});
            nimm(pos, ende);
            pos = ende;
        }
        offen = inQuotes;
        schliesse(felder);
    }

private:
    // The characters from von to bis join the field being read: as a longer
    // piece of the text while they follow on it, else put together.
    void nimm(qsizetype von, qsizetype bis)
    {
        if (von == bis)
            return;
        if (zusammengesetzt) {
            gebaut += text.sliced(von, bis - von);
        } else if (stueckBis < 0) {
            stueckVon = von;
            stueckBis = bis;
        } else if (stueckBis == von) {
            stueckBis = bis;
        } else {
            gebaut.reserve(stueckBis - stueckVon + bis - von);
            gebaut += text.sliced(stueckVon, stueckBis - stueckVon);
            gebaut += text.sliced(von, bis - von);
            zusammengesetzt = true;
        }
    }

    bool feldLeer() const { return !zusammengesetzt && stueckBis < 0; }

    void schliesse(QList<QStringView> &felder)
    {
        if (zusammengesetzt) {
            // Its characters stay where they are when eigene grows.
            eigene << std::exchange(gebaut, QString());
            felder << QStringView(eigene.last());
        } else if (stueckBis >= 0) {
            felder << text.sliced(stueckVon, stueckBis - stueckVon);
        } else {
            felder << QStringView();
        }
        zusammengesetzt = false;
        stueckBis = -1;
    }

    // Where the character c comes next from pos on (the text's end where it
    // does not), remembered in merke: the position only moves forward, so
    // each character is looked for once through the whole text.
    qsizetype naechstes(QChar c, qsizetype &merke) const
    {
        if (merke < pos) {
            merke = text.indexOf(c, pos);
            if (merke < 0)
                merke = text.size();
        }
        return merke;
    }

    QStringView text;
    QChar trenner;
    qsizetype pos = 0;
    qsizetype naechsterTrenner = -1;
    qsizetype naechstesCr = -1;
    qsizetype naechstesLf = -1;
    // The field being read: a piece of the text, or put together in gebaut.
    qsizetype stueckVon = 0;
    qsizetype stueckBis = -1;
    bool zusammengesetzt = false;
    QString gebaut;
    QStringList &eigene;
};

bool IstLeer(std::span<const QStringView> felder)
{
    for (const QStringView f : felder)
        if (!OhneRandLeerzeichen(f).isEmpty())
            return false;
    return true;
}

// A text to look up in a hash of strings without copying it.
QString Schluessel(QStringView text) { return QString::fromRawData(text.data(), text.size()); }

// The text of the file. False with the reason when it is no text.
bool Dekodiere(const QByteArray &bytes, QString &text, QString &fehler)
{
    const auto beginnt = [&bytes](const char *bom, int n) {
        return bytes.size() >= n && std::equal(bom, bom + n, bytes.constData());
    };
    std::optional<QStringConverter::Encoding> kodierung;
    qsizetype bom = 0;
    if (beginnt("\xEF\xBB\xBF", 3)) {
        kodierung = QStringConverter::Utf8;
        bom = 3;
    } else if (beginnt("\xFF\xFE", 2)) {
        kodierung = QStringConverter::Utf16LE;
        bom = 2;
    } else if (beginnt("\xFE\xFF", 2)) {
        kodierung = QStringConverter::Utf16BE;
        bom = 2;
    }
    const QByteArrayView rest = QByteArrayView(bytes).sliced(bom);
    const bool utf16 = kodierung && *kodierung != QStringConverter::Utf8;
    if (!utf16 && rest.contains('\0')) {
        fehler = QStringLiteral("Die Datei ist keine Textdatei und kann nicht als CSV-Datei "
                                "gelesen werden.");
        return false;
    }
    if (kodierung) {
        QStringDecoder decoder(*kodierung, QStringDecoder::Flag::Stateless);
        text = decoder.decode(rest);
        if (utf16 && text.contains(QChar(0))) {
            fehler = QStringLiteral("Die Datei ist keine Textdatei und kann nicht als CSV-Datei "
                                    "gelesen werden.");
            return false;
        }
        return true;
    }
    // Without a byte order mark: UTF-8 when the bytes are valid UTF-8 (plain
    // ASCII is both), else Windows-1252, where every byte is a character.
    QStringDecoder utf8(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8.decode(rest);
    if (utf8.hasError())
        text = Cp1252::decode(rest.data(), rest.size());
    return true;
}

QString Zitat(QStringView text) { return u'„' % text % u'“'; }

// A value of the file in a message: a long one is cut, so that the message
// box stays readable.
QString Wert(QStringView text)
{
    constexpr qsizetype Hoechstens = 60;
    if (text.size() <= Hoechstens)
        return Zitat(text);
    qsizetype n = Hoechstens;
    if (text[n - 1].isHighSurrogate())
        --n;
    return u'„' % text.first(n) % u'…' % u'“';
}

// "„A“", "„A“ und „B“", "„A“, „B“ und „C“".
QString Aufzaehlung(const QStringList &namen)
{
    QString out;
    for (qsizetype i = 0; i < namen.size(); ++i) {
        if (i > 0)
            out += i + 1 == namen.size() ? QStringLiteral(" und ") : QStringLiteral(", ");
        out += Zitat(namen[i]);
    }
    return out;
}

// The columns the import needs, and the two it ignores.
enum Spalte { SpKassette, SpStart, SpKLaenge, SpNr, SpZeit, SpFilm, SpSender, SpLaenge, SpInfos };
constexpr std::array<Spalte, 7> Noetig
    = {SpKassette, SpStart, SpKLaenge, SpFilm, SpSender, SpLaenge, SpInfos};

// The column a header names; -1 for none. Blanks around it and the case of
// its letters do not matter.
int SpalteVon(QStringView kopf)
{
    const QStringView name = OhneRandLeerzeichen(kopf);
    // Case folds a character into one: names of another length differ.
    for (int i = 0; i < CsvSpalten.size(); ++i)
        if (name.size() == CsvSpalten[i].size()
            && name.compare(CsvSpalten[i], Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int BekannteSpalten(std::span<const QStringView> kopf)
{
    int n = 0;
    for (const QStringView k : kopf)
        n += SpalteVon(k) >= 0;
    return n;
}

// A time as a spreadsheet writes a time cell, "01:30:00", is read without its
// zero seconds; any other text goes to ParseZeit unchanged.
QStringView OhneNullSekunden(QStringView text)
{
    const QStringView t = OhneRandLeerzeichen(text);
    if (t.count(u':') == 2 && t.endsWith(u":00"))
        return t.chopped(3);
    return text;
}

QString Hex(char16_t c)
{
    return QStringLiteral("U+%1").arg(int(c), 4, 16, QLatin1Char('0')).toUpper();
}

// The first character of text that the data files cannot hold, as the
// message names it; empty when there is none.
QString UnspeicherbaresZeichen(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (Cp1252::storable(c))
            continue;
        if (c == u'\r' || c == u'\n')
            return QStringLiteral("Zeilenumbruch");
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            return QStringLiteral("Steuerzeichen ") + Hex(c);
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t cp = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            return Zitat(text.mid(i, 2))
                + QStringLiteral(", U+%1").arg(uint(cp), 4, 16, QLatin1Char('0')).toUpper();
        }
        if (QChar::isSurrogate(c))
            return QStringLiteral("ungültiges Zeichen ") + Hex(c);
        return Zitat(text.mid(i, 1)) + QStringLiteral(", ") + Hex(c);
    }
    return QString();
}

bool GleicheZeit(const Zeit &a, const Zeit &b)
{
    return a.Stunden == b.Stunden && a.Minuten == b.Minuten;
}

bool GleicheFilme(const QList<Film> &a, const QList<Film> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Film &x, const Film &y) {
        return GleicheZeit(x.Laenge, y.Laenge) && x.Name == y.Name && x.Sender == y.Sender
            && x.Infos == y.Infos;
    });
}

// Reads the rows after the header into the result.
class Leser
{
public:
    Leser(CsvImport &ergebnis, const KatalogStand &bisher, CsvArt art)
        : e(ergebnis), bisher(bisher), ersetzen(art == CsvArt::Ersetzen)
    {
        // Replacing takes the list's cassettes in place of the catalogue's:
        // a name the catalogue has is no conflict then.
        if (!ersetzen)
            for (const auto &ks : bisher.kassetten)
                vorhandeneKassetten.insert(ks.kassette.Name);
        for (const QString &s : bisher.sender)
            bekannteSender.insert(s);
    }

    // spalten[i]: the column of field i, -1 for one the import ignores, -2
    // for one without a header.
    void zeile(int nr, std::span<const QStringView> felder, const QList<int> &spalten)
    {
        probleme.clear();
        zeileNr = nr;
        Werte wert{};
        for (qsizetype i = 0; i < qsizetype(felder.size()); ++i) {
            const int sp = i < spalten.size() ? spalten[i] : -2;
            if (sp >= 0) {
                wert[size_t(sp)] = OhneSchutz(felder[i]);
            } else if (sp == -2 && !OhneRandLeerzeichen(felder[i]).isEmpty()) {
                problem([&]() -> QString {
                    return QStringLiteral("In Spalte %1 steht ").arg(i + 1) + Wert(felder[i])
                        + QStringLiteral(", aber die Spalte hat keine Überschrift.");
                });
            }
        }

        const QStringView name = OhneRandLeerzeichen(wert[SpKassette]);
        if (name.isEmpty())
            problem([&]() -> QString { return QStringLiteral("Der Name der Kassette fehlt."); });
        pruefeZeichen(name, SpKassette);
        bool startOk = false, laengeOk = false;
        const Zeit start = zeit(wert[SpStart], ZeitModus::Minuten,
                                QStringLiteral("Die Kassetten-Startzeit"), startOk);
        const Zeit laenge = zeit(wert[SpKLaenge], ZeitModus::Stunden,
                                 QStringLiteral("Die Kassettenlänge"), laengeOk);

        // Two cassettes may share a name, and the export writes them one
        // after the other. With the "Nr" column a row of the same name as the
        // row before that starts the films at 1, or has no film, begins the
        // next one instead of adding to the cassette before it.
        const bool filmLeer = OhneRandLeerzeichen(wert[SpFilm]).isEmpty()
            && OhneRandLeerzeichen(wert[SpSender]).isEmpty()
            && OhneRandLeerzeichen(wert[SpInfos]).isEmpty()
            && OhneRandLeerzeichen(wert[SpLaenge]).isEmpty();
        const bool nochmal = spalten.contains(int(SpNr)) && !name.isEmpty() && name == aktuell
            && aktuellGut && (filmLeer || OhneRandLeerzeichen(wert[SpNr]) == u"1");
        if (!name.isEmpty())
            kassette(name, start, startOk, laenge, laengeOk, nochmal);

        film(wert);

        if (!probleme.isEmpty()) {
            ++e.problemZeilen;
            for (const QString &p : std::as_const(probleme)) {
                ++e.problemeGesamt;
                if (e.probleme.size() < CsvGezeigteProbleme)
                    e.probleme << u"Zeile " % QString::number(zeileNr) % u": " % p;
            }
        }
    }

    void fertig()
    {
        if (!e.gelungen())
            return;
        for (auto &neu : neue)
            neu.kassette.AnzahlFilme = qint16(neu.filme.size());
        if (ersetzen && !pruefeSchreibschutz())
            return;
        e.stand = bisher;
        if (ersetzen)
            e.stand.kassetten.clear();
        for (auto &neu : neue) {
            e.filme += int(neu.filme.size());
            e.stand.kassetten.append(neu);
        }
        e.stand.sender += neueSender;
        e.kassetten = int(neue.size());
        e.neueSender = int(neueSender.size());
    }

private:
    // The fields of a row by column; pieces of the text read.
    using Werte = std::array<QStringView, 9>;

    // A field without the apostrophe that guards a formula.
    static QStringView OhneSchutz(QStringView feld)
    {
        return FormelNachApostrophen(feld, 1) ? feld.sliced(1) : feld;
    }

    // A problem of the current row. Its text is made only while there is
    // room for it among the problems shown; beyond that it is only counted.
    template<typename Text> void problem(Text &&text)
    {
        // A text put together returns as a QString, not as the pieces'
        // references, which end with the function.
        static_assert(std::is_same_v<std::invoke_result_t<Text>, QString>);
        if (e.probleme.size() + probleme.size() < CsvGezeigteProbleme)
            probleme << text();
        else
            probleme << QString();
    }

    void pruefeZeichen(QStringView text, Spalte spalte)
    {
        if (Cp1252::storable(text))
            return;
        problem([&]() -> QString {
            return QStringLiteral("Die Spalte ") + Zitat(CsvSpalten[spalte])
                + QStringLiteral(" enthält ein Zeichen, das nicht gespeichert werden kann (")
                + UnspeicherbaresZeichen(text) + QStringLiteral(").");
        });
    }

    Zeit zeit(QStringView text, int modus, const QString &was, bool &ok)
    {
        if (OhneRandLeerzeichen(text).isEmpty()) {
            problem([&]() -> QString { return was + QStringLiteral(" fehlt."); });
            ok = false;
            return Zeit{};
        }
        bool fehler = false;
        const Zeit z = ParseZeit(OhneNullSekunden(text), fehler, modus, false);
        if (fehler)
            problem([&]() -> QString {
                return was + u' ' + Wert(text) + QStringLiteral(" ist keine gültige Zeit.");
            });
        ok = !fehler;
        return z;
    }

    // nochmal: another cassette of the same name right after this one.
    void kassette(QStringView name, Zeit start, bool startOk, Zeit laenge, bool laengeOk,
                  bool nochmal)
    {
        if (name == aktuell && !nochmal) {
            if (aktuellGut) {
                Kassette &k = neue.last().kassette;
                // A time the first row got wrong is said there; the others
                // are compared with the first that was right.
                if (startOk && !aktuellStartOk) {
                    k.Startzeit = start;
                    aktuellStartOk = true;
                    aktuellStartZeile = zeileNr;
                }
                if (laengeOk && !aktuellLaengeOk) {
                    k.Laenge = laenge;
                    aktuellLaengeOk = true;
                    aktuellLaengeZeile = zeileNr;
                }
                if (startOk && !(start == k.Startzeit))
                    problem([&]() -> QString {
                        return QStringLiteral("Die Kassette ") + Wert(name)
                            + QStringLiteral(" hat hier eine andere Startzeit als in Zeile %1.")
                                  .arg(aktuellStartZeile);
                    });
                if (laengeOk && !(laenge == k.Laenge))
                    problem([&]() -> QString {
                        return QStringLiteral("Die Kassette ") + Wert(name)
                            + QStringLiteral(" hat hier eine andere Länge als in Zeile %1.")
                                  .arg(aktuellLaengeZeile);
                    });
            }
            return;
        }
        aktuell = name.toString();
        aktuellGut = false;
        aktuellStartOk = startOk;
        aktuellLaengeOk = laengeOk;
        aktuellStartZeile = aktuellLaengeZeile = zeileNr;
        if (const auto fruehere = ersteZeile.constFind(aktuell);
            !nochmal && fruehere != ersteZeile.cend()) {
            problem([&]() -> QString {
                return QStringLiteral("Die Kassette ") + Wert(name)
                    + QStringLiteral(" stand schon in Zeile %1; die Zeilen einer Kassette "
                                     "müssen beieinanderstehen.")
                          .arg(*fruehere);
            });
            return;
        }
        ersteZeile.insert(aktuell, zeileNr);
        if (vorhandeneKassetten.contains(aktuell)) {
            problem([&]() -> QString {
                return QStringLiteral("Die Kassette ") + Wert(name)
                    + QStringLiteral(" gibt es schon im Katalog.");
            });
            return;
        }
        ++kassettenGesamt;
        const qsizetype anzahl = (ersetzen ? 0 : bisher.kassetten.size()) + kassettenGesamt;
        if (anzahl > MaxKassetten) {
            problem([&]() -> QString {
                return QStringLiteral("Mit der Kassette ") + Wert(name)
                    + QStringLiteral(" wären es %1 Kassetten; es können maximal nur %2 Kassetten "
                                     "gespeichert werden.")
                          .arg(anzahl)
                          .arg(MaxKassetten);
            });
            return;
        }
        KatalogStand::KassettenStand ks;
        ks.kassette.Name = aktuell;
        ks.kassette.Startzeit = start;
        ks.kassette.Laenge = laenge;
        neue.append(ks);
        aktuellGut = true;
        filmeAktuell = 0;
    }

    void film(const Werte &wert)
    {
        const QStringView name = OhneRandLeerzeichen(wert[SpFilm]);
        const QStringView sender = OhneRandLeerzeichen(wert[SpSender]);
        const QStringView infos = OhneRandLeerzeichen(wert[SpInfos]);
        // A row whose film columns are all empty stands for a cassette
        // without films.
        if (name.isEmpty() && sender.isEmpty() && infos.isEmpty()
            && OhneRandLeerzeichen(wert[SpLaenge]).isEmpty())
            return;
        if (name.isEmpty())
            problem([&]() -> QString { return QStringLiteral("Der Film hat keinen Namen."); });
        pruefeZeichen(name, SpFilm);
        if (sender.isEmpty())
            problem([&]() -> QString {
                return name.isEmpty() ? QStringLiteral("Der Film hat keinen Sender.")
                                      : QStringLiteral("Der Film ") + Wert(name)
                        + QStringLiteral(" hat keinen Sender.");
            });
        pruefeZeichen(sender, SpSender);
        bool laengeOk = false;
        const Zeit laenge
            = zeit(wert[SpLaenge], ZeitModus::Minuten, QStringLiteral("Die Länge"), laengeOk);
        pruefeZeichen(infos, SpInfos);

        // The station's name shared with the list of stations.
        QString senderName;
        if (const auto bekannt = bekannteSender.constFind(Schluessel(sender));
            bekannt != bekannteSender.cend()) {
            senderName = *bekannt;
        } else if (!sender.isEmpty() && Cp1252::storable(sender)) {
            senderName = sender.toString();
            bekannteSender.insert(senderName);
            neueSender << senderName;
            const qsizetype anzahl = bisher.sender.size() + neueSender.size();
            if (anzahl > MaxSender)
                problem([&]() -> QString {
                    return QStringLiteral("Mit dem Sender ") + Wert(sender)
                        + QStringLiteral(" wären es %1 Sender; es können maximal nur %2 Sender "
                                         "gespeichert werden.")
                              .arg(anzahl)
                              .arg(MaxSender);
                });
        }

        if (!aktuellGut || OhneRandLeerzeichen(wert[SpKassette]) != aktuell)
            return;
        if (filmeAktuell >= MaxFilme) {
            problem([&]() -> QString {
                return QStringLiteral("Der Film wäre der %1. Film der Kassette ")
                           .arg(filmeAktuell + 1)
                    + Wert(aktuell)
                    + QStringLiteral("; es können maximal nur %1 Filme gespeichert werden.")
                          .arg(MaxFilme);
            });
            // Counted, so that each further film says its own number.
        }
        ++filmeAktuell;
        // Once the list has a problem nothing of it is taken: its films are
        // only counted.
        if (e.problemeGesamt == 0 && probleme.isEmpty())
            neue.last().filme.append(Film{laenge, name.toString(), senderName, infos.toString()});
    }

    // Replacing: every write-protected cassette of the catalogue stands in the
    // list as it is, and keeps its protection there; false with the file's
    // error otherwise. Cassettes of the same name pair up in their order: the
    // second "Serie" of the catalogue with the second of the list.
    bool pruefeSchreibschutz()
    {
        QHash<QString, QList<qsizetype>> inDerListe;
        for (qsizetype i = 0; i < neue.size(); ++i)
            inDerListe[neue[i].kassette.Name].append(i);
        QHash<QString, qsizetype> gesehen;
        QStringList veraendert;
        for (const auto &alt : bisher.kassetten) {
            const qsizetype n = gesehen[alt.kassette.Name]++;
            if (!alt.kassette.ReadOnly)
                continue;
            const QList<qsizetype> stellen = inDerListe.value(alt.kassette.Name);
            if (n < stellen.size()) {
                auto &neu = neue[stellen[n]];
                if (GleicheZeit(neu.kassette.Startzeit, alt.kassette.Startzeit)
                    && GleicheZeit(neu.kassette.Laenge, alt.kassette.Laenge)
                    && GleicheFilme(neu.filme, alt.filme)) {
                    neu.kassette.ReadOnly = true;
                    continue;
                }
            }
            if (!veraendert.contains(alt.kassette.Name))
                veraendert << alt.kassette.Name;
        }
        if (veraendert.isEmpty())
            return true;
        e.dateiFehler = veraendert.size() == 1
            ? QStringLiteral("Die Kassette ") + Aufzaehlung(veraendert)
                + QStringLiteral(" ist schreibgeschützt; damit der Katalog ersetzt werden kann, "
                                 "muss sie unverändert in der Datei stehen.")
            : QStringLiteral("Die Kassetten ") + Aufzaehlung(veraendert)
                + QStringLiteral(" sind schreibgeschützt; damit der Katalog ersetzt werden kann, "
                                 "müssen sie unverändert in der Datei stehen.");
        return false;
    }

    CsvImport &e;
    const KatalogStand &bisher;
    const bool ersetzen;
    QSet<QString> vorhandeneKassetten;
    QSet<QString> bekannteSender;
    QStringList neueSender;
    QList<KatalogStand::KassettenStand> neue;
    QHash<QString, int> ersteZeile; // first row of each cassette of the file
    QString aktuell;                // the cassette of the rows being read
    bool aktuellStartOk = false;    // whether its start time has been read right
    bool aktuellLaengeOk = false;
    int aktuellStartZeile = 0; // the row it was read from
    int aktuellLaengeZeile = 0;
    bool aktuellGut = false; // whether it is in neue, and takes films
    int kassettenGesamt = 0;
    int filmeAktuell = 0; // of the last cassette in neue, counted also once not taken
    int zeileNr = 0;
    QStringList probleme; // of the current row
};

QString Groesse(qint64 bytes)
{
    return QLocale(QLocale::German).toString(double(bytes) / (1024.0 * 1024.0), 'f', 1)
        + QStringLiteral(" MB");
}

} // namespace

QString CsvSchuetze(QStringView text)
{
    if (FormelNachApostrophen(text, 0))
        return u'\'' + text.toString();
    return text.toString();
}

QString CsvOhneSchutz(QStringView feld)
{
    if (FormelNachApostrophen(feld, 1))
        return feld.sliced(1).toString();
    return feld.toString();
}

QString CsvOhneSchutz(const QString &feld)
{
    if (FormelNachApostrophen(feld, 1))
        return feld.sliced(1);
    return feld;
}

QByteArray CsvBytes(const Katalog &katalog)
{
    QString text;
    std::array<QString, 9> felder;
    for (qsizetype i = 0; i < CsvSpalten.size(); ++i)
        felder[size_t(i)] = CsvSpalten[i];
    HaengeZeileAn(text, felder);
    for (int k = 1; k <= katalog.AnzKassetten; ++k) {
        const Kassette &kassette = katalog.Kassetten[k];
        felder.fill(QString());
        felder[SpKassette] = kassette.Name;
        felder[SpStart] = FormatZeit(kassette.Startzeit);
        felder[SpKLaenge] = FormatZeit(kassette.Laenge);
        if (kassette.AnzahlFilme == 0)
            HaengeZeileAn(text, felder);
        for (int f = 1; f <= kassette.AnzahlFilme; ++f) {
            const Film &film = katalog.Filme[k][f];
            felder[SpNr] = QString::number(f);
            felder[SpZeit] = FormatZeit(katalog.CalcStartzeit(k, f));
            felder[SpFilm] = film.Name;
            felder[SpSender] = film.Sender;
            felder[SpLaenge] = FormatZeit(film.Laenge);
            felder[SpInfos] = film.Infos;
            HaengeZeileAn(text, felder);
        }
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

bool LiesCsvDatei(const QString &pfad, QByteArray &bytes, QString &fehler)
{
    const QFileInfo info(pfad);
    const QString genannt = Zitat(pfad);
    if (info.isDir()) {
        fehler = genannt + QStringLiteral(" ist ein Ordner, keine Datei.");
        return false;
    }
    if (!info.exists()) {
        fehler = QStringLiteral("Die Datei ") + genannt + QStringLiteral(" gibt es nicht.");
        return false;
    }
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("Die Datei ") + genannt
            + QStringLiteral(" konnte nicht gelesen werden.");
        return false;
    }
    // A device or a growing file may report no size: the reading itself
    // stops one byte past the limit.
    bytes = datei.read(CsvHoechstBytes + 1);
    if (datei.error() != QFileDevice::NoError) {
        fehler = QStringLiteral("Die Datei ") + genannt
            + QStringLiteral(" konnte nicht gelesen werden.");
        return false;
    }
    if (bytes.size() > CsvHoechstBytes) {
        const qint64 groesse = qMax(info.size(), qint64(bytes.size()));
        fehler = QStringLiteral("Die Datei ") + genannt + QStringLiteral(" ist mit ")
            + (info.size() > CsvHoechstBytes
                   ? Groesse(groesse)
                   : QStringLiteral("mehr als ") + Groesse(CsvHoechstBytes))
            + QStringLiteral(" zu groß für eine Liste von Kassetten; gelesen werden Dateien bis ")
            + Groesse(CsvHoechstBytes) + u'.';
        bytes.clear();
        return false;
    }
    return true;
}

CsvListe ZerlegeCsv(const QByteArray &bytes)
{
    CsvListe l;
    if (bytes.isEmpty()) {
        l.dateiFehler = QStringLiteral("Die Datei ist leer.");
        return l;
    }
    if (!Dekodiere(bytes, l.text, l.dateiFehler))
        return l;

    // The header is the first row that is not empty; the separator is the
    // one of ";", tab and "," that makes most of its fields known headers.
    // It takes three of them to be a header: a row of data may hold a film
    // called "Film", but hardly three cells named like columns.
    QChar trenner;
    int besteZahl = 0;
    QList<QStringView> kopf;
    for (QChar kandidat : {QChar(u';'), QChar(u'\t'), QChar(u',')}) {
        Datensaetze probe(l.text, kandidat, l.eigene);
        bool offen = false;
        while (!probe.amEnde()) {
            kopf.clear();
            probe.naechster(kopf, offen);
            if (IstLeer(kopf))
                continue;
            const int zahl = BekannteSpalten(kopf);
            if (zahl > besteZahl) {
                besteZahl = zahl;
                trenner = kandidat;
            }
            break;
        }
    }
    if (besteZahl < 3) {
        QStringList noetig;
        for (Spalte s : Noetig)
            noetig << CsvSpalten[s];
        l.dateiFehler = QStringLiteral("Die erste Zeile der Datei nennt nicht die Spalten einer "
                                       "Liste von Kassetten. Erwartet werden die Spalten ")
            + Aufzaehlung(noetig) + u'.';
        return l;
    }

    Datensaetze saetze(l.text, trenner, l.eigene);
    bool offen = false;
    int zeileNr = 0;
    while (!saetze.amEnde()) {
        ++zeileNr;
        kopf.clear();
        saetze.naechster(kopf, offen);
        if (!IstLeer(kopf))
            break;
    }
    QList<bool> gefunden(CsvSpalten.size(), false);
    QStringList unbekannt, doppelt;
    for (const QStringView k : std::as_const(kopf)) {
        const int sp = SpalteVon(k);
        if (sp >= 0 && gefunden[sp] && !doppelt.contains(CsvSpalten[sp]))
            doppelt << CsvSpalten[sp];
        if (sp >= 0)
            gefunden[sp] = true;
        else if (!Trimme(k).isEmpty())
            unbekannt << Trimme(k);
        l.spalten << (sp >= 0 ? sp : Trimme(k).isEmpty() ? -2 : -1);
    }
    QStringList fehlend;
    for (Spalte s : Noetig)
        if (!gefunden[s])
            fehlend << CsvSpalten[s];
    if (!fehlend.isEmpty()) {
        l.dateiFehler = (fehlend.size() == 1
                             ? QStringLiteral("In der ersten Zeile der Datei fehlt die Spalte ")
                             : QStringLiteral("In der ersten Zeile der Datei fehlen die Spalten "))
            + Aufzaehlung(fehlend) + u'.';
        return l;
    }
    if (!doppelt.isEmpty()) {
        l.dateiFehler = QStringLiteral("In der ersten Zeile der Datei steht ")
            + (doppelt.size() == 1 ? QStringLiteral("die Spalte ") : QStringLiteral("die Spalten "))
            + Aufzaehlung(doppelt) + QStringLiteral(" mehr als einmal.");
        return l;
    }
    if (!unbekannt.isEmpty()) {
        l.dateiFehler
            = (unbekannt.size() == 1 ? QStringLiteral("Die Spalte ") + Aufzaehlung(unbekannt)
                       + QStringLiteral(" in der ersten Zeile der Datei kennt "
                                        "Kalvoren nicht.")
                                     : QStringLiteral("Die Spalten ") + Aufzaehlung(unbekannt)
                       + QStringLiteral(" in der ersten Zeile der Datei kennt "
                                        "Kalvoren nicht."))
            + QStringLiteral(" Gelesen werden nur die Spalten ") + Aufzaehlung(CsvSpalten) + u'.';
        return l;
    }

    // A record a line, mostly: room for as many fields as the header has in
    // each (bounded, so that a list of short lines does not ask for much).
    qsizetype zeilenenden = l.text.count(u'\n');
    if (zeilenenden == 0)
        zeilenenden = l.text.count(u'\r');
    l.felder.reserve(std::min<qsizetype>(zeilenenden, 100'000) * l.spalten.size());
    while (!saetze.amEnde()) {
        ++zeileNr;
        const qsizetype erstes = l.felder.size();
        saetze.naechster(l.felder, offen);
        if (offen) {
            l.offenZeile = zeileNr;
            l.felder.resize(erstes);
            break;
        }
        const qsizetype anzahl = l.felder.size() - erstes;
        if (IstLeer(std::span(l.felder.constData() + erstes, size_t(anzahl)))) {
            l.felder.resize(erstes);
            continue;
        }
        l.zeilen.append({zeileNr, erstes, anzahl});
    }
    return l;
}

CsvImport LiesCsv(const CsvListe &l, const KatalogStand &bisher, CsvArt art)
{
    CsvImport e;
    if (!l.dateiFehler.isEmpty()) {
        e.dateiFehler = l.dateiFehler;
        return e;
    }
    Leser leser(e, bisher, art);
    for (const CsvListe::Zeile &z : l.zeilen)
        leser.zeile(z.nr, std::span(l.felder.constData() + z.erstes, size_t(z.anzahl)), l.spalten);
    if (l.offenZeile > 0) {
        ++e.problemZeilen;
        ++e.problemeGesamt;
        if (e.probleme.size() < CsvGezeigteProbleme)
            e.probleme << QStringLiteral("Zeile %1: Ein Anführungszeichen wird bis zum Ende "
                                         "der Datei nicht geschlossen.")
                              .arg(l.offenZeile);
    }
    if (l.zeilen.isEmpty() && e.problemeGesamt == 0) {
        e.dateiFehler = QStringLiteral("Die Datei enthält nach der ersten Zeile keine Kassetten.");
        return e;
    }
    leser.fertig();
    return e;
}

CsvImport LiesCsv(const QByteArray &bytes, const KatalogStand &bisher, CsvArt art)
{
    return LiesCsv(ZerlegeCsv(bytes), bisher, art);
}

QString CsvFehlerText(const CsvImport &ergebnis, const QString &pfad)
{
    QString text = QStringLiteral("Die Datei ") + Zitat(pfad)
        + QStringLiteral(" wurde nicht importiert; der Katalog ist unverändert.\n\n");
    if (!ergebnis.dateiFehler.isEmpty())
        return text + ergebnis.dateiFehler;
    text += ergebnis.probleme.join(u'\n');
    const int weitere = ergebnis.problemeGesamt - int(ergebnis.probleme.size());
    if (weitere > 0)
        text += weitere == 1 ? QStringLiteral("\n… und 1 weiteres Problem.")
                             : QStringLiteral("\n… und %1 weitere Probleme.").arg(weitere);
    text += ergebnis.problemZeilen == 1
        ? QStringLiteral("\n\nInsgesamt hat 1 Zeile Probleme.")
        : QStringLiteral("\n\nInsgesamt haben %1 Zeilen Probleme.").arg(ergebnis.problemZeilen);
    return text;
}

QString CsvFrageText(const CsvImport &ergebnis)
{
    QString text = ergebnis.kassetten == 1 ? QStringLiteral("1 Kassette")
                                           : QStringLiteral("%1 Kassetten").arg(ergebnis.kassetten);
    if (ergebnis.filme == 0)
        text += QStringLiteral(" ohne Filme");
    else
        text += ergebnis.filme == 1 ? QStringLiteral(" mit 1 Film")
                                    : QStringLiteral(" mit %1 Filmen").arg(ergebnis.filme);
    if (ergebnis.neueSender == 1)
        text += QStringLiteral(" und 1 neuen Sender");
    else if (ergebnis.neueSender > 1)
        text += QStringLiteral(" und %1 neuen Sendern").arg(ergebnis.neueSender);
    return text + QStringLiteral(" importieren?");
}

QString CsvWahlText(const CsvImport &anhaengen, const CsvImport &ersetzen)
{
    // The first problem of a way that cannot be taken, without its row: the
    // sentence names the cassette; the full message follows when the user
    // chooses that way all the same.
    const auto warumNicht = [](const CsvImport &e) {
        QString grund = e.dateiFehler.isEmpty() ? e.probleme.value(0) : e.dateiFehler;
        if (grund.startsWith(QStringLiteral("Zeile ")))
            grund = grund.mid(grund.indexOf(QStringLiteral(": ")) + 2);
        return grund;
    };
    QString text
        = CsvFrageText(anhaengen.gelungen() ? anhaengen : ersetzen) + QStringLiteral("\n\n");
    text += anhaengen.gelungen()
        ? QStringLiteral("„Importieren“ hängt sie an die Kassetten des Katalogs an.")
        : QStringLiteral("„Importieren“ geht nicht: ") + warumNicht(anhaengen);
    text += u'\n';
    text += ersetzen.gelungen()
        ? QStringLiteral(
            "„Katalog ersetzen“ setzt sie an die Stelle der Kassetten, die der Katalog "
            "jetzt hat; die Sender bleiben.")
        : QStringLiteral("„Katalog ersetzen“ geht nicht: ") + warumNicht(ersetzen);
    return text;
}
