// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "search/TextFind.h"

#include <QColor>
#include <QList>
#include <QObject>

class CheatView;
class QPainter;
class QRect;

// Paints the hits of a find behind the text of the cheat view, for the lines on screen
// only: a text with thousands of hits draws as fast as one with a few, and the document is
// left alone. (Text cursors kept in a document, as highlight selections need, slow down every
// later change of its text, even after they are gone.)
class HitHighlighter : public QObject
{
public:
    explicit HitHighlighter(CheatView *view);

    // Hits in the view's text, sorted by start, none across a line end (a hit may run over
    // a soft join); current is an index into them or -1.
    void SetHits(const QList<TextHit> &hits, int current);
    // More hits, all after those there.
    void AddHits(const QList<TextHit> &hits);

    static QColor HitColor() { return QColor(0xff, 0xe0, 0x66); }
    static QColor CurrentHitColor() { return QColor(0xff, 0x92, 0x2b); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Paint(QPainter &painter, const QRect &exposed) const;

    CheatView *m_view;
    QList<TextHit> m_hits;
    // The longest hit: how far before a block a hit reaching into it may start.
    qsizetype m_longest = 0;
    int m_current = -1;
};
