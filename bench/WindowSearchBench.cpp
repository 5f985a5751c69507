// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Part of pelorin-bench-window: the content search in the real window over "Nintendo DS",
// from the click on SEARCH until the completion, with the window's longest time without an
// event and the memory it takes, beside unzip -p of its folder piped into grep -ciF and
// inflating its entries alone on every core; with a scaled catalogue, on that too, side by side.
// On eight cores or more both the window and the full floor run once more beside four busy loops,
// each on a core of its own: the window should slow down no more than the floor does.

#include "BenchSection.h"
#include "BenchWindow.h"
#include "FullFloor.h"
#include "GrepPipeline.h"
#include "InflateLimit.h"
#include "catalogue/Catalogue.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/TitleList.h"
#include "ui/Pel_Main.h"

#include <QFile>
#include <QGuiApplication>
#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <vector>

namespace {

constexpr int kPlatform = PlatformIndex::Ds; // the most texts and the most bytes

const struct
{
    const char *label;
    const char *query;
    bool everyText;
} kQueries[] = {{"\"infinite health\" by all words, click to completion", "infinite health", false},
                {"\"=====\" by all words (every text), click to completion", "=====", true}};
constexpr int kQueryCount = 2;
constexpr int kBusyLoops = 4;

// Threads that spin while it lives, each held to one of the first cores this process may use.
class BusyLoops
{
public:
    explicit BusyLoops(int count)
    {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
            return;
        for (int cpu = 0; cpu < CPU_SETSIZE && int(m_loops.size()) < count; ++cpu) {
            if (!CPU_ISSET(cpu, &allowed))
                continue;
            m_loops.emplace_back([this] {
                while (!m_stop.load(std::memory_order_relaxed))
                    m_spins.fetch_add(1, std::memory_order_relaxed);
            });
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            pthread_setaffinity_np(m_loops.back().native_handle(), sizeof one, &one);
        }
    }
    ~BusyLoops()
    {
        m_stop = true;
        for (std::thread &loop : m_loops)
            loop.join();
    }
    BusyLoops(const BusyLoops &) = delete;
    BusyLoops &operator=(const BusyLoops &) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::atomic<quint64> m_spins{0};
    std::vector<std::thread> m_loops;
};

struct Figures
{
    double pipeline = 0;
    double limit = 0;
    // Reading, inflating, checking, lower-casing and matching every text on every core.
    double floor[kQueryCount] = {};
    qsizetype titles = 0;
    BenchWindow::SearchRun best[kQueryCount];
    double first[kQueryCount] = {};
    double longestGap[kQueryCount] = {};
    double click[kQueryCount] = {};
    // Resident memory the search took above its level before, at its peak, in MiB.
    double memory[kQueryCount] = {};
    // Beside the busy loops (0: not run).
    double busyFloor[kQueryCount] = {};
    double busyWindow[kQueryCount] = {};
};

// Whether the busy loops leave the search most of the cores.
bool BusyRun()
{
    return QThread::idealThreadCount() >= 2 * kBusyLoops;
}

bool Measure(const QString &catalogue, int repeats, Figures *figures)
{
    BenchWindow bench(catalogue);
    if (!bench.Open() || !bench.WaitForQuickOpen())
        return false;
    bench.Choose(kPlatform);
    bench.Draw();
    figures->titles = bench.window().catalogue().BuiltIn(kPlatform).size();
    const QByteArray display = PlatformTable::DisplayName(kPlatform);
    const GrepPipeline pipeline(catalogue, display);
    if (!pipeline.isValid())
        return false;
    figures->pipeline = pipeline.Measure(repeats, QStringLiteral("health"), false);
    {
        const InflateLimit limit(catalogue, display);
        if (!limit.isValid())
            return false;
        figures->limit = limit.Measure(repeats, std::clamp(QThread::idealThreadCount(), 1, 16));
    }
    if (figures->pipeline < 0 || figures->limit < 0)
        return false;
    const FullFloor floor(catalogue, display);
    if (!floor.isValid())
        return false;

    for (int q = 0; q < kQueryCount; ++q) {
        const QList<QByteArray> words = QByteArray(kQueries[q].query).split(' ');
        figures->floor[q] = floor.Measure(repeats, std::clamp(QThread::idealThreadCount(), 1, 16), words);
        if (figures->floor[q] < 0)
            return false;
        figures->best[q].milliseconds = 1e300;
        for (int i = 0; i < std::max(1, repeats); ++i) {
            const qint64 before = StatusKiB("VmRSS:");
            ResetPeak();
            const BenchWindow::SearchRun run = bench.ContentSearch(QString::fromLatin1(kQueries[q].query), false);
            const qint64 peak = StatusKiB("VmHWM:");
            if (run.message != QLatin1String("Searching process Completed!")) {
                std::printf("  the search ended with \"%s\"\n", qPrintable(run.message));
                return false;
            }
            if (i == 0)
                figures->first[q] = run.milliseconds;
            figures->longestGap[q] = std::max(figures->longestGap[q], run.longestGap);
            figures->click[q] = std::max(figures->click[q], run.clickMs);
            figures->memory[q] = std::max(figures->memory[q], double(peak - before) / 1024.0);
            if (run.milliseconds < figures->best[q].milliseconds)
                figures->best[q] = run;
        }
        if (kQueries[q].everyText && figures->best[q].found != figures->titles) {
            std::printf("  %d of %lld texts matched\n", figures->best[q].found,
                        static_cast<long long>(figures->titles));
            return false;
        }
    }
    if (BusyRun()) {
        const BusyLoops busy(kBusyLoops);
        for (int q = 0; q < kQueryCount; ++q) {
            const QList<QByteArray> words = QByteArray(kQueries[q].query).split(' ');
            figures->busyFloor[q] = floor.Measure(repeats, std::clamp(QThread::idealThreadCount(), 1, 16), words);
            figures->busyWindow[q] = 1e300;
            for (int i = 0; i < std::max(1, repeats); ++i)
                figures->busyWindow[q] =
                    std::min(figures->busyWindow[q],
                             bench.ContentSearch(QString::fromLatin1(kQueries[q].query), false).milliseconds);
        }
    }
    return bench.otherBoxes().isEmpty();
}

bool RunWindowSearch(const BenchContext &context)
{
    const int scale = context.scaledPath.isEmpty() ? 1 : context.scale;
    Figures figures[2];
    if (!Measure(context.cataloguePath, context.repeats, &figures[0]))
        return false;
    if (scale > 1 && !Measure(context.scaledPath, context.repeats, &figures[1]))
        return false;

    std::printf("  \"Nintendo DS\": %lld titles", static_cast<long long>(figures[0].titles));
    if (scale > 1)
        std::printf(", %dx: %lld titles", scale, static_cast<long long>(figures[1].titles));
    std::printf(
        "; best of %d runs%s\n", context.repeats,
        qEnvironmentVariableIntValue("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")
            ? qPrintable(QStringLiteral("; accessibility bridge asked for on %1").arg(QGuiApplication::platformName()))
            : "");
    const auto both = [&](auto get) {
        return std::array<double, 2>{get(figures[0]), scale > 1 ? get(figures[1]) : -1.0};
    };
    const std::array<double, 2> pipeline = both([](const Figures &f) { return f.pipeline; });
    const std::array<double, 2> limit = both([](const Figures &f) { return f.limit; });
    const ScaleTable table(scale, pipeline.data(), limit.data());
    table.Row(QStringLiteral("unzip -p '<display name>/*' | grep -ciF health"), pipeline.data());
    table.Row(QStringLiteral("limit: libdeflate alone, all cores"), limit.data());
    for (int q = 0; q < kQueryCount; ++q)
        table.Row(QStringLiteral("full floor: read, inflate, CRC, lower-case, match \"%1\", all cores")
                      .arg(QLatin1String(kQueries[q].query)),
                  both([&](const Figures &f) { return f.floor[q]; }).data());
    for (int q = 0; q < kQueryCount; ++q)
        table.Row(QLatin1String(kQueries[q].label),
                  both([&](const Figures &f) { return f.best[q].milliseconds; }).data(),
                  QStringLiteral("(first %1 ms) %2 matches")
                      .arg(figures[0].first[q], 0, 'f', 1)
                      .arg(figures[0].best[q].found));
    if (BusyRun()) {
        for (int q = 0; q < kQueryCount; ++q) {
            table.Row(QStringLiteral("full floor \"%1\" beside %2 busy loops")
                          .arg(QLatin1String(kQueries[q].query))
                          .arg(kBusyLoops),
                      both([&](const Figures &f) { return f.busyFloor[q]; }).data());
            table.Row(QStringLiteral("window \"%1\" beside %2 busy loops")
                          .arg(QLatin1String(kQueries[q].query))
                          .arg(kBusyLoops),
                      both([&](const Figures &f) { return f.busyWindow[q]; }).data());
        }
    }

    const bool oneCore = QThread::idealThreadCount() == 1;
    // The pipeline gets the same cores: on one or two it shares them with the window.
    const double target = oneCore ? 5 : QThread::idealThreadCount() == 2 ? 8 : 10;
    bool met = true;
    for (int c = 0; c < (scale > 1 ? 2 : 1); ++c) {
        const Figures &f = figures[c];
        const int times = c ? scale : 1;
        for (int q = 0; q < kQueryCount; ++q) {
            met = PrintRatio(
                      QStringLiteral("%1x, %2: pipeline / window").arg(times).arg(QLatin1String(kQueries[q].query)),
                      f.pipeline / f.best[q].milliseconds, QStringLiteral("at least %1").arg(target),
                      f.pipeline >= target * f.best[q].milliseconds) &&
                  met;
            met = PrintRatio(QStringLiteral("%1x, %2: longest time without an event, ms")
                                 .arg(times)
                                 .arg(QLatin1String(kQueries[q].query)),
                             f.longestGap[q], QStringLiteral("under 50"), f.longestGap[q] < 50) &&
                  met;
            const double overFloor = f.best[q].milliseconds / f.floor[q];
            met = PrintRatio(QStringLiteral("%1x, %2: window / full floor (%3 cores)")
                                 .arg(times)
                                 .arg(QLatin1String(kQueries[q].query))
                                 .arg(QThread::idealThreadCount()),
                             overFloor, QStringLiteral("at most 1.5"), overFloor <= 1.5) &&
                  met;
            PrintTime(
                QStringLiteral("%1x, %2: the click itself, longest").arg(times).arg(QLatin1String(kQueries[q].query)),
                f.click[q]);
            PrintRatio(
                QStringLiteral("%1x, %2: memory the search took, MB").arg(times).arg(QLatin1String(kQueries[q].query)),
                f.memory[q], QStringLiteral("at most 64"), f.memory[q] <= 64);
            met = (f.memory[q] <= 64 || c == 0) && met;
            if (BusyRun()) {
                // Slowed down by the loops no more than the floor, within the noise of a shared machine.
                const double windowSlowdown = f.busyWindow[q] / f.best[q].milliseconds;
                const double floorSlowdown = f.busyFloor[q] / f.floor[q];
                std::printf("  %dx, %s: beside %d busy loops the window slows x%.2f, the floor x%.2f\n", times,
                            kQueries[q].query, kBusyLoops, windowSlowdown, floorSlowdown);
                met = PrintRatio(QStringLiteral("%1x, %2: window's slowdown / floor's")
                                     .arg(times)
                                     .arg(QLatin1String(kQueries[q].query)),
                                 windowSlowdown / floorSlowdown, QStringLiteral("at most 1.1"),
                                 windowSlowdown <= 1.1 * floorSlowdown) &&
                      met;
            }
        }
    }
    if (scale > 1) {
        for (int q = 0; q < kQueryCount; ++q) {
            const double growth = figures[1].best[q].milliseconds / figures[0].best[q].milliseconds;
            met = PrintRatio(QStringLiteral("%1x / 1x, %2").arg(scale).arg(QLatin1String(kQueries[q].query)), growth,
                             QStringLiteral("at most %1").arg(scale * 9.0 / 8.0), growth <= scale * 9.0 / 8.0) &&
                  met;
            const double overLimit = figures[1].best[q].milliseconds / figures[1].limit;
            if (!oneCore)
                met = PrintRatio(
                          QStringLiteral("%1x, %2: window / limit").arg(scale).arg(QLatin1String(kQueries[q].query)),
                          overLimit, QStringLiteral("at most 1.6"), overLimit <= 1.6) &&
                      met;
        }
    }
    return met;
}

const BenchRegistration kRegistration("search", "the content search in the window, click to completion",
                                      &RunWindowSearch);

} // namespace
