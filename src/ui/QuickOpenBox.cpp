// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuickOpenBox.h"

#include "Pel_Main.h"
#include "QuickOpenRows.h"
#include "catalogue/Catalogue.h"
#include "catalogue/PlatformTitles.h"
#include "catalogue/TextCodec.h"
#include "widgets/ErrorGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Kind = QuickOpenRows::Kind;
using Row = QuickOpenRows::Row;

const QString kStar = QStringLiteral("\u2605 ");
const QString kNear = QStringLiteral("\u2248 ");
// Titles gone through one after the other are written once, this long after the last.
constexpr int kSaveShownMs = 1000;

// Every main window's box: a text saved in one changes the titles all of them list.
QList<QuickOpenBox *> &Boxes()
{
    static QList<QuickOpenBox *> boxes;
    return boxes;
}

QString Number(qsizetype n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

QString Titles(qsizetype n)
{
    return Number(n) + (n == 1 ? QStringLiteral(" title") : QStringLiteral(" titles"));
}

QString ShortNamesTip()
{
    QStringList names;
    for (int k = 0; k < PlatformTable::Count; ++k)
        names.append(QuickOpenIndex::ShortName(k) + u':');
    return QStringLiteral("Type words of a game's title, from any platform. A short name first limits it to one "
                          "platform (\"ds: zelda\"):\n") +
           names.join(QStringLiteral("  "));
}

} // namespace

QuickOpenBox::QuickOpenBox(TfrmPel *window, const Catalogue &catalogue)
    : QFrame(window), m_window(window), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("frmQuickOpen"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    BuildLayout();
    m_saveShown = new QTimer(this);
    m_saveShown->setSingleShot(true);
    m_saveShown->setInterval(kSaveShownMs);
    wireEvents();
    hide();
    // The index comes from the work thread through a slot guarded by a mutex, and a queued
    // signal that carries nothing, so no value crosses the threads outside the lock.
    connect(this, &QuickOpenBox::indexArrived, this, &QuickOpenBox::TakeArrivedIndex, Qt::QueuedConnection);
    m_indexer = std::make_unique<QuickOpenIndexer>(catalogue, [this](const QuickOpenIndexer::Index &index) {
        {
            const std::lock_guard<std::mutex> lock(m_arrivedLock);
            m_arrived = index;
        }
        emit indexArrived();
    });
    m_listedVersion = catalogue.UserListsVersion();
    m_indexer->Rebuild();
    // A main window's start-up read the catalogue again: the other windows' boxes list it anew.
    for (QuickOpenBox *box : std::as_const(Boxes()))
        box->CatalogueChanged();
    Boxes().append(this);
}

QuickOpenBox::~QuickOpenBox()
{
    Boxes().removeAll(this);
    // Its thread posts to this box: it ends first.
    m_indexer.reset();
    m_games.SaveShown();
}

