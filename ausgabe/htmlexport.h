// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Umgebung;

// "Als HTML exportieren …": the whole catalogue as one web page that works
// offline in any browser (proposed as Kalvoren.html in the documents folder the first time, then
// where the last one went). Where further catalogues exist, a question
// first: "Nur „<open one>“", "Alle Kataloge" (every catalogue on one page,
// proposed as Kataloge.html; one that cannot be read is left out, named in
// a message and on the page) or "Abbrechen".
void HtmlExport_Click(Umgebung &u);
