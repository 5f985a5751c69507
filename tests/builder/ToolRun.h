// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// One run of the catalogue builder's command line, as a terminal-less caller sees it.
struct ToolRun
{
    int exitCode = -1;
    QString output;
    QString errors;
};

ToolRun RunCatalogueTool(const QStringList &arguments);
