// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// search: the content search over "Nintendo DS", from start to completion, against unzip -p
// of its folder piped into grep -ciF and against inflating its entries alone on every core;
// with --scale, on the scaled catalogue too, side by side.

#include "BenchSection.h"
#include "GrepPipeline.h"
#include "InflateLimit.h"
#include "UiGapMeter.h"
#include "base/PelError.h"
#include "catalogue/BuiltInTitles.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/ProgramFolder.h"
#include "catalogue/TitleList.h"
#include "platform/BackgroundWorker.h"
#include "search/ContentSearch.h"
#include "search/QueryMirror.h"
#include "search/SearchResults.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPlatform = PlatformIndex::Ds; // the most texts and the most bytes

struct SearchRun
{
    double milliseconds = 0;
    qsizetype found = 0;
    double longestUiGap = 0;
    QString error;
};

// One search the way the window runs it: the worker started, matches carried to this thread
// in batches, timed until the completion has arrived here.
SearchRun TimeSearch(const ContentSearchJob &job)
{
    SearchRun run;
    BackgroundWorker worker;
    SearchResults results;
    QObject::connect(&results, &SearchResults::found, [&](const FoundTitles &batch) { run.found += batch.size(); });
    worker.SetWork([&](BackgroundWorker &w) {
        ContentSearch search(
            job, [&w] { return w.TakeCancellation(); }, results.sink());
        try {
            search.Run();
        } catch (const PelError &error) {
            run.error = error.message();
        }
    });
    QEventLoop loop;
    QObject::connect(&worker, &BackgroundWorker::workComplete, &loop, [&] {
        results.Flush();
        loop.quit();
    });
    // How long this thread goes without handling an event while the search runs.
    UiGapMeter gap;

    results.Begin();
    QElapsedTimer timer;
    timer.start();
    gap.Start();
    worker.Start();
    loop.exec();
    run.milliseconds = timer.nsecsElapsed() / 1e6;
    run.longestUiGap = gap.longest();
    return run;
}

SearchRun BestSearch(int repeats, const ContentSearchJob &job)
{
    SearchRun best;
    best.milliseconds = 1e300;
    for (int i = 0; i < std::max(1, repeats); ++i) {
        SearchRun run = TimeSearch(job);
        if (!run.error.isEmpty())
            return run;
        best.longestUiGap = std::max(best.longestUiGap, run.longestUiGap);
        if (run.milliseconds < best.milliseconds) {
            best.milliseconds = run.milliseconds;
            best.found = run.found;
        }
    }
    return best;
}

struct Query
{
    const char *label;
    const char *text;
};
const Query kQueries[] = {{"\"infinite health\" by all words", "infinite health"},
                          {"\"=====\" by all words, all match", "====="}};
constexpr int kQueryCount = 2;

// One catalogue's figures.
struct CatalogueFigures
{
    qsizetype titles = 0;
    double pipeline = 0;
    double limit = 0;
    double limitOneCore = 0;
    SearchRun single[kQueryCount];
    SearchRun ahead[kQueryCount];
    std::vector<double> lanes; // "infinite health" by testing threads, as kLanes
};

std::vector<int> TestingThreads()
{
    std::vector<int> lanes{1, 2, 4, 8};
    const int all = ContentSearch::DefaultReadAheadThreads() + 1;
    lanes.erase(std::remove_if(lanes.begin(), lanes.end(), [&](int n) { return n >= all; }), lanes.end());
    lanes.push_back(all);
    return lanes;
}

bool MeasureCatalogue(const QString &path, int repeats, CatalogueFigures *figures)
{
    CatalogueArchive archive;
    BuiltInLists lists;
    LoadBuiltInTitles(archive, path, lists);
    ContentSearchJob job;
    job.titles = lists[kPlatform];
    figures->titles = job.titles.size();
    const QByteArray display = PlatformTable::DisplayName(kPlatform);
    const GrepPipeline pipeline(path, display);
    const InflateLimit limit(path, display);
    if (!pipeline.isValid() || !limit.isValid())
        return false;
    figures->pipeline = pipeline.Measure(repeats, QStringLiteral("health"), false);
    figures->limit = limit.Measure(repeats, ContentSearch::DefaultReadAheadThreads() + 1);
    figures->limitOneCore = limit.Measure(repeats, 1);
    if (figures->pipeline < 0 || figures->limit < 0)
        return false;

    QueryMirror query;
    job.platform = kPlatform;
    job.folder = ProgramFolder(QFileInfo(path).absolutePath());
    job.archive = &archive;
    job.query = &query;
    job.exactPhrase = false;
    for (int q = 0; q < kQueryCount; ++q) {
        query.Set(kQueries[q].text);
        job.readAheadThreads = 0;
        figures->single[q] = BestSearch(repeats, job);
        job.readAheadThreads = ContentSearch::DefaultReadAheadThreads();
        figures->ahead[q] = BestSearch(repeats, job);
        for (const SearchRun *run : {&figures->single[q], &figures->ahead[q]})
            if (!run->error.isEmpty()) {
                std::printf("  %s\n", qPrintable(run->error));
                return false;
            }
    }
    query.Set("infinite health");
    for (int n : TestingThreads()) {
        job.readAheadThreads = n - 1;
        figures->lanes.push_back(BestSearch(repeats, job).milliseconds);
    }
    return true;
}

