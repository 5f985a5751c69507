// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SortedRows.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/TitleList.h"
#include "search/FoundTitles.h"

#include <QAbstractListModel>
#include <QString>
#include <array>
#include <functional>

// The rows of a search over the whole catalogue: "<platform> — <title>", grouped by platform
// in table order and, within a platform, in the order that platform's visible title list keeps:
// by each title's place in that list, which the search gives with its batches. Matches come
// platform after platform, so new rows always go into the last group; a batch goes in with one
// pass over that group, told to the views as one insertion and one reordering however many
// places its rows land in.
class FoundTitlesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // The tool tip of a row: its text's first matching line, made when first asked for.
    using TipSource = std::function<QString(int platform, const QByteArray &title)>;

    explicit FoundTitlesModel(QObject *parent = nullptr);
    ~FoundTitlesModel() override;

    // The view lays out every row after each insertion and asks an index of each: made here
    // without the base's checks through rowCount and columnCount.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void SetTipSource(TipSource source) { m_tipSource = std::move(source); }
    void Clear();
    // Puts the titles of platform at their places; platform is never below the last one added.
    // A batch without places goes after the rows there, in the order it came.
    void Add(int platform, const FoundTitles &batch);

    int Count() const { return int(m_rows.size()); }
    int PlatformAt(int row) const { return m_rows[size_t(row)].platform; }
    const QByteArray &TitleAt(int row) const { return m_rows[size_t(row)].title; }
    // How many platforms the rows come from.
    int PlatformCount() const { return m_platforms; }

    static QString RowText(int platform, const QByteArray &title);

private:
    struct Row
    {
        int platform = -1;
        // Its place in the platform's list.
        int place = 0;
        QByteArray title;
        // Made when first shown.
        mutable QString tip;
        mutable bool tipMade = false;
        static bool Before(const Row &a, const Row &b) { return a.place < b.place; }
    };
    QString TextOf(const Row &row) const;

    SortedRows<Row> m_rows;
    // "<platform> — " of each platform, made once.
    std::array<QString, PlatformTable::Count> m_prefixes;
    // The last platform's rows start here: where the next ones go.
    int m_groupPlatform = -1;
    size_t m_groupStart = 0;
    int m_platforms = 0;
    TipSource m_tipSource;
};
