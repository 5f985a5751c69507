// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Part of pelorin-bench-window: a 50 MB user text in the real window. Timed: a click on its
// title until the view's first paint, and until the whole text is in the view, with the
// window's longest time without an event meanwhile; resident memory before and after.

#include "BenchSection.h"
#include "BenchWindow.h"
#include "UiGapMeter.h"
#include "catalogue/PlatformTable.h"
#include "ui/CheatView.h"
#include "ui/FindBar.h"
#include "ui/Pel_Main.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPlatform = PlatformIndex::Pc;
constexpr qint64 kTextBytes = 50'000'000;

// A guide of about kTextBytes in lines like a cheat list's, CR LF after each.
QByteArray LongGuide(qint64 *lines)
{
    QByteArray text;
    text.reserve(kTextBytes + 128);
    text += "=================================================\r\nAAA Huge\r\n"
            "=================================================\r\n";
    *lines = 3;
    for (int i = 0; text.size() < kTextBytes; ++i, ++*lines)
        text += "Code " + QByteArray::number(i).rightJustified(7, '0') + ": infinite health and ammo, level " +
                QByteArray::number(i % 97) + " - press L+R+Start\r\n";
    return text;
}

// The same guide with a lone CR after each line.
QByteArray LoneCrGuide(qint64 *lines, qint64 bytes)
{
    QByteArray text = LongGuide(lines).replace("\r\n", "\r");
    text.truncate(text.lastIndexOf('\r', bytes) + 1);
    *lines = text.count('\r');
    return text;
}

// One line of the given length: a table dumped without line ends.
QByteArray OneLine(qint64 *lines, qint64 bytes)
{
    *lines = 1;
    QByteArray text = QByteArray("Code 0000001: infinite health and ammo; ").repeated(bytes / 40 + 1);
    text.truncate(bytes);
    return text;
}

bool MeasureLongText(const BenchContext &context, const QByteArray &guide, qint64 lines);

// Writes guide as the user text "AAA Huge" and chooses its platform: its row, or -1 saying why.
int ListHugeText(BenchWindow &bench, const QByteArray &guide)
{
    const QString folder = bench.window().programFolder().UserPlatformFolder(PlatformTable::DisplayName(kPlatform));
    QFile file(folder + QStringLiteral("/AAA Huge.txt"));
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(guide) != guide.size()) {
        std::printf("  cannot write the long text into %s\n", qPrintable(folder));
        return -1;
    }
    file.close();
    bench.Choose(kPlatform);
    bench.Draw();
    const int row = bench.RowOf("AAA Huge");
    if (row < 0)
        std::printf("  the long text's title is not listed\n");
    return row;
}

bool RunLongText(const BenchContext &context)
{
    qint64 lines = 0;
    const QByteArray guide = LongGuide(&lines);
    return MeasureLongText(context, guide, lines);
}

bool RunLoneCrText(const BenchContext &context)
{
    qint64 lines = 0;
    const QByteArray guide = LoneCrGuide(&lines, 20'000'000);
    return MeasureLongText(context, guide, lines);
}

bool RunLongLine(const BenchContext &context)
{
    qint64 lines = 0;
    const QByteArray guide = OneLine(&lines, 10'000'000);
    return MeasureLongText(context, guide, lines);
}

bool RunLongerLine(const BenchContext &context)
{
    qint64 lines = 0;
    const QByteArray guide = OneLine(&lines, 30'000'000);
    return MeasureLongText(context, guide, lines);
}

