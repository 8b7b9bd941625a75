// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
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
    Datensaetze(QStringView text, QChar trenner) : text(text), trenner(trenner) {}

    bool amEnde() const { return pos >= text.size(); }

    // The next record's fields; offen is set when a quoted field runs to the
    // end of the text.
    QStringList naechster(bool &offen)
    {
        QStringList felder;
        felder.reserve(felderZuletzt);
        QString feld;
        offen = false;
        bool inQuotes = false;
        bool warQuotiert = false;
        const qsizetype n = text.size();
        while (pos < n) {
            if (inQuotes) {
                // Everything up to the next quote at once.
                const qsizetype quote = text.indexOf(u'"', pos);
                if (quote < 0) {
                    feld += text.sliced(pos);
                    pos = n;
                    break;
                }
                feld += text.sliced(pos, quote - pos);
                pos = quote + 1;
                if (pos < n && text[pos] == u'"') {
                    feld += u'"';
                    ++pos;
                } else {
                    inQuotes = false;
                }
                continue;
            }
            const QChar c = text[pos];
            if (c == trenner) {
                ++pos;
                felder << std::exchange(feld, QString());
                warQuotiert = false;
                continue;
            }
            if (c == u'\r' || c == u'\n') {
                ++pos;
                if (c == u'\r' && pos < n && text[pos] == u'\n')
                    ++pos;
                felder << feld;
                felderZuletzt = felder.size();
                return felder;
            }
            if (c == u'"' && feld.isEmpty() && !warQuotiert) {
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
            feld += text.sliced(pos, ende - pos);
            pos = ende;
        }
        offen = inQuotes;
        felder << feld;
        return felder;
    }

private:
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
    qsizetype felderZuletzt = 9; // records are alike: room for as many fields as the last
};

bool IstLeer(const QStringList &felder)
{
    for (const QString &f : felder)
        if (!Trimme(f).isEmpty())
            return false;
    return true;
}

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

