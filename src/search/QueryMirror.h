// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <atomic>
#include <mutex>

// The search box's text as the UI thread last set it, for a search running on another
// thread: the UI thread sets it whenever the text changes, so a read here stands for a read
// of the box at that moment without a hand-over to the UI thread.
class QueryMirror
{
public:
    struct Snapshot
    {
        quint64 version = 0;
        QByteArray text;
    };

    // UI thread.
    void Set(const QByteArray &text);
    // Any thread. The version changes with every Set; comparing it is cheap.
    quint64 Version() const { return m_version.load(std::memory_order_acquire); }
    Snapshot Take() const;

private:
    mutable std::mutex m_lock;
    QByteArray m_text;
    std::atomic<quint64> m_version{0};
};
