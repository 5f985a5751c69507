// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheatView.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

namespace {

// The character a stand-in stands for, kept in its format.
constexpr int kStandsFor = QTextFormat::UserProperty + 1;
// Bytes a slice of a long text brings into the document at most in one step.
constexpr qsizetype kSliceBytes = 64 * 1024;
// How long the slices of one turn may take before events are handled again, in ms.
constexpr qint64 kSliceBudgetMs = 10;
// How many display pieces on each side of the caret a word key or click reads at most.
constexpr int kStepReach = 32;

// Characters the document would take as a break of its own.
bool IsDocumentBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
}

// What the view shows for such a character.
QChar StandInFor(char16_t original)
{
    switch (original) {
    case 0x2028:
        return QChar(0x21B5); // ↵
    case 0x2029:
        return QChar(0x00B6); // ¶
    default:
        return QChar(0xFFFD);
    }
}

QTextCharFormat StandInFormat(QChar original)
{
    QTextCharFormat format;
    format.setProperty(kStandsFor, int(original.unicode()));
    format.setForeground(Qt::gray);
    return format;
}

// The mark of a soft join, in the format of the document's break there.
constexpr int kSoftJoin = QTextFormat::UserProperty + 2;

QTextCharFormat SoftJoinFormat()
{
    QTextCharFormat format;
    format.setProperty(kSoftJoin, true);
    return format;
}

// The block continues the line of the block before it.
bool IsContinuation(const QTextBlock &block)
{
    return block.position() > 0 && block.charFormat().hasProperty(kSoftJoin);
}

// The block is one of the pieces of a long line.
bool IsPiece(const QTextBlock &block)
{
    return IsContinuation(block) || IsContinuation(block.next());
}

