// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Where words stand in a shown text, ignoring the case of A to Z only (as every search
// of the program does). Used to highlight and step through hits; never changes the text.
struct TextHit
{
    qsizetype start;
    qsizetype length;
    bool operator==(const TextHit &other) const = default;
};

// A copy of text with A to Z lower-cased; other characters unchanged.
QString AsciiLowered(QStringView text);
// Every occurrence of each non-empty needle in text (needles are matched as given,
// ignoring A-Z case), sorted by start, then by length.
QList<TextHit> FindHits(QStringView loweredText, const QStringList &needles);
