// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SearchResults.h"

SearchResults::SearchResults(QObject *parent) : QObject(parent)
{
    connect(this, &SearchResults::deliveryQueued, this, &SearchResults::Deliver, Qt::QueuedConnection);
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

void SearchResults::Push(TitleList &&titles)
{
    if (titles.isEmpty())
        return;
    {
        std::lock_guard locker(m_lock);
        if (m_discarding)
            return;
        m_pending.append(std::move(titles));
        if (m_deliveryQueued)
            return;
        m_deliveryQueued = true;
    }
    emit deliveryQueued(QPrivateSignal());
}

SearchResults::Sink SearchResults::sink()
{
    return [this](TitleList &&titles) { Push(std::move(titles)); };
}

void SearchResults::Deliver()
{
    TitleList titles;
    {
        std::lock_guard locker(m_lock);
        m_deliveryQueued = false;
        titles.swap(m_pending);
    }
    if (!titles.isEmpty())
        emit found(titles);
}
