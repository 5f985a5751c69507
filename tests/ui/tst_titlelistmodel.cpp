// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The sorted lists' batch insertion, without a window: a batch goes in with one insertion per
// place it lands in, last place first, each one a consistent step the views can follow (rows
// kept, selection and persistent rows moved along); wherever titles land, the order is the one
// of inserting them singly. A found list's batch goes in as one insertion and one reordering,
// by the places in its platform's list it came with.

#include "TitleListText.h"
#include "catalogue/TitleOrder.h"
#include "ui/FoundTitlesModel.h"
#include "ui/RowFeeder.h"
#include "ui/TitleListModel.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

class TitleListModelTest : public QObject
{
    Q_OBJECT

private slots:
    void batchInsertions_data();
    void batchInsertions();
    void batchesAfterAClearedList_data();
    void batchesAfterAClearedList();
    void longListSortedOnSeveralThreads();
    void foundRowsInsertedInTheirGroup_data();
    void foundRowsInsertedInTheirGroup();
    void feederKeepsArrivalOrder();
};

namespace {

// "2-4,0-0": the rows of each insertion, in the order they were announced.
QString Insertions(const QSignalSpy &inserted)
{
    QStringList runs;
    for (const QList<QVariant> &signal : inserted)
        runs.append(QStringLiteral("%1-%2").arg(signal.at(1).toInt()).arg(signal.at(2).toInt()));
    return runs.join(QLatin1Char(','));
}

} // namespace

void TitleListModelTest::batchInsertions_data()
{
    QTest::addColumn<TitleList>("listed");
    QTest::addColumn<TitleList>("batch");
    QTest::addColumn<QString>("insertions");
    QTest::newRow("after the list") << Titles("Alpha Beta") << Titles("Gamma Delta Epsilon") << "2-4";
    QTest::newRow("before the list") << Titles("Omega") << Titles("Beta Alpha") << "0-1";
    QTest::newRow("between two titles") << Titles("Alpha Zeta") << Titles("Gamma Beta") << "1-2";
    QTest::newRow("starting on an equal title") << Titles("Alpha Gamma Zeta") << Titles("Omega GAMMA") << "2-3";
    // Beta goes before Gamma, GAMMA after it: two places, the later one first.
    QTest::newRow("ending on an equal title") << Titles("Alpha Gamma Zeta") << Titles("Beta GAMMA") << "2-2,1-1";
    QTest::newRow("spread over the list")
        << Titles("Alpha Gamma Zeta") << Titles("Beta Delta Omega Aardvark") << "2-2,1-2,0-0";
    QTest::newRow("equal titles in the batch") << Titles("Alpha") << Titles("beta Beta BETA") << "1-3";
    QTest::newRow("into an empty list") << TitleList{} << Titles("Beta Alpha") << "0-1";
    QTest::newRow("one title") << Titles("Alpha Gamma") << Titles("Beta") << "1-1";
}

void TitleListModelTest::batchInsertions()
{
    QFETCH(TitleList, listed);
    QFETCH(TitleList, batch);
    QFETCH(QString, insertions);
    TitleListModel model;
    TitleListModel reference;
    model.SetTitles(listed);
    reference.SetTitles(listed);
    for (const QByteArray &title : std::as_const(batch))
        reference.Insert(title);
    // Checks every step against what the model showed before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A row the user had selected, as the view holds it.
    const QPersistentModelIndex last = QPersistentModelIndex(model.index(model.Count() - 1));

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.Insert(batch);
    QCOMPARE(model.Titles(), reference.Titles());
    QCOMPARE(reset.size(), 0);
    QCOMPARE(Insertions(inserted), insertions);
    if (!listed.isEmpty())
        QCOMPARE(model.TitleAt(last.row()), listed.back());
}

void TitleListModelTest::batchesAfterAClearedList_data()
{
    QTest::addColumn<TitleList>("listed");
    QTest::addColumn<TitleList>("found");
    QTest::addColumn<int>("batch");
    // A search empties the platform's list and fills it again with its matches, whose keys come
    // from the list emptied: the order is still the one of inserting them singly.
    const TitleList listed = Titles("Zeta Gamma alpha GAMMA Beta Delta gamma Omega");
    QTest::newRow("matches of the list, one batch") << listed << Titles("Gamma GAMMA Zeta alpha Beta") << 100;
    QTest::newRow("equal titles in another order than listed") << listed << Titles("gamma GAMMA Gamma Delta") << 100;
    QTest::newRow("one at a time") << listed << Titles("GAMMA Omega gamma alpha Gamma") << 1;
    QTest::newRow("titles the list has not") << listed << Titles("Epsilon GAMMA gAmMa Alpha Zeta Eta") << 2;
}

void TitleListModelTest::batchesAfterAClearedList()
{
    QFETCH(TitleList, listed);
    QFETCH(TitleList, found);
    QFETCH(int, batch);
    TitleListModel model;
    model.SetTitles(listed);
    model.Clear();
    QCOMPARE(model.Count(), 0);
    TitleListModel reference;
    for (const QByteArray &title : std::as_const(found))
        reference.Insert(title);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (qsizetype at = 0; at < found.size(); at += batch)
        model.Insert(found.mid(at, batch));
    QCOMPARE(model.Titles(), reference.Titles());
    // A second search over the same list.
    model.Clear();
    model.Insert(found);
    QCOMPARE(model.Titles(), reference.Titles());
}

