// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/kapitelmarken.h"

#include "core/katalog.h"

QList<Kapitel> KapitelVon(const Katalog &katalog, int k)
{
    QList<Kapitel> kapitel;
    qint64 start = 0;
    for (int f = 1; f <= katalog.Kassetten[k].AnzahlFilme; ++f) {
        const Film &film = katalog.Filme[k][f];
        const qint64 laenge = qint64{InMinuten(film.Laenge)} * 60'000;
        // A film of no length is nothing in the recording; its chapter would
        // begin where the next film's begins, and a reader of Matroska keeps
        // only the first of two chapters with the same start, losing the
        // film that is there.
        if (laenge > 0)
            kapitel.append({start, start + laenge, film.Name});
        start += laenge;
    }
    return kapitel;
}

QString FfmetadataText(QStringView text)
{
    QString aus;
    aus.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'=':
        case u';':
        case u'#':
        case u'\\':
        case u'\n':
        case u'\r':
            aus += u'\\';
            break;
        default:
            break;
        }
        aus += c;
    }
    return aus;
}

QByteArray KapitelDatei(const Katalog &katalog, int k)
{
    QString text = QStringLiteral(";FFMETADATA1\ntitle=")
        + FfmetadataText(katalog.Kassetten[k].Name) + u'\n';
    for (const Kapitel &kapitel : KapitelVon(katalog, k))
        text += QStringLiteral("\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=%1\nEND=%2\ntitle=")
                    .arg(kapitel.StartMs)
                    .arg(kapitel.EndeMs)
            + FfmetadataText(kapitel.Titel) + u'\n';
    return text.toUtf8();
}
