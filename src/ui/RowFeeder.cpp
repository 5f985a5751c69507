// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RowFeeder.h"

#include <QElapsedTimer>

RowFeeder::RowFeeder(Consumer consumer, QObject *parent) : QObject(parent), m_consumer(std::move(consumer))
{
    // A timer, not a queued call: the window's input and paints come between two turns.
    m_next.setSingleShot(true);
    connect(&m_next, &QTimer::timeout, this, &RowFeeder::Turn);
}

void RowFeeder::Add(int group, const FoundTitles &batch)
{
    if (batch.isEmpty())
        return;
    // Small batches of one group go on together.
    if (!m_waiting.empty() && m_waiting.back().group == group && m_waiting.back().batch.size() < SliceTitles)
        m_waiting.back().batch.Append(FoundTitles(batch));
    else
        m_waiting.push_back(Arrival{group, batch});
    if (!m_next.isActive())
        Schedule();
}

void RowFeeder::Schedule(int interval)
{
    const qint64 since = m_lastTurn.isValid() && !m_finishing ? m_lastTurn.elapsed() : interval;
    m_next.start(int(std::max<qint64>(interval - since, 0)));
}

void RowFeeder::Clear()
{
    m_waiting.clear();
    m_next.stop();
    m_finishing = false;
}

void RowFeeder::Finish()
{
    m_finishing = true;
    if (!m_waiting.empty())
        Schedule();
}

void RowFeeder::Flush()
{
    m_next.stop();
    while (!m_waiting.empty())
        Slice();
    emit drained();
}

void RowFeeder::Slice()
{
    Arrival &first = m_waiting.front();
    const qsizetype count = std::min(first.batch.size() - first.from, SliceTitles);
    const bool last = first.from + count == first.batch.size();
    // The whole batch as it came when it fits: no copy.
    const FoundTitles slice = first.from == 0 && last ? std::move(first.batch) : first.batch.Mid(first.from, count);
    first.from += count;
    const int group = first.group;
    if (last)
        m_waiting.pop_front();
    m_consumer(group, slice);
}

void RowFeeder::Turn()
{
    m_lastTurn.start();
    while (!m_waiting.empty() && m_lastTurn.elapsed() < TurnMilliseconds)
        Slice();
    if (!m_waiting.empty())
        Schedule(CatchUpIntervalMilliseconds);
    else
        emit drained();
}