void QuickOpenBox::BuildLayout()
{
    txtQuickOpen = new QLineEdit(this);
    txtQuickOpen->setObjectName(QStringLiteral("txtQuickOpen"));
    txtQuickOpen->setPlaceholderText(QStringLiteral("Go to a game: type words of its title"));
    txtQuickOpen->setAccessibleName(QStringLiteral("Go to a game"));
    txtQuickOpen->setToolTip(ShortNamesTip());
    txtQuickOpen->setClearButtonEnabled(true);

    m_rows = new QuickOpenRows(this);
    lstQuickOpen = new QListView(this);
    lstQuickOpen->setObjectName(QStringLiteral("lstQuickOpen"));
    lstQuickOpen->setAccessibleName(QStringLiteral("Games"));
    lstQuickOpen->setModel(m_rows);
    lstQuickOpen->setUniformItemSizes(true);
    lstQuickOpen->setSelectionMode(QAbstractItemView::SingleSelection);
    lstQuickOpen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstQuickOpen->setTextElideMode(Qt::ElideMiddle);
    lstQuickOpen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Typing goes on in the box while the rows are clicked.
    lstQuickOpen->setFocusPolicy(Qt::NoFocus);

    lblQuickOpen = new QLabel(this);
    lblQuickOpen->setObjectName(QStringLiteral("lblQuickOpen"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);
    column->addWidget(txtQuickOpen);
    column->addWidget(lstQuickOpen, 1);
    column->addWidget(lblQuickOpen);
}

void QuickOpenBox::wireEvents()
{
    connect(txtQuickOpen, &QLineEdit::textChanged, this, GuardedSlot(this, &QuickOpenBox::txtQuickOpenChange));
    connect(lstQuickOpen, &QListView::clicked, this, GuardedSlot(this, &QuickOpenBox::lstQuickOpenClick));
    connect(m_saveShown, &QTimer::timeout, this, [this] { m_games.SaveShown(); });
    txtQuickOpen->installEventFilter(this);
    m_window->installEventFilter(this);
    // Focus going elsewhere in the window closes the box, as a click beside a menu would.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (isVisible() && now && now->window() == m_window && !isAncestorOf(now))
            Close();
    });
}

void QuickOpenBox::Open()
{
    // Other windows may have shown or starred titles since.
    m_games.Reload();
    RefreshListedPlatforms();
    Place();
    show();
    raise();
    // A click anywhere else in the window closes the box, as one beside a menu would.
    qApp->installEventFilter(this);
    txtQuickOpen->setFocus(Qt::ShortcutFocusReason);
    txtQuickOpen->selectAll();
    ShowRows();
}

void QuickOpenBox::Close()
{
    if (!isVisible())
        return;
    qApp->removeEventFilter(this);
    hide();
    m_window->setFocus(Qt::OtherFocusReason);
}

void QuickOpenBox::Place()
{
    const QRect area = m_window->rect();
    const int width = std::min(640, area.width() - 40);
    const int height = std::min(380, area.height() - 80);
    setGeometry(area.x() + (area.width() - width) / 2, area.y() + 48, width, height);
}

QString QuickOpenBox::RowText(int platform, const QByteArray &title)
{
    return TextCodec::Decode(title) + QStringLiteral(" \u2014 ") +
           TextCodec::Decode(PlatformTable::DisplayName(platform));
}

void QuickOpenBox::TakeArrivedIndex()
{
    QuickOpenIndexer::Index index;
    {
        const std::lock_guard<std::mutex> lock(m_arrivedLock);
        index = std::move(m_arrived);
        m_arrived.reset();
    }
    // Several indexes may have come before this turn: the newest was taken, the later signals
    // find the slot empty.
    if (index)
        UseIndex(std::move(index));
}

void QuickOpenBox::UseIndex(QuickOpenIndexer::Index index)
{
    m_index = std::move(index);
    if (isVisible())
        ShowRows();
    emit indexReady();
}

void QuickOpenBox::txtQuickOpenChange()
{
    m_notice.clear();
    ShowRows();
}

void QuickOpenBox::Notice(const QString &text)
{
    m_notice = text;
    lblQuickOpen->setText(text);
}

