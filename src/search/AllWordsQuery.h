// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// An all-words query split into its lower-cased words once, for testing many texts.
class AllWordsQuery
{
public:
    // No words: matches nothing.
    AllWordsQuery() = default;
    explicit AllWordsQuery(QByteArrayView query);

    // candidate: ASCII lower-cased and cut at its first NUL (LoweredText).
    bool Matches(QByteArrayView candidate) const;
    // Matches of candidate ASCII lower-cased, for candidate cut at its first NUL but in any case.
    bool MatchesFolded(QByteArrayView candidate) const;
    // True when no text can match: no words, or an empty word.
    bool MatchesNothing() const { return m_words.isEmpty() || m_hasEmptyWord; }
    const QList<QByteArray> &words() const { return m_words; }

private:
    QList<QByteArray> m_words;
    bool m_hasEmptyWord = false;
};
