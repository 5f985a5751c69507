// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every seed of the fuzz corpus and every input the fuzzer ever brought down goes once more
// through the fuzz target's pass, in the ordinary and the sanitizer builds. A seed whose
// damage is known must fail exactly its damaged entry and nothing else.

#include "CatalogueHarness.h"

#include <QDir>
#include <QHash>
#include <QTest>

namespace {

struct Expected
{
    bool opened;
    int failedReads; // each damaged entry fails twice: as stored and as the program asks
};

// The seeds that fuzz/MakeSeeds.cpp writes.
const QHash<QString, Expected> kSeeds = {
    {"whole-deflate", {true, 0}},
    {"whole-stored", {true, 0}},
    {"no-titles", {true, 0}},
    {"upper-case-backslash", {true, 0}},
    {"duplicate-names", {true, 0}},
    {"wrong-crc", {true, 2}},
    {"declares-300mib", {true, 2}},
    {"size-overruns-file", {true, 2}},
    {"stream-ends-early", {true, 2}},
    {"encrypted", {true, 2}},
    {"method-bzip2", {true, 2}},
    {"local-method", {true, 2}},
    {"local-name", {true, 2}},
    {"local-extra", {true, 2}},
    {"bomb", {true, 2}},
    // libzip shows the NUL as a blank; no such name is in the archive.
    {"nul-in-name", {true, 2}},
    // All ones in a size means "see the Zip64 field", which is not there.
    {"declares-4gib", {false, 0}},
    {"method-99", {false, 0}},
    {"count-too-high", {false, 0}},
    {"count-too-low", {false, 0}},
    {"central-truncated", {false, 0}},
    {"end-truncated", {false, 0}},
};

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
        QVERIFY2(QFileInfo::exists(QLatin1String(PEL_FUZZ_CORPUS) + QLatin1Char('/') + it.key() + ".zip"),
                 qPrintable(it.key()));
}

QTEST_GUILESS_MAIN(FuzzRegressionsTest)
#include "tst_fuzz_regressions.moc"
