// search: the content search over "Nintendo DS", from start to completion, against
// unzip -p of the same entries piped into grep -ciF.

#include "BenchSection.h"
#include "GrepPipeline.h"
#include "UiGapMeter.h"
#include "catalogue/BuiltInTitles.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/PelError.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/ProgramFolder.h"
#include "catalogue/TitleLists.h"
#include "platform/BackgroundWorker.h"
#include "search/ContentSearch.h"
#include "search/QueryMirror.h"
#include "search/SearchResults.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPlatform = 5; // Nintendo DS: the most texts and the most bytes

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
    QObject::connect(&results, &SearchResults::found, [&](const TitleList &titles) { run.found += titles.size(); });
    worker.SetWork([&](BackgroundWorker &w) {
        ContentSearch search(
            job,
            [&w] {
                if (!w.IsCancellationRequested())
                    return false;
                w.AcknowledgeCancellation();
                return true;
            },
            results.sink());
        try {
            search.Run();
        } catch (const PelError &error) {
            run.error = error.message();
        }
    });
    QEventLoop loop;
    QObject::connect(&worker, &BackgroundWorker::workComplete, &loop, &QEventLoop::quit);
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
        const SearchRun run = TimeSearch(job);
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

bool RunSearch(const BenchContext &context)
{
    const QString &path = context.cataloguePath;
    if (!QFileInfo(path).isFile()) {
        std::printf("  no catalogue at %s (give one with --catalogue)\n", qPrintable(path));
        return false;
    }
    try {
        SharedTitleLists::Reset();
        CatalogueArchive archive;
        LoadBuiltInTitles(archive, path);
        ContentSearchJob job;
        {
            QMutexLocker locker(&SharedTitleLists::Lock());
            job.titles = SharedTitleLists::BuiltIn(kPlatform);
        }
        const QByteArray display = PlatformTable::DisplayName(kPlatform);
        const GrepPipeline pipeline(path, display, job.titles);
        if (!pipeline.isValid())
            return false;

        QueryMirror query;
        job.platform = kPlatform;
        job.folder = ProgramFolder(QFileInfo(path).absolutePath());
        job.archive = &archive;
        job.query = &query;
        job.exactPhrase = false;
        std::printf("  %lld \"%s\" texts; best of %d runs\n", static_cast<long long>(job.titles.size()),
                    display.constData(), context.repeats);

        const double pipelineMs = pipeline.Measure(context.repeats, QStringLiteral("health"));
        if (pipelineMs < 0)
            return false;

        const int threads = ContentSearch::DefaultReadAheadThreads();
        const struct
        {
            const char *label;
            const char *query;
            double singleTarget;
        } queries[] = {{"\"infinite health\" by all words", "infinite health", 5},
                       {"\"=====\" by all words, all match", "=====", 3}};
        bool met = true;
        for (const auto &q : queries) {
            query.Set(q.query);
            job.readAheadThreads = 0;
            const SearchRun single = BestSearch(context.repeats, job);
            job.readAheadThreads = threads;
            const SearchRun ahead = BestSearch(context.repeats, job);
            if (!single.error.isEmpty() || !ahead.error.isEmpty()) {
                std::printf("  %s\n", qPrintable(single.error.isEmpty() ? ahead.error : single.error));
                return false;
            }
            PrintTime(QStringLiteral("%1, one thread").arg(QLatin1String(q.label)), single.milliseconds,
                      QStringLiteral("%1 matches").arg(single.found));
            PrintTime(QStringLiteral("%1, %2 read-ahead threads").arg(QLatin1String(q.label)).arg(threads),
                      ahead.milliseconds, QStringLiteral("%1 matches").arg(ahead.found));
            if (single.found != ahead.found) {
                std::printf("  reading ahead found another number of texts\n");
                met = false;
            }
            met = PrintRatio(QStringLiteral("pipeline / one thread"), pipelineMs / single.milliseconds,
                             QStringLiteral("at least %1").arg(q.singleTarget),
                             pipelineMs >= q.singleTarget * single.milliseconds) &&
                  met;
            PrintRatio(QStringLiteral("pipeline / read ahead"), pipelineMs / ahead.milliseconds,
                       QStringLiteral("aim 10"), pipelineMs >= 10 * ahead.milliseconds);
            met = PrintRatio(QStringLiteral("longest gap between events of this thread, ms"),
                             std::max(single.longestUiGap, ahead.longestUiGap), QStringLiteral("under 50"),
                             std::max(single.longestUiGap, ahead.longestUiGap) < 50) &&
                  met;
        }

        // How reading ahead scales, for choosing the default.
        query.Set("infinite health");
        for (int n : {1, 2, 3, 4, 6, 8, 11, 14}) {
            job.readAheadThreads = n;
            const SearchRun run = BestSearch(context.repeats, job);
            PrintTime(QStringLiteral("\"infinite health\", %1 read-ahead threads").arg(n), run.milliseconds);
        }
        return met;
    } catch (const PelError &error) {
        std::printf("  %s\n", qPrintable(error.message()));
        return false;
    }
}

const BenchRegistration
    kRegistration("search", "content search against unzip -p | grep -ciF, one thread and reading ahead", &RunSearch);

} // namespace
