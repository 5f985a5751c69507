// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// An ordered list of text lines.
using LineList = QList<QByteArray>;

// The text up to its first NUL byte.
QByteArrayView CutAtNul(QByteArrayView text);
// Splits at CR LF, a lone CR and a lone LF; a line end after the last line adds no
// empty line; the text ends at its first NUL.
LineList SplitLines(QByteArrayView text);
// CR LF after every line, the last one included.
QByteArray JoinLines(const LineList &lines);
// Lines joined with CR LF between them and nothing after the last: how the cheat view
// writes its text.
QByteArray JoinLinesBetween(const LineList &lines);
