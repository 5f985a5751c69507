// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// userfiles: the main window with 1,000, 10,000 and 50,000 of the user's own files in one
// platform folder. The window needs a GUI application, so the section runs
// pelorin-bench-userfiles beside this program, as the window section does with its helper.

#include "BenchSection.h"

namespace {

bool RunUserFiles(const BenchContext &context)
{
    const QString helper = HelperProgram("pelorin-bench-userfiles");
    if (helper.isEmpty())
        return false;
    const QStringList arguments{QStringLiteral("--catalogue"), context.cataloguePath, QStringLiteral("--repeat"),
                                QString::number(context.repeats)};
    return RunHelper("pelorin-bench-userfiles", helper, arguments, HelperEnvironment()) == 0;
}

const BenchRegistration kRegistration("userfiles",
                                      "1,000 / 10,000 / 50,000 user files in one platform folder: choosing the "
                                      "platform, content searches beside grep -rliF, the window's longest gap",
                                      &RunUserFiles);

} // namespace
