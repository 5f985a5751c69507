// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/CheatBlock.h"
#include "catalogue/LineList.h"
#include "catalogue/TextCodec.h"

#include <QPlainTextEdit>
#include <functional>
#include <vector>

class QTimer;

// The cheat view: plain text only. It remembers the encoding its text came in, so a
// legacy 8-bit text that is not edited goes back to disk byte for byte.
//
// Lines end at CR LF, CR or LF only. The document itself takes U+2028, U+2029 and its frame
// marks U+FDD0 / U+FDD1 as breaks; such characters of a text are kept in it as marked
// stand-ins and come back as themselves from every reading of the text.
//
// A line longer than a display piece is shown as several blocks of the document, joined by
// soft joins: breaks of the document that are no line ends of the text. Every reading of the
// text joins them again; positions "in the text" count no soft join, document positions do.
// Line and word keys, double and triple clicks take the line whole (Home and End, wrapped,
// keep to the screen row as on any wrapped line), and typing that makes a piece much longer
// cuts it again.
class CheatView : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CheatView(QWidget *parent = nullptr);

    // Shows the line list of text: the text ends at its first NUL, CR LF, a lone CR and a
    // lone LF each end a line, and a line end after the last line adds no empty line.
    // The whole text is read before the view changes: a failure leaves it as it was.
    void ShowLinesOf(QByteArray text);
    // Replaces the text; line ends as above, a final one kept as an empty last line.
    void SetText(QByteArrayView text);
    void Clear();

    // The text as the program writes it: CR LF between lines, nothing after the last.
    QByteArray FileBytes() const;
    QString Text() const;
    // Text() built later, on any thread, from what the view holds now: an unchanged text from
    // the bytes it came in as (no document read), a changed one read at once.
    std::function<QString()> TextLater() const;
    // About how many characters Text() holds, known at once.
    qsizetype TextSizeHint() const;
    bool IsEmpty() const;
    int LineCount();
    // Line i of the text itself (word wrap and display pieces do not split it), as bytes.
    QByteArray Line(int i);
    // The same line as it reads.
    QString LineText(int i);
    void ReplaceLine(int i, QByteArrayView text);
    // The line of the text that the document position lies in.
    int LineAt(int position) const;
    // The cheat that line belongs to (CheatBlockAt's block), read from the lines around it
    // only: its range, and its lines into lines.
    LineRange CheatAt(int line, QStringList *lines);
    // Caret at the start, nothing selected, first line at the top.
    void ShowStart();
    // Scrolls so that the text at position (in the text) stands in view, a few lines below
    // the top; the caret and the selection stay where they are.
    void ScrollToShow(qsizetype position);

    // Where the text's character at position stands in the document; as the end of a range,
    // before a soft join there rather than after it.
    int DocumentPosition(qsizetype position, bool asEnd = false) const;
    // Where the document position stands in the text.
    qsizetype TextPosition(int position) const;
    // Display pieces hold up to this many characters: a longer line is cut into pieces. The
    // view lays out the pieces on screen, and the last screen's after each change: with 4096
    // a 10 MB line left the window 260 ms without an event, with 2048 down to 1024 under
    // 35 ms, 1024 loading it fastest.
    static constexpr int PieceChars = 1024;

    // A long text shows its first screen at once and takes the rest in slices between
    // events; until then every reading of the text still gives all of it.
    bool IsLoading() const { return m_loadedUpTo < m_pending.size(); }
    void FinishLoading();
    // Brings a text still coming in as far as position (in the text), and no further.
    void LoadUpTo(qsizetype position);
    // Selects the whole text; one still coming in stays selected to its end as it comes, and
    // a copy meanwhile takes all of it.
    void SelectAll();

    // The text differs from the one the program last put in or that was last saved: typing
    // that was deleted again or undone leaves nothing unsaved.
    bool HasUnsavedChanges() const;
    // The text as it stands is on disk now.
    void MarkSaved();

    // Zoom, in pixel steps from the design's 12 px; not kept between runs.
    static constexpr int BasePixelSize = 12;
    static constexpr int MinPixelSize = 6;
    static constexpr int MaxPixelSize = 72;
    void ZoomBy(int steps);
    void ResetZoom();
    int pixelSize() const;

    // Runs once a text is read and decoded, before the view takes it; what it raises ends
    // the load there. Tests put a failure here.
    void SetLoadCheck(std::function<void()> check) { m_loadCheck = std::move(check); }

    TextCodec::Encoding encoding() const { return m_encoding; }

