// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

class QWidget;

// The captions a window cuts off: for every visible button, check box, radio button, label,
// status panel, drop-down list item and cue text below root, whether its text fits the room
// its control leaves for text, in its own font. Each entry names the control, its text and
// the room it needed and had.
QStringList ClippedCaptions(QWidget *root);
