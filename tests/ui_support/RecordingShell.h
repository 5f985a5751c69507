// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Shell.h"

#include <QStringList>

// Records what the program asks the shell to open; installs itself while it lives.
class RecordingShell : public Shell
{
public:
    RecordingShell() { Shell::Install(this); }
    ~RecordingShell() override { Shell::Install(nullptr); }
    void Open(const QString &target) override { opened.append(target); }

    QStringList opened;
};
