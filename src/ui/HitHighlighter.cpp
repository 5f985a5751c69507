// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HitHighlighter.h"

#include "CheatView.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

HitHighlighter::HitHighlighter(CheatView *view) : QObject(view), m_view(view)
{
    m_view->viewport()->installEventFilter(this);
}

void HitHighlighter::SetHits(const QList<TextHit> &hits, int current)
{
    if (hits.isEmpty() && m_hits.isEmpty())
        return;
    m_hits = hits;
    m_current = current;
    m_longest = 0;
    for (const TextHit &hit : m_hits)
        m_longest = std::max(m_longest, hit.length);
    m_view->viewport()->update();
}

void HitHighlighter::AddHits(const QList<TextHit> &hits)
{
    if (hits.isEmpty())
        return;
    m_hits.append(hits);
    for (const TextHit &hit : hits)
        m_longest = std::max(m_longest, hit.length);
    // Drawn again only when they fall on screen: slices of a long text come faster than the
    // view could draw each.
    const QRect shown = m_view->viewport()->rect();
    const qsizetype top = m_view->TextPosition(m_view->cursorForPosition(shown.topLeft()).position());
    const qsizetype bottom = m_view->TextPosition(m_view->cursorForPosition(shown.bottomRight()).position());
    if (hits.front().start <= bottom + 1 && hits.back().start + m_longest >= top)
        m_view->viewport()->update();
}

bool HitHighlighter::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport's background is already there and the text comes after: drawn now, the
    // highlights lie under the text.
    if (event->type() == QEvent::Paint && !m_hits.isEmpty() && watched == m_view->viewport()) {
        QPainter painter(m_view->viewport());
        Paint(painter, static_cast<QPaintEvent *>(event)->rect());
    }
    return false;
}

void HitHighlighter::Paint(QPainter &painter, const QRect &exposed) const
{
    for (QTextBlock block = m_view->cursorForPosition(QPoint(0, 0)).block(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        // Where the block's layout lies in the viewport: its first line as the caret sees it.
        const QRect first = m_view->cursorRect(QTextCursor(block));
        if (!layout || layout->lineCount() == 0 || first.top() > exposed.bottom())
            break;
        const QTextLine firstLine = layout->lineAt(0);
        const QPointF origin(first.left() - firstLine.cursorToX(0), first.top() - firstLine.y());
        // The block's characters in the text: a hit over a soft join is painted a piece a block.
        const qsizetype blockStart = m_view->TextPosition(block.position());
        const qsizetype blockEnd = blockStart + block.length() - 1;
        auto hit = std::lower_bound(m_hits.cbegin(), m_hits.cend(), blockStart - m_longest,
                                    [](const TextHit &h, qsizetype position) { return h.start < position; });
        for (; hit != m_hits.cend() && hit->start < blockEnd; ++hit) {
            int from = int(std::max(hit->start, blockStart) - blockStart);
            const int to = int(std::min(hit->start + hit->length, blockEnd) - blockStart);
            if (to <= from)
                continue;
            const QColor colour = (hit - m_hits.cbegin()) == m_current ? CurrentHitColor() : HitColor();
            // A wrapped line can split a hit: one piece a line.
            while (from < to) {
                const QTextLine line = layout->lineForTextPosition(from);
                if (!line.isValid())
                    break;
                const int lineEnd = std::min(to, line.textStart() + line.textLength());
                const qreal left = line.cursorToX(from);
                const qreal right = line.cursorToX(std::max(lineEnd, from + 1));
                const QRectF piece = QRectF(left, line.y(), right - left, line.height()).translated(origin);
                if (piece.intersects(exposed))
                    painter.fillRect(piece, colour);
                from = std::max(lineEnd, from + 1);
            }
        }
    }
}