// The first block of the line that block belongs to.
QTextBlock FirstBlockOf(QTextBlock block)
{
    while (IsContinuation(block))
        block = block.previous();
    return block;
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// Where a slice of text from at ends: after its first line end before limit, a CR LF whole;
// without one, at limit, moved back off a UTF-8 sequence (never more than its three
// continuation bytes, so a legacy text's slice never shrinks to nothing).
qsizetype SliceEnd(QByteArrayView text, qsizetype at, qsizetype limit)
{
    limit = std::min(limit, text.size());
    const auto end = std::find_if(text.begin() + at, text.begin() + limit, IsLineEnd);
    if (end == text.begin() + limit) {
        for (int back = 0; back < 3 && limit > at + 1 && limit < text.size() && (uchar(text[limit]) & 0xC0) == 0x80;
             ++back)
            --limit;
        return limit;
    }
    const qsizetype after = end - text.begin() + 1;
    return *end == '\r' && after < text.size() && text[after] == '\n' ? after + 1 : after;
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// A piece is cut after its last blank when that lies in its final quarter (from this column).
constexpr qsizetype kBlankCutFrom = CheatView::PieceChars - CheatView::PieceChars / 4;

// The column after the last blank of a piece's text in its final quarter, 0 without one.
qsizetype BlankCutIn(QStringView piece)
{
    for (qsizetype at = piece.size(); at > kBlankCutFrom; --at)
        if (IsBlank(piece[at - 1]))
            return at;
    return 0;
}

// The document takes CR LF, a lone CR and a lone LF as line ends itself; its own text
// has LF for each.
QString WithLineFeeds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

// Marks the text changes made by the program itself.
class ProgramTextChange
{
public:
    explicit ProgramTextChange(CheatView *view) : m_view(view) { ++m_view->m_programChanges; }
    ~ProgramTextChange() { --m_view->m_programChanges; }

private:
    CheatView *m_view;
};

void CheatView::Insert(QTextCursor &cursor, const QString &text)
{
    const QTextCharFormat plain;
    // Joins put at the end are known where they go; anywhere else they are found again.
    const bool record = m_joinsKnown && cursor.atEnd();
    const QScopedValueRollback<bool> recording(m_recordingJoins, record);
    // One change for the document's listeners, however many runs.
    cursor.beginEditBlock();
    // A line is laid out as one piece on every change: a long one goes in as pieces of at most
    // PieceChars, cut after a blank near the end (wrapped rows then end between words), else
    // between characters (a surrogate pair stays whole). A line end never follows a soft
    // join, so no piece is empty.
    qsizetype column = cursor.positionInBlock();
    // The column after the piece's last blank, when it lies near enough to the end.
    qsizetype afterBlank = BlankCutIn(cursor.block().text().left(int(column)));
    qsizetype run = 0;
    const auto flush = [&](qsizetype end) {
        if (end <= run)
            return;
        // The whole string is handed on as it is, without a copy.
        if (run == 0 && end == text.size())
            cursor.insertText(text, plain);
        else
            cursor.insertText(text.mid(run, end - run), plain);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            column = 0;
            continue;
        }
        if (column >= PieceChars && (afterBlank > 0 || !c.isLowSurrogate())) {
            flush(i);
            run = i;
            // What follows the blank goes on into the next piece.
            const qsizetype back = afterBlank > 0 ? column - afterBlank : 0;
            QTextCursor join(cursor);
            if (back > 0)
                join.setPosition(cursor.position() - int(back));
            join.insertBlock(cursor.blockFormat(), SoftJoinFormat());
            if (back == 0)
                cursor = join;
            m_joined = true;
            if (record)
                m_joins.push_back({join.position() - 1, join.blockNumber()});
            column = back;
            afterBlank = 0;
        }
        ++column;
        if (IsBlank(c) && column > kBlankCutFrom)
            afterBlank = column;
        if (!IsDocumentBreak(c))
            continue;
        flush(i);
        cursor.insertText(QString(StandInFor(c.unicode())), StandInFormat(c));
        m_marked = true;
        run = i + 1;
    }
    flush(text.size());
    cursor.endEditBlock();
}

const std::vector<CheatView::Join> &CheatView::Joins() const
{
    if (!m_joinsKnown) {
        m_joins.clear();
        if (m_joined) {
            int number = 0;
            for (QTextBlock block = document()->begin(); block.isValid(); block = block.next(), ++number)
                if (IsContinuation(block))
                    m_joins.push_back({block.position() - 1, number});
        }
        m_joinsKnown = true;
    }
    return m_joins;
}

int CheatView::DocumentPosition(qsizetype position, bool asEnd) const
{
    // The k-th join lies before the text's character at its position - k.
    const std::vector<Join> &joins = Joins();
    qsizetype low = 0, high = qsizetype(joins.size());
    while (low < high) {
        const qsizetype mid = low + (high - low) / 2;
        const qsizetype before = joins[mid].position - mid;
        if (before < position || (!asEnd && before == position))
            low = mid + 1;
        else
            high = mid;
    }
    return int(position + low);
}

qsizetype CheatView::TextPosition(int position) const
{
    const std::vector<Join> &joins = Joins();
    const auto after =
        std::lower_bound(joins.begin(), joins.end(), position, [](const Join &j, int p) { return j.position < p; });
    return position - (after - joins.begin());
}

int CheatView::LineAt(int position) const
{
    const int block = document()->findBlock(position).blockNumber();
    const std::vector<Join> &joins = Joins();
    const auto after =
        std::upper_bound(joins.begin(), joins.end(), block, [](int b, const Join &j) { return b < j.block; });
    return block - int(after - joins.begin());
}

void CheatView::LoadLine(int i)
{
    // The last line there may still go on in the slices to come.
    while (IsLoading() && document()->blockCount() - int(Joins().size()) <= i + 1)
        LoadSlice(0);
}

QTextBlock CheatView::FirstBlockOfLine(int i)
{
    LoadLine(i);
    // The i-th block that continues no line.
    int block = i;
    for (const Join &join : Joins()) {
        if (join.block > block)
            break;
        ++block;
    }
    return document()->findBlockByNumber(block);
}

QTextBlock CheatView::LastBlockOfLine(QTextBlock block)
{
    for (QTextBlock next = block.next(); next.isValid() && IsContinuation(next); next = next.next())
        block = next;
    return block;
}

CheatView::CheatView(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUndoRedoEnabled(true);
    m_loadTimer = new QTimer(this);
    m_loadTimer->setInterval(0);
    connect(m_loadTimer, &QTimer::timeout, this, [this] { LoadSlice(kSliceBudgetMs); });
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_programChanges != 0)
            return;
        emit edited();
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CheatView::UnmarkTyping);
    // The caret moved elsewhere: it no longer follows the end of a text coming in (its own
    // moves with the text are silent).
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { m_toEnd = ToEnd::No; });
    connect(document(), &QTextDocument::contentsChange, this, [this] {
        if (!m_recordingJoins)
            m_joinsKnown = false;
    });
}

void CheatView::UnmarkTyping()
{
    // Typing next to a stand-in would take its format; what the user types is plain text.
    // With a selection the format would go onto the selected text, so then it is left.
    const QTextCursor cursor = textCursor();
    const QTextCharFormat format = cursor.charFormat();
    if (!cursor.hasSelection() && (format.hasProperty(kStandsFor) || format.hasProperty(kSoftJoin)))
        setCurrentCharFormat(QTextCharFormat());
}

