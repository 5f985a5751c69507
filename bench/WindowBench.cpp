// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// window: the real main window over the benchmark catalogue. The window needs a GUI
// application, which this program is not, so the section runs pelorin-bench-window beside
// it; that process holds nothing but the window, so its resident memory is the program's.

#include "BenchSection.h"

#include <QStandardPaths>
#include <cstdio>

namespace {

bool RunWindow(const BenchContext &context)
{
    const QString helper = HelperProgram("pelorin-bench-window");
    if (helper.isEmpty())
        return false;
    QProcessEnvironment environment = HelperEnvironment();
    QStringList arguments{QStringLiteral("--catalogue"), context.cataloguePath, QStringLiteral("--repeat"),
                          QString::number(context.repeats)};
    if (!context.scaledPath.isEmpty())
        arguments << QStringLiteral("--scaled") << context.scaledPath << QStringLiteral("--scale")
                  << QString::number(context.scale);
    const int firstExit = RunHelper("pelorin-bench-window", helper, arguments, environment);
    if (firstExit < 0)
        return false;
    const bool met = firstExit == 0;

    // The content search once more as a screen reader user gets it: the accessibility bridge on.
    // The bridge talks to the accessibility bus over D-Bus on a real display, so the run goes
    // through a virtual X server and a session bus of its own where those are installed.
    std::printf("  -- the window's content search with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1\n");
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    arguments << QStringLiteral("--parts") << QStringLiteral("search");
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const QString bus = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    QString program = helper;
    if (!xvfb.isEmpty() && !bus.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        arguments = QStringList{QStringLiteral("-a"), bus, QStringLiteral("--"), helper} + arguments;
        program = xvfb;
    } else {
        std::printf("  (no xvfb-run or dbus-run-session: offscreen, where the bridge has no bus)\n");
    }
    return RunHelper("pelorin-bench-window", program, arguments, environment) == 0 && met;
}

const BenchRegistration kRegistration("window",
                                      "main window: choosing \"Nintendo DS\", showing its largest text, memory; "
                                      "its content search and find bar; a 50 MB user text",
                                      &RunWindow);

} // namespace
