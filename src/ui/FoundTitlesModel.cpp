// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FoundTitlesModel.h"

#include "catalogue/FreeElsewhere.h"
#include "catalogue/TextCodec.h"

namespace {

QString Prefix(int platform)
{
    return TextCodec::Decode(PlatformTable::DisplayName(platform)) + QStringLiteral(" \u2014 ");
}

} // namespace

FoundTitlesModel::FoundTitlesModel(QObject *parent) : QAbstractListModel(parent)
{
    for (int k = 0; k < PlatformTable::Count; ++k)
        m_prefixes[size_t(k)] = Prefix(k);
}

FoundTitlesModel::~FoundTitlesModel() = default;

QModelIndex FoundTitlesModel::index(int row, int column, const QModelIndex &parent) const
{
    return !parent.isValid() && column == 0 && row >= 0 && row < Count() ? createIndex(row, 0) : QModelIndex();
}

int FoundTitlesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count();
}

QString FoundTitlesModel::RowText(int platform, const QByteArray &title)
{
    return Prefix(platform) + TextCodec::Decode(title);
}

QString FoundTitlesModel::TextOf(const Row &row) const
{
    return m_prefixes[size_t(row.platform)] + TextCodec::Decode(row.title);
}

QVariant FoundTitlesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return {};
    const Row &row = m_rows[size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return TextOf(row);
    if (role == Qt::ToolTipRole) {
        if (!row.tipMade && m_tipSource) {
            row.tip = m_tipSource(row.platform, row.title);
            row.tipMade = true;
        }
        return row.tip.isEmpty() ? TextOf(row) : row.tip;
    }
    return {};
}

void FoundTitlesModel::Clear()
{
    beginResetModel();
    FreeElsewhere(std::exchange(m_rows, {}));
    m_groupPlatform = -1;
    m_groupStart = 0;
    m_platforms = 0;
    endResetModel();
}

void FoundTitlesModel::Add(int platform, const FoundTitles &batch)
{
    if (batch.isEmpty() || !PlatformTable::IsValid(platform))
        return;
    if (platform != m_groupPlatform) {
        m_groupPlatform = platform;
        m_groupStart = m_rows.size();
        ++m_platforms;
    }
    const bool placed = batch.places.size() == batch.size();
    const int after = m_rows.size() > m_groupStart ? m_rows[m_rows.size() - 1].place + 1 : 0;
    std::vector<Row> added;
    added.reserve(size_t(batch.size()));
    for (qsizetype i = 0; i < batch.size(); ++i)
        added.push_back(Row{platform, placed ? batch.places[i] : after + int(i), batch.titles[i], QString(), false});
    std::sort(added.begin(), added.end(), Row::Before);
    // A new platform's first titles, or titles that all go after the group: shown in one go.
    const size_t tail = m_rows.size();
    const bool inPlace = tail == m_groupStart || !Row::Before(added.front(), m_rows[tail - 1]);
    beginInsertRows({}, int(tail), int(tail + added.size()) - 1);
    m_rows.append(std::move(added));
    endInsertRows();
    if (inPlace)
        return;
    // The same places the platform's own list gives them: one reordering of the group.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(before.size());
    for (const QModelIndex &index : before)
        moved.append(createIndex(int(m_rows.RowAfterMerge(size_t(index.row()), m_groupStart, tail, Row::Before)), 0));
    m_rows.MergeTail(m_groupStart, tail, Row::Before);
    changePersistentIndexList(before, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
