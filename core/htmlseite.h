// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

class Katalog;

// The catalogue as one web page that needs nothing but itself: HTML5 with
// its style sheet and script inline and a Content-Security-Policy that lets
// the browser load nothing else. Every cassette in catalogue order with its
// data, a bar of its tape and a table of its films. The page's script adds
// the search (the rules of FindeFilme, over the texts of the table cells),
// the count of films found and a single table of all films; without scripts
// everything is shown.
//
// Each film's row carries the id "f<k>-<f>" (cassette and film slot), so
// that a link can point at it.
QString HtmlSeite(const Katalog &katalog, QDate datum);

// A text as HTML shows it literally, in element content and in quoted
// attribute values alike: "&", "<", ">", '"' and "'" as character references.
QString HtmlText(QStringView text);

// A whole number with "." between groups of three digits ("2.477").
QString TausenderText(long long zahl);

// The count the page shows: "12 von 2.477 Filmen" ("1 von 1 Film").
QString AnzahlText(long long gefunden, long long alle);
