// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "search/FoundTitles.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

// Hands a search's matches to a list a slice at a time, each turn at most a budget long, so the
// window takes input and paints between turns however many matches come at once. Matches go on
// in the order they arrived; batches of one group may be joined or split, never reordered.
class RowFeeder : public QObject
{
    Q_OBJECT
public:
    // Puts titles of group into the list; called on the UI thread only.
    using Consumer = std::function<void(int group, const FoundTitles &batch)>;

    // Titles handed on at most at a time: a few milliseconds of insertion. Each hand-over costs
    // a pass over the list it goes into, so batches go on as large as that allows.
    static constexpr qsizetype SliceTitles = 8192;
    // A turn ends once it has taken this long.
    static constexpr int TurnMilliseconds = 12;
    // Turns start at least this far apart while matches come: after each the view lays out and
    // paints its rows again, which on one core is time taken from the search itself.
    static constexpr int TurnIntervalMilliseconds = 48;
    // ... and this far apart while a turn leaves rows waiting: each turn then takes its fill.
    static constexpr int CatchUpIntervalMilliseconds = 16;

    explicit RowFeeder(Consumer consumer, QObject *parent = nullptr);

    // UI thread: titles arrived; they go in at the next turn.
    void Add(int group, const FoundTitles &batch);
    // UI thread: drops what has not gone in (a new search or an abort).
    void Clear();
    // UI thread: nothing more will arrive (the search has ended): what waits goes in turn after
    // turn, without the interval.
    void Finish();
    // Whether everything that arrived is in the list.
    bool IsIdle() const { return m_waiting.empty(); }
    // UI thread: runs turns until everything is in (a window closing, a test).
    void Flush();

signals:
    // Everything that arrived is in the list.
    void drained();

private:
    void Turn();
    // Asks for the next turn, as soon as the interval since the last one allows.
    void Schedule(int interval = TurnIntervalMilliseconds);
    // Hands on the first slice waiting.
    void Slice();

    struct Arrival
    {
        int group;
        FoundTitles batch;
        qsizetype from = 0;
    };
    Consumer m_consumer;
    std::deque<Arrival> m_waiting;
    QTimer m_next;
    QElapsedTimer m_lastTurn;
    bool m_finishing = false;
};