signals:
    // The user changed the text (typing, pasting); the program's own changes are silent.
    void edited();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // The whole text is read: the view takes it.
    void Show(QByteArray text);
    // Inserts text at the cursor: runs as plain text, the document's breaks as stand-ins,
    // and a soft join wherever a line grows past a display piece.
    void Insert(QTextCursor &cursor, const QString &text);
    // A soft join: the break at position ends no line; block is the number of the block after it.
    struct Join
    {
        int position;
        int block;
    };
    // The document's soft joins, by position.
    const std::vector<Join> &Joins() const;
    // The first block of line i, loading the text up to that line's end first.
    QTextBlock FirstBlockOfLine(int i);
    // The last block of the line that block starts.
    static QTextBlock LastBlockOfLine(QTextBlock block);
    // Loads more of a long text until line i is there whole.
    void LoadLine(int i);
    // Brings more of a long text in, for up to budgetMs (all of it when negative, one slice
    // when 0).
    void LoadSlice(qint64 budgetMs);
    // Where the lines of about two screens end (after a line break), or -1 for a short text.
    qsizetype FirstScreenEnd(QByteArrayView text) const;
    // The document's text between two positions, as the text it stands for.
    QString TextBetween(int from, int to) const;
    // The characters of the stand-ins in text, the document's from to to.
    void PutBackStandIns(QString &text, int from, int to) const;
    // Typing at a soft join; false for keys that mean nothing special there.
    bool EditAtJoin(QKeyEvent *event);
    // Line and word keys on a line in pieces, as on the whole line; false for other keys.
    bool MoveInLongLine(QKeyEvent *event);
    // The line in pieces around the caret, if it is one: the caret's place after step has
    // moved or selected on the whole line's text, as a cursor of the document.
    QTextCursor StepInLine(const QTextCursor &caret, const std::function<void(QTextCursor &)> &step) const;
    // Typing this many characters at the caret makes its piece much longer than a piece.
    bool GrowsPastPieces(qsizetype typed) const;
    // Cuts a block that an edit made much longer than a display piece into pieces again; the
    // caller's edit block makes both one step for undo.
    void RecutEdited(const QTextBlock &block);
    // Runs type, an edit of typed characters at the caret, cutting the caret's piece again
    // when it grows much longer than a piece.
    void TypeIntoPiece(qsizetype typed, const std::function<void()> &type);
    void SetPixelSize(int pixels);
    void UnmarkTyping();

    // Below this many bytes after the first screen a text is loaded in one go.
    static constexpr qsizetype LongRest = 64 * 1024;

    TextCodec::Encoding m_encoding = TextCodec::Encoding::Utf8;
    int m_programChanges = 0;
    // What the view held when the program put its text in (the bytes as they came, decoded
    // only when compared) or when it was last saved (the text itself).
    QByteArray m_cleanBytes;
    QString m_cleanText;
    bool m_cleanIsText = false;
    // The document may hold stand-ins; soft joins.
    bool m_marked = false;
    bool m_joined = false;
    // The soft joins as last found, still true while m_joinsKnown; the view's own appends at
    // the end add theirs as they go (while m_recordingJoins).
    mutable std::vector<Join> m_joins;
    mutable bool m_joinsKnown = true;
    bool m_recordingJoins = false;
    // A long text on its way in: all of its bytes, and how many the document holds.
    QByteArray m_pending;
    qsizetype m_loadedUpTo = 0;
    QTimer *m_loadTimer = nullptr;
    std::function<void()> m_loadCheck;
    // What follows the end of a text still coming in: the selection (Select All), or the
    // caret, shown there once all is in (Ctrl+End, Ctrl+Shift+End).
    enum class ToEnd { No, Select, Go };
    ToEnd m_toEnd = ToEnd::No;
    // Keeps the caret or selection at the end after a loading turn.
    void FollowEnd();
    // Wheel turns under a whole zoom step, kept for the next turn.
    int m_wheelZoom = 0;
    // A press this soon after a double-click near it is a triple click.
    qint64 m_doubleClickAt = -1;
    QPointF m_doubleClickPlace;
    // The word or line a double or triple click selected over soft joins: a drag from there
    // keeps it and takes whole words or lines.
    QTextCursor m_clickedUnit;
    bool m_clickedLine = false;
    friend class ProgramTextChange;
};
