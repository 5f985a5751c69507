// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Part of pelorin-bench-window: the find bar on the largest "Nintendo DS" text. Timed: typing
// a word with many hits into the bar, key by key, each key until its hits are highlighted and
// drawn; and the highlights of a content search when its title is clicked.

#include "BenchSection.h"
#include "BenchWindow.h"
#include "catalogue/PlatformTable.h"
#include "ui/CheatView.h"
#include "ui/FindBar.h"
#include "ui/Pel_Main.h"
#include "ui/TitleListModel.h"
#include "ui/TitleListView.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int kPlatform = PlatformIndex::Ds;
// A code of many DS cheats: more than a thousand hits in the largest text.
const QString kWord = QStringLiteral("94000130");
// The one character with the most hits there, tens of thousands.
const QString kMostHits = QStringLiteral("0");

double Elapsed(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

struct Typing
{
    double slowestKey = 0;
    QString slowestPrefix;
    int slowestHits = 0;
    double word = 0;
};

// Types the word into the open bar from an empty box, each key until drawn.
Typing TypeWord(BenchWindow &bench, const QString &word)
{
    FindBar &bar = *bench.window().m_findBar;
    QTest::keyClick(bar.txtFind, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(bar.txtFind, Qt::Key_Backspace);
    bench.window().Info->ShowStart();
    bench.Draw();

    Typing typing;
    QElapsedTimer whole;
    whole.start();
    for (QChar c : word) {
        QElapsedTimer key;
        key.start();
        QTest::keyClick(bar.txtFind, c.toLatin1());
        bench.Draw();
        const double ms = Elapsed(key);
        if (ms > typing.slowestKey) {
            typing.slowestKey = ms;
            typing.slowestPrefix = bar.txtFind->text();
            typing.slowestHits = bar.hitCount();
        }
    }
    typing.word = Elapsed(whole);
    return typing;
}

// A click on row after one on its neighbour, until the text is shown and drawn.
double ClickTime(BenchWindow &bench, int row, int repeats)
{
    const int neighbour = row > 0 ? row - 1 : row + 1;
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < std::max(1, repeats); ++i) {
        bench.ClickRow(neighbour);
        bench.Draw();
        QElapsedTimer clock;
        clock.start();
        bench.ClickRow(row);
        bench.Draw();
        best = std::min(best, Elapsed(clock));
    }
    return best;
}

bool RunWindowFind(const BenchContext &context)
{
    qint64 size = 0;
    const QByteArray largest = LargestTitle(context.cataloguePath, kPlatform, &size);
    BenchWindow bench(context.cataloguePath);
    if (largest.isEmpty() || !bench.Open())
        return false;
    TfrmPel &w = bench.window();
    FindBar &bar = *w.m_findBar;
    bench.Choose(kPlatform);
    const int row = bench.RowOf(largest);
    if (row < 0) {
        std::printf("  the largest text's title is not listed\n");
        return false;
    }
    bench.ClickRow(row);
    bench.Draw();
    std::printf("  \"%s\", %.1f KB, %d lines; best of %d runs (first run in brackets)\n", largest.constData(),
                double(size) / 1e3, w.Info->LineCount(), context.repeats);

    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    double slowestKey = 0;
    int wordHits = 0;
    for (const QString &word : {kMostHits, kWord}) {
        Typing best;
        best.slowestKey = best.word = std::numeric_limits<double>::max();
        Typing first;
        for (int i = 0; i < std::max(1, context.repeats); ++i) {
            const Typing typing = TypeWord(bench, word);
            if (i == 0)
                first = typing;
            if (typing.slowestKey < best.slowestKey)
                best = typing;
        }
        wordHits = bar.hitCount();
        slowestKey = std::max(slowestKey, best.slowestKey);
        PrintTime(QStringLiteral("typing \"%1\" in the bar: slowest key until drawn").arg(word), best.slowestKey,
                  QStringLiteral("(%1 ms) at \"%2\", %3 hits")
                      .arg(first.slowestKey, 0, 'f', 2)
                      .arg(best.slowestPrefix)
                      .arg(best.slowestHits));
        if (word.size() > 1)
            PrintTime(QStringLiteral("    the whole word, %1 hits").arg(wordHits), best.word,
                      QStringLiteral("(%1 ms)").arg(first.word, 0, 'f', 2));
    }
    QTest::keyClick(bar.txtFind, Qt::Key_Escape);

    // What a content search for the word highlights when the text is clicked, against the
    // same click after SHOW ALL, which highlights nothing.
    const BenchWindow::SearchRun search = bench.ContentSearch(kWord, false);
    const int found = bench.RowOf(largest);
    if (search.message != QLatin1String("Searching process Completed!") || found < 0) {
        std::printf("  the content search for \"%s\" did not list the text\n", qPrintable(kWord));
        return false;
    }
    const double highlighted = ClickTime(bench, found, context.repeats);
    const int searchHits = bar.hitCount();
    const double refresh = BestMilliseconds(context.repeats, [&] {
        bar.Refresh();
        w.Info->viewport()->repaint();
    });
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    const double plain = ClickTime(bench, bench.RowOf(largest), context.repeats);
    PrintTime(QStringLiteral("click on it after the search, highlighted and drawn"), highlighted,
              QStringLiteral("%1 hits, %2 titles listed").arg(searchHits).arg(search.found));
    PrintTime(QStringLiteral("the same click after SHOW ALL, nothing highlighted"), plain,
              QStringLiteral("%1 hits").arg(bar.hitCount()));
    PrintTime(QStringLiteral("    finding and highlighting the search's words alone"), refresh);

    bool met = PrintRatio(QStringLiteral("slowest key in ms"), slowestKey, QStringLiteral("under 30"), slowestKey < 30);
    met = PrintRatio(QStringLiteral("finding and highlighting in ms"), refresh, QStringLiteral("under 30"),
                     refresh < 30) &&
          met;
    met = PrintRatio(QStringLiteral("what the highlights add to the click, ms"), highlighted - plain,
                     QStringLiteral("under 30"), highlighted - plain < 30) &&
          met;
    if (wordHits <= 0 || searchHits != wordHits || bar.hitCount() != 0) {
        std::printf("  the hits do not add up: %d typed, %d from the search, %d after SHOW ALL\n", wordHits, searchHits,
                    bar.hitCount());
        met = false;
    }
    return met && bench.otherBoxes().isEmpty();
}

const BenchRegistration kRegistration("find", "the find bar and the search highlights on the largest text",
                                      &RunWindowFind);

} // namespace
