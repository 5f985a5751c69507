// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TitleListModel.h"

#include "catalogue/TextCodec.h"

#include <algorithm>

TitleListModel::TitleListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(false);
}

int TitleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant TitleListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_entries.size()))
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
        return m_entries[size_t(index.row())].display;
    return {};
}

TitleListModel::Entry TitleListModel::MakeEntry(const QByteArray &title) const
{
    QString display = TextCodec::Decode(title);
    // Sort keys of some locales (the C locale among them) keep case apart even when the
    // collator is told not to; keys of the case-folded text never do.
    QCollatorSortKey key = m_collator.sortKey(display.toCaseFolded());
    return Entry{title, std::move(display), key};
}

void TitleListModel::Clear()
{
    if (m_entries.empty())
        return;
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

void TitleListModel::SetTitles(const TitleList &titles)
{
    beginResetModel();
    m_entries.clear();
    m_entries.reserve(size_t(titles.size()));
    for (const QByteArray &title : titles)
        m_entries.push_back(MakeEntry(title));
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry &a, const Entry &b) { return a.key.compare(b.key) < 0; });
    endResetModel();
}

int TitleListModel::Insert(const QByteArray &title)
{
    Entry entry = MakeEntry(title);
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), entry,
                                     [](const Entry &a, const Entry &b) { return a.key.compare(b.key) < 0; });
    const int row = int(at - m_entries.begin());
    beginInsertRows({}, row, row);
    m_entries.insert(at, std::move(entry));
    endInsertRows();
    return row;
}

void TitleListModel::Insert(const TitleList &titles)
{
    if (titles.size() > 64 && titles.size() * 4 > qsizetype(m_entries.size())) {
        // A large batch: one sort is cheaper than many inserts, and gives the same order.
        TitleList all = Titles();
        all.append(titles);
        SetTitles(all);
        return;
    }
    for (const QByteArray &title : titles)
        Insert(title);
}

void TitleListModel::RemoveAt(int row)
{
    if (row < 0 || row >= int(m_entries.size()))
        return;
    beginRemoveRows({}, row, row);
    m_entries.erase(m_entries.begin() + row);
    endRemoveRows();
}

TitleList TitleListModel::Titles() const
{
    TitleList titles;
    titles.reserve(qsizetype(m_entries.size()));
    for (const Entry &entry : m_entries)
        titles.append(entry.title);
    return titles;
}