void CheatView::ShowLinesOf(QByteArray text)
{
    // The document reads the line ends itself; only the text's end is found here: its first
    // NUL, and one line end after the last line, which adds no empty line.
    qsizetype size = CutAtNul(text).size();
    if (size >= 2 && text[size - 2] == '\r' && text[size - 1] == '\n')
        size -= 2;
    else if (size >= 1 && (text[size - 1] == '\r' || text[size - 1] == '\n'))
        size -= 1;
    text.truncate(size);
    Show(std::move(text));
}

void CheatView::SetText(QByteArrayView text)
{
    Show(CutAtNul(text).toByteArray());
}

void CheatView::Show(QByteArray text)
{
    // The document takes about a microsecond a line: a long guide shows its first screen
    // at once and takes the rest between events, while the window answers; the rest is
    // decoded as it goes in. An editable view takes it all at once, so that no typing goes
    // into a text still coming in.
    const TextCodec::Encoding encoding = TextCodec::Detect(text);
    qsizetype cut = (isVisible() && isReadOnly()) ? FirstScreenEnd(text) : -1;
    if (cut >= 0 && text.size() - cut < LongRest)
        cut = -1;
    const QString head =
        TextCodec::DecodeAs(cut < 0 ? QByteArrayView(text) : QByteArrayView(text).first(cut), encoding);
    if (m_loadCheck)
        m_loadCheck();

    // From here on nothing is read any more: the view changes.
    ProgramTextChange change(this);
    m_loadTimer->stop();
    m_pending = QByteArray();
    m_loadedUpTo = 0;
    m_toEnd = ToEnd::No;
    m_encoding = encoding;
    m_cleanBytes = text;
    m_cleanText.clear();
    m_cleanIsText = false;
    m_marked = false;
    m_joined = false;
    setPlainText(QString());
    m_joins.clear();
    m_joinsKnown = true;
    QTextDocument *doc = document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor end(doc);
    Insert(end, head);
    if (cut >= 0) {
        m_pending = std::move(text);
        m_loadedUpTo = cut;
        m_loadTimer->start();
    }
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    ShowStart();
}

void CheatView::LoadSlice(qint64 budgetMs)
{
    if (!IsLoading())
        return;
    ProgramTextChange change(this);
    // The text as a whole came in with its first screen; the slices are no news to anyone.
    const QSignalBlocker quiet(this);
    QTextDocument *doc = document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QElapsedTimer clock;
    clock.start();
    QTextCursor end(doc);
    end.movePosition(QTextCursor::End);
    // One change for the whole turn: the view lays out the last screen for its scroll bar
    // after each.
    const QScopedValueRollback<bool> recording(m_recordingJoins, m_joinsKnown);
    end.beginEditBlock();
    while (IsLoading()) {
        // Slices end after a line end of any kind, or inside a long line between two
        // characters: a CR LF never falls in two, nor does a UTF-8 sequence.
        qsizetype to = std::min(m_pending.size(), m_loadedUpTo + kSliceBytes);
        if (to < m_pending.size())
            to = SliceEnd(m_pending, to, to + kSliceBytes);
        const QString slice =
            TextCodec::DecodeAs(QByteArrayView(m_pending).sliced(m_loadedUpTo, to - m_loadedUpTo), m_encoding);
        Insert(end, slice);
        m_loadedUpTo = to;
        // No budget: one slice only.
        if (budgetMs == 0 || (budgetMs > 0 && clock.elapsed() >= budgetMs))
            break;
    }
    end.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    if (!IsLoading()) {
        m_loadTimer->stop();
        m_pending = QByteArray();
        m_loadedUpTo = 0;
    }
    FollowEnd();
}

