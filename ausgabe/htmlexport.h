// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Umgebung;

// "Als HTML exportieren …": the whole catalogue as one web page that works
// offline in any browser (proposed as Kalvoren.html in the documents folder).
void HtmlExport_Click(Umgebung &u);
