// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TitleListModel.h"

#include "catalogue/FreeElsewhere.h"
#include "catalogue/TextCodec.h"

#include <algorithm>

TitleListModel::TitleListModel(QObject *parent) : QAbstractListModel(parent) {}

QModelIndex TitleListModel::index(int row, int column, const QModelIndex &parent) const
{
    return !parent.isValid() && column == 0 && row >= 0 && row < Count() ? createIndex(row, 0) : QModelIndex();
}

int TitleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count();
}

QVariant TitleListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
        return TextCodec::Decode(m_entries[size_t(index.row())].entry.title);
    return {};
}

void TitleListModel::Clear()
{
    m_insertedSinceClear = 0;
    if (m_entries.empty())
        return;
    beginResetModel();
    SortedRows<Row> rows = std::exchange(m_entries, {});
    if (std::exchange(m_holdsSetTitles, false)) {
        // The platform's list, kept for the search that empties the list to fill it again.
        std::vector<TitleEntry> kept;
        kept.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            Row &row = rows[i];
            kept.push_back(row.place >= 0 ? TitleEntry{row.entry.title, KeyOf(row)} : std::move(row.entry));
        }
        DropKept();
        m_kept = std::move(kept);
    }
    FreeElsewhere(std::move(rows));
    endResetModel();
}

void TitleListModel::SetTitles(const TitleList &titles)
{
    std::vector<TitleEntry> entries = m_order.MakeSorted(titles, true);
    std::vector<Row> rows;
    rows.reserve(entries.size());
    for (TitleEntry &entry : entries)
        rows.push_back(Row{std::move(entry), -1});
    beginResetModel();
    FreeElsewhere(std::exchange(m_entries, {}));
    DropKept();
    m_entries.assign(std::move(rows));
    m_holdsSetTitles = true;
    endResetModel();
}

void TitleListModel::DropKept()
{
    if (!m_kept.empty())
        FreeElsewhere(std::exchange(m_kept, {}));
    if (!m_keptIndex.isEmpty())
        FreeElsewhere(std::exchange(m_keptIndex, {}));
    m_keptPlaces.clear();
}

bool TitleListModel::IndexKept(qsizetype count)
{
    m_insertedSinceClear += count;
    if (m_kept.empty() || m_insertedSinceClear * 32 < qsizetype(m_kept.size()))
        return false;
    // Indexed a few batches' worth at a time, so no batch waits for the whole list: the rest
    // of a batch's titles make their keys meanwhile, which sorts them the same.
    if (m_keptPlaces.size() < m_kept.size()) {
        if (m_keptPlaces.empty())
            m_keptIndex.reserve(qsizetype(m_kept.size()));
        const size_t end = std::min(m_kept.size(), m_keptPlaces.size() + size_t(4 * count) + 4096);
        for (size_t i = m_keptPlaces.size(); i < end; ++i) {
            const bool equal = i > 0 && !TitleOrder::Before(m_kept[i - 1], m_kept[i]);
            m_keptPlaces.push_back(equal ? m_keptPlaces[i - 1] : int(i));
            // Equal titles share their place: whichever of them the index holds gives it.
            m_keptIndex.insert(m_kept[i].title, int(i));
        }
    }
    return true;
}

int TitleListModel::Insert(const QByteArray &title)
{
    std::vector<Row> one;
    one.push_back(Row{m_order.Make(title), -1});
    int row = -1;
    m_entries.Merge(
        0, std::move(one), [this](const Row &a, const Row &b) { return Before(a, b); },
        [this, &row](size_t first, size_t) {
            row = int(first);
            beginInsertRows({}, row, row);
        },
        [this] { endInsertRows(); });
    return row;
}

void TitleListModel::Insert(const TitleList &titles)
{
    if (titles.isEmpty())
        return;
    // Batches come while a search keeps every core busy, so helper threads would only wait
    // for a core: the keys are made here, or taken from the platform's list when it holds them.
    std::vector<Row> added;
    added.reserve(size_t(titles.size()));
    if (IndexKept(titles.size())) {
        for (const QByteArray &title : titles) {
            const auto kept = m_keptIndex.constFind(title);
            if (kept == m_keptIndex.cend())
                added.push_back(Row{m_order.Make(title), -1});
            else
                added.push_back(Row{TitleEntry{title, std::nullopt}, m_keptPlaces[size_t(*kept)]});
        }
    } else {
        for (const QByteArray &title : titles)
            added.push_back(Row{m_order.Make(title), -1});
    }
    // Equal titles keep the order they came in.
    const auto before = [this](const Row &a, const Row &b) { return Before(a, b); };
    std::stable_sort(added.begin(), added.end(), before);
    m_entries.Merge(
        0, std::move(added), before, [this](size_t first, size_t last) { beginInsertRows({}, int(first), int(last)); },
        [this] { endInsertRows(); });
}

void TitleListModel::RemoveAt(int row)
{
    if (row < 0 || row >= Count())
        return;
    beginRemoveRows({}, row, row);
    m_entries.erase(size_t(row));
    endRemoveRows();
}

TitleList TitleListModel::Titles() const
{
    TitleList titles;
    titles.reserve(Count());
    for (size_t i = 0; i < m_entries.size(); ++i)
        titles.append(m_entries[i].entry.title);
    return titles;
}
