// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/TitleList.h"
#include "search/TextFind.h"

#include <QByteArray>
#include <QPalette>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class CheatView;
class HitHighlighter;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

// Finding inside the shown text: a one-line bar over the bottom of the cheat view, all
// hits highlighted and the current one standing out. It also shows what made a content
// search list a title. Highlights are drawn under the text and never change it.
class FindBar : public QWidget
{
    Q_OBJECT
public:
    explicit FindBar(CheatView *view);
    ~FindBar() override;

    // Opens the bar and puts the focus in its box; Close gives the focus back.
    void Open();
    void Close();
    void Next();
    void Previous();

    // Words that a content search matched; highlighted in every text shown until cleared.
    void SetSearchWords(const QStringList &words);
    // What made the last content search list each title, kept until ClearSearchWords. A batch
    // of titles is kept as it came, sharing its list: it costs the same however many came
    // before, and ShowSearchHitsOf looks the title up in what was kept.
    void RememberSearchHits(const TitleList &titles, const QStringList &words);
    void RememberSearchHits(const QByteArray &title, const QStringList &words);
    // The view now shows title's text: highlights what made the search list it, or nothing.
    void ShowSearchHitsOf(const QByteArray &title);
    // The list no longer holds a content search's results: nothing is highlighted any more.
    void ClearSearchWords();
    // The view holds a new text: find the current words in it again.
    void Refresh();

    int hitCount() const { return int(m_hits.size()); }
    // Hits of a long text are still being found; hits() holds those found so far.
    bool isFinding() const { return m_finding != nullptr; }
    int currentHit() const { return m_current; }
    QString countText() const;
    // Where the hits stand in the view's text (CheatView::Text), not in its document.
    const QList<TextHit> &hits() const { return m_hits; }

    QLineEdit *txtFind = nullptr;
    QLabel *lblFindCount = nullptr;
    QToolButton *btnFindPrevious = nullptr;
    QToolButton *btnFindNext = nullptr;
    QToolButton *btnFindClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FindTextEdited();
    // Finds the words again, stepping to the first hit when step. A long text is read on a
    // thread of its own, the hits coming in a slice at a time (TakeHits).
    void Find(bool step);
    struct FindRun;
    void TakeHits(const FindRun *run, const QList<TextHit> &hits, bool last);
    void StopFinding();
    // Every change of the view's text: its hits are found again; the user's own changes drop the
    // search's words.
    void ViewTextChanged();
    void Place();
    void Highlight();
    void Step(int delta);
    void DropSelectedHit();
    void ShowSelectionAsHit(bool asHit);
    QStringList Needles() const;

    CheatView *m_view;
    struct SearchHits
    {
        TitleList titles;
        QStringList words;
    };
    // In the order they came: a title kept again later goes by its later words.
    std::vector<SearchHits> m_searchHits;
    QStringList m_searchWords;
    bool m_useSearchWords = false;
    bool m_userEdit = false;
    // A text put into the view by the program is searched once it is all there.
    QTimer *m_refreshLater = nullptr;
    QList<TextHit> m_hits;
    // The find under way on a long text, and whether its first hit is stepped to.
    std::shared_ptr<FindRun> m_finding;
    // The view's text lower-cased by the first find on a thread, for the next keys' finds.
    struct LoweredText;
    std::shared_ptr<LoweredText> m_lowered;
    bool m_stepWhenFound = false;
    int m_current = -1;
    // The view's selection is the hit the bar stepped to.
    bool m_selectedHit = false;
    // The view's own colours while the bar lends its selection the current hit's.
    std::optional<QPalette> m_viewLook;
    HitHighlighter *m_highlighter = nullptr;
    QPointer<QWidget> m_focusBefore;
};
