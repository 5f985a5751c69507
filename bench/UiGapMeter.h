// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// How long the thread this lives on goes without handling an event: a timer asks to run
// every millisecond, and the longest time between two of its runs is kept.
class UiGapMeter : public QObject
{
public:
    UiGapMeter();

    void Start();
    void Stop() { m_tick.stop(); }
    // The longest gap since Start, in milliseconds, up to now.
    double longest() const;

private:
    QTimer m_tick;
    QElapsedTimer m_since;
    double m_longest = 0;
};
