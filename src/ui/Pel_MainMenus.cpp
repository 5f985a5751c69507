// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The context menus of the cheat view and the title list: what each can do, with its key.
#include "Pel_Main.h"

#include "CheatView.h"
#include "FindBar.h"
#include "QuickOpenBox.h"
#include "TitleListModel.h"
#include "TitleListView.h"
#include "catalogue/TextCodec.h"
#include "platform/Clipboard.h"
#include "widgets/ErrorGuard.h"

#include <QMenu>

namespace {

// An entry that names its key: the key itself works wherever the window has the focus, the
// menu only shows it. It runs through the guard of the window that opened the menu.
template <typename Handler>
QAction *AddEntry(QMenu &menu, const QString &text, const QKeySequence &keys, Handler handler)
{
    QAction *action = menu.addAction(text);
    action->setShortcut(keys);
    action->setShortcutVisibleInContextMenu(true);
    QObject::connect(action, &QAction::triggered, &menu, GuardedSlot(menu.parentWidget(), std::move(handler)));
    return action;
}

} // namespace

void TfrmPel::InfoContextMenu(const QPoint &at)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("InfoMenu"));
    FillInfoMenu(menu, at);
    menu.exec(Info->viewport()->mapToGlobal(at));
}

void TfrmPel::JudulContextMenu(const QPoint &at)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("JudulMenu"));
    FillJudulMenu(menu);
    menu.exec(Judul->viewport()->mapToGlobal(at));
}

void TfrmPel::FillInfoMenu(QMenu &menu, const QPoint &at)
{
    const bool editable = !Info->isReadOnly();
    const bool selected = Info->textCursor().hasSelection();
    if (editable) {
        AddEntry(menu, QStringLiteral("&Undo"), QKeySequence::Undo, [this] {
            Info->undo();
        })->setEnabled(Info->document()->isUndoAvailable());
        AddEntry(menu, QStringLiteral("&Redo"), QKeySequence::Redo, [this] {
            Info->redo();
        })->setEnabled(Info->document()->isRedoAvailable());
        menu.addSeparator();
        AddEntry(menu, QStringLiteral("Cu&t"), QKeySequence::Cut, [this] { Info->cut(); })->setEnabled(selected);
    }
    AddEntry(menu, QStringLiteral("&Copy"), QKeySequence::Copy, [this] { Info->copy(); })->setEnabled(selected);
    if (editable)
        AddEntry(menu, QStringLiteral("&Paste"), QKeySequence::Paste, [this] {
            Info->paste();
        })->setEnabled(Info->canPaste());
    // All of a long text, not only what came in so far.
    AddEntry(menu, QStringLiteral("Select &All"), QKeySequence::SelectAll, [this] {
        Info->SelectAll();
    })->setEnabled(!Info->IsEmpty());
    // The cheat under the mouse, or under the caret when the menu key opened the menu there.
    AddEntry(menu, QStringLiteral("Copy This C&heat"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this, at] {
        CopyThisCheat(at);
    })->setEnabled(!Info->IsEmpty());
    menu.addSeparator();
    AddFindEntries(menu);
    menu.addSeparator();
    AddEntry(menu, QStringLiteral("Zoom &In"), QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { Info->ZoomBy(+1); });
    AddEntry(menu, QStringLiteral("Zoom &Out"), QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { Info->ZoomBy(-1); });
    AddEntry(menu, QStringLiteral("&Reset Zoom"), QKeySequence(Qt::CTRL | Qt::Key_0), [this] { Info->ResetZoom(); });
    menu.addSeparator();
    AddGameEntries(menu);
    AddSearchAllEntry(menu);
}

void TfrmPel::FillJudulMenu(QMenu &menu)
{
    const int row = Judul->SelectedRow();
    AddEntry(menu, QStringLiteral("&Copy Title"), QKeySequence::Copy, [this] {
        if (const int i = Judul->SelectedRow(); i != -1)
            PutTextOnClipboard(TextCodec::Decode(Judul->titles()->TitleAt(i)));
    })->setEnabled(row != -1);
    menu.addSeparator();
    AddFindEntries(menu);
    menu.addSeparator();
    AddGameEntries(menu);
    AddSearchAllEntry(menu);
}

void TfrmPel::AddGameEntries(QMenu &menu)
{
    const GameRef shown = ShownGame();
    const bool starred =
        PlatformTable::IsValid(shown.platform) && m_quickOpen->IsFavourite(shown.platform, shown.title);
    AddEntry(menu, starred ? QStringLiteral("Remove from Fa&vourites") : QStringLiteral("Add to Fa&vourites"),
             QKeySequence(Qt::CTRL | Qt::Key_D), [this] { StarShownTitle(); })
        ->setEnabled(PlatformTable::IsValid(shown.platform));
    AddEntry(menu, QStringLiteral("&Go to Game..."), QKeySequence(Qt::CTRL | Qt::Key_P),
             [this] { m_quickOpen->Open(); });
}

void TfrmPel::AddFindEntries(QMenu &menu)
{
    const bool text = !Info->IsEmpty();
    AddEntry(menu, QStringLiteral("&Find in Text..."), QKeySequence::Find, [this] {
        m_findBar->Open();
    })->setEnabled(text);
    AddEntry(menu, QStringLiteral("Find &Next"), QKeySequence(Qt::Key_F3), [this] {
        m_findBar->Next();
    })->setEnabled(text);
    AddEntry(menu, QStringLiteral("Find Pre&vious"), QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] {
        m_findBar->Previous();
    })->setEnabled(text);
}

void TfrmPel::AddSearchAllEntry(QMenu &menu)
{
    AddEntry(menu, QStringLiteral("&Search All Platforms..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
             [this] { btnAllPlatformsClick(); });
}
