// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

void Shell::Open(const QString &target)
{
    // A folder is a local path; anything else is taken as an address.
    const bool isPath = target.startsWith(QLatin1Char('/'));
    const QUrl url = isPath ? QUrl::fromLocalFile(target) : QUrl::fromUserInput(target);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

namespace {
Shell *g_shell = nullptr;
}

Shell &Shell::Current()
{
    static Shell real;
    return g_shell ? *g_shell : real;
}

void Shell::Install(Shell *shell)
{
    g_shell = shell;
}
