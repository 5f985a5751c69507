// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FoundTitlesModel.h"

#include "TitleListModel.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/TextCodec.h"

FoundTitlesModel::FoundTitlesModel(QObject *parent) : QAbstractListModel(parent), m_group(new TitleListModel(this)) {}

FoundTitlesModel::~FoundTitlesModel() = default;

int FoundTitlesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count();
}

QString FoundTitlesModel::RowText(int platform, const QByteArray &title)
{
    return TextCodec::Decode(PlatformTable::DisplayName(platform)) + QStringLiteral(" \u2014 ") +
           TextCodec::Decode(title);
}

QVariant FoundTitlesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return {};
    const Row &row = m_rows[size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return row.text;
    if (role == Qt::ToolTipRole) {
        if (!row.tipMade && m_tipSource) {
            row.tip = m_tipSource(row.platform, row.title);
            row.tipMade = true;
        }
        return row.tip.isEmpty() ? row.text : row.tip;
    }
    return {};
}

void FoundTitlesModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_group->Clear();
    m_groupPlatform = -1;
    m_groupStart = 0;
    m_platforms = 0;
    endResetModel();
}

void FoundTitlesModel::Add(int platform, const TitleList &titles)
{
    if (titles.isEmpty())
        return;
    if (platform != m_groupPlatform) {
        // A new platform's first titles: sorted once and shown in one go, however many came.
        m_groupPlatform = platform;
        m_groupStart = Count();
        ++m_platforms;
        m_group->SetTitles(titles);
        const TitleList sorted = m_group->Titles();
        beginInsertRows({}, m_groupStart, m_groupStart + int(sorted.size()) - 1);
        for (const QByteArray &title : sorted)
            m_rows.push_back(Row{platform, title, RowText(platform, title), QString(), false});
        endInsertRows();
        return;
    }
    for (const QByteArray &title : titles) {
        // The same place the platform's own list would give it.
        const int row = m_groupStart + m_group->Insert(title);
        beginInsertRows({}, row, row);
        m_rows.insert(m_rows.begin() + row, Row{platform, title, RowText(platform, title), QString(), false});
        endInsertRows();
    }
}
