// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// A file name made from name and endung (".pdf"): every character that a
// file name cannot hold on Linux or on a memory stick's file system (the
// path separators, control characters and : * ? " < > |) becomes "_", a
// leading dot too (it would hide the file); what is left is shortened to fit
// 255 bytes of UTF-8 together with endung. An empty name gives
// ersatz + endung.
QString DateiName(QStringView name, QStringView endung, QStringView ersatz = u"Kassette");
