// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// searchall: the search over every platform at once, on the worker as its window runs it,
// beside the content search of the largest platform alone (with 0, 1,000, 10,000 and 50,000
// user texts on that platform, each count in a run of both) and unzip -p of the whole archive
// piped into grep -ciF.

#include "BenchSection.h"
#include "FullFloor.h"
#include "GrepPipeline.h"
#include "UiGapMeter.h"
#include "UserTexts.h"
#include "base/PelError.h"
#include "catalogue/BuiltInTitles.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/ProgramFolder.h"
#include "catalogue/TitleList.h"
#include "platform/BackgroundWorker.h"
#include "search/CatalogueSearch.h"
#include "search/ContentSearch.h"
#include "search/QueryMirror.h"
#include "search/SearchResults.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int kLargest = 5; // Nintendo DS: the most texts and the most bytes

// The CPU time this process has used, every thread's, in milliseconds.
double ProcessCpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Run
{
    double milliseconds = 0;
    // Of the run that took milliseconds: the machine's load changes the one, hardly the other.
    double cpuMilliseconds = 0;
    qsizetype found = 0;
    double longestUiGap = 0;
    QString error;
};

// One run of work on the worker, its matches carried to this thread by carriers, timed until
// the completion has arrived here.
Run TimeOnWorker(
    const std::function<void(BackgroundWorker &, std::array<SearchResults *, PlatformTable::Count> &)> &work)
{
    Run run;
    BackgroundWorker worker;
    std::array<SearchResults *, PlatformTable::Count> carriers{};
    std::vector<std::unique_ptr<SearchResults>> owned;
    for (SearchResults *&carrier : carriers) {
        owned.push_back(std::make_unique<SearchResults>());
        carrier = owned.back().get();
        QObject::connect(carrier, &SearchResults::found, [&](const FoundTitles &batch) { run.found += batch.size(); });
        carrier->Begin();
    }
    worker.SetWork([&](BackgroundWorker &w) {
        try {
            work(w, carriers);
        } catch (const PelError &error) {
            run.error = error.message();
        }
    });
    QEventLoop loop;
    QObject::connect(&worker, &BackgroundWorker::workComplete, &loop, [&] {
        for (SearchResults *carrier : carriers)
            carrier->Flush();
        loop.quit();
    });
    UiGapMeter gap;
    QElapsedTimer timer;
    const double cpuBefore = ProcessCpuMilliseconds();
    timer.start();
    gap.Start();
    worker.Start();
    loop.exec();
    run.milliseconds = double(timer.nsecsElapsed()) / 1e6;
    run.cpuMilliseconds = ProcessCpuMilliseconds() - cpuBefore;
    run.longestUiGap = gap.longest();
    return run;
}

