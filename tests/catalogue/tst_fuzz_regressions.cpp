// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every seed of the fuzz corpus and every input the fuzzer ever brought down goes once more
// through the fuzz target's pass, in the ordinary and the sanitizer builds. A seed whose
// damage is known must fail exactly its damaged entry and nothing else.

#include "CatalogueHarness.h"
#include "DamagedCatalogues.h"

#include <QDir>
#include <QHash>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Expected
{
    bool opened;
    int failedReads; // each damaged entry fails twice: as stored and as the program asks
};

// The seeds that fuzz/MakeSeeds.cpp writes: the damaged catalogues of the tests' table, and these.
QHash<QString, Expected> Seeds()
{
    QHash<QString, Expected> seeds = {
        {u"whole-deflate"_s, {true, 0}},
        {u"whole-stored"_s, {true, 0}},
        {u"no-titles"_s, {true, 0}},
        {u"upper-case-backslash"_s, {true, 0}},
        {u"duplicate-names"_s, {true, 0}},
        {u"declares-300mib"_s, {true, 2}},
        {u"size-overruns-file"_s, {true, 2}},
        {u"bomb"_s, {true, 2}},
        // libzip shows the NUL as a blank; no such name is in the archive.
        {u"nul-in-name"_s, {true, 2}},
    };
    for (const DamagedCatalogues::Row &row : DamagedCatalogues::Rows()) {
        const bool opens = DamagedCatalogues::OnlyEntryFails(row);
        if (row.seed)
            seeds.insert(QString::fromLatin1(row.seed), {opens, opens ? 2 : 0});
    }
    return seeds;
}

const QHash<QString, Expected> kSeeds = Seeds();

} // namespace

class FuzzRegressionsTest : public QObject
{
    Q_OBJECT

private slots:
    void replay_data();
    void replay();
    void everySeedIsThere();
};

void FuzzRegressionsTest::replay_data()
{
    QTest::addColumn<QString>("path");
    for (const char *folder : {PEL_FUZZ_CORPUS, PEL_FUZZ_REGRESSIONS}) {
        const QDir dir(QString::fromUtf8(folder));
        for (const QFileInfo &file : dir.entryInfoList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(dir.dirName() + QLatin1Char('/') + file.fileName())) << file.filePath();
    }
}

void FuzzRegressionsTest::replay()
{
    QFETCH(QString, path);
    const HarnessResult result = ExerciseCatalogue(path);

    const auto expected = kSeeds.constFind(QFileInfo(path).completeBaseName());
    if (!path.startsWith(QLatin1String(PEL_FUZZ_CORPUS)) || expected == kSeeds.constEnd())
        return; // a fuzzer's find: that it came through is the test
    QCOMPARE(result.opened, expected->opened);
    if (result.opened) {
        QVERIFY(result.entries > 0);
        QCOMPARE(result.reads - result.readsOk, expected->failedReads);
    }
}

void FuzzRegressionsTest::everySeedIsThere()
{
    for (auto it = kSeeds.cbegin(); it != kSeeds.cend(); ++it)
        QVERIFY2(QFileInfo::exists(QLatin1String(PEL_FUZZ_CORPUS) + QLatin1Char('/') + it.key() + u".zip"_s),
                 qPrintable(it.key()));
}

QTEST_GUILESS_MAIN(FuzzRegressionsTest)
#include "tst_fuzz_regressions.moc"
