// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BackgroundWorker.h"

#include "Prompts.h"
#include "base/PelError.h"

#include <cxxabi.h>
#include <memory>
#include <system_error>
#include <typeinfo>

namespace {

QString KindOf(const std::exception &error)
{
    const char *mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : mangled);
}

} // namespace

BackgroundWorker::BackgroundWorker(QObject *parent) : QObject(parent)
{
    // A signal rather than a posted functor: the call then carries nothing made on the
    // work's thread.
    connect(this, &BackgroundWorker::threadEnded, this, &BackgroundWorker::ThreadEnded, Qt::QueuedConnection);
}

BackgroundWorker::~BackgroundWorker()
{
    StopAndWait();
}

bool BackgroundWorker::Start()
{
    if (m_busy)
        return false;
    m_cancelRequested.store(false, std::memory_order_release);
    m_cancelled.store(false, std::memory_order_release);
    m_failed = false;
    m_errorKind.clear();
    m_errorMessage.clear();

    m_busy = true;
    try {
        // A plain thread rather than a QThread: joining it is a real join, which the
        // thread sanitizer sees as well.
        m_thread = std::thread([this] {
            RunWork();
            emit threadEnded(QPrivateSignal());
        });
    } catch (const std::system_error &error) {
        m_busy = false;
        throw PelError(QStringLiteral("Cannot start the background work: ") + QString::fromUtf8(error.what()));
    }
    return true;
}

void BackgroundWorker::RequestCancellation()
{
    if (m_busy)
        m_cancelRequested.store(true, std::memory_order_release);
}

void BackgroundWorker::AcknowledgeCancellation()
{
    m_cancelled.store(true, std::memory_order_release);
    m_cancelRequested.store(false, std::memory_order_release);
}

bool BackgroundWorker::TakeCancellation()
{
    if (!IsCancellationRequested())
        return false;
    AcknowledgeCancellation();
    return true;
}

void BackgroundWorker::RunWork()
{
    // Nothing may escape the thread: the error is kept and shown once the thread has ended.
    try {
        if (m_work)
            m_work(*this);
    } catch (const std::exception &error) {
        m_failed = true;
        m_errorKind = KindOf(error);
        m_errorMessage = QString::fromUtf8(error.what());
    } catch (...) {
        m_failed = true;
        m_errorKind = QStringLiteral("unknown");
        m_errorMessage = QStringLiteral("An error of unknown kind");
    }
    if (m_failed)
        m_cancelled.store(true, std::memory_order_release);
}

void BackgroundWorker::ThreadEnded()
{
    if (m_staleEnds > 0) {
        --m_staleEnds;
        return;
    }
    m_thread.join();
    if (m_failed) {
        Prompts::Current().Error(
            m_dialogParent, QStringLiteral("Application Error"),
            QStringLiteral("The background work ended with an error of kind %1:\n%2").arg(m_errorKind, m_errorMessage));
    }
    m_busy = false;
    emit workComplete(IsCancelled());
}

void BackgroundWorker::StopAndWait()
{
    if (!m_thread.joinable())
        return;
    RequestCancellation();
    m_thread.join();
    // The thread sent its end before it returned; that end comes later and is not this run's.
    ++m_staleEnds;
    m_busy = false;
}
