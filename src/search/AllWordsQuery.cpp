// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AllWordsQuery.h"

#include "Matching.h"
#include "catalogue/LineList.h"

AllWordsQuery::AllWordsQuery(QByteArrayView query)
{
    QByteArray words = AsciiLower(TrimBlanks(query));
    words.replace(' ', '\r');
    // Split as a line list, so CR LF, a lone CR and a lone LF all end a word and the query
    // ends at its first NUL.
    m_words = SplitLines(words);
    for (const QByteArray &word : m_words)
        m_hasEmptyWord = m_hasEmptyWord || word.isEmpty();
}

bool AllWordsQuery::Matches(QByteArrayView candidate) const
{
    if (MatchesNothing())
        return false;
    for (const QByteArray &word : m_words)
        if (!OccursCut(word, candidate))
            return false;
    return true;
}

bool AllWordsQuery::MatchesFolded(QByteArrayView candidate) const
{
    if (MatchesNothing())
        return false;
    for (const QByteArray &word : m_words)
        if (!OccursFolded(word, candidate))
            return false;
    return true;
}
