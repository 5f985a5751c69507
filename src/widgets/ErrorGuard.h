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
