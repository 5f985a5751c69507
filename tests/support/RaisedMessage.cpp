// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RaisedMessage.h"

#include "base/PelError.h"

QString RaisedMessage(const std::function<void()> &call)
{
    try {
        call();
    } catch (const PelError &error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}
