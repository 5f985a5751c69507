// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QStringBuilder>

// The texts the save helper writes. Round r says its number at its start and its end and
// fills the rest with its own letter, so part of a round, or a mix of two, never passes for
// a whole one.
inline QByteArray RoundText(int round, qsizetype size)
{
    const QByteArray head = "round " + QByteArray::number(round) + "\r\n";
    const QByteArray tail = "\r\nend of round " + QByteArray::number(round);
    QByteArray text = head;
    text += QByteArray(qMax<qsizetype>(0, size - head.size() - tail.size()), char('a' + round % 26));
    text += tail;
    return text;
}

// The round a text says it is, or -1.
inline int RoundOf(const QByteArray &text)
{
    if (!text.startsWith("round "))
        return -1;
    bool ok = false;
    const int round = text.mid(6, text.indexOf('\r') - 6).toInt(&ok);
    return ok ? round : -1;
}
