// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Carrying a search's matches to the UI thread: order, coalescing, and dropping after an abort.

#include "search/SearchResults.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <thread>

class SearchResultsTest : public QObject
{
    Q_OBJECT

private slots:
    void deliversOnItsThreadInOrder();
    void discardDropsPendingAndLaterBatches();
    void quickMatchesGoOnTogether();
};

void SearchResultsTest::deliversOnItsThreadInOrder()
{
    SearchResults results;
    TitleList received;
    bool allOnUiThread = true;
    connect(&results, &SearchResults::found, this, [&](const FoundTitles &batch) {
        allOnUiThread = allOnUiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        received.append(batch.titles);
    });
    QSignalSpy deliveries(&results, &SearchResults::found);
    results.Begin();

    TitleList sent;
    for (int i = 0; i < 500; ++i)
        sent.append("Game " + QByteArray::number(i));
    std::thread search([&] {
        auto sink = results.sink();
        for (qsizetype i = 0; i < sent.size(); i += 5)
            sink(FoundTitles(sent.mid(i, 5)));
    });
    search.join();
    // Everything pushed before one delivery arrives comes in that one delivery.
    QTRY_COMPARE(received.size(), sent.size());
    QCOMPARE(received, sent);
    QCOMPARE(deliveries.count(), 1);
    QVERIFY(allOnUiThread);
}

void SearchResultsTest::discardDropsPendingAndLaterBatches()
{
    SearchResults results;
    TitleList received;
    connect(&results, &SearchResults::found, this, [&](const FoundTitles &batch) { received.append(batch.titles); });
    results.Begin();
    results.Push(FoundTitles(TitleList{"Found before the abort"}));
    results.Discard();
    results.Push(FoundTitles(TitleList{"Title in progress"}));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(received, TitleList());

    results.Begin();
    results.Push(FoundTitles(TitleList{"Next search"}));
    QTRY_COMPARE(received, TitleList{"Next search"});
}

void SearchResultsTest::quickMatchesGoOnTogether()
{
    // A match each from many small files: the first goes on at once, those within the interval
    // after it wait and go on as one batch, when it is over or when a completion flushes them.
    SearchResults results;
    QList<TitleList> deliveries;
    connect(&results, &SearchResults::found, this, [&](const FoundTitles &batch) { deliveries.append(batch.titles); });
    results.Begin();
    results.SetDeliveryInterval(60 * 60 * 1000);
    results.Push(FoundTitles(TitleList{"First"}));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(deliveries, QList<TitleList>{{"First"}});
    for (const QByteArray title : {"Second", "Third"}) {
        results.Push(FoundTitles(TitleList{title}));
        QCoreApplication::sendPostedEvents();
    }
    QCOMPARE(deliveries.size(), 1);
    results.Flush();
    QCOMPARE(deliveries, (QList<TitleList>{{"First"}, {"Second", "Third"}}));

    results.SetDeliveryInterval(500);
    results.Push(FoundTitles(TitleList{"Fourth"}));
    results.Push(FoundTitles(TitleList{"Fifth"}));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(deliveries.size(), 2);
    QTRY_COMPARE(deliveries.back(), (TitleList{"Fourth", "Fifth"}));
    QCOMPARE(deliveries.size(), 3);
}

QTEST_GUILESS_MAIN(SearchResultsTest)
#include "tst_searchresults.moc"
