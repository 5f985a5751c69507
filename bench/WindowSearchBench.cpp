// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Part of pelorin-bench-window: the content search in the real window over "Nintendo DS",
// from the click on SEARCH until the completion, with the window's longest time without an
// event, beside unzip -p of the same entries piped into grep -ciF.

#include "BenchSection.h"
#include "BenchWindow.h"
#include "GrepPipeline.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/TitleLists.h"

#include <QMutexLocker>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPlatform = PlatformIndex::Ds; // the most texts and the most bytes

bool RunWindowSearch(const BenchContext &context)
{
    BenchWindow bench(context.cataloguePath);
    if (!bench.Open())
        return false;
    bench.Choose(kPlatform);
    bench.Draw();
    TitleList titles;
    {
        QMutexLocker locker(&SharedTitleLists::Lock());
        titles = SharedTitleLists::BuiltIn(kPlatform);
    }
    const GrepPipeline pipeline(context.cataloguePath, PlatformTable::DisplayName(kPlatform), titles);
    if (!pipeline.isValid())
        return false;

    std::printf("  %lld \"Nintendo DS\" titles; best of %d runs (first run in brackets)\n",
                static_cast<long long>(titles.size()), context.repeats);
    const double pipelineMs = pipeline.Measure(context.repeats, QStringLiteral("health"));
    if (pipelineMs < 0)
        return false;

    const struct
    {
        const char *label;
        const char *query;
        double target;
        bool everyText;
    } queries[] = {{"\"infinite health\" by all words", "infinite health", 5, false},
                   {"\"=====\" by all words (every text)", "=====", 3, true}};
    bool met = true;
    for (const auto &q : queries) {
        BenchWindow::SearchRun best;
        best.milliseconds = 1e300;
        double first = 0;
        double longestGap = 0;
        for (int i = 0; i < std::max(1, context.repeats); ++i) {
            const BenchWindow::SearchRun run = bench.ContentSearch(QString::fromLatin1(q.query), false);
            if (run.message != QLatin1String("Searching process Completed!")) {
                std::printf("  the search ended with \"%s\"\n", qPrintable(run.message));
                return false;
            }
            if (i == 0)
                first = run.milliseconds;
            longestGap = std::max(longestGap, run.longestGap);
            if (run.milliseconds < best.milliseconds)
                best = run;
        }
        PrintTime(QStringLiteral("%1, click to completion").arg(QLatin1String(q.label)), best.milliseconds,
                  QStringLiteral("(%1 ms) %2 matches").arg(first, 0, 'f', 2).arg(best.found));
        met = PrintRatio(QStringLiteral("pipeline / window search"), pipelineMs / best.milliseconds,
                         QStringLiteral("at least %1").arg(q.target), pipelineMs >= q.target * best.milliseconds) &&
              met;
        met = PrintRatio(QStringLiteral("longest time without an event in the window, ms"), longestGap,
                         QStringLiteral("under 50"), longestGap < 50) &&
              met;
        if (q.everyText && best.found != titles.size()) {
            std::printf("  %d of %lld texts matched\n", best.found, static_cast<long long>(titles.size()));
            met = false;
        }
    }
    return met && bench.otherBoxes().isEmpty();
}

const BenchRegistration kRegistration("search", "the content search in the window, click to completion",
                                      &RunWindowSearch);

} // namespace
