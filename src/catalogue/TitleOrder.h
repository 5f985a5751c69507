// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TitleList.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QString>
#include <optional>
#include <vector>

// A title as a visible list keeps it: its bytes and its place in the order. Its display text
// is made when it is shown: only the rows in view are.
struct TitleEntry
{
    QByteArray title;
    // Only an entry made by TitleOrder has one.
    std::optional<QCollatorSortKey> key;
};

// The order of the visible title lists: ascending without regard to case, by the locale's
// collation; equal titles keep the order they came in.
class TitleOrder
{
public:
    TitleOrder();

    static bool Before(const TitleEntry &a, const TitleEntry &b) { return a.key->compare(*b.key) < 0; }
    // An order is used by one thread at a time: its collator is not for sharing.
    QCollatorSortKey Key(const QByteArray &title) const;
    TitleEntry Make(const QByteArray &title) const;
    // Entries of titles in the order; the keys of long lists are made on several threads when
    // parallel.
    std::vector<TitleEntry> MakeSorted(const TitleList &titles, bool parallel) const;

private:
    // Lists from this long have their sort keys made on several threads.
    static constexpr qsizetype kParallelFrom = 2000;
    // Titles a thread takes at least.
    static constexpr qsizetype kPerThread = 8192;

    static QCollator MakeCollator();
    static QCollatorSortKey Key(const QCollator &collator, const QByteArray &title);

    QCollator m_collator;
};