// The 17 MB start of the long guide: Ctrl+End and Select All while it loads, and Copy This
// Cheat once it is in.
bool RunKeysWhileLoading(const BenchContext &context)
{
    // Cheats of a name and three codes, a blank line after each.
    QByteArray guide = "=================================================\r\nAAA Huge\r\n"
                       "=================================================\r\n";
    qint64 lines = 3;
    for (int i = 0; guide.size() < 17'000'000; ++i, lines += 5)
        guide += "Cheat " + QByteArray::number(i) +
                 ": infinite health\r\n    94000130 FCFF0000\r\n"
                 "    1203F2A8 0000" +
                 QByteArray::number(i % 10000).rightJustified(4, '0') + "\r\n    D2000000 00000000\r\n\r\n";
    BenchWindow bench(context.cataloguePath);
    if (!bench.Open())
        return false;
    TfrmPel &window = bench.window();
    const int row = ListHugeText(bench, guide);
    if (row < 0)
        return false;
    std::printf("  user text \"AAA Huge\": %.1f MB; best of %d runs\n", double(guide.size()) / 1e6, context.repeats);

    bool met = true;
    const QList<std::pair<QString, QKeyCombination>> keys{{QStringLiteral("Ctrl+End"), Qt::CTRL | Qt::Key_End},
                                                          {QStringLiteral("Ctrl+A"), Qt::CTRL | Qt::Key_A}};
    for (const auto &[name, key] : keys) {
        double press = 1e300;
        double longestGap = 0;
        double whole = 1e300;
        for (int run = 0; run < std::max(1, context.repeats); ++run) {
            bench.ClickRow(row > 0 ? row - 1 : row + 1);
            bench.Draw();
            bench.ClickRow(row);
            bench.Draw();
            window.Info->setFocus();
            UiGapMeter gaps;
            QElapsedTimer clock;
            gaps.Start();
            clock.start();
            QKeyEvent down(QEvent::KeyPress, key.key(), key.keyboardModifiers());
            QCoreApplication::sendEvent(window.Info, &down);
            press = std::min(press, double(clock.nsecsElapsed()) / 1e6);
            while (window.Info->IsLoading() && clock.elapsed() < 120'000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            whole = std::min(whole, double(clock.nsecsElapsed()) / 1e6);
            longestGap = std::max(longestGap, std::max(gaps.longest(), press));
            gaps.Stop();
        }
        PrintTime(QStringLiteral("%1 while it loads: the key press itself").arg(name), press);
        PrintTime(QStringLiteral("%1: until the whole text is in").arg(name), whole);
        met = PrintRatio(QStringLiteral("%1: longest time without an event, ms").arg(name), longestGap,
                         QStringLiteral("under 50"), longestGap < 50) &&
              met;
    }

    // The caret in the middle of the text: the cheat there is a few lines.
    double copy = 1e300;
    for (int run = 0; run < std::max(1, context.repeats); ++run) {
        window.Info->setTextCursor(QTextCursor(window.Info->document()->findBlockByNumber(int(lines / 2))));
        QElapsedTimer clock;
        clock.start();
        window.CopyThisCheat();
        copy = std::min(copy, double(clock.nsecsElapsed()) / 1e6);
    }
    met = PrintRatio(QStringLiteral("Copy This Cheat in the middle of the text, ms"), copy, QStringLiteral("under 5"),
                     copy < 5) &&
          met;
    return met && bench.otherBoxes().isEmpty();
}

// Types needle into the find bar over the text shown, a key each 100 ms: the window's longest
// time without an event from the first key until the last key's hits are all counted.
bool MeasureFindTyping(const BenchContext &context, const QByteArray &guide, const QString &needle)
{
    BenchWindow bench(context.cataloguePath);
    if (!bench.Open())
        return false;
    TfrmPel &window = bench.window();
    const int row = ListHugeText(bench, guide);
    if (row < 0)
        return false;
    bench.ClickRow(row);
    window.Info->FinishLoading();
    bench.Draw();
    const qsizetype expected = window.Info->Text().count(needle, Qt::CaseInsensitive);
    FindBar &bar = *window.m_findBar;
    double longestGap = 0;
    double counted = 0;
    int hits = 0;
    for (int run = 0; run < std::max(1, context.repeats); ++run) {
        bar.Open();
        QTest::keyClick(bar.txtFind, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(bar.txtFind, Qt::Key_Backspace);
        bench.Draw();
        UiGapMeter gaps;
        gaps.Start();
        QElapsedTimer clock;
        for (const QChar c : needle) {
            QTest::keyClicks(bar.txtFind, QString(c));
            clock.start();
            while (clock.elapsed() < 100)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        while (bar.hitCount() != expected && clock.elapsed() < 60'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        counted = std::max(counted, double(clock.nsecsElapsed()) / 1e6);
        longestGap = std::max(longestGap, gaps.longest());
        gaps.Stop();
        hits = bar.hitCount();
        bar.Close();
    }
    std::printf("  \"%s\" typed a key each 100 ms over %.1f MB: %d of %lld hits counted\n", qPrintable(needle),
                double(guide.size()) / 1e6, hits, static_cast<long long>(expected));
    PrintTime(QStringLiteral("from the last key until all hits are counted (worst run)"), counted);
    return PrintRatio(QStringLiteral("longest time without an event while typing, ms"), longestGap,
                      QStringLiteral("under 50"), longestGap < 50) &&
           bench.otherBoxes().isEmpty();
}

bool RunFindTyping(const BenchContext &context)
{
    // One line of words, as a table of numbered entries dumped without line ends.
    QByteArray words;
    words.reserve(30'000'100);
    for (int i = 0; words.size() < 30'000'000; ++i)
        words += "word" + QByteArray::number(i) + ' ';
    bool met = MeasureFindTyping(context, words, QStringLiteral("word15"));
    qint64 lines = 0;
    met = MeasureFindTyping(context, LoneCrGuide(&lines, 20'000'000), QStringLiteral("code 1")) && met;
    return met;
}

bool MeasureLongText(const BenchContext &context, const QByteArray &guide, qint64 lines)
{
    BenchWindow bench(context.cataloguePath);
    if (!bench.Open())
        return false;
    TfrmPel &window = bench.window();
    const QByteArray platform = PlatformTable::DisplayName(kPlatform);
    const double megabytes = double(guide.size()) / 1e6;
    const int row = ListHugeText(bench, guide);
    if (row < 0)
        return false;

    // The first run gives the memory figures; the best of all runs the times.
    qint64 before = -1;
    qint64 after = -1;
    qint64 peak = -1;
    bool peakKnown = false;
    double firstPaint = 1e300;
    double firstPaintFirstRun = 0;
    double whole = 1e300;
    double longestGap = 0;
    int shownLines = 0;
    FirstPaintClock paint;
    UiGapMeter gaps;
    const int neighbour = row > 0 ? row - 1 : row + 1;
    for (int run = 0; run < std::max(1, context.repeats); ++run) {
        bench.ClickRow(neighbour);
        bench.Draw();
        if (run == 0) {
            before = StatusKiB("VmRSS:");
            peakKnown = ResetPeak();
        }
        window.Info->viewport()->installEventFilter(&paint);
        QElapsedTimer clock;
        gaps.Start();
        paint.Start();
        clock.start();
        bench.ClickRow(row);
        while (paint.first() < 0 && clock.elapsed() < 60'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        firstPaint = std::min(firstPaint, paint.first());
        if (run == 0)
            firstPaintFirstRun = paint.first();
        // From the first screen on: how long the window goes without an event while the rest comes.
        gaps.Start();
        while (window.Info->IsLoading() && clock.elapsed() < 120'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        whole = std::min(whole, double(clock.nsecsElapsed()) / 1e6);
        longestGap = std::max(longestGap, gaps.longest());
        gaps.Stop();
        bench.Draw();
        window.Info->viewport()->removeEventFilter(&paint);
        if (run == 0) {
            after = StatusKiB("VmRSS:");
            peak = StatusKiB("VmHWM:");
            shownLines = window.Info->LineCount();
        }
    }

    const double costMb = double(after - before) / 1024.0 * 1.048576;
    const double peakMb = double(peak - before) / 1024.0 * 1.048576;
    std::printf("  user text \"AAA Huge\": %.1f MB, %lld lines; best of %d runs (first run in brackets), "
                "memory of the first\n",
                megabytes, static_cast<long long>(lines), context.repeats);
    PrintTime(QStringLiteral("click until the view's first paint"), firstPaint,
              QStringLiteral("(%1 ms)").arg(firstPaintFirstRun, 0, 'f', 2));
    PrintTime(QStringLiteral("click until the whole text is in the view"), whole);
    PrintTime(QStringLiteral("longest time without an event while the rest comes in (all runs)"), longestGap);
    std::printf("  %-58s %10.1f MB\n", "resident memory before the click", double(before) / 1024.0 * 1.048576);
    std::printf("  %-58s %10.1f MB\n", "resident memory with the whole text shown", double(after) / 1024.0 * 1.048576);
    std::printf("  %-58s %10.1f MB (%.1f× the text)\n", "  the shown text's cost", costMb, costMb / megabytes);
    if (peakKnown)
        std::printf("  %-58s %10.1f MB (%.1f× the text)\n", "  peak while loading, above the start", peakMb,
                    peakMb / megabytes);

    bool met = PrintRatio(QStringLiteral("first paint in ms"), firstPaint, QStringLiteral("under 100"),
                          firstPaint >= 0 && firstPaint < 100);
    met = PrintRatio(QStringLiteral("longest gap while loading in ms"), longestGap, QStringLiteral("under 50"),
                     longestGap < 50) &&
          met;
    met = PrintRatio(QStringLiteral("memory of the shown text, times its size"), costMb / megabytes,
                     QStringLiteral("under 6"), costMb / megabytes < 6) &&
          met;
    if (shownLines != lines) {
        std::printf("  the view holds %d of %lld lines\n", shownLines, static_cast<long long>(lines));
        return false;
    }
    return met && bench.otherBoxes().isEmpty();
}

const BenchRegistration kRegistration("long text", "a 50 MB user text: first paint, the window while it loads, memory",
                                      &RunLongText);
const BenchRegistration kLoneCr("long text cr", "a 20 MB user text with lone CR line ends, as \"long text\"",
                                &RunLoneCrText);
const BenchRegistration kLongLine("long line", "a user text of one 10 MB line, as \"long text\"", &RunLongLine);
const BenchRegistration kKeys("long text keys",
                              "a 17 MB user text: Ctrl+End and Select All while it loads, Copy This Cheat",
                              &RunKeysWhileLoading);
const BenchRegistration kFindTyping("long text find",
                                    "typing into the find bar over a 30 MB line of words and a 20 MB lone-CR text",
                                    &RunFindTyping);
const BenchRegistration kLongerLine("long line 30", "a user text of one 30 MB line, as \"long text\"", &RunLongerLine);

} // namespace
