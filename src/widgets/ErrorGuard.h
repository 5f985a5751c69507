// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <exception>
#include <utility>

class QWidget;

// The application's top-level error handler: the error box captioned "Pelorin", the
// message with a full stop appended when its last character sorts above ".".
void ShowApplicationError(QWidget *parent, const QString &message);
QString WithFullStop(QString message);
QString MessageOf(const std::exception &error);

// Runs one handler; an error it raises ends it and goes to the top-level handler, so no
// exception ever unwinds through Qt's event loop.
template <typename F>
bool Guarded(QWidget *parent, F &&handler)
{
    try {
        std::forward<F>(handler)();
        return true;
    } catch (const std::exception &error) {
        ShowApplicationError(parent, MessageOf(error));
    }
    return false;
}

// A window's handler as the slot of a connection, run through the guard: it takes the
// signal's arguments it declares, as Qt hands over a signal's arguments to any slot.
//   connect(btnSave, &QToolButton::clicked, this, GuardedSlot(this, &TfrmPel::btnSaveClick));
template <typename Window, typename... Args>
auto GuardedSlot(Window *window, void (Window::*handler)(Args...))
{
    return
        [window, handler](Args... args) { Guarded(window, [&] { (window->*handler)(std::forward<Args>(args)...); }); };
}

namespace ErrorGuardDetail {
template <typename F, typename... Args>
auto GuardedLambda(QWidget *parent, F handler, void (F::*)(Args...) const)
{
    return [parent, handler = std::move(handler)](Args... args) {
        Guarded(parent, [&] { handler(std::forward<Args>(args)...); });
    };
}
} // namespace ErrorGuardDetail

// The same for a handler written in place; the slot takes the lambda's parameters.
//   connect(rb, &QRadioButton::toggled, this, GuardedSlot(this, [rb](bool checked) { ... }));
template <typename F>
auto GuardedSlot(QWidget *parent, F handler)
{
    return ErrorGuardDetail::GuardedLambda(parent, std::move(handler), &F::operator());
}
