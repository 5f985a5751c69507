// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/LineList.h"
#include "catalogue/TextCodec.h"

#include <QPlainTextEdit>

// The cheat view: plain text only. It remembers the encoding its text came in, so a
// legacy 8-bit text that is not edited goes back to disk byte for byte.
class CheatView : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CheatView(QWidget *parent = nullptr);

    // Replaces the text by these lines (no line break after the last).
    void SetLines(const LineList &lines);
    // Replaces the text; CR LF, a lone CR and a lone LF each end a line.
    void SetText(QByteArrayView text);
    void Clear();

    // The text as the program writes it: CR LF between lines, nothing after the last.
    QByteArray FileBytes() const;
    QString Text() const;
    bool IsEmpty() const;
    int LineCount() const;
    // Line i of the text itself (word wrap does not split it), as bytes.
    QByteArray Line(int i) const;
    void ReplaceLine(int i, QByteArrayView text);
    // Caret at the start, nothing selected, first line at the top.
    void ShowStart();

    TextCodec::Encoding encoding() const { return m_encoding; }

signals:
    // The user changed the text (typing, pasting); the program's own changes are silent.
    void edited();

private:
    void SetDecoded(const QString &text, TextCodec::Encoding encoding);
    // Where the lines of about two screens end (at a line break), or -1 for a short text.
    qsizetype FirstScreenEnd(const QString &text) const;
    // Below this many characters after the first screen a text is loaded in one go.
    static constexpr qsizetype LongRest = 64 * 1024;

    TextCodec::Encoding m_encoding = TextCodec::Encoding::Utf8;
    int m_programChanges = 0;
    friend class ProgramTextChange;
};
