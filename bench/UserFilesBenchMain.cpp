// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// pelorin-bench-userfiles: the figures of the userfiles section, in a GUI application of its own.
//   pelorin-bench-userfiles --catalogue PATH [--repeat N] [--count N] [--choosing]
// For each count the real main window starts over a fresh program folder whose
// MyCheat/Sega Dreamcast and MyCheat/Nintendo DS hold that many user texts each (one in ten
// shares its title with a built-in title of the platform, so the merge has work). Timed:
// choosing each platform until the list is drawn, with the parts of it alone, and on Dreamcast
// content searches by all words and by the phrase until their completion, each beside
// grep -rliF of the same word over the same folder, in the same run.

#include "BenchSection.h"
#include "BenchWindow.h"
#include "UiGapMeter.h"
#include "UserTexts.h"
#include "base/PelError.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CheatSource.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/PlatformTitles.h"
#include "catalogue/TitleList.h"
#include "catalogue/TitleOrder.h"
#include "catalogue/UserCheatStore.h"
#include "ui/Pel_Main.h"
#include "ui/TitleListModel.h"
#include "ui/TitleListView.h"
#include "widgets/Controls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int kPlatform = PlatformIndex::Dreamcast; // few built-in texts, so the user's files dominate
constexpr int kOther = PlatformIndex::N64;          // a list to come from
constexpr int kLargest = PlatformIndex::Ds;         // the longest built-in list

// grep -rliF word folder: the best time and the number of files it named.
RunTimes Grep(const QString &folder, const QString &word, int repeats, int *files)
{
    RunTimes best;
    const QString grep = QStandardPaths::findExecutable(QStringLiteral("grep"));
    for (int i = 0; i < repeats && !grep.isEmpty(); ++i) {
        QProcess process;
        QElapsedTimer clock;
        clock.start();
        process.start(grep, {QStringLiteral("-rliF"), word, folder});
        process.waitForFinished(-1);
        const QByteArray out = process.readAllStandardOutput();
        best.Add(i, double(clock.nsecsElapsed()) / 1e6);
        *files = int(out.count('\n'));
    }
    return best;
}