// A number from the environment, else fallback.
int SettingOr(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The user-file counts of the side-by-side runs: PELORIN_BENCH_USERFILES ("0,1000") or these.
QList<int> UserFileCounts()
{
    QList<int> counts;
    for (const QByteArray &part : qgetenv("PELORIN_BENCH_USERFILES").split(',')) {
        bool ok = false;
        const int count = part.trimmed().toInt(&ok);
        if (ok && count >= 0)
            counts.append(count);
    }
    return counts.isEmpty() ? QList<int>{0, 1000, 10000, 50000} : counts;
}

// The largest platform's own search and the search over every platform, alternating so that
// both see the same state of the machine, over a program folder whose user folder of the
// largest platform holds userFiles texts. Each as its window runs it: the platform's over the
// list its choice made, sources by the catalogue's rule; every platform's listing them first.
bool SideBySide(const BenchContext &context, const QString &cataloguePath, const QByteArray &query, int userFiles,
                const TitleList &builtIn, Run *platform, Run *all)
{
    QTemporaryDir programDir;
    if (!programDir.isValid())
        return false;
    const ProgramFolder folder(programDir.path());
    if (userFiles > 0 && (!QDir().mkpath(folder.UserRoot()) ||
                          !WriteUserTexts(folder.UserRoot() + QLatin1Char('/') +
                                              QString::fromLatin1(PlatformTable::DisplayName(kLargest)),
                                          userFiles, builtIn))) {
        std::printf("  cannot write %d user files below %s\n", userFiles, qPrintable(programDir.path()));
        return false;
    }
    Catalogue catalogue(folder);
    catalogue.Load(cataloguePath);
    TitleList largestList = catalogue.BuiltIn(kLargest);
    catalogue.ListUserTitles(kLargest, largestList);

    QueryMirror mirror;
    mirror.Set(query);
    const std::shared_ptr<CatalogueArchive> archive = catalogue.Archive();
    ContentSearchJob largest;
    largest.titles = largestList;
    largest.platform = kLargest;
    largest.folder = folder;
    largest.archive = archive.get();
    largest.query = &mirror;
    largest.exactPhrase = false;
    largest.readAheadThreads = ContentSearch::DefaultReadAheadThreads();
    largest.catalogue = &catalogue;
    // Other runs at once, read-ahead threads and run lengths, to compare: PELORIN_BENCH_PIECES,
    // PELORIN_BENCH_AHEAD, PELORIN_BENCH_RUN.
    CatalogueSearchJob whole{{},
                             folder,
                             archive,
                             query,
                             false,
                             SettingOr("PELORIN_BENCH_AHEAD", 0),
                             SettingOr("PELORIN_BENCH_PIECES", CatalogueSearch::DefaultPiecesAtOnce())};
    whole.pieceTitles = SettingOr("PELORIN_BENCH_RUN", int(whole.pieceTitles));
    // Its rows' places in each platform's list, as the window asks for them.
    whole.places = true;

    const auto once = [&](bool every) {
        return TimeOnWorker([&](BackgroundWorker &w, auto &carriers) {
            const auto cancelled = [&w] { return w.TakeCancellation(); };
            if (every) {
                CatalogueSearchJob job = whole;
                job.lists = catalogue.ListEveryPlatform();
                CatalogueSearch(
                    job, cancelled, [&](int k, FoundTitles &&batch) { carriers[size_t(k)]->Push(std::move(batch)); },
                    [&w] { return w.IsCancellationRequested(); })
                    .Run();
            } else {
                ContentSearch(largest, cancelled, carriers[kLargest]->sink()).Run();
            }
        });
    };
    platform->milliseconds = all->milliseconds = 1e300;
    for (int i = 0; i < std::max(1, context.repeats); ++i) {
        for (bool every : {false, true}) {
            const Run run = once(every);
            if (!run.error.isEmpty()) {
                std::printf("  %s\n", qPrintable(run.error));
                return false;
            }
            Run &best = every ? *all : *platform;
            best.longestUiGap = std::max(best.longestUiGap, run.longestUiGap);
            if (run.milliseconds < best.milliseconds) {
                best.milliseconds = run.milliseconds;
                best.cpuMilliseconds = run.cpuMilliseconds;
                best.found = run.found;
            }
        }
    }
    return true;
}

bool RunSearchAll(const BenchContext &context)
{
    if (!CatalogueFound(context))
        return false;
    const QString &path = context.cataloguePath;
    try {
        CatalogueArchive archive;
        BuiltInLists lists;
        LoadBuiltInTitles(archive, path, lists);
        qsizetype texts = 0;
        for (const TitleList &list : lists)
            texts += list.size();
        const GrepPipeline pipeline(path, QByteArrayView());
        if (!pipeline.isValid())
            return false;
        const int atOnce = SettingOr("PELORIN_BENCH_PIECES", CatalogueSearch::DefaultPiecesAtOnce());
        std::printf(
            "  %lld texts in the catalogue, %lld of them \"%s\"; the platform alone with %d read-ahead "
            "threads, every platform in runs of %lld titles (%lld at %dx), %d at once; best of %d runs\n",
            static_cast<long long>(texts), static_cast<long long>(lists[kLargest].size()),
            PlatformTable::DisplayName(kLargest).constData(), ContentSearch::DefaultReadAheadThreads(),
            static_cast<long long>(SettingOr("PELORIN_BENCH_RUN", int(CatalogueSearch::RunTitles(texts, atOnce)))),
            static_cast<long long>(
                SettingOr("PELORIN_BENCH_RUN", int(CatalogueSearch::RunTitles(texts * context.scale, atOnce)))),
            context.scale, atOnce, context.repeats);
        const double pipelineMs = pipeline.Measure(context.repeats, QStringLiteral("health"));
        if (pipelineMs < 0)
            return false;

        bool met = true;
        const QString largestName = QString::fromLatin1(PlatformTable::DisplayName(kLargest));
        for (const int userFiles : UserFileCounts()) {
            const qint64 heldBefore = HeapInUseKiB();
            Run platform, all;
            if (!SideBySide(context, path, "infinite health", userFiles, lists[kLargest], &platform, &all))
                return false;
            std::printf("  with %d user files in %s:\n", userFiles, qPrintable(largestName));
            PrintTime(QStringLiteral("\"infinite health\" by all words, \"%1\" alone").arg(largestName),
                      platform.milliseconds, QStringLiteral("%1 matches").arg(platform.found));
            PrintTime(QStringLiteral("\"infinite health\" by all words, every platform"), all.milliseconds,
                      QStringLiteral("%1 matches").arg(all.found));
            if (userFiles == 0)
                std::printf("  %-58s %10.1f MB\n", "memory in use after the searches",
                            double(HeapInUseKiB() - heldBefore) / 1024.0);
            met = PrintRatio(QStringLiteral("every platform / %1 alone").arg(largestName),
                             all.milliseconds / platform.milliseconds, QStringLiteral("at most 2"),
                             all.milliseconds <= 2 * platform.milliseconds) &&
                  met;
            if (userFiles == 0)
                met = PrintRatio(QStringLiteral("unzip -p Cheat.db | grep -ciF health / every platform"),
                                 pipelineMs / all.milliseconds, QStringLiteral("at least 10"),
                                 pipelineMs >= 10 * all.milliseconds) &&
                      met;
            const double gap = std::max(platform.longestUiGap, all.longestUiGap);
            met = PrintRatio(QStringLiteral("longest gap between events of this thread, ms"), gap,
                             QStringLiteral("under 50"), gap < 50) &&
                  met;
        }
        if (context.scaledPath.isEmpty())
            return met;
        // The scaled catalogue: many matches in one platform, and every text matching.
        CatalogueArchive scaledArchive;
        BuiltInLists scaledLists;
        LoadBuiltInTitles(scaledArchive, context.scaledPath, scaledLists);
        // What any search must do (read, inflate, check, lower-case, match) over the platform's
        // texts and over every text, on every core: the floor under each figure.
        const FullFloor largestFloor(context.scaledPath, PlatformTable::DisplayName(kLargest));
        const FullFloor everyFloor(context.scaledPath, QByteArrayView());
        if (!largestFloor.isValid() || !everyFloor.isValid())
            return false;
        const int cores = std::clamp(QThread::idealThreadCount(), 1, 16);
        for (const char *query : {"infinite health", "====="}) {
            Run platform, all;
            if (!SideBySide(context, context.scaledPath, query, 0, scaledLists[kLargest], &platform, &all))
                return false;
            const QList<QByteArray> words = QByteArray(query).split(' ');
            const int repeats = std::max(1, context.repeats);
            double cpuBefore = ProcessCpuMilliseconds();
            const double floorLargest = largestFloor.Measure(repeats, cores, words);
            const double floorLargestCpu = (ProcessCpuMilliseconds() - cpuBefore) / repeats;
            cpuBefore = ProcessCpuMilliseconds();
            const double floorEvery = everyFloor.Measure(repeats, cores, words);
            const double floorEveryCpu = (ProcessCpuMilliseconds() - cpuBefore) / repeats;
            const auto cpu = [](double ms) { return QStringLiteral("CPU %1 ms").arg(ms, 0, 'f', 0); };
            std::printf("  %dx catalogue, \"%s\" by all words:\n", context.scale, query);
            PrintTime(QStringLiteral("\"%1\" alone").arg(largestName), platform.milliseconds,
                      QStringLiteral("%1 matches, %2").arg(platform.found).arg(cpu(platform.cpuMilliseconds)));
            PrintTime(QStringLiteral("every platform"), all.milliseconds,
                      QStringLiteral("%1 matches, %2").arg(all.found).arg(cpu(all.cpuMilliseconds)));
            PrintTime(QStringLiteral("full floor, \"%1\"").arg(largestName), floorLargest, cpu(floorLargestCpu));
            PrintTime(QStringLiteral("full floor, every platform"), floorEvery, cpu(floorEveryCpu));
            std::printf("  %-58s %10.2f\n", "full floor: every platform / the largest", floorEvery / floorLargest);
            std::printf("  %-58s %10.2f\n", "every platform / its full floor", all.milliseconds / floorEvery);
            met = PrintRatio(QStringLiteral("every platform / %1 alone").arg(largestName),
                             all.milliseconds / platform.milliseconds, QStringLiteral("at most 2"),
                             all.milliseconds <= 2 * platform.milliseconds) &&
                  met;
            const double gap = std::max(platform.longestUiGap, all.longestUiGap);
            met = PrintRatio(QStringLiteral("longest gap between events of this thread, ms"), gap,
                             QStringLiteral("under 50"), gap < 50) &&
                  met;
        }
        return met;
    } catch (const PelError &error) {
        std::printf("  %s\n", qPrintable(error.message()));
        return false;
    }
}

const BenchRegistration kRegistration("searchall",
                                      "every platform at once against the largest alone and unzip -p | grep -ciF",
                                      &RunSearchAll);

} // namespace