void CheatView::FollowEnd()
{
    if (m_toEnd == ToEnd::No)
        return;
    // A caret alone moves on with text put in where it stands; a selection's end does not.
    QTextCursor cursor = textCursor();
    const int end = document()->characterCount() - 1;
    if (cursor.position() != end) {
        const int across = horizontalScrollBar()->value();
        const int down = verticalScrollBar()->value();
        cursor.setPosition(end, cursor.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        {
            const QSignalBlocker quiet(this);
            setTextCursor(cursor);
        }
        horizontalScrollBar()->setValue(across);
        verticalScrollBar()->setValue(down);
    }
    if (IsLoading())
        return;
    if (m_toEnd == ToEnd::Go)
        ensureCursorVisible();
    m_toEnd = ToEnd::No;
}

void CheatView::SelectAll()
{
    selectAll();
    if (IsLoading())
        m_toEnd = ToEnd::Select;
}

void CheatView::FinishLoading()
{
    LoadSlice(-1);
}

void CheatView::LoadUpTo(qsizetype position)
{
    while (IsLoading() && TextPosition(document()->characterCount() - 1) <= position)
        LoadSlice(0);
}

qsizetype CheatView::FirstScreenEnd(QByteArrayView text) const
{
    // Twice the lines the view shows, so a first scroll still finds text; any line end counts,
    // and so does each display piece of a long line.
    const int lines = 2 * (viewport()->height() / qMax(1, fontMetrics().lineSpacing()) + 1);
    qsizetype at = 0;
    for (int i = 0; i < lines && at < text.size(); ++i)
        at = SliceEnd(text, at, at + PieceChars);
    return at < text.size() ? at : -1;
}

void CheatView::Clear()
{
    ProgramTextChange change(this);
    m_loadTimer->stop();
    m_pending = QByteArray();
    m_loadedUpTo = 0;
    m_toEnd = ToEnd::No;
    m_encoding = TextCodec::Encoding::Utf8;
    m_cleanBytes.clear();
    m_cleanText.clear();
    m_cleanIsText = false;
    m_marked = false;
    m_joined = false;
    clear();
    m_joins.clear();
    m_joinsKnown = true;
    document()->setModified(false);
}

bool CheatView::HasUnsavedChanges() const
{
    // The document's own flag follows undo back to where the text came in; only a text that
    // was changed at all is compared, so browsing never decodes a long text twice.
    if (!document()->isModified())
        return false;
    const QString clean = m_cleanIsText ? m_cleanText : WithLineFeeds(TextCodec::DecodeAs(m_cleanBytes, m_encoding));
    return Text() != clean;
}

void CheatView::MarkSaved()
{
    m_cleanText = Text();
    m_cleanBytes.clear();
    m_cleanIsText = true;
    document()->setModified(false);
}

QString CheatView::TextBetween(int from, int to) const
{
    QTextCursor range(document());
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    // The raw text keeps no-break spaces that the plain-text form would turn into blanks;
    // its paragraph separators are the document's own line breaks.
    QString text = range.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (m_marked)
        PutBackStandIns(text, from, to);
    if (!m_joined)
        return text;
    // The document's breaks at soft joins are no characters of the text.
    const std::vector<Join> &joins = Joins();
    auto join = std::lower_bound(joins.begin(), joins.end(), from, [](const Join &j, int p) { return j.position < p; });
    if (join == joins.end() || join->position >= to)
        return text;
    qsizetype kept = join->position - from;
    for (qsizetype i = kept; i < text.size(); ++i) {
        if (join != joins.end() && join->position - from == i) {
            ++join;
            continue;
        }
        text[kept++] = text[i];
    }
    text.truncate(kept);
    return text;
}

void CheatView::PutBackStandIns(QString &text, int from, int to) const
{
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QVariant original = fragment.charFormat().property(kStandsFor);
            if (!original.isValid())
                continue;
            const char16_t code = char16_t(original.toInt());
            const int first = std::max(from, fragment.position());
            const int last = std::min(to, fragment.position() + fragment.length());
            for (int at = first; at < last; ++at)
                if (text[at - from] == StandInFor(code))
                    text[at - from] = QChar(code);
        }
    }
}

QString CheatView::Text() const
{
    if (IsLoading())
        return WithLineFeeds(TextCodec::DecodeAs(m_pending, m_encoding));
    return TextBetween(0, document()->characterCount() - 1);
}

std::function<QString()> CheatView::TextLater() const
{
    // The document's own flag says the text is still what came in (or was last saved).
    const bool unchanged = IsLoading() || !document()->isModified();
    if (unchanged && m_cleanIsText && !IsLoading())
        return [text = m_cleanText] { return text; };
    if (unchanged)
        return [bytes = IsLoading() ? m_pending : m_cleanBytes, encoding = m_encoding] {
            return WithLineFeeds(TextCodec::DecodeAs(bytes, encoding));
        };
    return [text = Text()] { return text; };
}

qsizetype CheatView::TextSizeHint() const
{
    return IsLoading() ? m_pending.size() : document()->characterCount();
}

QByteArray CheatView::FileBytes() const
{
    return TextCodec::Encode(Text(), m_encoding).replace("\n", "\r\n");
}

bool CheatView::IsEmpty() const
{
    return IsLoading() ? m_pending.isEmpty() : document()->isEmpty();
}

int CheatView::LineCount()
{
    FinishLoading();
    return IsEmpty() ? 0 : document()->blockCount() - int(Joins().size());
}

QString CheatView::LineText(int i)
{
    if (i < 0)
        return {};
    const QTextBlock first = FirstBlockOfLine(i);
    if (!first.isValid() || IsEmpty())
        return {};
    const QTextBlock last = LastBlockOfLine(first);
    return TextBetween(first.position(), last.position() + last.length() - 1);
}

