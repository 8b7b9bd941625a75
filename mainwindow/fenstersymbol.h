// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The program's icon in the sizes compiled into it (data/CMakeLists.txt),
// for title bars and task switchers.
QIcon Fenstersymbol();

// Makes it the icon of every window.
void SetzeFenstersymbol();
