// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SortedRows.h"
#include "catalogue/TitleList.h"
#include "catalogue/TitleOrder.h"

#include <QAbstractListModel>
#include <QHash>
#include <vector>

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

    // The list given last to SetTitles is kept for the batches that come after: a batch of its
    // titles takes their sort keys from it instead of making them.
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
    const QByteArray &TitleAt(int row) const { return m_entries[size_t(row)].entry.title; }
    TitleList Titles() const;

private:
    struct Row
    {
        // A row of the kept list has no key of its own: its key is the one at its place there.
        TitleEntry entry;
        // Rows of titles the kept list holds have the place of their key in it: the first of
        // the titles with that key, so comparing places is comparing keys. -1: by its own key.
        int place = -1;
    };
    const QCollatorSortKey &KeyOf(const Row &row) const
    {
        return row.place >= 0 ? *m_kept[size_t(row.place)].key : *row.entry.key;
    }
    bool Before(const Row &a, const Row &b) const
    {
        return a.place >= 0 && b.place >= 0 ? a.place < b.place : KeyOf(a).compare(KeyOf(b)) < 0;
    }
    // Whether the kept list's places are worth having for a batch of count titles more: a few
    // matches make their keys rather than index a long list.
    bool IndexKept(qsizetype count);
    void DropKept();

    TitleOrder m_order;
    SortedRows<Row> m_entries;
    // The rows of the last SetTitles, edits included, until the next one.
    bool m_holdsSetTitles = false;
    // Its rows once Clear took them, sorted; the places of their titles are indexed when
    // batches bring enough of them.
    std::vector<TitleEntry> m_kept;
    QHash<QByteArray, int> m_keptIndex;
    // Indexed from the start up to the size of m_keptPlaces.
    std::vector<int> m_keptPlaces;
    qsizetype m_insertedSinceClear = 0;
};
