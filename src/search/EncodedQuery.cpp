// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EncodedQuery.h"

#include "Matching.h"
#include "catalogue/LineList.h"
#include "catalogue/TextCodec.h"

EncodedQuery::EncodedQuery(QByteArrayView utf8Query, Rule rule) : m_rule(rule), m_ascii(IsAscii(utf8Query))
{
    const auto fill = [rule](Form &form, QByteArrayView query) {
        if (rule == Rule::AllWords)
            form.words = AllWordsQuery(query);
        else
            form.phrase = AsciiLower(CutAtNul(query));
    };
    fill(m_utf8, utf8Query);
    if (m_ascii)
        return;
    const QByteArray legacy = TextCodec::Encode(QString::fromUtf8(utf8Query), TextCodec::Encoding::Windows1252);
    // Encode falls back to UTF-8, which is longer than any Windows-1252 form of a non-ASCII text.
    m_legacy.possible = legacy != utf8Query;
    if (m_legacy.possible)
        fill(m_legacy, legacy);
}

bool EncodedQuery::MatchesForm(const Form &form, QByteArrayView candidate, bool folded) const
{
    if (!form.possible)
        return false;
    if (m_rule == Rule::AllWords)
        return folded ? form.words.MatchesFolded(candidate) : form.words.Matches(candidate);
    return folded ? OccursFolded(form.phrase, candidate) : OccursCut(form.phrase, candidate);
}

bool EncodedQuery::Matches(QByteArrayView candidate) const
{
    if (m_ascii)
        return MatchesForm(m_utf8, candidate, false);
    const bool utf8 = TextCodec::Detect(candidate) == TextCodec::Encoding::Utf8;
    return MatchesForm(utf8 ? m_utf8 : m_legacy, candidate, false);
}

bool EncodedQuery::MatchesFolded(QByteArrayView candidate) const
{
    // Lower-casing ASCII leaves every other byte as it is: the encoding reads the same.
    if (m_ascii)
        return MatchesForm(m_utf8, candidate, true);
    const bool utf8 = TextCodec::Detect(candidate) == TextCodec::Encoding::Utf8;
    return MatchesForm(utf8 ? m_utf8 : m_legacy, candidate, true);
}