QByteArray CheatView::Line(int i)
{
    const QString line = LineText(i);
    return line.isNull() ? QByteArray() : TextCodec::Encode(line, m_encoding);
}

void CheatView::ReplaceLine(int i, QByteArrayView text)
{
    const QTextBlock first = FirstBlockOfLine(i);
    if (!first.isValid())
        return;
    const QTextBlock last = LastBlockOfLine(first);
    QTextCursor cursor(document());
    cursor.setPosition(first.position());
    cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    const QString replacement = TextCodec::DecodeAs(text, m_encoding);
    ProgramTextChange change(this);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    Insert(cursor, replacement);
    cursor.endEditBlock();
}

LineRange CheatView::CheatAt(int line, QStringList *lines)
{
    lines->clear();
    // What ends a cheat: a blank line or a separator row (only ASCII tells either).
    const auto ends = [](const QString &text) {
        const QByteArray bytes = text.toLatin1();
        return IsBlankLine(bytes) || IsSeparatorRow(bytes);
    };
    QTextBlock block = FirstBlockOfLine(line);
    if (!block.isValid() || IsEmpty())
        return {};
    const auto textOf = [this](const QTextBlock &first) {
        const QTextBlock last = LastBlockOfLine(first);
        return TextBetween(first.position(), last.position() + last.length() - 1);
    };
    const QString here = textOf(block);
    if (ends(here))
        return {};
    LineRange range{line, line};
    lines->append(here);
    // Up to the line after the last end above; the line above a block starts with a block
    // that continues no line.
    for (QTextBlock above = block.previous(); above.isValid(); above = above.previous()) {
        if (IsContinuation(above))
            continue;
        QString text = textOf(above);
        if (ends(text))
            break;
        lines->prepend(std::move(text));
        --range.first;
    }
    for (int below = line + 1;; ++below) {
        const QTextBlock next = FirstBlockOfLine(below);
        if (!next.isValid())
            break;
        QString text = textOf(next);
        if (ends(text))
            break;
        lines->append(std::move(text));
        range.last = below;
    }
    return range;
}

void CheatView::ShowStart()
{
    moveCursor(QTextCursor::Start);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void CheatView::ScrollToShow(qsizetype position)
{
    LoadUpTo(position);
    QTextCursor at(document());
    at.setPosition(std::clamp(DocumentPosition(position), 0, document()->characterCount() - 1));
    // The bar counts lines however the text wraps: the smallest value that puts the place a
    // few lines below the top, found by asking where the place is drawn.
    const int below = 3 * fontMetrics().lineSpacing();
    QScrollBar *bar = verticalScrollBar();
    int low = bar->minimum(), high = bar->maximum();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        bar->setValue(mid);
        if (cursorRect(at).top() > below)
            low = mid + 1;
        else
            high = mid;
    }
    bar->setValue(low);
    // Across, only when the place lies beyond the view's width.
    QScrollBar *across = horizontalScrollBar();
    const QRect place = cursorRect(at);
    if (place.left() < 0 || place.right() > viewport()->width())
        across->setValue(across->value() + place.left() - viewport()->width() / 3);
}

QMimeData *CheatView::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    QString text = TextBetween(cursor.selectionStart(), cursor.selectionEnd());
    // A selection that follows the end of a text still coming in holds the rest of it too.
    if (IsLoading() && m_toEnd != ToEnd::No && cursor.selectionEnd() == document()->characterCount() - 1)
        text += WithLineFeeds(TextCodec::DecodeAs(QByteArrayView(m_pending).sliced(m_loadedUpTo), m_encoding));
    data->setText(text);
    return data;
}

void CheatView::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source || !source->hasText())
        return;
    FinishLoading();
    const QString text = source->text();
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    Insert(cursor, text);
    RecutEdited(cursor.block());
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

int CheatView::pixelSize() const
{
    return font().pixelSize() > 0 ? font().pixelSize() : QFontInfo(font()).pixelSize();
}

void CheatView::SetPixelSize(int pixels)
{
    // Set in pixels, as the design's font is: the point size of such a font reads -1, and
    // zooming by points would take it to 1 pt.
    QFont zoomed = font();
    zoomed.setPixelSize(std::clamp(pixels, MinPixelSize, MaxPixelSize));
    setFont(zoomed);
}

void CheatView::ZoomBy(int steps)
{
    if (steps != 0)
        SetPixelSize(pixelSize() + steps);
}

void CheatView::ResetZoom()
{
    SetPixelSize(BasePixelSize);
}

