// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheatView.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Every kind of line break as the view's own "\n".
QByteArray ToViewBreaks(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out.append('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out.append(c);
        }
    }
    return out;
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

CheatView::CheatView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUndoRedoEnabled(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_programChanges == 0)
            emit edited();
    });
}

void CheatView::SetDecoded(const QString &text, TextCodec::Encoding encoding)
{
    m_encoding = encoding;
    ProgramTextChange change(this);
    // The document takes about a microsecond a line: a long guide shows its first screen
    // at once and gets the rest before this returns, as one load without an undo step.
    const qsizetype cut = isVisible() ? FirstScreenEnd(text) : -1;
    if (cut < 0 || text.size() - cut < LongRest) {
        setPlainText(text);
        ShowStart();
        return;
    }
    setPlainText(text.left(cut));
    ShowStart();
    viewport()->repaint();
    QTextDocument *doc = document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor end(doc);
    end.movePosition(QTextCursor::End);
    end.insertText(text.mid(cut));
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    ShowStart();
}

qsizetype CheatView::FirstScreenEnd(const QString &text) const
{
    // Twice the lines the view shows, so a first scroll still finds text.
    const int lines = 2 * (viewport()->height() / qMax(1, fontMetrics().lineSpacing()) + 1);
    qsizetype at = -1;
    for (int i = 0; i < lines; ++i) {
        at = text.indexOf(QLatin1Char('\n'), at + 1);
        if (at < 0)
            return -1;
    }
    return at;
}

void CheatView::SetLines(const LineList &lines)
{
    QByteArray joined;
    qsizetype size = 0;
    for (const QByteArray &line : lines)
        size += line.size() + 1;
    joined.reserve(size);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i)
            joined.append('\n');
        joined.append(lines[i]);
    }
    TextCodec::Encoding encoding;
    const QString text = TextCodec::Decode(joined, &encoding);
    SetDecoded(text, encoding);
}

void CheatView::SetText(QByteArrayView text)
{
    TextCodec::Encoding encoding;
    const QString decoded = TextCodec::Decode(ToViewBreaks(CutAtNul(text)), &encoding);
    SetDecoded(decoded, encoding);
}

void CheatView::Clear()
{
    m_encoding = TextCodec::Encoding::Utf8;
    ProgramTextChange change(this);
    clear();
}

QString CheatView::Text() const
{
    // The raw text keeps no-break spaces that the plain-text form would turn into blanks.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

QByteArray CheatView::FileBytes() const
{
    QByteArray bytes = TextCodec::Encode(Text(), m_encoding);
    return ToViewBreaks(bytes).replace("\n", "\r\n");
}

bool CheatView::IsEmpty() const
{
    return document()->isEmpty();
}

int CheatView::LineCount() const
{
    return IsEmpty() ? 0 : document()->blockCount();
}

QByteArray CheatView::Line(int i) const
{
    if (i < 0 || i >= LineCount())
        return {};
    return TextCodec::Encode(document()->findBlockByNumber(i).text(), m_encoding);
}

void CheatView::ReplaceLine(int i, QByteArrayView text)
{
    QTextBlock block = document()->findBlockByNumber(i);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    const QString replacement = TextCodec::DecodeAs(ToViewBreaks(text), m_encoding);
    ProgramTextChange change(this);
    cursor.insertText(replacement);
}

void CheatView::ShowStart()
{
    moveCursor(QTextCursor::Start);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}
