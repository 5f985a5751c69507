// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QueryMirror.h"

void QueryMirror::Set(const QByteArray &text)
{
    // Deep copies both ways: the mirror's buffer is never shared with another thread's text.
    QByteArray copy(text.constData(), text.size());
    std::lock_guard locker(m_lock);
    m_text.swap(copy);
    m_version.fetch_add(1, std::memory_order_release);
}

QueryMirror::Snapshot QueryMirror::Take() const
{
    std::lock_guard locker(m_lock);
    return {m_version.load(std::memory_order_relaxed), QByteArray(m_text.constData(), m_text.size())};
}
