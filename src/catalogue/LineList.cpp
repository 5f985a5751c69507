// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineList.h"

#include <cstring>

QByteArrayView CutAtNul(QByteArrayView text)
{
    // An empty view may have no data pointer, and memchr must not be given none.
    if (text.isEmpty())
        return text;
    const void *nul = std::memchr(text.data(), 0, size_t(text.size()));
    if (!nul)
        return text;
    return text.first(static_cast<const char *>(nul) - text.data());
}

LineList SplitLines(QByteArrayView text)
{
    text = CutAtNul(text);
    LineList lines;
    const char *p = text.data();
    const char *const end = p + text.size();
    const char *start = p;
    while (p < end) {
        const char c = *p;
        if (c == '\r' || c == '\n') {
            lines.append(QByteArray(start, p - start));
            if (c == '\r' && p + 1 < end && p[1] == '\n')
                ++p;
            start = ++p;
        } else {
            ++p;
        }
    }
    if (start < end)
        lines.append(QByteArray(start, end - start));
    return lines;
}

QByteArray JoinLines(const LineList &lines)
{
    qsizetype size = 0;
    for (const QByteArray &line : lines)
        size += line.size() + 2;
    QByteArray text;
    text.reserve(size);
    for (const QByteArray &line : lines) {
        text.append(line);
        text.append("\r\n", 2);
    }
    return text;
}

QByteArray JoinLinesBetween(const LineList &lines)
{
    QByteArray text = JoinLines(lines);
    if (!text.isEmpty())
        text.chop(2);
    return text;
}
