// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Opens a folder or a web address with the user's default program. Failures are not
// reported. Tests install a recording shell.
class Shell
{
public:
    virtual ~Shell() = default;
    virtual void Open(const QString &target);

    static Shell &Current();
    static void Install(Shell *shell);
};
