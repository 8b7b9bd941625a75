// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLineEdit;

// Keeps out of a one-line box whatever the data files cannot hold (line
// breaks, control characters, characters without a Windows-1252 byte): such
// typing or pasting is refused visibly, never silently replaced.
void SetzeEingabefilter(QLineEdit *box);

// What the box says when it refuses a change.
inline const QString EingabefilterHinweis
    = QStringLiteral("Dieses Zeichen kann nicht gespeichert werden.");
