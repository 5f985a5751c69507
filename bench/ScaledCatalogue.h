// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A catalogue holding copies times every platform's texts under distinct titles: copy k of
// "Title" is "Title #k" (the first copy keeps the title), its entry the same stored bytes.
// Built by copying the compressed entries, so it takes seconds, not a recompression.
// Returns the error, or an empty string when the catalogue was written to path.
QString WriteScaledCatalogue(const QString &source, int copies, const QString &path);
