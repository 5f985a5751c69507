// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TitleOrder.h"

#include "AsciiText.h"
#include "TextCodec.h"
#include "base/InParts.h"

#include <QThread>
#include <algorithm>
#include <iterator>

TitleOrder::TitleOrder() : m_collator(MakeCollator()) {}

QCollator TitleOrder::MakeCollator()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    return collator;
}

QCollatorSortKey TitleOrder::Key(const QCollator &collator, const QByteArray &title)
{
    // Sort keys of some locales (the C locale among them) keep case apart even when the
    // collator is told not to; keys of the case-folded text never do. Folding an ASCII title
    // is lower-casing it, a tenth of the general folding's cost.
    QString folded;
    if (IsAscii(title)) {
        folded.resize(title.size());
        QChar *to = folded.data();
        for (const char c : title)
            *to++ = QLatin1Char(AsciiLower(c));
    } else {
        folded = TextCodec::Decode(title).toCaseFolded();
    }
    return collator.sortKey(folded);
}

QCollatorSortKey TitleOrder::Key(const QByteArray &title) const
{
    return Key(m_collator, title);
}

TitleEntry TitleOrder::Make(const QByteArray &title) const
{
    return TitleEntry{title, Key(m_collator, title)};
}

std::vector<TitleEntry> TitleOrder::MakeSorted(const TitleList &titles, bool parallel) const
{
    // Sort keys are the cost of a long list: made on every core, each thread with a collator
    // of its own, since a collator is not for sharing between threads.
    const qsizetype count = titles.size();
    // A thread pays for its start and its collator: each takes a share worth that, so a busy
    // machine's scheduler is not waited on for fifteen slivers of one list.
    const int threads =
        !parallel || count < kParallelFrom
            ? 1
            : std::clamp(QThread::idealThreadCount(), 1, int(std::clamp<qsizetype>(count / kPerThread, 1, 16)));
    std::vector<std::vector<TitleEntry>> parts(static_cast<size_t>(threads));
    const auto make = [&](const QCollator &collator, int part) {
        std::vector<TitleEntry> &entries = parts[size_t(part)];
        const qsizetype end = count * (part + 1) / threads;
        entries.reserve(size_t(end - count * part / threads));
        for (qsizetype i = count * part / threads; i < end; ++i)
            entries.push_back(TitleEntry{titles[i], Key(collator, titles[i])});
        // Each part sorted where it was made; the parts are merged after.
        std::stable_sort(entries.begin(), entries.end(), Before);
    };
    InParts(threads, [&](int part) {
        if (part == 0)
            make(m_collator, part);
        else
            make(MakeCollator(), part);
    });
    // Neighbouring parts merged in pairs, the pairs of a level at once: each title moves once a
    // level, not once for every part after its own. Equal titles of an earlier part stay first,
    // as one sort of the whole list keeps them.
    while (parts.size() > 1) {
        std::vector<std::vector<TitleEntry>> merged((parts.size() + 1) / 2);
        InParts(int(merged.size()), [&](int pair) {
            std::vector<TitleEntry> &first = parts[size_t(pair) * 2];
            if (size_t(pair) * 2 + 1 == parts.size()) {
                merged[size_t(pair)] = std::move(first);
                return;
            }
            std::vector<TitleEntry> &second = parts[size_t(pair) * 2 + 1];
            std::vector<TitleEntry> &into = merged[size_t(pair)];
            into.reserve(first.size() + second.size());
            std::merge(std::make_move_iterator(first.begin()), std::make_move_iterator(first.end()),
                       std::make_move_iterator(second.begin()), std::make_move_iterator(second.end()),
                       std::back_inserter(into), Before);
        });
        parts = std::move(merged);
    }
    return std::move(parts[0]);
}
