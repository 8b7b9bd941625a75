// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/schnittplan.h"

#include "core/dateiname.h"
#include "core/katalog.h"
#include "core/zeit.h"

#include <QByteArrayList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// Where a film lies once its times are known: a film that begins at or after
// the end is not there, one that runs past the end stops there.
void Lege(Schnitt &s, qint64 laengeMs)
{
    if (s.PlanEndeMs == s.PlanBeginnMs) {
        s.Lage = Schnittlage::Leer;
        return;
    }
    s.Lage = Schnittlage::Ganz;
    if (laengeMs < 0)
        return;
    if (s.BeginnMs >= laengeMs) {
        s.Lage = Schnittlage::Fehlt;
        s.EndeMs = s.BeginnMs;
    } else if (s.EndeMs > laengeMs) {
        s.Lage = Schnittlage::Gekuerzt;
        s.EndeMs = laengeMs;
    }
}

// A decimal number of seconds ("139.5", "-0.04", "12") as milliseconds;
// none beyond a billion seconds either way, far longer than any recording,
// so that sums and differences of such times never overflow.
std::optional<qint64> Sekunden(QByteArrayView text)
{
    const std::string s(text.data(), size_t(text.size()));
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
    if (fehler != std::errc() || ende != s.data() + s.size() || !std::isfinite(wert)
        || std::abs(wert) > 1e9)
        return std::nullopt;
    return qint64(std::llround(wert * 1000));
}

// The value after "schluessel:" in a blackdetect line, up to the next blank.
std::optional<qint64> Feld(QByteArrayView zeile, QByteArrayView schluessel)
{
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
    const QString nummer = QStringLiteral("%1 ").arg(nr, 2, 10, QLatin1Char('0'));
    return nummer + DateiName(name, endung, u"Film");
}

QList<Schnitt> Schnittplan(const Katalog &katalog, int k, qint64 versatzMs, qint64 laengeMs,
                           QStringView endung)
{
    QList<Schnitt> plan;
    qint64 beginn = versatzMs;
    for (int f = 1; f <= katalog.Kassetten[k].AnzahlFilme; ++f) {
        const Film &film = katalog.Filme[k][f];
        Schnitt s;
        s.Nr = f;
        s.Name = film.Name;
        s.Sender = film.Sender;
        s.Infos = film.Infos;
        s.PlanBeginnMs = s.BeginnMs = beginn;
        beginn += qint64{InMinuten(film.Laenge)} * 60'000;
        s.PlanEndeMs = s.EndeMs = beginn;
        s.Datei = SchnittDatei(f, film.Name, endung);
        Lege(s, laengeMs);
        plan.append(s);
    }
    return plan;
}

QList<qint64> Schnittstellen(const QList<Schnitt> &plan)
{
    QList<qint64> zeiten;
    for (const Schnitt &s : plan) {
        if (!s.WirdGeschnitten())
            continue;
        zeiten << s.PlanBeginnMs;
        // A film the recording cuts short ends at its end, not at a cut.
        if (s.Lage == Schnittlage::Ganz)
            zeiten << s.PlanEndeMs;
    }
    std::sort(zeiten.begin(), zeiten.end());
    zeiten.erase(std::unique(zeiten.begin(), zeiten.end()), zeiten.end());
    return zeiten;
}

Fenster SuchFenster(const QList<qint64> &schnitte, int i, qint64 laengeMs)
{
    const qint64 t = schnitte[i];
    Fenster f{std::max<qint64>(0, t - SchwarzFensterMs), t + SchwarzFensterMs};
    if (laengeMs >= 0)
        f.BisMs = std::min(f.BisMs, laengeMs);
    if (i > 0)
        f.VonMs = std::max(f.VonMs, schnitte[i - 1] + (t - schnitte[i - 1]) / 2);
    if (i + 1 < schnitte.size())
        f.BisMs = std::min(f.BisMs, t + (schnitte[i + 1] - t) / 2);
    return f;
}

std::optional<qint64> NaechsteLuecke(qint64 schnittMs, const Fenster &fenster,
                                     const QList<Schwarzluecke> &luecken)
{
    std::optional<qint64> beste;
    for (const Schwarzluecke &l : luecken) {
        const qint64 mitte = l.MitteMs();
        if (mitte < fenster.VonMs || mitte > fenster.BisMs)
            continue;
        if (!beste || std::llabs(mitte - schnittMs) < std::llabs(*beste - schnittMs))
            beste = mitte;
    }
    return beste;
}

QList<Schnitt> Verschiebe(QList<Schnitt> plan, const QList<qint64> &von, const QList<qint64> &nach,
                          qint64 laengeMs)
{
    const auto neu = [&](qint64 t) {
        const qsizetype i = von.indexOf(t);
        return i < 0 || i >= nach.size() ? t : nach[i];
    };
    for (Schnitt &s : plan) {
        s.BeginnMs = neu(s.PlanBeginnMs);
        s.EndeMs = std::max(s.BeginnMs, neu(s.PlanEndeMs));
        Lege(s, laengeMs);
    }
    return plan;
}

QString SchnittZeit(qint64 ms)
{
    const qint64 s = std::max<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString FfmpegSekunden(qint64 ms)
{
    return QStringLiteral("%1.%2").arg(ms / 1000).arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

std::optional<qint64> LeseSchnittZeit(QStringView text)
{
    const QString t = Trimme(text);
    const qsizetype doppelpunkt = t.lastIndexOf(u':');
    // Hours and minutes go through the one time parser; what follows the
    // second colon are the seconds.
    if (doppelpunkt < 0 || t.left(doppelpunkt).indexOf(u':') < 0)
        return std::nullopt;
    bool fehler = false;
    const Zeit hm
        = ParseZeit(QStringView(t).left(doppelpunkt), fehler, ZeitModus::NurMitDoppelpunkt, false);
    if (fehler)
        return std::nullopt;
    QStringView sek = QStringView(t).mid(doppelpunkt + 1);
    if (sek.size() == 2 && sek[0] == u'0')
        sek = sek.mid(1);
    if (sek.startsWith(u'-') || !CheckZahl(sek, false))
        return std::nullopt;
    const int s = sek.toInt();
    if (s > 59)
        return std::nullopt;
    return (qint64{InMinuten(hm)} * 60 + s) * 1000;
}

std::optional<qint64> LeseDauer(const QByteArray &ausgabe)
{
    for (const QByteArray &zeile : ausgabe.split('\n')) {
        const QByteArray t = zeile.trimmed();
        if (t.isEmpty())
            continue;
        const auto ms = Sekunden(t);
        if (ms && *ms >= 0)
            return ms;
        return std::nullopt;
    }
    return std::nullopt;
}

QList<Schwarzluecke> LeseSchwarz(const QByteArray &log, qint64 abMs, qint64 bisMs)
{
    QList<Schwarzluecke> luecken;
    for (const QByteArray &zeile : log.split('\n')) {
        if (!zeile.contains("blackdetect"))
            continue;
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
        const qint64 us = t.mid(12).toLongLong(&ok);
        if (ok && us >= 0)
            zeit = us / 1000;
    }
    return zeit;
}

std::optional<qint64> NimmFortschritt(QByteArray &rest, const QByteArray &stueck)
{
    rest += stueck;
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
    for (auto it = zeilen.crbegin(); it != zeilen.crend(); ++it) {
        const QByteArray t = it->trimmed();
        // Lines ending in \r carry ffmpeg's running statistics, not errors.
        if (!t.isEmpty() && !t.startsWith("size=") && !t.startsWith("frame="))
            return QString::fromUtf8(t);
    }
    return QString();
}
