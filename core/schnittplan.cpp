// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/schnittplan.h"

#include "core/dateiname.h"
#include "core/katalog.h"
#include "core/zeit.h"

#include <QByteArrayList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// Where a film lies once its times are known: a film that begins at or after
// the end is not there, one that runs past the end stops there.
void Lege(Schnitt &s, qint64 laengeMs)
{
    // A film of zero planned length is Leer whatever the recording's length, and its times stay as
    // they are.
    if (s.PlanEndeMs == s.PlanBeginnMs) {
        s.Lage = Schnittlage::Leer;
        return;
    }
    s.Lage = Schnittlage::Ganz;
    // A negative laengeMs means the recording's length is unknown; every non-empty film then stays
    // Ganz.
    if (laengeMs < 0)
        return;
    // With a recording of 100000 ms, a film at 95000..160000 becomes Gekuerzt ending at 100000;
    // one starting at 100000 or later is Fehlt with length zero.
    if (s.BeginnMs >= laengeMs) {
        s.Lage = Schnittlage::Fehlt;
        s.EndeMs = s.BeginnMs;
    } else if (s.EndeMs > laengeMs) {
        s.Lage = Schnittlage::Gekuerzt;
        s.EndeMs = laengeMs;
    }
}

// A decimal number of seconds ("139.5", "-0.04", "12"); none beyond a
// billion seconds either way, far longer than any recording, so that sums
// and differences of such times never overflow.
std::optional<double> Zahl(QByteArrayView text)
{
    const std::string s(text.data(), size_t(text.size()));
    double wert = 0;
    // std::from_chars reads without regard to locale, so '.' is the decimal point; it takes no
    // leading '+' or blank.
    const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
    // The whole text must be consumed: "12s" or "12 " fails because ende stops short. Infinite and
    // NaN values are refused as well.
    if (fehler != std::errc() || ende != s.data() + s.size() || !std::isfinite(wert)
        || std::abs(wert) > 1e9)
        return std::nullopt;
    return wert;
}

// Such a number as milliseconds.
std::optional<qint64> Sekunden(QByteArrayView text)
{
    const auto wert = Zahl(text);
    // Rounded to the nearest millisecond: "139.5" gives 139500, "-0.04" gives -40.
    return wert ? std::optional<qint64>(std::llround(*wert * 1000)) : std::nullopt;
}

// As microseconds, as ffprobe prints time stamps ("1.464000").
std::optional<qint64> Mikrosekunden(QByteArrayView text)
{
    const auto wert = Zahl(text);
    // "1.464000" gives 1464000.
    return wert ? std::optional<qint64>(std::llround(*wert * 1e6)) : std::nullopt;
}

// The value after "schluessel:" in a blackdetect line, up to the next blank.
std::optional<qint64> Feld(QByteArrayView zeile, QByteArrayView schluessel)
{
    // The key's first occurrence counts: in "black_start:12.5 black_end:14", the key
    // "black_start:" leaves "12.5 black_end:14", cut at the blank to "12.5", which gives 12500 ms.
    const qsizetype i = zeile.indexOf(schluessel);
    if (i < 0)
        return std::nullopt;
    QByteArrayView rest = zeile.sliced(i + schluessel.size());
    const qsizetype blank = rest.indexOf(' ');
    return Sekunden(blank < 0 ? rest : rest.first(blank));
}

} // namespace

QString SchnittDatei(int nr, QStringView name, QStringView endung)
{
    constexpr qsizetype MaxBytes = 255;
    // Two digits, zero-padded, then a blank: 7 gives "07 ", 123 gives "123 ".
    const QString nummer = QStringLiteral("%1 ").arg(nr, 2, 10, QLatin1Char('0'));
    const QString datei = DateiName(name, endung, u"Film");
    // chopped relies on datei ending in endung; titel is the name without it.
    const QStringView titel = QStringView(datei).chopped(endung.size());
    // The budget is counted in UTF-8 bytes: with "07 " (3 bytes) and ".mkv" (4 bytes), the title
    // keeps at most 248.
    const qsizetype platz = MaxBytes - nummer.toUtf8().size() - endung.toUtf8().size();
    // Shortened between two characters as the reader sees them, so that no
    // umlaut loses its dots; the number keeps the names of two films apart.
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, titel.toString());
    qsizetype bis = 0;
    // toNextBoundary returns -1 past the end, which ends the loop; bis is the last boundary whose
    // prefix still fits. If even the first character is too long, bis stays 0 and the title is
    // dropped.
    for (qsizetype g = grenzen.toNextBoundary(); g > 0; g = grenzen.toNextBoundary()) {
        if (titel.first(g).toUtf8().size() > platz)
            break;
        bis = g;
    }
    return nummer + titel.first(bis).toString() + endung.toString();
}

