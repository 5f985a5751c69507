// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextFind.h"

#include <algorithm>

QString AsciiLowered(QStringView text)
{
    QString lowered(text.size(), Qt::Uninitialized);
    const char16_t *in = text.utf16();
    char16_t *out = reinterpret_cast<char16_t *>(lowered.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = in[i];
        out[i] = (c >= u'A' && c <= u'Z') ? char16_t(c + 0x20) : c;
    }
    return lowered;
}

QList<TextHit> FindHits(QStringView loweredText, const QStringList &needles)
{
    QList<TextHit> hits;
    for (const QString &needle : needles) {
        if (needle.isEmpty())
            continue;
        const QString lowered = AsciiLowered(needle);
        for (qsizetype at = loweredText.indexOf(lowered); at >= 0; at = loweredText.indexOf(lowered, at + 1))
            hits.append({at, lowered.size()});
    }
    if (needles.size() > 1) {
        std::sort(hits.begin(), hits.end(), [](const TextHit &a, const TextHit &b) {
            return a.start != b.start ? a.start < b.start : a.length < b.length;
        });
        hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    }
    return hits;
}