bool RunSearch(const BenchContext &context)
{
    if (!CatalogueFound(context))
        return false;
    CatalogueFigures figures[2];
    const int scale = context.scaledPath.isEmpty() ? 1 : context.scale;
    try {
        if (!MeasureCatalogue(context.cataloguePath, context.repeats, &figures[0]))
            return false;
        if (scale > 1 && !MeasureCatalogue(context.scaledPath, context.repeats, &figures[1]))
            return false;
    } catch (const PelError &error) {
        std::printf("  %s\n", qPrintable(error.message()));
        return false;
    }
    const int all = ContentSearch::DefaultReadAheadThreads() + 1;
    std::printf("  \"%s\": %lld texts", PlatformTable::DisplayName(kPlatform).constData(),
                static_cast<long long>(figures[0].titles));
    if (scale > 1)
        std::printf(", %dx: %lld texts", scale, static_cast<long long>(figures[1].titles));
    std::printf("; best of %d runs; %d cores\n", context.repeats, all);

    const auto both = [&](auto get) {
        return std::array<double, 2>{get(figures[0]), scale > 1 ? get(figures[1]) : -1.0};
    };
    const std::array<double, 2> pipeline = both([](const CatalogueFigures &f) { return f.pipeline; });
    const std::array<double, 2> limit = both([](const CatalogueFigures &f) { return f.limit; });
    const ScaleTable table(scale, pipeline.data(), limit.data());
    table.Row(QStringLiteral("unzip -p '<display name>/*' | grep -ciF health"), pipeline.data());
    table.Row(QStringLiteral("limit: libdeflate alone, %1 threads").arg(all), limit.data());
    table.Row(QStringLiteral("libdeflate alone, one thread"),
              both([](const CatalogueFigures &f) { return f.limitOneCore; }).data());
    bool met = true;
    for (int q = 0; q < kQueryCount; ++q) {
        const std::array<double, 2> single = both([&](const CatalogueFigures &f) { return f.single[q].milliseconds; });
        const std::array<double, 2> ahead = both([&](const CatalogueFigures &f) { return f.ahead[q].milliseconds; });
        table.Row(QStringLiteral("%1, one thread").arg(QLatin1String(kQueries[q].label)), single.data(),
                  QStringLiteral("%1 matches").arg(figures[0].single[q].found));
        table.Row(QStringLiteral("%1, %2 threads").arg(QLatin1String(kQueries[q].label)).arg(all), ahead.data(),
                  QStringLiteral("%1 matches").arg(figures[0].ahead[q].found));
        for (const CatalogueFigures &f : figures) {
            if (f.single[q].found != f.ahead[q].found) {
                std::printf("  reading ahead found another number of texts\n");
                met = false;
            }
            met = f.single[q].longestUiGap < 50 && f.ahead[q].longestUiGap < 50 && met;
            if (scale == 1)
                break;
        }
    }
    const std::vector<int> lanes = TestingThreads();
    for (size_t i = 0; i < lanes.size(); ++i)
        table.Row(QStringLiteral("\"infinite health\", %1 testing threads").arg(lanes[i]),
                  both([&](const CatalogueFigures &f) { return f.lanes[i]; }).data());

    const double gap = std::max({figures[0].ahead[0].longestUiGap, figures[0].ahead[1].longestUiGap,
                                 scale > 1 ? figures[1].ahead[0].longestUiGap : 0.0,
                                 scale > 1 ? figures[1].ahead[1].longestUiGap : 0.0});
    met = PrintRatio(QStringLiteral("longest gap between events of this thread, ms"), gap, QStringLiteral("under 50"),
                     gap < 50) &&
          met;
    // The pipeline gets the same cores: on one, both share it.
    const double target = all == 1 ? 4 : 10;
    for (int q = 0; q < kQueryCount; ++q) {
        for (int c = 0; c < (scale > 1 ? 2 : 1); ++c) {
            const double ratio = figures[c].pipeline / figures[c].ahead[q].milliseconds;
            met = PrintRatio(QStringLiteral("%1x, %2: pipeline / engine")
                                 .arg(c ? scale : 1)
                                 .arg(QLatin1String(kQueries[q].text)),
                             ratio, QStringLiteral("at least %1").arg(target), ratio >= target) &&
                  met;
        }
        if (scale > 1) {
            const double growth = figures[1].ahead[q].milliseconds / figures[0].ahead[q].milliseconds;
            met = PrintRatio(QStringLiteral("%1x / 1x, %2").arg(scale).arg(QLatin1String(kQueries[q].text)), growth,
                             QStringLiteral("at most %1").arg(scale * 9.0 / 8.0), growth <= scale * 9.0 / 8.0) &&
                  met;
        }
    }
    return met;
}

const BenchRegistration
    kRegistration("search", "content search against unzip -p | grep -ciF and the inflate limit, 1x and scaled",
                  &RunSearch);

} // namespace