QList<Schnitt> Schnittplan(const Katalog &katalog, int k, qint64 versatzMs, qint64 laengeMs,
                           QStringView endung)
{
    QList<Schnitt> plan;
    // versatzMs is where film 1 starts in the recording, and each film begins at the previous
    // one's planned end: with a versatz of 5000 and films of 90 and 45 minutes, 5000..5405000 and
    // 5405000..8105000.
    qint64 beginn = versatzMs;
    for (int f = 1; f <= katalog.Kassetten[k].AnzahlFilme; ++f) {
        const Film &film = katalog.Filme[k][f];
        Schnitt s;
        s.Nr = f;
        s.Name = film.Name;
        s.Sender = film.Sender;
        s.Infos = film.Infos;
        s.PlanBeginnMs = s.BeginnMs = beginn;
        // Widened to qint64 before multiplying, so the minute count times 60000 is done in 64
        // bits.
        beginn += qint64{InMinuten(film.Laenge)} * 60'000;
        s.PlanEndeMs = s.EndeMs = beginn;
        s.Datei = SchnittDatei(f, film.Name, endung);
        // Lage and the clipped end follow from the recording length; BeginnMs and EndeMs start
        // equal to the plan.
        Lege(s, laengeMs);
        plan.append(s);
    }
    return plan;
}

QList<Schnittstelle> Schnittstellen(const QList<Schnitt> &plan)
{
    // Only films with length give cuts; after sorting, unique merges the end of one film with the
    // start of the next. Films 0..90 and 90..135 minutes give three cuts: 0, 90 and 135.
    QList<qint64> zeiten;
    for (const Schnitt &s : plan)
        if (s.PlanEndeMs > s.PlanBeginnMs)
            zeiten << s.PlanBeginnMs << s.PlanEndeMs;
    std::sort(zeiten.begin(), zeiten.end());
    zeiten.erase(std::unique(zeiten.begin(), zeiten.end()), zeiten.end());
    QList<Schnittstelle> stellen;
    for (const qint64 t : zeiten)
        stellen.append({t, t, false});
    return stellen;
}

qint64 VerschobeneZeit(const QList<Schnittstelle> &stellen, int i)
{
    // Each cut is shifted by as much as the cut before it moved: planned at 5400000 and found at
    // 5430000 is +30000, so a next cut planned at 8100000 is sought at 8130000. Cut i-1 must
    // therefore be placed before cut i.
    if (i == 0)
        return stellen[i].PlanMs;
    return stellen[i].PlanMs + (stellen[i - 1].Ms - stellen[i - 1].PlanMs);
}

Fenster SuchFenster(const QList<Schnittstelle> &stellen, int i, qint64 laengeMs)
{
    const qint64 t = VerschobeneZeit(stellen, i);
    // The window reaches SchwarzFensterMs either way of the shifted time, never below 0.
    Fenster f{std::max<qint64>(0, t - SchwarzFensterMs), t + SchwarzFensterMs};
    if (i > 0) {
        // The film before the cut keeps half to one and a half times its
        // planned length.
        const qint64 vorher = stellen[i - 1].Ms;
        const qint64 geplant = stellen[i].PlanMs - stellen[i - 1].PlanMs;
        // After a cut found at 0 with a planned length of 90 minutes up to this one, the window
        // lies between 45 and 135 minutes.
        f.VonMs = std::max(f.VonMs, vorher + geplant / 2);
        f.BisMs = std::min(f.BisMs, vorher + geplant + geplant / 2);
    }
    if (i + 1 < stellen.size())
        f.BisMs = std::min(f.BisMs, t + (stellen[i + 1].PlanMs - stellen[i].PlanMs) / 2);
    if (laengeMs >= 0)
        f.BisMs = std::min(f.BisMs, laengeMs);
    return f;
}

std::optional<qint64> NaechsteLuecke(qint64 schnittMs, const Fenster &fenster,
                                     const QList<Schwarzluecke> &luecken)
{
    std::optional<qint64> beste;
    for (const Schwarzluecke &l : luecken) {
        const qint64 mitte = l.MitteMs();
        // Only gaps whose middle lies inside the window count, both bounds included.
        if (mitte < fenster.VonMs || mitte > fenster.BisMs)
            continue;
        // The middle nearest to the cut wins; at equal distance, the earlier one.
        if (!beste || std::llabs(mitte - schnittMs) < std::llabs(*beste - schnittMs)
            || (std::llabs(mitte - schnittMs) == std::llabs(*beste - schnittMs) && mitte < *beste))
            beste = mitte;
    }
    return beste;
}

