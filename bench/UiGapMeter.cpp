// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UiGapMeter.h"

#include <algorithm>

UiGapMeter::UiGapMeter()
{
    m_tick.setInterval(1);
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, [this] {
        m_longest = std::max(m_longest, double(m_since.nsecsElapsed()) / 1e6);
        m_since.restart();
    });
}

void UiGapMeter::Start()
{
    m_longest = 0;
    m_since.start();
    m_tick.start();
}

double UiGapMeter::longest() const
{
    // The gap still open counts too: the last run may be late in coming.
    return std::max(m_longest, m_since.isValid() && m_tick.isActive() ? double(m_since.nsecsElapsed()) / 1e6 : 0.0);
}
