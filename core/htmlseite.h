// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

class Katalog;

// The catalogue as one web page that needs nothing but itself: HTML5 with
// its style sheet and script inline and a Content-Security-Policy that lets
// the browser load nothing else. A list of the cassettes with their free
// time, then every cassette in catalogue order with its data, a bar of its
// tape and a table of its films (on a narrow screen one card per film). The
// page's script adds the search (the rules of FindeFilme, over the texts of
// the table cells), the count of films found and a single table of all
// films, sortable by each column; without scripts everything is shown.
//
// Cassette k's section carries the id "kassette-<k>", each film's row the id
// "f<k>-<f>" (cassette and film slot), so that a link can point at them; the
// top of the page is "anfang".
QString HtmlSeite(const Katalog &katalog, QDate datum);

// One catalogue of a page of several: its name ("" for the first) and its
// data.
struct HtmlKatalog
{
    QString name;
    const Katalog *katalog;
};

// Several catalogues on one page, titled "Kalvoren – Kataloge": a section
// per catalogue ("katalog-<i>", counted from 1) headed by its name
// ("Hauptkatalog" for the first), holding its list and its cassettes as
// above with ids marked "k<i>-" ("k2-kassette-3", "k2-f3-1"). The search,
// the count and the table of all films take in every catalogue; a
// catalogue without a film found is hidden. Each name in ausgelassen, a
// catalogue that could not be read, is named in a note at the top.
QString HtmlSeite(const std::vector<HtmlKatalog> &kataloge, const QStringList &ausgelassen,
                  QDate datum);

// The note for a catalogue left out of the page: "Der Katalog „Regal 2“
// konnte nicht gelesen werden und fehlt auf dieser Seite."
QString AusgelassenHinweis(const QString &name);

// A text as HTML shows it literally, in element content and in quoted
// attribute values alike: "&", "<", ">", '"' and "'" as character references.
QString HtmlText(QStringView text);

// A whole number with "." between groups of three digits ("2.477").
QString TausenderText(long long zahl);

// The count the page shows: "12 von 2.477 Filmen" ("1 von 1 Film").
QString AnzahlText(long long gefunden, long long alle);