void RichteAus(QList<Schnittstelle> &stellen, int i, const Fenster &fenster,
               const QList<Schwarzluecke> &luecken)
{
    const qint64 t = VerschobeneZeit(stellen, i);
    const auto mitte
        = fenster.BisMs > fenster.VonMs ? NaechsteLuecke(t, fenster, luecken) : std::nullopt;
    stellen[i].Ms = mitte.value_or(t);
    stellen[i].Gefunden = mitte.has_value();
}

QList<Schnitt> Verschiebe(QList<Schnitt> plan, const QList<Schnittstelle> &stellen,
                          qint64 laengeMs)
{
    // A cut is found by its exact planned time; a film whose times are no cut keeps its planned
    // ones.
    const auto suche = [&](qint64 t) -> const Schnittstelle * {
        for (const Schnittstelle &st : stellen)
            if (st.PlanMs == t)
                return &st;
        return nullptr;
    };
    for (Schnitt &s : plan) {
        const Schnittstelle *beginn = suche(s.PlanBeginnMs);
        const Schnittstelle *ende = suche(s.PlanEndeMs);
        s.BeginnMs = beginn ? beginn->Ms : s.PlanBeginnMs;
        // The end is never before the begin, so moved cuts never give a negative length.
        s.EndeMs = std::max(s.BeginnMs, ende ? ende->Ms : s.PlanEndeMs);
        // Set only where a cut exists but no gap was found for it.
        s.BeginnOhneLuecke = beginn && !beginn->Gefunden;
        s.EndeOhneLuecke = ende && !ende->Gefunden;
        // Lage is judged again with the moved times, so a moved film can now be Gekuerzt or Fehlt.
        Lege(s, laengeMs);
    }
    return plan;
}

QString FfprobeZeit(qint64 ms, qint64 startUs)
{
    // With ms 1500 and startUs 1400000, us is 2900000 and the text "2.900000"; -40000 gives
    // "-0.040000". The sign is written apart and both parts taken from the absolute value, so they
    // never carry a sign of their own.
    const qint64 us = ms * 1000 + startUs;
    return QStringLiteral("%1%2.%3")
        .arg(us < 0 ? QStringLiteral("-") : QString())
        .arg(std::llabs(us) / 1'000'000)
        .arg(std::llabs(us) % 1'000'000, 6, 10, QLatin1Char('0'));
}

qint64 PlanZeit(qint64 us, qint64 startUs)
{
    const qint64 d = us - startUs;
    // Rounded up, also below zero.
    return d >= 0 ? (d + 999) / 1000 : -(-d / 1000);
}

QList<qint64> LeseSchluesselbilder(const QByteArray &ausgabe, qint64 startUs)
{
    QList<qint64> bilder;
    for (const QByteArray &zeile : ausgabe.split('\n')) {
        const QByteArray z = zeile.trimmed();
        const qsizetype komma = z.indexOf(',');
        // Only lines with a comma and a 'K' after it count; the text before the comma is the time
        // stamp.
        if (komma < 0 || !z.mid(komma + 1).contains('K'))
            continue;
        const auto us = Mikrosekunden(z.left(komma));
        // Stamps before the stream start are dropped; the rest are counted from the start and
        // rounded up to whole milliseconds.
        if (us && *us >= startUs)
            bilder << PlanZeit(*us, startUs);
    }
    std::sort(bilder.begin(), bilder.end());
    // Sorted and without duplicates.
    bilder.erase(std::unique(bilder.begin(), bilder.end()), bilder.end());
    return bilder;
}

std::optional<qint64> NaechstesSchluesselbild(qint64 schnittMs, const QList<qint64> &bilder)
{
    std::optional<qint64> beste;
    for (const qint64 b : bilder) {
        // The nearest key frame wins, at equal distance the earlier one; an empty list gives none.
        const qint64 abstand = std::llabs(b - schnittMs);
        if (!beste || abstand < std::llabs(*beste - schnittMs)
            || (abstand == std::llabs(*beste - schnittMs) && b < *beste))
            beste = b;
    }
    return beste;
}