void QuickOpenBox::ShowRows()
{
    const QString typed = txtQuickOpen->text();
    if (typed.trimmed().isEmpty()) {
        ShowRecentAndFavourites();
        return;
    }
    if (!m_index) {
        m_rows->SetRows({});
        lblQuickOpen->setText(QStringLiteral("Reading the titles\u2026"));
        return;
    }
    const QuickOpenIndex::Result found = m_index->Find(typed);
    std::vector<Row> rows;
    if (found.listsPlatforms || !found.unknownShortName.isEmpty()) {
        for (int k = 0; k < PlatformTable::Count; ++k)
            rows.push_back(Row{Kind::ShortName,
                               k,
                               {},
                               false,
                               false,
                               QuickOpenIndex::ShortName(k) + QStringLiteral(": \u2014 ") +
                                   TextCodec::Decode(PlatformTable::DisplayName(k))});
        lblQuickOpen->setText(
            found.listsPlatforms
                ? QStringLiteral("Short names of the platforms")
                : QStringLiteral("No title matches: \"%1:\" is no platform's short name; pick one above")
                      .arg(found.unknownShortName));
    } else {
        rows.reserve(size_t(found.rows.size()));
        const bool near = !found.rows.isEmpty() && found.rows.first().rank == QuickOpenIndex::Rank::Near;
        for (const QuickOpenIndex::Row &row : found.rows) {
            const bool favourite = m_games.IsFavourite(row.platform, row.title);
            rows.push_back(
                Row{near ? Kind::Near : Kind::Match, row.platform, row.title, favourite, false,
                    (near ? kNear : QString()) + (favourite ? kStar : QString()) + RowText(row.platform, row.title)});
        }
        const QString count = found.total == 0 ? QStringLiteral("No title matches")
                              : found.total > qsizetype(rows.size())
                                  ? Number(qsizetype(rows.size())) + QStringLiteral(" of ") + Titles(found.total)
                                  : Titles(found.total);
        lblQuickOpen->setText(near ? count + QStringLiteral(", near matches: nothing matches as typed") : count);
    }
    m_rows->SetRows(std::move(rows));
    if (m_rows->Count() > 0)
        lstQuickOpen->setCurrentIndex(m_rows->index(0));
    if (!m_notice.isEmpty())
        lblQuickOpen->setText(m_notice);
}

void QuickOpenBox::ShowRecentAndFavourites()
{
    std::vector<Row> rows;
    const auto add = [&](const QList<GameRef> &games, Kind kind) {
        for (const GameRef &game : games) {
            const bool favourite = kind == Kind::Favourite || m_games.IsFavourite(game.platform, game.title);
            const bool gone = m_index && !m_index->Holds(game.platform, game.title);
            rows.push_back(Row{kind, game.platform, game.title, favourite, gone,
                               (favourite ? kStar : QString()) + RowText(game.platform, game.title)});
        }
    };
    add(m_games.recent(), Kind::Recent);
    add(m_games.favourites(), Kind::Favourite);
    lblQuickOpen->setText(rows.empty() ? QStringLiteral("Type words of a game's title; the games shown last and "
                                                        "the favourites (Ctrl+D) come here")
                                       : QStringLiteral("Shown last, then favourites"));
    m_rows->SetRows(std::move(rows));
    if (m_rows->Count() > 0)
        lstQuickOpen->setCurrentIndex(m_rows->index(0));
    if (!m_notice.isEmpty())
        lblQuickOpen->setText(m_notice);
}

void QuickOpenBox::MoveBy(int steps)
{
    const int count = m_rows->Count();
    if (count == 0)
        return;
    const int row = std::clamp(lstQuickOpen->currentIndex().row() + steps, 0, count - 1);
    lstQuickOpen->setCurrentIndex(m_rows->index(row));
}

void QuickOpenBox::lstQuickOpenClick(const QModelIndex &index)
{
    if (index.isValid())
        Pick(index.row());
}

void QuickOpenBox::Pick(int row)
{
    if (row < 0 || row >= m_rows->Count())
        return;
    const Row picked = m_rows->At(row);
    if (picked.kind == Kind::ShortName) {
        // In place of what was typed before the colon; the words after it stay.
        const QString typed = txtQuickOpen->text();
        const qsizetype colon = typed.indexOf(u':');
        txtQuickOpen->setText(QuickOpenIndex::ShortName(picked.platform) + u':' +
                              (colon < 0 ? QString() : typed.mid(colon + 1)));
        return;
    }
    if (picked.gone) {
        m_window->statusBar()->showMessage(
            QStringLiteral("\"%1\" is no longer in the catalogue.").arg(TextCodec::Decode(picked.title)), 5000);
        return;
    }
    // The window cannot choose a platform while it searches: said here, where the user looks,
    // with the box left open to pick again once the search is over.
    if (m_window->IsSearching()) {
        Notice(QStringLiteral("Abort the search in the main window first."));
        return;
    }
    if (!StillListed(picked.platform, picked.title)) {
        Notice(QStringLiteral("\"%1\" is gone: its file was deleted or moved.").arg(TextCodec::Decode(picked.title)));
        return;
    }
    Close();
    m_window->ShowFoundTitle(picked.platform, picked.title, QString(), false);
}

