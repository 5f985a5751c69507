// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/RecentAndFavourites.h"
#include "search/QuickOpenIndexer.h"

#include <QFrame>
#include <memory>
#include <mutex>

class QLabel;
class QLineEdit;
class QListView;
class QTimer;
class QModelIndex;
class QuickOpenRows;
class TfrmPel;

// Quick open: a box over the main window that lists the titles of every platform matching
// what is typed, or with nothing typed the titles shown last and the favourites. Picking a
// row has the window show that title as the all-platform search's rows do.
class QuickOpenBox : public QFrame
{
    Q_OBJECT
public:
    // UI thread: starts making the index of window's catalogue at once; the box stays hidden.
    QuickOpenBox(TfrmPel *window, const Catalogue &catalogue);
    ~QuickOpenBox() override;

    // UI thread: shows the box over the window, what was typed before selected.
    void Open();
    void Close();
    // The index has been made (rows show only after that).
    bool IsReady() const { return m_index != nullptr; }

    // The window showed a title: it goes first among the recent ones.
    void TitleShown(int platform, const QByteArray &title);
    // Stars or un-stars a title; the new state. Raises when the file cannot be written.
    bool ToggleFavourite(int platform, const QByteArray &title);
    bool IsFavourite(int platform, const QByteArray &title) const;
    // The user's texts of platform were saved or deleted: every window's box lists them anew.
    void UserTextsChanged(int platform);
    // The catalogue was read again.
    void CatalogueChanged();

    // "Title — Platform"
    static QString RowText(int platform, const QByteArray &title);

    // Controls, by name.
    QLineEdit *txtQuickOpen = nullptr;
    QListView *lstQuickOpen = nullptr;
    QLabel *lblQuickOpen = nullptr;

signals:
    // A new index is in use (the first, or one after a change).
    void indexReady();
    // Work thread: a new index waits in the hand-over slot.
    void indexArrived();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void txtQuickOpenChange();
    void lstQuickOpenClick(const QModelIndex &index);

private:
    void BuildLayout();
    void wireEvents();
    void Place();
    void ShowRows();
    void ShowRecentAndFavourites();
    // Moves the current row by steps, within the rows.
    void MoveBy(int steps);
    void Pick(int row);
    // Whether platform still lists title, its user folder read afresh; a title gone is
    // dropped from every window's box.
    bool StillListed(int platform, const QByteArray &title);
    // Says text in the box's line below the rows until something else is typed.
    void Notice(const QString &text);
    void RemoveRow(int row);
    // UI thread: platforms listed from their folders since the last look are indexed anew.
    void RefreshListedPlatforms();
    // UI thread: takes what the indexer's thread left in the hand-over slot.
    void TakeArrivedIndex();
    void UseIndex(QuickOpenIndexer::Index index);

    TfrmPel *m_window;
    const Catalogue &m_catalogue;
    QuickOpenRows *m_rows = nullptr;
    // What a pick could not do, shown in place of the count.
    QString m_notice;
    RecentAndFavourites m_games;
    QTimer *m_saveShown = nullptr;
    // The catalogue's user lists version when this box last asked for its folders to be read.
    quint64 m_listedVersion = 0;
    QuickOpenIndexer::Index m_index;
    // The indexer's thread leaves each new index here; the UI thread takes it.
    std::mutex m_arrivedLock;
    QuickOpenIndexer::Index m_arrived;
    // Last: its thread hands indexes to this box until it has ended.
    std::unique_ptr<QuickOpenIndexer> m_indexer;
};
