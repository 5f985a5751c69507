// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineList.h"

#include <algorithm>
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
    if (text.isEmpty())
        return lines;
    const char *p = text.data();
    const char *const end = p + text.size();
    // Titles and cheat lines are short: the scan for line ends goes by memchr, not byte by
    // byte, and the list is sized once from the LF count (lone CRs only make it grow).
    lines.reserve(qsizetype(std::count(p, end, '\n')) + 1);
    const auto next = [end](const char *from, char c) {
        const void *found = std::memchr(from, c, size_t(end - from));
        return found ? static_cast<const char *>(found) : end;
    };
    const char *lf = next(p, '\n');
    const char *cr = next(p, '\r');
    while (p < end) {
        if (lf < p)
            lf = next(p, '\n');
        if (cr < p)
            cr = next(p, '\r');
        const char *lineEnd = std::min(lf, cr);
        if (lineEnd == end)
            break;
        lines.append(QByteArray(p, lineEnd - p));
        p = lineEnd + 1;
        if (lineEnd == cr && p < end && *p == '\n')
            ++p;
    }
    if (p < end)
        lines.append(QByteArray(p, end - p));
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
