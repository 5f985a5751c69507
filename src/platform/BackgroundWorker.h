// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

class QWidget;

// Runs one piece of work at a time on a thread of its own and reports its end on the thread
// that owns this object (the UI thread), after joining the work's thread. It keeps three marks for the current run:
// busy, cancellation requested and cancelled; the work looks at the request and acknowledges it. An error that escapes
// the work is shown in a box titled "Application Error", and the run ends as cancelled once that box is closed.
class BackgroundWorker : public QObject
{
    Q_OBJECT
public:
    using Work = std::function<void(BackgroundWorker &)>;

    explicit BackgroundWorker(QObject *parent = nullptr);
    // Stops a running work and waits for it (StopAndWait).
    ~BackgroundWorker() override;

    // The work each run does, on the run's thread.
    void SetWork(Work work) { m_work = std::move(work); }
    // Where the error box is shown (not owned; may be null).
    void SetDialogParent(QWidget *parent) { m_dialogParent = parent; }

    // UI thread, only when not busy: clears both cancellation marks and runs the work on a
    // new thread of normal priority. Returns false, doing nothing, when busy. Raises an
    // error when no thread can be made.
    bool Start();
    // UI thread: from Start until just before workComplete is emitted.
    bool IsBusy() const { return m_busy; }
    // UI thread: asks a running work to stop; does nothing when not busy, never waits.
    void RequestCancellation();
    // Work thread: whether a cancellation has been requested and not yet acknowledged.
    bool IsCancellationRequested() const { return m_cancelRequested.load(std::memory_order_acquire); }
    // Work thread: marks the run cancelled and clears the request.
    void AcknowledgeCancellation();
    // Work thread: acknowledges a requested cancellation and says whether there was one; the
    // work's "should I stop" test.
    bool TakeCancellation();
    // UI thread, once the work has ended: acknowledged, or ended by an error.
    bool IsCancelled() const { return m_cancelled.load(std::memory_order_acquire); }

    // Owner going away: requests cancellation and waits for the thread to end. The run is
    // then over without a completion: no error box and no workComplete.
    void StopAndWait();

signals:
    // Queued to the owning thread after the work has returned and its thread has ended.
    void workComplete(bool cancelled);
    // Sent by the work's thread as its last step; handled on the owning thread.
    void threadEnded(QPrivateSignal);

private:
    void RunWork();
    void ThreadEnded();

    Work m_work;
    QWidget *m_dialogParent = nullptr;
    std::thread m_thread;
    // Ends of runs StopAndWait has already joined, still queued: they report nothing.
    int m_staleEnds = 0;
    bool m_busy = false;
    std::atomic<bool> m_cancelRequested{false};
    std::atomic<bool> m_cancelled{false};
    // Written by the work thread, read after it has been joined.
    bool m_failed = false;
    QString m_errorKind;
    QString m_errorMessage;
};
