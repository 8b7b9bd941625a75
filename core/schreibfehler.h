// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The messages of a file the Extras could not write. Beside the path they
// give the system's own reason, so that a user can tell a missing folder
// from a full disk or a missing permission.

// The system's words for an errno value, as strerror gives them in the
// user's language.
QString SystemGrund(int fehlernummer);

// meldung with the reason after it: "… Grund: „Permission denied“."; the
// message alone where no reason is known.
QString MitGrund(const QString &meldung, const QString &grund);

// "Die Datei „/pfad/datei.pdf“ konnte nicht geschrieben werden. Grund: „…“."
QString DateiFehlerText(const QString &pfad, const QString &grund);

// "In den Ordner „/pfad“ kann nicht geschrieben werden. Grund: „…“."
QString OrdnerFehlerText(const QString &pfad, const QString &grund);