QString Zitat(QStringView text) { return u'„' + text.toString() + u'“'; }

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
    return Zitat(text.first(n).toString() + u'…');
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
int SpalteVon(const QString &kopf)
{
    const QString name = Trimme(kopf);
    for (int i = 0; i < CsvSpalten.size(); ++i)
        if (name.compare(CsvSpalten[i], Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int BekannteSpalten(const QStringList &kopf)
{
    int n = 0;
    for (const QString &k : kopf)
        n += SpalteVon(k) >= 0;
    return n;
}

// A time as a spreadsheet writes a time cell, "01:30:00", is read without its
// zero seconds; any other text goes to ParseZeit unchanged.
QString OhneNullSekunden(const QString &text)
{
    const QString t = Trimme(text);
    if (t.count(u':') == 2 && t.endsWith(QStringLiteral(":00")))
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
    void zeile(int nr, const QStringList &felder, const QList<int> &spalten)
    {
        probleme.clear();
        zeileNr = nr;
        QStringList wert(CsvSpalten.size());
        for (qsizetype i = 0; i < felder.size(); ++i) {
            const int sp = i < spalten.size() ? spalten[i] : -2;
            if (sp >= 0) {
                wert[sp] = CsvOhneSchutz(felder[i]);
            } else if (sp == -2 && !Trimme(felder[i]).isEmpty()) {
                problem([&] {
                    return QStringLiteral("In Spalte %1 steht ").arg(i + 1) + Wert(felder[i])
                        + QStringLiteral(", aber die Spalte hat keine Überschrift.");
                });
            }
        }

        const QString name = Trimme(wert[SpKassette]);
        if (name.isEmpty())
            problem([&] { return QStringLiteral("Der Name der Kassette fehlt."); });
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
        const bool filmLeer = Trimme(wert[SpFilm]).isEmpty() && Trimme(wert[SpSender]).isEmpty()
            && Trimme(wert[SpInfos]).isEmpty() && Trimme(wert[SpLaenge]).isEmpty();
        const bool nochmal = spalten.contains(int(SpNr)) && !name.isEmpty() && name == aktuell
            && aktuellGut && (filmLeer || Trimme(wert[SpNr]) == QStringLiteral("1"));
        if (!name.isEmpty())
            kassette(name, start, startOk, laenge, laengeOk, nochmal);

        film(wert);

        if (!probleme.isEmpty()) {
            ++e.problemZeilen;
            for (const QString &p : std::as_const(probleme)) {
                ++e.problemeGesamt;
                if (e.probleme.size() < CsvGezeigteProbleme)
                    e.probleme << QStringLiteral("Zeile %1: ").arg(zeileNr) + p;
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
    // A problem of the current row. Its text is made only while there is
    // room for it among the problems shown; beyond that it is only counted.
    template<typename Text> void problem(Text &&text)
    {
        if (e.probleme.size() + probleme.size() < CsvGezeigteProbleme)
            probleme << text();
        else
            probleme << QString();
    }

    void pruefeZeichen(const QString &text, Spalte spalte)
    {
        const QString zeichen = UnspeicherbaresZeichen(text);
        if (!zeichen.isEmpty())
            problem([&] {
                return QStringLiteral("Die Spalte ") + Zitat(CsvSpalten[spalte])
                    + QStringLiteral(" enthält ein Zeichen, das nicht gespeichert werden kann (")
                    + zeichen + QStringLiteral(").");
            });
    }

    Zeit zeit(const QString &text, int modus, const QString &was, bool &ok)
    {
        if (Trimme(text).isEmpty()) {
            problem([&] { return was + QStringLiteral(" fehlt."); });
            ok = false;
            return Zeit{};
        }
        bool fehler = false;
        const Zeit z = ParseZeit(OhneNullSekunden(text), fehler, modus, false);
        if (fehler)
            problem([&] {
                return was + u' ' + Wert(text) + QStringLiteral(" ist keine gültige Zeit.");
            });
        ok = !fehler;
        return z;
    }

    // nochmal: another cassette of the same name right after this one.
    void kassette(const QString &name, Zeit start, bool startOk, Zeit laenge, bool laengeOk,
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
                    problem([&] {
                        return QStringLiteral("Die Kassette ") + Wert(name)
                            + QStringLiteral(" hat hier eine andere Startzeit als in Zeile %1.")
                                  .arg(aktuellStartZeile);
                    });
                if (laengeOk && !(laenge == k.Laenge))
                    problem([&] {
                        return QStringLiteral("Die Kassette ") + Wert(name)
                            + QStringLiteral(" hat hier eine andere Länge als in Zeile %1.")
                                  .arg(aktuellLaengeZeile);
                    });
            }
            return;
        }
        aktuell = name;
        aktuellGut = false;
        aktuellStartOk = startOk;
        aktuellLaengeOk = laengeOk;
        aktuellStartZeile = aktuellLaengeZeile = zeileNr;
        if (const auto fruehere = ersteZeile.constFind(name);
            !nochmal && fruehere != ersteZeile.cend()) {
            problem([&] {
                return QStringLiteral("Die Kassette ") + Wert(name)
                    + QStringLiteral(" stand schon in Zeile %1; die Zeilen einer Kassette "
                                     "müssen beieinanderstehen.")
                          .arg(*fruehere);
            });
            return;
        }
        ersteZeile.insert(name, zeileNr);
        if (vorhandeneKassetten.contains(name)) {
            problem([&] {
                return QStringLiteral("Die Kassette ") + Wert(name)
                    + QStringLiteral(" gibt es schon im Katalog.");
            });
            return;
        }
        ++kassettenGesamt;
        const qsizetype anzahl = (ersetzen ? 0 : bisher.kassetten.size()) + kassettenGesamt;
        if (anzahl > MaxKassetten) {
            problem([&] {
                return QStringLiteral("Mit der Kassette ") + Wert(name)
                    + QStringLiteral(" wären es %1 Kassetten; es können maximal nur %2 Kassetten "
                                     "gespeichert werden.")
                          .arg(anzahl)
                          .arg(MaxKassetten);
            });
            return;
        }
        KatalogStand::KassettenStand ks;
        ks.kassette.Name = name;
        ks.kassette.Startzeit = start;
        ks.kassette.Laenge = laenge;
        neue.append(ks);
        aktuellGut = true;
    }

    void film(const QStringList &wert)
    {
        const QString name = Trimme(wert[SpFilm]);
        const QString sender = Trimme(wert[SpSender]);
        const QString infos = Trimme(wert[SpInfos]);
        // A row whose film columns are all empty stands for a cassette
        // without films.
        if (name.isEmpty() && sender.isEmpty() && infos.isEmpty()
            && Trimme(wert[SpLaenge]).isEmpty())
            return;
        if (name.isEmpty())
            problem([&] { return QStringLiteral("Der Film hat keinen Namen."); });
        pruefeZeichen(name, SpFilm);
        if (sender.isEmpty())
            problem([&] {
                return name.isEmpty() ? QStringLiteral("Der Film hat keinen Sender.")
                                      : QStringLiteral("Der Film ") + Wert(name)
                        + QStringLiteral(" hat keinen Sender.");
            });
        pruefeZeichen(sender, SpSender);
        bool laengeOk = false;
        const Zeit laenge
            = zeit(wert[SpLaenge], ZeitModus::Minuten, QStringLiteral("Die Länge"), laengeOk);
        pruefeZeichen(infos, SpInfos);

        if (!sender.isEmpty() && Cp1252::storable(sender) && !bekannteSender.contains(sender)) {
            bekannteSender.insert(sender);
            neueSender << sender;
            const qsizetype anzahl = bisher.sender.size() + neueSender.size();
            if (anzahl > MaxSender)
                problem([&] {
                    return QStringLiteral("Mit dem Sender ") + Wert(sender)
                        + QStringLiteral(" wären es %1 Sender; es können maximal nur %2 Sender "
                                         "gespeichert werden.")
                              .arg(anzahl)
                              .arg(MaxSender);
                });
        }

        if (!aktuellGut || Trimme(wert[SpKassette]) != aktuell)
            return;
        auto &filme = neue.last().filme;
        if (filme.size() >= MaxFilme) {
            problem([&] {
                return QStringLiteral("Der Film wäre der %1. Film der Kassette ")
                           .arg(filme.size() + 1)
                    + Wert(aktuell)
                    + QStringLiteral("; es können maximal nur %1 Filme gespeichert werden.")
                          .arg(MaxFilme);
            });
            // Counted, so that each further film says its own number.
        }
        filme.append(Film{laenge, name, sender, infos});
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

CsvImport LiesCsv(const QByteArray &bytes, const KatalogStand &bisher, CsvArt art)
{
    CsvImport e;
    if (bytes.isEmpty()) {
        e.dateiFehler = QStringLiteral("Die Datei ist leer.");
        return e;
    }
    QString text;
    if (!Dekodiere(bytes, text, e.dateiFehler))
        return e;

    // The header is the first row that is not empty; the separator is the
    // one of ";", tab and "," that makes most of its fields known headers.
    // It takes three of them to be a header: a row of data may hold a film
    // called "Film", but hardly three cells named like columns.
    QChar trenner;
    int besteZahl = 0;
    for (QChar kandidat : {QChar(u';'), QChar(u'\t'), QChar(u',')}) {
        Datensaetze probe(text, kandidat);
        bool offen = false;
        while (!probe.amEnde()) {
            const QStringList kopf = probe.naechster(offen);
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
        e.dateiFehler = QStringLiteral("Die erste Zeile der Datei nennt nicht die Spalten einer "
                                       "Liste von Kassetten. Erwartet werden die Spalten ")
            + Aufzaehlung(noetig) + u'.';
        return e;
    }

    Datensaetze saetze(text, trenner);
    bool offen = false;
    int zeileNr = 0;
    QStringList kopf;
    while (!saetze.amEnde()) {
        ++zeileNr;
        kopf = saetze.naechster(offen);
        if (!IstLeer(kopf))
            break;
    }
    QList<int> spalten;
    QList<bool> gefunden(CsvSpalten.size(), false);
    QStringList unbekannt, doppelt;
    for (const QString &k : std::as_const(kopf)) {
        const int sp = SpalteVon(k);
        if (sp >= 0 && gefunden[sp] && !doppelt.contains(CsvSpalten[sp]))
            doppelt << CsvSpalten[sp];
        if (sp >= 0)
            gefunden[sp] = true;
        else if (!Trimme(k).isEmpty())
            unbekannt << Trimme(k);
        spalten << (sp >= 0 ? sp : Trimme(k).isEmpty() ? -2 : -1);
    }
    QStringList fehlend;
    for (Spalte s : Noetig)
        if (!gefunden[s])
            fehlend << CsvSpalten[s];
    if (!fehlend.isEmpty()) {
        e.dateiFehler = (fehlend.size() == 1
                             ? QStringLiteral("In der ersten Zeile der Datei fehlt die Spalte ")
                             : QStringLiteral("In der ersten Zeile der Datei fehlen die Spalten "))
            + Aufzaehlung(fehlend) + u'.';
        return e;
    }
    if (!doppelt.isEmpty()) {
        e.dateiFehler = QStringLiteral("In der ersten Zeile der Datei steht ")
            + (doppelt.size() == 1 ? QStringLiteral("die Spalte ") : QStringLiteral("die Spalten "))
            + Aufzaehlung(doppelt) + QStringLiteral(" mehr als einmal.");
        return e;
    }
    if (!unbekannt.isEmpty()) {
        e.dateiFehler
            = (unbekannt.size() == 1 ? QStringLiteral("Die Spalte ") + Aufzaehlung(unbekannt)
                       + QStringLiteral(" in der ersten Zeile der Datei kennt "
                                        "Kalvoren nicht.")
                                     : QStringLiteral("Die Spalten ") + Aufzaehlung(unbekannt)
                       + QStringLiteral(" in der ersten Zeile der Datei kennt "
                                        "Kalvoren nicht."))
            + QStringLiteral(" Gelesen werden nur die Spalten ") + Aufzaehlung(CsvSpalten) + u'.';
        return e;
    }

    Leser leser(e, bisher, art);
    bool zeilen = false;
    while (!saetze.amEnde()) {
        ++zeileNr;
        const int anfang = zeileNr;
        const QStringList felder = saetze.naechster(offen);
        if (offen) {
            ++e.problemZeilen;
            ++e.problemeGesamt;
            if (e.probleme.size() < CsvGezeigteProbleme)
                e.probleme << QStringLiteral("Zeile %1: Ein Anführungszeichen wird bis zum Ende "
                                             "der Datei nicht geschlossen.")
                                  .arg(anfang);
            break;
        }
        if (IstLeer(felder))
            continue;
        zeilen = true;
        leser.zeile(anfang, felder, spalten);
    }
    if (!zeilen && e.problemeGesamt == 0) {
        e.dateiFehler = QStringLiteral("Die Datei enthält nach der ersten Zeile keine Kassetten.");
        return e;
    }
    leser.fertig();
    return e;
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