void CheatView::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            ZoomBy(+1);
            return;
        case Qt::Key_Minus:
            ZoomBy(-1);
            return;
        case Qt::Key_0:
            ResetZoom();
            return;
        default:
            break;
        }
    }
    // Typing needs the whole text. Selecting all and going to the end take what is there and
    // follow the end as the rest comes in, the window answering meanwhile.
    if (!isReadOnly())
        FinishLoading();
    if (event == QKeySequence::SelectAll) {
        SelectAll();
        return;
    }
    if (MoveInLongLine(event))
        return;
    if (!isReadOnly() && EditAtJoin(event))
        return;
    TypeIntoPiece(event->text().size(), [&] { QPlainTextEdit::keyPressEvent(event); });
    if (IsLoading() && (event == QKeySequence::MoveToEndOfDocument || event == QKeySequence::SelectEndOfDocument))
        m_toEnd = ToEnd::Go;
}

bool CheatView::EditAtJoin(QKeyEvent *event)
{
    QTextCursor cursor = textCursor();
    // A line end typed is a line end of the text, whatever the format at the caret.
    if (event == QKeySequence::InsertParagraphSeparator) {
        cursor.insertBlock(cursor.blockFormat(), QTextCharFormat());
        setTextCursor(cursor);
        ensureCursorVisible();
        return true;
    }
    // Deleting at a soft join deletes the character beyond it, as within the line.
    if (cursor.hasSelection() || (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier)
        return false;
    if (event->key() == Qt::Key_Backspace && cursor.atBlockStart() && IsContinuation(cursor.block())) {
        while (cursor.atBlockStart() && IsContinuation(cursor.block()))
            cursor.setPosition(cursor.position() - 1);
        if (cursor.atBlockStart())
            return false;
        cursor.deletePreviousChar();
    } else if (event->key() == Qt::Key_Delete && cursor.atBlockEnd() && IsContinuation(cursor.block().next())) {
        while (cursor.atBlockEnd() && IsContinuation(cursor.block().next()))
            cursor.setPosition(cursor.position() + 1);
        if (cursor.atBlockEnd())
            return false;
        cursor.deleteChar();
    } else {
        return false;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

bool CheatView::event(QEvent *event)
{
    const bool handled = QPlainTextEdit::event(event);
    // The frame says where the focus is: a read-only view shows no caret to speak of.
    if (event->type() == QEvent::Paint && hasFocus()) {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        painter.setBrush(Qt::NoBrush);
        const int inset = std::max(0, frameWidth() - 2);
        painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
        painter.drawRect(rect().adjusted(inset + 1, inset + 1, -inset - 2, -inset - 2));
    }
    return handled;
}

void CheatView::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    update();
}

void CheatView::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    update();
}

void CheatView::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    // Read-only still lets the keyboard move the caret and select, as with the mouse, so a
    // code can be copied without one.
    if (event->type() == QEvent::ReadOnlyChange && isReadOnly())
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void CheatView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QPlainTextEdit::wheelEvent(event);
        return;
    }
    // A touchpad turns in small parts of a notch: they add up to whole steps.
    m_wheelZoom += event->angleDelta().y();
    const int steps = m_wheelZoom / QWheelEvent::DefaultDeltasPerStep;
    m_wheelZoom -= steps * QWheelEvent::DefaultDeltasPerStep;
    ZoomBy(steps);
    event->accept();
}

