// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FoundTitles.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <mutex>

// Carries a running search's matches to the thread this object lives on (the UI thread).
// The search hands over whole batches from its thread; they queue here and one queued call
// delivers everything that has gathered, as found(), in the order found. No title costs the
// search a round trip to the UI thread. Deliveries come at most one per interval: matches that
// come in quick succession (small user files, a match each) go on as one batch, not one by one,
// while the first match of a while goes on at once.
class SearchResults : public QObject
{
    Q_OBJECT
public:
    using Sink = std::function<void(FoundTitles &&)>;

    // A delivery waits at least this long after the one before it was handled.
    static constexpr int DeliveryIntervalMilliseconds = 8;

    explicit SearchResults(QObject *parent = nullptr);
    void SetDeliveryInterval(int milliseconds) { m_intervalMs = milliseconds; }

    // UI thread: a new search begins; batches are accepted again.
    void Begin();
    // UI thread: drops what has not been delivered and everything handed over from now on
    // until the next Begin (an abort, after which the list starts empty).
    void Discard();

    // UI thread: delivers what has gathered now. A search's completion calls it first, so every
    // match is in before the completion shows.
    void Flush();

    // Any thread: queues a batch and asks for a delivery when none is pending.
    void Push(FoundTitles &&batch);
    // Push, as a sink for ContentSearch. The sink must not outlive this object.
    Sink sink();

signals:
    void found(const FoundTitles &batch);
    // Asks the owning thread for a delivery; carries nothing made on the search's thread.
    void deliveryQueued(QPrivateSignal);

private:
    // A delivery was asked for: now, or once the interval since the last one is over.
    void DeliveryDue();
    void Deliver();

    std::mutex m_lock;
    FoundTitles m_pending;
    bool m_deliveryQueued = false;
    bool m_discarding = false;
    // UI thread only.
    QElapsedTimer m_lastDelivery;
    int m_intervalMs = DeliveryIntervalMilliseconds;
    QTimer m_wait;
};
