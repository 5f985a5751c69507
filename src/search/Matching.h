// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/AsciiText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The byte rules both searches share. Texts are 8-bit; only A to Z change case.

// Removes every byte from 0x00 to 0x20 at both ends.
QByteArrayView TrimBlanks(QByteArrayView text);
// Whether needle occurs in haystack byte for byte. Each string ends at its first NUL; an
// empty needle never occurs.
bool Occurs(QByteArrayView needle, QByteArrayView haystack);
// The same for strings already cut at their first NUL.
bool OccursCut(QByteArrayView needle, QByteArrayView haystack);
// OccursCut(needle, AsciiLower(haystack)) for a needle already ASCII lower-cased, without
// lowering the haystack first: one pass over its bytes instead of two.
bool OccursFolded(QByteArrayView needle, QByteArrayView haystack);

// Every word of query occurs in candidate, ignoring the case of A to Z. The query is trimmed
// and split at its spaces; two spaces in a row give an empty word, which never occurs.
bool MatchAllWords(QByteArrayView query, QByteArrayView candidate);
// The whole query, spaces at its ends included, occurs in candidate, ignoring the case of A to Z.
bool MatchPhrase(QByteArrayView query, QByteArrayView candidate);

// What made a text match a content search of query, ASCII lower-cased: the phrase (cut at its
// first NUL) when byPhrase, else the words of the all-words query without empty ones. The one
// derivation of the words a found text highlights and its tool tip's line.
QList<QByteArray> MatchedNeedles(QByteArrayView query, bool byPhrase);
