// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

// Runs arbeit once, after the window has painted its first frame: from the
// event loop, as soon as the paint that made that frame is done and shown.
// What the first frame does not need waits for it this way, so the window
// appears sooner. Call it before the window is first shown.
void NachErstemBild(QWidget &fenster, std::function<void()> arbeit);
