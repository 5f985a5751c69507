// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FindBar.h"

#include "CheatView.h"
#include "HitHighlighter.h"
#include "widgets/Controls.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// A text up to this many characters is searched at once: longer ones on a thread, the window
// answering meanwhile.
constexpr qsizetype kFindAtOnce = 1024 * 1024;
// Characters searched for one slice of hits handed to the window.
constexpr qsizetype kFindSlice = 1024 * 1024;

QToolButton *BarButton(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

FindBar::FindBar(CheatView *view) : QWidget(view), m_view(view)
{
    setObjectName(QStringLiteral("FindBar"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setFont(DefaultFont());

    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setPlaceholderText(QStringLiteral("Find in this text"));
    txtFind->setAccessibleName(QStringLiteral("Find"));
    txtFind->installEventFilter(this);
    lblFindCount = new QLabel(this);
    lblFindCount->setObjectName(QStringLiteral("lblFindCount"));
    lblFindCount->setMinimumWidth(70);
    lblFindCount->setAlignment(Qt::AlignCenter);
    btnFindPrevious =
        BarButton(this, "btnFindPrevious", QStringLiteral("\u25B2"), QStringLiteral("Previous (Shift+F3)"));
    btnFindNext = BarButton(this, "btnFindNext", QStringLiteral("\u25BC"), QStringLiteral("Next (F3)"));
    btnFindClose = BarButton(this, "btnFindClose", QStringLiteral("\u2715"), QStringLiteral("Close (Esc)"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    row->addWidget(txtFind, 1);
    row->addWidget(lblFindCount);
    row->addWidget(btnFindPrevious);
    row->addWidget(btnFindNext);
    row->addWidget(btnFindClose);

    // A click on the bar's buttons leaves the focus in its box instead of passing it to the view.
    setFocusProxy(txtFind);
    m_highlighter = new HitHighlighter(m_view);
    m_refreshLater = new QTimer(this);
    m_refreshLater->setSingleShot(true);
    m_refreshLater->setInterval(0);

    connect(txtFind, &QLineEdit::textEdited, this, &FindBar::FindTextEdited);
    connect(btnFindNext, &QToolButton::clicked, this, &FindBar::Next);
    connect(btnFindPrevious, &QToolButton::clicked, this, &FindBar::Previous);
    connect(btnFindClose, &QToolButton::clicked, this, &FindBar::Close);
    connect(m_refreshLater, &QTimer::timeout, this, &FindBar::Refresh);
    // The view tells of the user's changes before the change itself is reported.
    connect(m_view, &CheatView::edited, this, [this] { m_userEdit = true; });
    connect(m_view, &QPlainTextEdit::textChanged, this, &FindBar::ViewTextChanged);
    m_view->viewport()->installEventFilter(this);
    hide();
    Place();
}

// One find on a thread: the bar it reports to, until the bar drops it.
struct FindBar::FindRun
{
    std::mutex lock;
    FindBar *bar = nullptr;
    std::atomic<bool> dropped{false};
};

struct FindBar::LoweredText
{
    std::mutex lock;
    std::optional<QString> text;
};

FindBar::~FindBar()
{
    StopFinding();
}

QStringList FindBar::Needles() const
{
    if (m_useSearchWords)
        return m_searchWords;
    if (isVisible() && !txtFind->text().isEmpty())
        return {txtFind->text()};
    return {};
}

void FindBar::Open()
{
    if (!isVisible()) {
        QWidget *focus = window()->focusWidget();
        m_focusBefore = (focus && focus != txtFind) ? focus : nullptr;
    }
    if (m_useSearchWords && !m_searchWords.isEmpty())
        txtFind->setText(m_searchWords.join(QLatin1Char(' ')));
    Place();
    ShowSelectionAsHit(true);
    show();
    raise();
    txtFind->setFocus(Qt::ShortcutFocusReason);
    txtFind->selectAll();
    Refresh();
}

void FindBar::Close()
{
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    ShowSelectionAsHit(false);
    m_lowered.reset();
    if (!m_useSearchWords) {
        StopFinding();
        m_hits.clear();
        m_current = -1;
        Highlight();
    }
    if (hadFocus || m_focusBefore) {
        if (m_focusBefore)
            m_focusBefore->setFocus(Qt::OtherFocusReason);
        else
            m_view->setFocus(Qt::OtherFocusReason);
    }
}

void FindBar::ViewTextChanged()
{
    // Hits of the text before are no hits of this one.
    StopFinding();
    m_lowered.reset();
    m_hits.clear();
    m_current = -1;
    m_selectedHit = false;
    if (std::exchange(m_userEdit, false)) {
        // What the search matched is not what the user has typed since: its words go.
        m_useSearchWords = false;
        m_searchWords.clear();
    }
    if (Needles().isEmpty())
        m_refreshLater->stop();
    else
        m_refreshLater->start();
    Highlight();
}

void FindBar::RememberSearchHits(const TitleList &titles, const QStringList &words)
{
    if (!titles.isEmpty())
        m_searchHits.push_back({titles, words});
}

void FindBar::RememberSearchHits(const QByteArray &title, const QStringList &words)
{
    RememberSearchHits(TitleList{title}, words);
}

void FindBar::ShowSearchHitsOf(const QByteArray &title)
{
    // Looked up once per text shown: a pass over the titles found is less than keeping an
    // index of them up to date with every batch while the search runs.
    for (auto hits = m_searchHits.crbegin(); hits != m_searchHits.crend(); ++hits) {
        if (hits->titles.contains(title)) {
            SetSearchWords(hits->words);
            return;
        }
    }
    SetSearchWords({});
}

void FindBar::ClearSearchWords()
{
    m_searchHits.clear();
    SetSearchWords({});
}

void FindBar::SetSearchWords(const QStringList &words)
{
    m_searchWords.clear();
    for (const QString &w : words)
        if (!w.isEmpty() && !m_searchWords.contains(w))
            m_searchWords.append(w);
    m_useSearchWords = !m_searchWords.isEmpty();
    // An open bar says what it highlights and steps through; setText is no edit of the user's.
    if (m_useSearchWords && isVisible())
        txtFind->setText(m_searchWords.join(QLatin1Char(' ')));
    Refresh();
}

void FindBar::FindTextEdited()
{
    m_useSearchWords = false;
    Find(true);
}

void FindBar::Refresh()
{
    Find(false);
}

void FindBar::Find(bool step)
{
    m_refreshLater->stop();
    StopFinding();
    const QStringList needles = Needles();
    m_current = -1;
    DropSelectedHit();
    m_hits.clear();
    if (!needles.isEmpty() && m_view->TextSizeHint() > kFindAtOnce) {
        auto run = std::make_shared<FindRun>();
        run->bar = this;
        m_finding = run;
        m_stepWhenFound = step;
        if (!m_lowered)
            m_lowered = std::make_shared<LoweredText>();
        std::thread([run, read = m_view->TextLater(), cache = m_lowered, needles] {
            std::optional<QString> known;
            {
                const std::lock_guard guard(cache->lock);
                known = cache->text;
            }
            if (!known) {
                known = AsciiLowered(read());
                const std::lock_guard guard(cache->lock);
                cache->text = known;
            }
            const QString &lowered = *known;
            qsizetype longest = 0;
            for (const QString &needle : needles)
                longest = std::max(longest, needle.size());
            for (qsizetype from = 0; !run->dropped.load(std::memory_order_relaxed); from += kFindSlice) {
                // A slice takes the hits that start in it, however far they reach.
                const qsizetype to = std::min(from + kFindSlice, lowered.size());
                const qsizetype reach = std::min(lowered.size(), to + longest - 1);
                QList<TextHit> hits = FindHits(QStringView(lowered).sliced(from, reach - from), needles);
                while (!hits.isEmpty() && hits.back().start >= to - from)
                    hits.removeLast();
                for (TextHit &hit : hits)
                    hit.start += from;
                const bool last = to >= lowered.size();
                {
                    // Posted while the bar is known to be there; the bar going away drops what is
                    // still queued for it.
                    const std::lock_guard guard(run->lock);
                    if (run->bar)
                        QMetaObject::invokeMethod(
                            run->bar,
                            [bar = run->bar, run, hits = std::move(hits), last] {
                                bar->TakeHits(run.get(), hits, last);
                            },
                            Qt::QueuedConnection);
                }
                if (last)
                    break;
            }
        }).detach();
    } else if (!needles.isEmpty()) {
        m_hits = FindHits(AsciiLowered(m_view->Text()), needles);
    }
    Highlight();
    if (step && !m_finding && !m_hits.isEmpty())
        Step(+1);
}

void FindBar::TakeHits(const FindRun *run, const QList<TextHit> &hits, bool last)
{
    if (run != m_finding.get())
        return;
    const bool first = m_hits.isEmpty() && !hits.isEmpty();
    m_hits.append(hits);
    if (last)
        m_finding.reset();
    // Each list grows by the slice alone, copying none of what came before.
    if (!hits.isEmpty())
        m_highlighter->AddHits(hits);
    if (last || !hits.isEmpty())
        lblFindCount->setText(countText());
    if (first && std::exchange(m_stepWhenFound, false))
        Step(+1);
}

void FindBar::StopFinding()
{
    const std::shared_ptr<FindRun> run = std::exchange(m_finding, nullptr);
    if (!run)
        return;
    const std::lock_guard guard(run->lock);
    run->bar = nullptr;
    run->dropped = true;
}

void FindBar::Next()
{
    Step(+1);
}

void FindBar::Previous()
{
    Step(-1);
}

void FindBar::Step(int delta)
{
    if (m_hits.isEmpty())
        return;
    const int n = int(m_hits.size());
    if (m_current < 0)
        m_current = delta > 0 ? 0 : n - 1;
    else
        m_current = ((m_current + delta) % n + n) % n;
    Highlight();
    // The current hit is selected, as editors do: Ctrl+C copies it and a screen reader reads
    // it out. The caret stands at its start, so the view shows where the hit begins.
    const TextHit &hit = m_hits[m_current];
    // A text still coming in is brought in as far as the hit only.
    m_view->LoadUpTo(hit.start + hit.length);
    QTextCursor cursor(m_view->document());
    cursor.setPosition(m_view->DocumentPosition(hit.start + hit.length, true));
    cursor.setPosition(m_view->DocumentPosition(hit.start), QTextCursor::KeepAnchor);
    m_view->setTextCursor(cursor);
    m_view->centerCursor();
    m_selectedHit = true;
}

void FindBar::ShowSelectionAsHit(bool asHit)
{
    // While the focus is in the bar the view's selection is the current hit and looks like
    // one; once the bar is closed a selection left there looks like any other.
    if (asHit && !m_viewLook) {
        m_viewLook = m_view->palette();
        QPalette look = *m_viewLook;
        look.setColor(QPalette::Inactive, QPalette::Highlight, HitHighlighter::CurrentHitColor());
        look.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
        m_view->setPalette(look);
    } else if (!asHit && m_viewLook) {
        m_view->setPalette(*std::exchange(m_viewLook, std::nullopt));
    }
}

void FindBar::DropSelectedHit()
{
    // A hit selected before is no hit of the words now: only the caret stays.
    if (!std::exchange(m_selectedHit, false))
        return;
    QTextCursor cursor = m_view->textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.setPosition(cursor.selectionStart());
    m_view->setTextCursor(cursor);
}

QString FindBar::countText() const
{
    if (m_hits.isEmpty())
        return Needles().isEmpty() || m_finding ? QString() : QStringLiteral("No hits");
    // Found, but none stepped to yet.
    if (m_current < 0)
        return m_hits.size() == 1 ? QStringLiteral("1 hit") : QStringLiteral("%1 hits").arg(m_hits.size());
    return QStringLiteral("%1 of %2").arg(m_current + 1).arg(m_hits.size());
}

void FindBar::Highlight()
{
    m_highlighter->SetHits(m_hits, m_current);
    lblFindCount->setText(countText());
}

void FindBar::Place()
{
    const int h = sizeHint().height();
    const QRect area = m_view->viewport()->geometry();
    setGeometry(area.left(), area.bottom() + 1 - h, area.width(), h);
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: events also come while the view is being destroyed, when it is no
    // longer a scroll area to ask for its viewport.
    if (event->type() == QEvent::Resize && watched == m_view->viewport()) {
        Place();
    } else if (watched == txtFind && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            Close();
            return true;
        }
        // With nothing selected in the box, Ctrl+C copies the selected hit.
        if (key == QKeySequence::Copy && !txtFind->hasSelectedText() && m_view->textCursor().hasSelection()) {
            m_view->copy();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Step(key->modifiers() & Qt::ShiftModifier ? -1 : +1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