// Choosing platform, whose user folder holds the files, until its list is drawn, and the parts
// of it measured alone: listing the folder, merging the lists, making the sort keys, filling a
// model (its keys again included).
bool Choosing(BenchWindow &bench, int platform, int repeats)
{
    const TitleList builtIn = bench.window().catalogue().BuiltIn(platform);
    RunTimes choose;
    for (int i = 0; i < repeats; ++i) {
        bench.Choose(kOther);
        bench.Draw();
        // A moment apart, as a user chooses: the lists of the choice before are let go on a pool
        // thread, whose frees would otherwise contend with this choice's allocations.
        QThreadPool::globalInstance()->waitForDone();
        QElapsedTimer clock;
        clock.start();
        bench.Choose(platform);
        bench.Draw();
        choose.Add(i, double(clock.nsecsElapsed()) / 1e6);
    }
    const QString listed = bench.window().JJ->text();
    RunTimes listing;
    RunTimes merging;
    RunTimes keys;
    RunTimes model;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer clock;
        clock.start();
        const UserTitles user = UserTitles::List(bench.window().programFolder(), platform);
        listing.Add(i, double(clock.nsecsElapsed()) / 1e6);
        TitleList merged = builtIn;
        clock.start();
        MergeUserTitles(merged, user.titles, user.keys);
        merging.Add(i, double(clock.nsecsElapsed()) / 1e6);
        const TitleOrder order;
        clock.start();
        const std::vector<TitleEntry> sorted = order.MakeSorted(merged, true);
        keys.Add(i, double(clock.nsecsElapsed()) / 1e6);
        TitleListModel filled;
        clock.start();
        filled.SetTitles(merged);
        model.Add(i, double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("  choosing \"%s\" (%lld built-in titles): %s\n", PlatformTable::DisplayName(platform).constData(),
                static_cast<long long>(builtIn.size()), qPrintable(listed));
    PrintTime(QStringLiteral("choose the platform until Judul is filled and drawn"), choose.best,
              QStringLiteral("(%1 ms)").arg(choose.first, 0, 'f', 2));
    const auto part = [](const QString &label, const RunTimes &times) {
        PrintTime(label, times.best, QStringLiteral("(%1 ms)").arg(times.first, 0, 'f', 2));
    };
    part(QStringLiteral("  of it alone: listing the user folder"), listing);
    part(QStringLiteral("  merging it into the built-in list"), merging);
    part(QStringLiteral("  making the sort keys and sorting"), keys);
    part(QStringLiteral("  filling a list model, keys included"), model);
    // Choosing is one handler: the window takes no event for as long as it runs.
    return PrintRatio(QStringLiteral("choosing, ms"), choose.best, QStringLiteral("under 100"), choose.best < 100);
}

bool RunCount(const QString &catalogue, int count, int repeats, bool choosingOnly)
{
    BenchWindow bench(catalogue);
    if (!bench.Open() || !bench.WaitForQuickOpen())
        return false;
    const TitleList builtIn = bench.window().catalogue().BuiltIn(kPlatform);
    const QString userRoot = bench.window().programFolder().path() + QStringLiteral("MyCheat/");
    const QString folder = userRoot + QString::fromUtf8(PlatformTable::DisplayName(kPlatform));
    // The same count beside the longest built-in list too.
    const QString largest = userRoot + QString::fromUtf8(PlatformTable::DisplayName(kLargest));
    if (!QFileInfo(folder).absoluteDir().mkpath(QStringLiteral(".")) || !WriteUserTexts(folder, count, builtIn) ||
        !WriteUserTexts(largest, count, bench.window().catalogue().BuiltIn(kLargest))) {
        std::printf("  cannot write %d user files into %s\n", count, qPrintable(folder));
        return false;
    }
    std::printf("  %6d user files in each of two platform folders\n", count);
    bool met = Choosing(bench, kLargest, repeats);
    met = Choosing(bench, kPlatform, repeats) && met;
    if (choosingOnly)
        return met && bench.otherBoxes().isEmpty();

    // The store's own part of a search: the source of every title and the read of every user file.
    const Catalogue &shared = bench.window().catalogue();
    const TitleList titles = shared.User(kPlatform);
    RunTimes store;
    qint64 bytes = 0;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer clock;
        clock.start();
        bytes = 0;
        UserFileReader reader;
        for (const QByteArray &title : std::as_const(titles))
            bytes += reader.Read(shared.SourceOf(kPlatform, title).path).size();
        store.Add(i, double(clock.nsecsElapsed()) / 1e6);
    }
    PrintTime(QStringLiteral("source of every user title and its read, store alone"), store.best,
              QStringLiteral("(%1 ms) %2 MB").arg(store.first, 0, 'f', 2).arg(double(bytes) / 1e6, 0, 'f', 1));

    // The phrase mode too: there the window tells user files from built-in texts for each match.
    const struct
    {
        const char *word;
        bool exact;
    } searches[] = {{"dragon", false}, {"health", false}, {"health", true}};
    for (const auto &[word, exact] : searches) {
        RunTimes search;
        double gap = 0;
        int found = 0;
        for (int i = 0; i < repeats; ++i) {
            const BenchWindow::SearchRun run = bench.ContentSearch(QString::fromLatin1(word), exact);
            if (run.message != QLatin1String("Searching process Completed!")) {
                std::printf("  the search ended with \"%s\"\n", qPrintable(run.message));
                return false;
            }
            search.Add(i, run.milliseconds);
            gap = std::max(gap, run.longestGap);
            found = run.found;
        }
        int grepped = 0;
        const RunTimes grep = Grep(folder, QString::fromLatin1(word), repeats, &grepped);
        PrintTime(QStringLiteral("content search \"%1\"%2, click to completion")
                      .arg(QLatin1String(word), exact ? QStringLiteral(" (E)") : QString()),
                  search.best, QStringLiteral("(%1 ms) %2 matches").arg(search.first, 0, 'f', 2).arg(found));
        PrintTime(QStringLiteral("grep -rliF %1 over the folder").arg(QLatin1String(word)), grep.best,
                  QStringLiteral("(%1 ms) %2 files").arg(grep.first, 0, 'f', 2).arg(grepped));
        met = PrintRatio(QStringLiteral("search / grep"), search.best / grep.best, QStringLiteral("at most 1.5"),
                         search.best <= 1.5 * grep.best) &&
              met;
        met = PrintRatio(QStringLiteral("longest time without an event in the window, ms"), gap,
                         QStringLiteral("under 50"), gap < 50) &&
              met;
    }
    return met && bench.otherBoxes().isEmpty();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BenchContext context;
    context.repeats = 3;
    QList<int> counts{1000, 10000, 50000};
    QStringList arguments = app.arguments().mid(1);
    // --choosing: the platform choices alone, without the searches.
    const bool choosingOnly = arguments.removeAll(QStringLiteral("--choosing")) > 0;
    ReadHelperOptions(arguments, context, [&](const QString &option, const QString &value) {
        if (option == QLatin1String("--count"))
            counts = {std::max(1, value.toInt())};
    });
    if (!CatalogueFound(context))
        return 1;
    // Each window has a registry of its own and records its boxes (BenchWindow).
    InstallFontSubstitutes();
    try {
        std::printf("  best of %d runs (first run in brackets)\n", context.repeats);
        bool met = true;
        for (int count : std::as_const(counts))
            met = RunCount(context.cataloguePath, count, context.repeats, choosingOnly) && met;
        return met ? 0 : 1;
    } catch (const PelError &error) {
        std::printf("  %s\n", qPrintable(error.message()));
        return 1;
    }
}
