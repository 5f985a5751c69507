// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// userfiles: the main window with 1,000, 10,000 and 50,000 of the user's own files in one
// platform folder. The window needs a GUI application, so the section runs
// pelorin-bench-userfiles beside this program, as the window section does with its helper.

#include "BenchSection.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>

namespace {

bool RunUserFiles(const BenchContext &context)
{
    const QString helper = QCoreApplication::applicationDirPath() + QStringLiteral("/pelorin-bench-userfiles");
    if (!QFileInfo(helper).isExecutable()) {
        std::printf("  %s is missing (build the pelorin-bench-userfiles target)\n", qPrintable(helper));
        return false;
    }
    std::fflush(stdout);
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(helper, {QStringLiteral("--catalogue"), context.cataloguePath, QStringLiteral("--repeat"),
                           QString::number(context.repeats)});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) {
        std::printf("  pelorin-bench-userfiles did not finish\n");
        return false;
    }
    return process.exitCode() == 0;
}

const BenchRegistration kRegistration("userfiles",
                                      "1,000 / 10,000 / 50,000 user files in one platform folder: choosing the "
                                      "platform, content searches beside grep -rliF, the window's longest gap",
                                      &RunUserFiles);

} // namespace
