// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReadAhead.h"

#include <algorithm>
#include <system_error>

ReadAhead::ReadAhead(qsizetype count, int threads, qsizetype window, Test test)
    : m_test(std::move(test)), m_window(std::max<qsizetype>(window, 1)), m_slots(size_t(count))
{
    m_threads.reserve(size_t(std::max(threads, 0)));
    for (int lane = 1; lane <= threads; ++lane) {
        try {
            m_threads.emplace_back(&ReadAhead::Lane, this, lane);
        } catch (const std::system_error &) {
            // Fewer helpers only make the search slower: it tests what they leave.
            break;
        }
    }
}

ReadAhead::~ReadAhead()
{
    {
        std::lock_guard locker(m_lock);
        m_stop = true;
    }
    m_room.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
}

EntryOutcome ReadAhead::TestGuarded(qsizetype index, int lane)
{
    try {
        return m_test(index, lane);
    } catch (...) {
        EntryOutcome outcome;
        outcome.error = std::current_exception();
        return outcome;
    }
}

void ReadAhead::Lane(int lane)
{
    const qsizetype count = qsizetype(m_slots.size());
    std::unique_lock locker(m_lock);
    for (;;) {
        ++m_lanesWaiting;
        m_room.wait(locker, [&] { return m_stop || m_nextClaim >= count || m_nextClaim < m_passed + m_window; });
        --m_lanesWaiting;
        if (m_stop || m_nextClaim >= count)
            return;
        const qsizetype index = m_nextClaim++;
        Slot &slot = m_slots[size_t(index)];
        if (slot.state != State::Waiting)
            continue;
        slot.state = State::Claimed;
        locker.unlock();
        EntryOutcome outcome = TestGuarded(index, lane);
        locker.lock();
        if (slot.state == State::Claimed) {
            slot.outcome = std::move(outcome);
            slot.state = State::Ready;
            // Wake-ups cost a system call each; only the search waiting for this title needs one.
            if (m_awaited == index)
                m_ready.notify_one();
        } else {
            // Skipped meanwhile; free the text outside the lock.
            locker.unlock();
            outcome = EntryOutcome();
            locker.lock();
        }
    }
}

void ReadAhead::Passed(qsizetype index)
{
    m_slots[size_t(index)].state = State::Done;
    m_passed = index + 1;
    m_nextClaim = std::max(m_nextClaim, m_passed);
    // One more title fits in the window: one waiting lane can take it.
    if (m_lanesWaiting > 0)
        m_room.notify_one();
}

EntryOutcome ReadAhead::Take(qsizetype index)
{
    std::unique_lock locker(m_lock);
    Slot &slot = m_slots[size_t(index)];
    if (slot.state == State::Waiting) {
        slot.state = State::Claimed;
        Passed(index);
        locker.unlock();
        return TestGuarded(index, 0);
    }
    m_awaited = index;
    m_ready.wait(locker, [&] { return slot.state == State::Ready; });
    m_awaited = -1;
    EntryOutcome outcome = std::move(slot.outcome);
    Passed(index);
    return outcome;
}

void ReadAhead::Skip(qsizetype index)
{
    std::unique_lock locker(m_lock);
    EntryOutcome dropped = std::move(m_slots[size_t(index)].outcome);
    Passed(index);
    locker.unlock();
}
