// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LoweredText.h"

#include <QtGlobal>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// What testing one built-in text gave: whether it matched, and with which query.
struct EntryOutcome
{
    bool matched = false;
    // The all-words query version it was matched against, and the text kept for matching
    // again when the query has changed since (all-words rule only).
    quint64 version = 0;
    LoweredText text;
    // Reading the entry failed; raised again if the search gets to this title.
    std::exception_ptr error;
};

// Tests the titles of a search ahead of it on threads of its own, at most window titles
// beyond the one the search is at. The search takes the outcomes in order; a title no thread
// has started yet it tests itself, so the search never waits for work that is not under way.
class ReadAhead
{
public:
    // Tests title index on lane (0 for the search's own thread, 1 to threads for the others).
    // Must not raise: an error belongs in the outcome.
    using Test = std::function<EntryOutcome(qsizetype index, int lane)>;

    ReadAhead(qsizetype count, int threads, qsizetype window, Test test);
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    // The outcome of title index; indexes come in ascending order.
    EntryOutcome Take(qsizetype index);
    // Title index is not wanted (its text lies elsewhere).
    void Skip(qsizetype index);
    int threads() const { return int(m_threads.size()); }

private:
    enum class State : quint8 { Waiting, Claimed, Ready, Done };
    struct Slot
    {
        State state = State::Waiting;
        EntryOutcome outcome;
    };
    void Lane(int lane);
    EntryOutcome TestGuarded(qsizetype index, int lane);
    void Passed(qsizetype index);

    const Test m_test;
    const qsizetype m_window;
    std::mutex m_lock;
    std::condition_variable m_ready;
    std::condition_variable m_room;
    std::vector<Slot> m_slots;
    qsizetype m_nextClaim = 0;
    qsizetype m_passed = 0;
    qsizetype m_awaited = -1;
    int m_lanesWaiting = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};
