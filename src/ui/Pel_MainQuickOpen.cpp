// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Going to any game by a few letters of its title, starring the games played, and copying
// the one cheat under the caret.
#include "Pel_Main.h"

#include "CheatView.h"
#include "QuickOpenBox.h"
#include "TitleListModel.h"
#include "TitleListView.h"
#include "catalogue/CheatBlock.h"
#include "catalogue/TextCodec.h"
#include "platform/BackgroundWorker.h"
#include "platform/Clipboard.h"
#include "widgets/ErrorGuard.h"

#include <QShortcut>
#include <QStatusBar>
#include <QTextBlock>

namespace {

constexpr int kStatusTipMs = 5000;
// A cheat's name in the status bar, at most: a guide of one long line is one long "name".
constexpr qsizetype kShownNameChars = 60;

QString ShownName(const QString &line)
{
    QString name = line.trimmed();
    if (name.size() <= kShownNameChars)
        return name;
    qsizetype cut = kShownNameChars - 1;
    if (name.at(cut - 1).isHighSurrogate())
        --cut;
    name.truncate(cut);
    return name + u'\u2026';
}

} // namespace

void TfrmPel::SetUpQuickOpen()
{
    m_quickOpen = new QuickOpenBox(this, m_catalogue);
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::CTRL | Qt::Key_K)})
        connect(new QShortcut(keys, this), &QShortcut::activated, m_quickOpen, &QuickOpenBox::Open);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), this), &QShortcut::activated, this,
            GuardedSlot(this, &TfrmPel::StarShownTitle));
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this), &QShortcut::activated, this,
            GuardedSlot(this, [this] { CopyThisCheat(); }));
}

bool TfrmPel::IsSearching() const
{
    return SBL->IsBusy();
}

GameRef TfrmPel::ShownGame() const
{
    if (!m_shownTitle.isValid() || !PlatformTable::IsValid(m_shownPlatform))
        return {};
    return GameRef{m_shownPlatform, Judul->titles()->TitleAt(m_shownTitle.row())};
}

void TfrmPel::StarShownTitle()
{
    const GameRef game = ShownGame();
    if (!PlatformTable::IsValid(game.platform)) {
        statusBar()->showMessage(QStringLiteral("Show a title first to star it."), kStatusTipMs);
        return;
    }
    const bool starred = m_quickOpen->ToggleFavourite(game.platform, game.title);
    statusBar()->showMessage(
        QStringLiteral("\"%1\" %2 the favourites.")
            .arg(TextCodec::Decode(game.title), starred ? QStringLiteral("added to") : QStringLiteral("taken off")),
        kStatusTipMs);
}

void TfrmPel::CopyThisCheat(const std::optional<QPoint> &at)
{
    if (Info->IsEmpty()) {
        statusBar()->showMessage(QStringLiteral("No text is shown: there is no cheat to copy."), kStatusTipMs);
        return;
    }
    // Only the lines around the caret are read, however long the text.
    const int line = Info->LineAt(at ? Info->cursorForPosition(*at).position() : Info->textCursor().position());
    QStringList lines;
    const LineRange block = Info->CheatAt(line, &lines);
    if (block.isEmpty()) {
        const QString here = Info->LineText(line);
        statusBar()->showMessage(IsSeparatorRow(here.toLatin1())
                                     ? QStringLiteral("Nothing copied: the caret is on a separator row.")
                                     : QStringLiteral("Nothing copied: the caret is on a blank line."),
                                 kStatusTipMs);
        return;
    }
    // CR LF between lines and none after the last, as Copy puts the whole text.
    PutTextOnClipboard(lines.join(QStringLiteral("\r\n")));
    statusBar()->showMessage(QStringLiteral("Copied \"%1\" (%2 %3).")
                                 .arg(ShownName(lines.first()))
                                 .arg(block.count())
                                 .arg(block.count() == 1 ? QStringLiteral("line") : QStringLiteral("lines")),
                             kStatusTipMs);
}
