// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SortedRows.h"
#include "catalogue/TitleList.h"
#include "catalogue/TitleOrder.h"

#include <QAbstractListModel>

// The visible title list: titles kept in ascending order without regard to case, by the
// locale's collation. Duplicates and empty titles are kept; an equal title goes after
// the ones already there.
class TitleListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TitleListModel(QObject *parent = nullptr);

    // The view lays out every row after each insertion and asks an index of each: made here
    // without the base's checks through rowCount and columnCount.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void Clear();
    // Replaces the content by titles, sorted once.
    void SetTitles(const TitleList &titles);
    // Puts one title at its sorted place; returns its row.
    int Insert(const QByteArray &title);
    // Puts a batch at its places in one pass over the list, however it spreads: each run of
    // titles that lands in one place is one insertion the view follows, keeping its selection
    // and scroll position.
    void Insert(const TitleList &titles);
    void RemoveAt(int row);

    int Count() const { return int(m_entries.size()); }
    const QByteArray &TitleAt(int row) const { return m_entries[size_t(row)].title; }
    TitleList Titles() const;

private:
    TitleOrder m_order;
    SortedRows<TitleEntry> m_entries;
};