QList<Schnitt> VerlegeSchnitte(QList<Schnitt> plan, const QList<qint64> &von,
                               const QList<qint64> &nach, qint64 laengeMs)
{
    const auto neu = [&](qint64 t) {
        // von and nach pair up by index: a time found in von at i becomes nach[i]; a time not in
        // von, or without a partner in nach, stays as it is. indexOf takes the first match.
        const qsizetype i = von.indexOf(t);
        return i < 0 || i >= nach.size() ? t : nach[i];
    };
    for (Schnitt &s : plan) {
        // Films for which WirdGeschnitten is false keep their times.
        if (!s.WirdGeschnitten())
            continue;
        s.BeginnMs = neu(s.BeginnMs);
        // The end of a film the recording cuts short is no cut.
        if (s.Lage == Schnittlage::Ganz)
            s.EndeMs = neu(s.EndeMs);
        // Clipped to the recording's length first, then raised to the begin, so the film never
        // gets a negative length.
        if (laengeMs >= 0)
            s.EndeMs = std::min(s.EndeMs, laengeMs);
        s.EndeMs = std::max(s.BeginnMs, s.EndeMs);
    }
    return plan;
}

std::optional<int> Laufteilung(const QList<qint64> &grenzen)
{
    // There is one boundary more than films; below four films there is no split.
    const int filme = int(grenzen.size()) - 1;
    if (filme < 4)
        return std::nullopt;
    const qint64 mitte = grenzen.first() + (grenzen.last() - grenzen.first()) / 2;
    // Candidates run from 2 to filme-2, so each part keeps at least two films; with four films
    // only 2 is possible. The one nearest the middle of the whole span wins, at a tie the lower
    // index.
    int beste = 2;
    for (int i = 3; i <= filme - 2; ++i)
        if (std::abs(grenzen[i] - mitte) < std::abs(grenzen[beste] - mitte))
            beste = i;
    return beste;
}

std::optional<qint64> Restzeit(qint64 vergangenMs, qint64 fertigMs, qint64 gesamtMs)
{
    // No estimate with an unknown total, before 2% is done (fertigMs * 50 < gesamtMs) or before 3
    // seconds have passed. fertigMs of 0 always fails the 2% test, so the division below never
    // divides by zero.
    if (gesamtMs <= 0 || fertigMs * 50 < gesamtMs || vergangenMs < 3000)
        return std::nullopt;
    const qint64 rest = std::max<qint64>(0, gesamtMs - fertigMs);
    // Linear: 60 s passed for 120000 of 600000 ms gives 60000 * 480000 / 120000 = 240000 ms left.
    return qint64(double(vergangenMs) * double(rest) / double(fertigMs));
}