bool CheatView::MoveInLongLine(QKeyEvent *event)
{
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    if (!m_joined || !IsPiece(block))
        return false;
    const bool select = event == QKeySequence::SelectStartOfLine || event == QKeySequence::SelectEndOfLine ||
                        event == QKeySequence::SelectStartOfBlock || event == QKeySequence::SelectEndOfBlock ||
                        event == QKeySequence::SelectNextWord || event == QKeySequence::SelectPreviousWord;
    const QTextCursor::MoveMode mode = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    // Wrapped, Home and End keep to the row on screen, as on any wrapped line: where a piece
    // ends a row ends. Unwrapped, each row is a piece, and they go to the ends of the line.
    const bool rows = lineWrapMode() != QPlainTextEdit::NoWrap;
    const bool toStart =
        event == QKeySequence::MoveToStartOfBlock || event == QKeySequence::SelectStartOfBlock ||
        (!rows && (event == QKeySequence::MoveToStartOfLine || event == QKeySequence::SelectStartOfLine));
    const bool toEnd = event == QKeySequence::MoveToEndOfBlock || event == QKeySequence::SelectEndOfBlock ||
                       (!rows && (event == QKeySequence::MoveToEndOfLine || event == QKeySequence::SelectEndOfLine));
    const bool forward = event == QKeySequence::MoveToNextWord || event == QKeySequence::SelectNextWord ||
                         event == QKeySequence::DeleteEndOfWord;
    const bool backward = event == QKeySequence::MoveToPreviousWord || event == QKeySequence::SelectPreviousWord ||
                          event == QKeySequence::DeleteStartOfWord;
    const bool deletes = event == QKeySequence::DeleteEndOfWord || event == QKeySequence::DeleteStartOfWord;
    if (event == QKeySequence::DeleteEndOfLine && !isReadOnly()) {
        // To the line's end, as on a line in one piece; at its end, as there too.
        const QTextBlock last = LastBlockOfLine(block);
        if (cursor.hasSelection() || cursor.position() == last.position() + last.length() - 1)
            return false;
        cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else if (toStart) {
        cursor.setPosition(FirstBlockOf(block).position(), mode);
    } else if (toEnd) {
        const QTextBlock last = LastBlockOfLine(block);
        cursor.setPosition(last.position() + last.length() - 1, mode);
    } else if (forward || backward) {
        // A selection deleted is just deleted, as anywhere.
        if (deletes && (isReadOnly() || cursor.hasSelection()))
            return false;
        const QTextCursor moved = StepInLine(cursor, [forward](QTextCursor &c) {
            c.movePosition(forward ? QTextCursor::NextWord : QTextCursor::PreviousWord);
        });
        // At the line's ends the keys go on to the next line or the one before, as anywhere.
        if (moved.position() == cursor.position())
            return false;
        cursor.setPosition(moved.position(), deletes ? QTextCursor::KeepAnchor : mode);
        if (deletes)
            cursor.removeSelectedText();
    } else {
        return false;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

QTextCursor CheatView::StepInLine(const QTextCursor &caret, const std::function<void(QTextCursor &)> &step) const
{
    // The step runs on a few pieces around the caret as one block, and on twice as many
    // whenever it reaches a side where the line goes on, up to kStepReach pieces each side:
    // a word longer than that is taken in parts of that size (a whole 10 MB word took 2 s).
    const QTextBlock block = caret.block();
    QTextBlock first = block;
    QTextBlock last = block;
    for (int reach = 1;; reach *= 2) {
        for (int i = 0; i < reach && IsContinuation(first); ++i)
            first = first.previous();
        for (int i = 0; i < reach && IsContinuation(last.next()); ++i)
            last = last.next();
        QString text;
        for (QTextBlock piece = first;; piece = piece.next()) {
            text += piece.text();
            if (piece == last)
                break;
        }
        QTextDocument line;
        QTextCursor(&line).insertText(text);
        const qsizetype start = TextPosition(first.position());
        QTextCursor moved(&line);
        moved.setPosition(int(TextPosition(caret.position()) - start));
        step(moved);
        const bool before = IsContinuation(first);
        const bool after = IsContinuation(last.next());
        const auto atSide = [&](int at) { return (at == 0 && before) || (at == text.size() && after); };
        if ((atSide(moved.anchor()) || atSide(moved.position())) && reach < kStepReach)
            continue;
        // A selection ends before a soft join, a caret stands after it.
        QTextCursor result(document());
        result.setPosition(DocumentPosition(start + moved.anchor(), moved.anchor() > moved.position()));
        result.setPosition(DocumentPosition(start + moved.position(), moved.position() > moved.anchor()),
                           QTextCursor::KeepAnchor);
        return result;
    }
}

void CheatView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_doubleClickAt = QDateTime::currentMSecsSinceEpoch();
    m_doubleClickPlace = event->position();
    // The word under the pointer, on the whole line.
    const QTextCursor at = cursorForPosition(event->position().toPoint());
    if (!m_joined || !textCursor().hasSelection() || !IsPiece(at.block()))
        return;
    const QTextCursor word = StepInLine(at, [](QTextCursor &c) { c.select(QTextCursor::WordUnderCursor); });
    if (!word.hasSelection())
        return;
    setTextCursor(word);
    m_clickedUnit = word;
    m_clickedLine = false;
}

void CheatView::mousePressEvent(QMouseEvent *event)
{
    const bool triple = event->button() == Qt::LeftButton && m_doubleClickAt >= 0 &&
                        QDateTime::currentMSecsSinceEpoch() - m_doubleClickAt < QApplication::doubleClickInterval() &&
                        (event->position() - m_doubleClickPlace).manhattanLength() < QApplication::startDragDistance();
    m_doubleClickAt = -1;
    m_clickedUnit = QTextCursor();
    QPlainTextEdit::mousePressEvent(event);
    QTextCursor cursor = textCursor();
    if (!triple || !m_joined || !cursor.hasSelection())
        return;
    // A triple click selects a line: the whole line, with its line end as on any other.
    const QTextBlock block = document()->findBlock(cursor.selectionStart());
    if (!IsPiece(block))
        return;
    const QTextBlock last = LastBlockOfLine(block);
    int end = last.position() + last.length() - 1;
    if (cursor.selectionEnd() > block.position() + block.length() - 1 && end < document()->characterCount() - 1)
        ++end;
    cursor.setPosition(FirstBlockOf(block).position());
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    m_clickedUnit = cursor;
    m_clickedLine = true;
}

void CheatView::mouseMoveEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseMoveEvent(event);
    if (!(event->buttons() & Qt::LeftButton) || m_clickedUnit.isNull() || !m_clickedUnit.hasSelection())
        return;
    // The drag selects from the word or line first clicked to the one under the pointer,
    // which is taken whole where a soft join cuts it.
    QTextCursor cursor = textCursor();
    int position = cursor.position();
    const QTextBlock block = document()->findBlock(position);
    if (m_clickedLine) {
        if (position == block.position() && IsContinuation(block)) {
            const QTextBlock last = LastBlockOfLine(block);
            position = position > m_clickedUnit.selectionStart()
                           ? std::min(last.position() + last.length(), document()->characterCount() - 1)
                           : FirstBlockOf(block).position();
        }
    } else {
        // Up to the word's nearer end, as on a word in one piece.
        const QTextCursor hit = cursorForPosition(event->position().toPoint());
        const QTextCursor word = IsPiece(hit.block())
                                     ? StepInLine(hit, [](QTextCursor &c) { c.select(QTextCursor::WordUnderCursor); })
                                     : QTextCursor();
        if (!word.isNull() && word.hasSelection() &&
            document()->findBlock(word.selectionStart()) != document()->findBlock(word.selectionEnd())) {
            const qsizetype toStart = TextPosition(hit.position()) - TextPosition(word.selectionStart());
            const qsizetype toEnd = TextPosition(word.selectionEnd()) - TextPosition(hit.position());
            position = toStart < toEnd ? word.selectionStart() : word.selectionEnd();
        }
    }
    // The word or line first clicked stays selected whichever way the drag goes.
    const int from = m_clickedUnit.selectionStart();
    const int to = m_clickedUnit.selectionEnd();
    int anchor = from;
    if (position <= from)
        anchor = to;
    else if (position < to)
        position = to;
    if (anchor == cursor.anchor() && position == cursor.position())
        return;
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void CheatView::inputMethodEvent(QInputMethodEvent *event)
{
    TypeIntoPiece(event->commitString().size(), [&] { QPlainTextEdit::inputMethodEvent(event); });
}

void CheatView::TypeIntoPiece(qsizetype typed, const std::function<void()> &type)
{
    // What is typed into a long piece and the cut it needs then are one step for undo.
    const bool grows = !isReadOnly() && GrowsPastPieces(typed);
    QTextCursor step = textCursor();
    if (grows)
        step.beginEditBlock();
    type();
    if (grows) {
        RecutEdited(textCursor().block());
        step.endEditBlock();
        // A cut before the caret takes it to another row.
        ensureCursorVisible();
    }
}

bool CheatView::GrowsPastPieces(qsizetype typed) const
{
    return m_programChanges == 0 && typed > 0 && textCursor().block().length() - 1 + typed > 2 * PieceChars;
}

void CheatView::RecutEdited(const QTextBlock &block)
{
    // Typing lays out the caret's piece again on every key: past two pieces it is cut again,
    // the caret staying where it is in the text.
    const int length = block.length() - 1;
    if (length <= 2 * PieceChars)
        return;
    ProgramTextChange change(this);
    QTextCursor cut(document());
    cut.beginEditBlock();
    const int start = block.position();
    const QTextBlockFormat format = block.blockFormat();
    // Cut as the text is loaded: after a blank near a piece's end, else at its end.
    const QString text = block.text();
    std::vector<int> places;
    for (qsizetype from = 0; from + PieceChars < length;) {
        qsizetype place = from + PieceChars;
        if (const qsizetype afterBlank = BlankCutIn(QStringView(text).sliced(from, PieceChars)); afterBlank > 0)
            place = from + afterBlank;
        else if (text[place].isLowSurrogate()) // A surrogate pair stays in one piece.
            ++place;
        if (place >= length)
            break;
        places.push_back(int(place));
        from = place;
    }
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
        cut.setPosition(start + *place);
        cut.insertBlock(format, SoftJoinFormat());
    }
    cut.endEditBlock();
    m_joined = true;
}
