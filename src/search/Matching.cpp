// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Matching.h"

#include "AllWordsQuery.h"
#include "LoweredText.h"
#include "catalogue/LineList.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

QByteArrayView TrimBlanks(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20)
        --end;
    return text.sliced(begin, end - begin);
}

bool OccursCut(QByteArrayView needle, QByteArrayView haystack)
{
    if (needle.isEmpty() || needle.size() > haystack.size())
        return false;
    return memmem(haystack.data(), size_t(haystack.size()), needle.data(), size_t(needle.size())) != nullptr;
}

bool OccursFolded(QByteArrayView needle, QByteArrayView haystack)
{
    const qsizetype n = needle.size();
    if (n == 0 || n > haystack.size())
        return false;
    const char *const h = haystack.data();
    const char *const p = needle.data();
    // The last place the needle can start at.
    const qsizetype last = haystack.size() - n;
    // The needle's bytes between its first and its last, once both matched at i.
    const auto middleAt = [&](qsizetype i) {
        for (qsizetype k = 1; k + 1 < n; ++k)
            if (AsciiLower(h[i + k]) != p[k])
                return false;
        return true;
    };
    const auto bothEnds = [&](qsizetype i) { return AsciiLower(h[i]) == p[0] && AsciiLower(h[i + n - 1]) == p[n - 1]; };
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen places at once where the first and the last byte match: a byte matches a lower-case
    // letter of the needle when it is that letter with the case bit set, which only its upper case
    // also is; any other byte of the needle only itself.
    const auto isLetter = [](char c) { return c >= 'a' && c <= 'z'; };
    const __m128i firstCase = _mm_set1_epi8(isLetter(p[0]) ? 0x20 : 0);
    const __m128i lastCase = _mm_set1_epi8(isLetter(p[n - 1]) ? 0x20 : 0);
    const __m128i first = _mm_set1_epi8(p[0]);
    const __m128i lastByte = _mm_set1_epi8(p[n - 1]);
    for (; i + 15 <= last; i += 16) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i + n - 1));
        const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(starts, firstCase), first),
                                           _mm_cmpeq_epi8(_mm_or_si128(ends, lastCase), lastByte));
        for (unsigned bits = unsigned(_mm_movemask_epi8(both)); bits != 0; bits &= bits - 1)
            if (middleAt(i + __builtin_ctz(bits)))
                return true;
    }
#endif
    for (; i <= last; ++i)
        if (bothEnds(i) && middleAt(i))
            return true;
    return false;
}

bool Occurs(QByteArrayView needle, QByteArrayView haystack)
{
    return OccursCut(CutAtNul(needle), CutAtNul(haystack));
}

bool MatchAllWords(QByteArrayView query, QByteArrayView candidate)
{
    LoweredText text;
    return AllWordsQuery(query).Matches(text.Assign(candidate));
}

bool MatchPhrase(QByteArrayView query, QByteArrayView candidate)
{
    LoweredText text;
    return OccursCut(AsciiLower(CutAtNul(query)), text.Assign(candidate));
}

QList<QByteArray> MatchedNeedles(QByteArrayView query, bool byPhrase)
{
    if (byPhrase) {
        const QByteArray phrase = AsciiLower(CutAtNul(query));
        return phrase.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{phrase};
    }
    QList<QByteArray> words = AllWordsQuery(query).words();
    words.removeAll(QByteArray());
    return words;
}