void TitleListModelTest::foundRowsInsertedInTheirGroup_data()
{
    // The group before holds N64's "Beta Alpha", the last one Nintendo DS's "Delta Beta Alpha",
    // whose list reads Alpha Alpha_1 Beta Beta_1 Delta Delta_1 Epsilon Omega; the batch is the
    // next Nintendo DS batch, with the places the search gave its titles (none: no places).
    QTest::addColumn<TitleList>("batch");
    QTest::addColumn<QList<int>>("places");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("insertions");
    QTest::addColumn<int>("reorderings");
    // Copies of each title come after all titles, as a scaled catalogue lists them.
    QTest::newRow("spread over the group")
        << Titles("Delta_1 Alpha_1 Beta_1") << QList<int>{5, 1, 3} << "Alpha Alpha_1 Beta Beta_1 Delta Delta_1"
        << "5-7" << 1;
    QTest::newRow("after the group") << Titles("Omega Epsilon") << QList<int>{7, 6} << "Alpha Beta Delta Epsilon Omega"
                                     << "5-6" << 0;
    // The places decide, whatever the titles read.
    QTest::newRow("by place") << Titles("Zeta") << QList<int>{1} << "Alpha Zeta Beta Delta"
                              << "5-5" << 1;
    QTest::newRow("without places") << Titles("Gamma Aardvark") << QList<int>() << "Alpha Beta Delta Gamma Aardvark"
                                    << "5-6" << 0;
}

void TitleListModelTest::longListSortedOnSeveralThreads()
{
    // A list long enough for its keys to be made in parts on several threads, with titles equal
    // but for their case spread over every part: merged, the order is the one sort on one thread
    // gives, equal titles in the order they came.
    TitleList titles;
    for (int i = 0; i < 30000; ++i) {
        const QByteArray title = "Game " + QByteArray::number((i * 7919) % 5000);
        const int form = (i / 5000) % 3;
        titles.append(form == 0 ? title.toUpper() : form == 1 ? title : title.toLower());
    }
    TitleListModel model;
    model.SetTitles(titles);
    TitleList expected;
    for (const TitleEntry &entry : TitleOrder().MakeSorted(titles, false))
        expected.append(entry.title);
    QCOMPARE(model.Titles(), expected);
}

void TitleListModelTest::foundRowsInsertedInTheirGroup()
{
    QFETCH(TitleList, batch);
    QFETCH(QList<int>, places);
    QFETCH(QString, rows);
    QFETCH(QString, insertions);
    QFETCH(int, reorderings);
    const auto placed = [](const TitleList &titles, const QList<int> &at) {
        FoundTitles found(titles);
        found.places = at;
        return found;
    };
    FoundTitlesModel model;
    // Checks every step against what the model showed before it, persistent rows included.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.Add(PlatformIndex::N64, placed(Titles("Beta Alpha"), {1, 0}));
    model.Add(PlatformIndex::Ds, placed(Titles("Delta Beta Alpha"), {4, 2, 0}));
    // A row the user had selected, as the view holds it: "Beta" of Nintendo DS.
    const QPersistentModelIndex selected = model.index(3);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reordered(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.Add(PlatformIndex::Ds, placed(batch, places));

    QCOMPARE(Insertions(inserted), insertions);
    QCOMPARE(reordered.size(), reorderings);
    QCOMPARE(reset.size(), 0);
    QStringList shown;
    for (int row = 0; row < model.Count(); ++row)
        shown.append(model.data(model.index(row), Qt::DisplayRole).toString());
    QStringList expected;
    for (const char *title : {"Alpha", "Beta"})
        expected.append(FoundTitlesModel::RowText(PlatformIndex::N64, title));
    for (const QByteArray &title : Titles(qPrintable(rows)))
        expected.append(FoundTitlesModel::RowText(PlatformIndex::Ds, title));
    QCOMPARE(shown, expected);
    QCOMPARE(model.TitleAt(selected.row()), QByteArray("Beta"));
    QCOMPARE(model.PlatformAt(selected.row()), int(PlatformIndex::Ds));
    QCOMPARE(model.PlatformCount(), 2);
}

void TitleListModelTest::feederKeepsArrivalOrder()
{
    // Small batches of one group go on together, a large one in slices, and nothing passes
    // what came before it.
    QList<QPair<int, TitleList>> handed;
    RowFeeder feeder([&](int group, const FoundTitles &batch) { handed.append({group, batch.titles}); });
    QSignalSpy drained(&feeder, &RowFeeder::drained);
    TitleList large;
    for (int i = 0; i < RowFeeder::SliceTitles * 2 + 5; ++i)
        large.append("Game " + QByteArray::number(i));
    feeder.Add(0, FoundTitles(Titles("Alpha Beta")));
    feeder.Add(0, FoundTitles(Titles("Gamma")));
    feeder.Add(1, FoundTitles(Titles("Delta")));
    feeder.Add(2, FoundTitles(large));
    feeder.Add(1, FoundTitles(Titles("Epsilon")));
    QVERIFY(handed.isEmpty());
    QTRY_COMPARE(drained.size(), 1);
    QCOMPARE(handed.size(), 6);
    QCOMPARE(handed[0], qMakePair(0, Titles("Alpha Beta Gamma")));
    QCOMPARE(handed[1], qMakePair(1, Titles("Delta")));
    TitleList slices;
    for (int i = 2; i < 5; ++i) {
        QCOMPARE(handed[i].first, 2);
        QVERIFY(handed[i].second.size() <= RowFeeder::SliceTitles);
        slices.append(handed[i].second);
    }
    QCOMPARE(slices, large);
    QCOMPARE(handed[5], qMakePair(1, Titles("Epsilon")));

    // Dropped before its turn: nothing goes on.
    feeder.Add(0, FoundTitles(Titles("Zeta")));
    feeder.Clear();
    QVERIFY(feeder.IsIdle());
    // A turn would come with the next pass of the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(handed.size(), 6);
}

QTEST_GUILESS_MAIN(TitleListModelTest)
#include "tst_titlelistmodel.moc"
