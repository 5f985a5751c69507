// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AllWordsQuery.h"

#include <QByteArray>
#include <QByteArrayView>

// A query from the search box (UTF-8 bytes), ready for texts in either encoding a text is
// shown in: a text that is valid UTF-8 is matched against the query's UTF-8 bytes, any other
// against its Windows-1252 bytes, so "café" finds a legacy "Café cheat" as it is shown. A
// query of ASCII alone is the same in both and never looks at a text's encoding.
class EncodedQuery
{
public:
    enum class Rule { AllWords, Phrase };

    EncodedQuery() = default;
    EncodedQuery(QByteArrayView utf8Query, Rule rule);

    // candidate: ASCII lower-cased and cut at its first NUL (LoweredText).
    bool Matches(QByteArrayView candidate) const;
    // Matches of candidate ASCII lower-cased, for candidate cut at its first NUL but in any
    // case: a text is read once, not lowered first.
    bool MatchesFolded(QByteArrayView candidate) const;

private:
    struct Form
    {
        AllWordsQuery words;
        QByteArray phrase;
        // A query with a character Windows-1252 lacks cannot occur in a legacy text.
        bool possible = true;
    };
    bool MatchesForm(const Form &form, QByteArrayView candidate, bool folded) const;

    Rule m_rule = Rule::AllWords;
    bool m_ascii = true;
    Form m_utf8;
    Form m_legacy;
};
