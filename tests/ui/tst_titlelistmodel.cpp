// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The title list's batch insertion: a batch that lands in one place goes in as one insertion
// the view can follow; wherever titles land, the order is the one of inserting them singly.

#include "TitleListText.h"
#include "ui/TitleListModel.h"

#include <QSignalSpy>
#include <QTest>

class TitleListModelTest : public QObject
{
    Q_OBJECT

private slots:
    void batchInOnePlace_data();
    void batchInOnePlace();
};

void TitleListModelTest::batchInOnePlace_data()
{
    QTest::addColumn<TitleList>("listed");
    QTest::addColumn<TitleList>("batch");
    // The rows of the single insertion, or -1 when the batch goes in otherwise.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("after the list") << Titles("Alpha Beta") << Titles("Gamma Delta Epsilon") << 2 << 4;
    QTest::newRow("before the list") << Titles("Omega") << Titles("Beta Alpha") << 0 << 1;
    QTest::newRow("between two titles") << Titles("Alpha Zeta") << Titles("Gamma Beta") << 1 << 2;
    QTest::newRow("starting on an equal title") << Titles("Alpha Gamma Zeta") << Titles("Omega GAMMA") << 2 << 3;
    // Beta goes before Gamma, GAMMA after it: two places.
    QTest::newRow("ending on an equal title") << Titles("Alpha Gamma Zeta") << Titles("Beta GAMMA") << -1 << -1;
    QTest::newRow("spread over the list") << Titles("Alpha Gamma Zeta") << Titles("Beta Delta Omega") << -1 << -1;
    QTest::newRow("equal titles in the batch") << Titles("Alpha") << Titles("beta Beta BETA") << 1 << 3;
    QTest::newRow("into an empty list") << TitleList{} << Titles("Beta Alpha") << 0 << 1;
}

void TitleListModelTest::batchInOnePlace()
{
    QFETCH(TitleList, listed);
    QFETCH(TitleList, batch);
    QFETCH(int, first);
    QFETCH(int, last);
    TitleListModel model;
    TitleListModel reference;
    model.SetTitles(listed);
    reference.SetTitles(listed);
    for (const QByteArray &title : std::as_const(batch))
        reference.Insert(title);

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.Insert(batch);
    QCOMPARE(model.Titles(), reference.Titles());
    if (first >= 0) {
        QCOMPARE(reset.size(), 0);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.front().at(1).toInt(), first);
        QCOMPARE(inserted.front().at(2).toInt(), last);
    } else {
        QVERIFY(reset.size() == 1 || inserted.size() > 1);
    }
}

QTEST_GUILESS_MAIN(TitleListModelTest)
#include "tst_titlelistmodel.moc"
