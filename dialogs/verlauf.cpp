// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/befehle.h"

#include "core/katalogstand.h"

// Placeholder until the undo history is built: records nothing.
void MerkeSchritt(Umgebung &, const KatalogStand &, const QString &, int, int) {}
