// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SearchResults.h"

#include <utility>

SearchResults::SearchResults(QObject *parent) : QObject(parent)
{
    connect(this, &SearchResults::deliveryQueued, this, &SearchResults::DeliveryDue, Qt::QueuedConnection);
    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, &SearchResults::Deliver);
}

void SearchResults::DeliveryDue()
{
    const qint64 since = m_lastDelivery.isValid() ? m_lastDelivery.elapsed() : m_intervalMs;
    if (since >= m_intervalMs)
        Deliver();
    else
        m_wait.start(int(m_intervalMs - since));
}

void SearchResults::Begin()
{
    std::lock_guard locker(m_lock);
    m_pending.clear();
    m_discarding = false;
}

void SearchResults::Discard()
{
    std::lock_guard locker(m_lock);
    m_pending.clear();
    m_discarding = true;
}

void SearchResults::Push(FoundTitles &&batch)
{
    if (batch.isEmpty())
        return;
    {
        std::lock_guard locker(m_lock);
        if (m_discarding)
            return;
        m_pending.Append(std::move(batch));
        if (m_deliveryQueued)
            return;
        m_deliveryQueued = true;
    }
    emit deliveryQueued(QPrivateSignal());
}

SearchResults::Sink SearchResults::sink()
{
    return [this](FoundTitles &&batch) { Push(std::move(batch)); };
}

void SearchResults::Flush()
{
    m_wait.stop();
    Deliver();
}

void SearchResults::Deliver()
{
    FoundTitles batch;
    {
        std::lock_guard locker(m_lock);
        m_deliveryQueued = false;
        batch = std::exchange(m_pending, FoundTitles());
    }
    if (!batch.isEmpty())
        emit found(batch);
    // Counted from the end: however long a large batch took, the thread has the interval for
    // its input and painting before the next one.
    m_lastDelivery.start();
}