QString RestzeitText(qint64 restMs)
{
    // Whole minutes, rounded.
    const qint64 minuten = (restMs + 30'000) / 60'000;
    // Below 30 s rounds to 0 minutes; 89 s gives (89000 + 30000) / 60000 = 1.
    if (minuten < 1)
        return QStringLiteral("noch weniger als eine Minute");
    const auto zahl = [](qint64 n, const char *eins, const char *mehr) {
        return n == 1 ? QStringLiteral("1 ") + QString::fromUtf8(eins)
                      : QStringLiteral("%1 ").arg(n) + QString::fromUtf8(mehr);
    };
    if (minuten < 60)
        return QStringLiteral("noch etwa ") + zahl(minuten, "Minute", "Minuten");
    // 125 minutes give "noch etwa 2 Stunden 5 Minuten", 120 only "noch etwa 2 Stunden".
    QString text = QStringLiteral("noch etwa ") + zahl(minuten / 60, "Stunde", "Stunden");
    if (minuten % 60 != 0)
        text += u' ' + zahl(minuten % 60, "Minute", "Minuten");
    return text;
}

QString SchnittZeit(qint64 ms)
{
    // Negative times count as 0 and parts of a second are dropped; hours do not wrap at 24: 90000
    // s gives "25:00:00".
    const qint64 s = std::max<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString FfmpegSekunden(qint64 ms)
{
    // 61005 ms gives "61.005".
    return QStringLiteral("%1.%2").arg(ms / 1000).arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

std::optional<qint64> LeseSchnittZeit(QStringView text)
{
    const QString t = Trimme(text);
    const qsizetype doppelpunkt = t.lastIndexOf(u':');
    bool fehler = false;
    // One colon or none: minutes or hours and minutes, as every time the
    // program reads.
    if (doppelpunkt < 0 || t.left(doppelpunkt).indexOf(u':') < 0) {
        const Zeit z = ParseZeit(t, fehler, ZeitModus::Minuten, false);
        if (fehler)
            return std::nullopt;
        // Whole minutes only, turned into milliseconds.
        return qint64{InMinuten(z)} * 60'000;
    }
    // Two: hours and minutes go through the one time parser; what follows
    // the second colon are the seconds.
    const Zeit hm
        = ParseZeit(QStringView(t).left(doppelpunkt), fehler, ZeitModus::NurMitDoppelpunkt, false);
    if (fehler)
        return std::nullopt;
    QStringView sek = QStringView(t).mid(doppelpunkt + 1);
    // A two-digit field with a leading zero loses it before the check: "1:30:05" gives hours and
    // minutes "1:30" and seconds "5", so (90 * 60 + 5) * 1000 = 5405000.
    if (sek.size() == 2 && sek[0] == u'0')
        sek = sek.mid(1);
    if (sek.startsWith(u'-') || !CheckZahl(sek, false))
        return std::nullopt;
    const int s = sek.toInt();
    // Seconds run from 0 to 59 only.
    if (s > 59)
        return std::nullopt;
    return (qint64{InMinuten(hm)} * 60 + s) * 1000;
}

std::optional<Aufnahmezeiten> LeseAufnahme(const QByteArray &ausgabe)
{
    std::optional<qint64> laenge;
    qint64 start = 0;
    for (const QByteArray &zeile : ausgabe.split('\n')) {
        const QByteArray t = zeile.trimmed();
        // "duration=" is 9 characters and "start_time=" 11; a later line overwrites an earlier
        // one. A missing or unreadable start counts as 0.
        if (t.startsWith("duration="))
            laenge = Sekunden(QByteArrayView(t).sliced(9));
        else if (t.startsWith("start_time="))
            start = Mikrosekunden(QByteArrayView(t).sliced(11)).value_or(0);
    }
    // Without a readable duration that is not negative there are no times at all: "duration=N/A"
    // fails the number check.
    if (!laenge || *laenge < 0)
        return std::nullopt;
    return Aufnahmezeiten{*laenge, start};
}

QList<Schwarzluecke> LeseSchwarz(const QByteArray &log, qint64 abMs, qint64 bisMs)
{
    QList<Schwarzluecke> luecken;
    for (const QByteArray &zeile : log.split('\n')) {
        if (!zeile.contains("blackdetect"))
            continue;
        // The times in the log count from the start of the part examined, so abMs is added; a gap
        // without black_end is taken to last up to bisMs.
        const auto von = Feld(zeile, "black_start:");
        if (!von)
            continue;
        const auto bis = Feld(zeile, "black_end:");
        luecken.append({abMs + *von, bis ? abMs + *bis : bisMs});
    }
    return luecken;
}

std::optional<qint64> LeseFortschritt(const QByteArray &zeilen)
{
    std::optional<qint64> zeit;
    for (const QByteArray &zeile : zeilen.split('\n')) {
        const QByteArray t = zeile.trimmed();
        if (!t.startsWith("out_time_us="))
            continue;
        bool ok = false;
        // "out_time_us=" is 12 characters; the last valid value wins and negative ones are
        // ignored.
        const qint64 us = t.mid(12).toLongLong(&ok);
        if (ok && us >= 0)
            zeit = us / 1000;
    }
    return zeit;
}

std::optional<qint64> NimmFortschritt(QByteArray &rest, const QByteArray &stueck)
{
    rest += stueck;
    // Only complete lines are read; the unfinished tail stays in rest for the next piece. rest
    // "out_ti" plus "me_us=5000000\nout" gives 5000 ms and leaves "out".
    const qsizetype zeilenende = rest.lastIndexOf('\n');
    if (zeilenende < 0)
        return std::nullopt;
    const auto ms = LeseFortschritt(rest.left(zeilenende + 1));
    rest.remove(0, zeilenende + 1);
    return ms;
}

QString LetzteFehlerzeile(const QByteArray &log)
{
    const QByteArrayList zeilen = log.split('\n');
    // Read from the end, so the last line that is neither empty nor progress wins.
    for (auto it = zeilen.crbegin(); it != zeilen.crend(); ++it) {
        const QByteArray t = it->trimmed();
        // Lines ending in \r carry ffmpeg's running statistics, not errors.
        if (!t.isEmpty() && !t.startsWith("size=") && !t.startsWith("frame="))
            return QString::fromUtf8(t);
    }
    // Empty when every line is empty or progress.
    return QString();
}
