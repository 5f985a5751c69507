// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Puts plain text on the system clipboard. Raises "Cannot open clipboard" when there
// is no clipboard to take it.
void PutTextOnClipboard(const QString &text);