bool QuickOpenBox::StillListed(int platform, const QByteArray &title)
{
    // A built-in title stays, whatever became of a user's file of that name.
    if (m_catalogue.BuiltIn(platform).contains(title))
        return true;
    // Another program may have taken a user's file away since the index was made.
    const PlatformTitles now = m_catalogue.ListPlatform(platform);
    if (now.titles.contains(title))
        return true;
    if (m_index)
        UseIndex(std::make_shared<const QuickOpenIndex>(m_index->WithPlatform(platform, now.titles)));
    UserTextsChanged(platform);
    return false;
}

void QuickOpenBox::RemoveRow(int row)
{
    if (row < 0 || row >= m_rows->Count())
        return;
    const Row &picked = m_rows->At(row);
    if (picked.kind != Kind::Recent && picked.kind != Kind::Favourite)
        return;
    m_games.Remove(picked.platform, picked.title);
    ShowRows();
    MoveBy(row);
}

void QuickOpenBox::TitleShown(int platform, const QByteArray &title)
{
    m_games.Shown(platform, title);
    m_saveShown->start();
}

bool QuickOpenBox::ToggleFavourite(int platform, const QByteArray &title)
{
    const bool starred = m_games.ToggleFavourite(platform, title);
    if (isVisible())
        ShowRows();
    return starred;
}

bool QuickOpenBox::IsFavourite(int platform, const QByteArray &title) const
{
    return m_games.IsFavourite(platform, title);
}

void QuickOpenBox::UserTextsChanged(int platform)
{
    for (QuickOpenBox *box : std::as_const(Boxes()))
        box->m_indexer->Refresh(platform);
}

void QuickOpenBox::CatalogueChanged()
{
    m_listedVersion = m_catalogue.UserListsVersion();
    m_indexer->Rebuild();
}

void QuickOpenBox::RefreshListedPlatforms()
{
    // Choosing a platform or SHOW ALL lists its folder afresh, and empties the other user
    // lists: files put there or taken away by hand since the index was made are in it now.
    const quint64 version = m_catalogue.UserListsVersion();
    if (version == m_listedVersion)
        return;
    m_listedVersion = version;
    const int chosen = m_window->CmbCat->currentIndex();
    for (int k = 0; k < PlatformTable::Count; ++k)
        if (k == chosen || !m_catalogue.User(k).isEmpty())
            m_indexer->Refresh(k);
}

bool QuickOpenBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize && isVisible())
        Place();
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == m_window && widget != this && !isAncestorOf(widget))
            Close();
        return false;
    }

    if (watched != txtQuickOpen || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const int page = std::max(1, lstQuickOpen->viewport()->height() / std::max(1, lstQuickOpen->sizeHintForRow(0)));
    switch (key->key()) {
    case Qt::Key_Escape:
        Close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Guarded(this, [&] { Pick(std::max(0, lstQuickOpen->currentIndex().row())); });
        return true;
    case Qt::Key_Up:
        MoveBy(-1);
        return true;
    case Qt::Key_Down:
        MoveBy(1);
        return true;
    case Qt::Key_PageUp:
        MoveBy(-page);
        return true;
    case Qt::Key_PageDown:
        MoveBy(page);
        return true;
    case Qt::Key_Delete:
        // With nothing typed Delete takes the current title off the recent or favourite ones.
        if (!txtQuickOpen->text().isEmpty())
            break;
        Guarded(this, [&] { RemoveRow(lstQuickOpen->currentIndex().row()); });
        return true;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}
