// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The catalogue builder: packing a tree, refusing trees it cannot pack, the command line,
// and the sample catalogue the build packs.

#include "CatalogueFixture.h"
#include "CatalogueTree.h"
#include "CheatCollection.h"
#include "TempProgramFolder.h"
#include "ToolRun.h"
#include "ZipStream.h"
#include "base/PelError.h"
#include "catalogue/BuiltInTitles.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/LineList.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/ProgramFolder.h"
#include "catalogue/TitleList.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

using TreeSetup = std::function<bool(const TempProgramFolder &)>;
Q_DECLARE_METATYPE(TreeSetup)

class BuilderTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void packsTree();
    void packsEmptyTree();
    void refusesTree_data();
    void refusesTree();
    void commandLine();
    void commandLineKeepsOldOutputOnFailure();
    void sampleCatalogue();
    void leavesOutTextTooLarge();
    void summaryListsTheFirstTwenty();
    void archiveOfManyEntries();
    void joinsGamesNothingTellsApart();

private:
    std::unique_ptr<TempProgramFolder> m_tree;
    BuiltInLists m_lists;
};

void BuilderTest::init()
{
    m_lists = {};
    m_tree = std::make_unique<TempProgramFolder>();
    QVERIFY(m_tree->isValid());
}

void BuilderTest::packsTree()
{
    const QByteArray star("==\r\nStar Quest: Part 2\r\n==\r\nGod mode\r\n");
    const QByteArray lf("==\nCave\n==\nInfinite lamp oil\n");
    const QByteArray legacy("Jalape\xf1o\r\n");
    QVERIFY(m_tree->writeFile(u"tree/PC/Star Quest%3A Part 2.txt"_s, star));
    QVERIFY(m_tree->writeFile(u"tree/PC/café Überdrive.txt"_s, "utf-8 name"));
    QVERIFY(m_tree->writeFile(u"tree/PC/Back\\Slash.txt"_s, "backslash"));
    QVERIFY(m_tree->writeFile(u"tree/PC/alpha.TXT"_s, legacy));
    QVERIFY(m_tree->writeFile(u"tree/Nintendo Game Boy/Cave.txt"_s, lf));
    QVERIFY(m_tree->makeFolder(u"tree/Nintendo Wii U"_s));

    CatalogueTree tree;
    QVERIFY2(tree.load(m_tree->filePath(u"tree"_s)), qPrintable(tree.errorString()));
    QCOMPARE(tree.textCount(), qsizetype(5));
    QCOMPARE(tree.platformCount(), qsizetype(2));
    // Sorted without regard to case, CR LF after every title.
    QCOMPARE(tree.indexText(15), QByteArray("alpha\r\nBack\\Slash\r\ncaf\xc3\xa9 \xc3\x9c"
                                            "berdrive\r\nStar Quest%3A Part 2\r\n"));
    const QByteArray archive = tree.pack();
    QVERIFY2(!archive.isEmpty(), qPrintable(tree.errorString()));
    QVERIFY(m_tree->writeCatalogueBytes(archive));

    // The program reads it back as it reads any catalogue.
    CatalogueArchive zip;
    LoadBuiltInTitles(zip, m_tree->cataloguePath(), m_lists);
    QCOMPARE(m_lists.at(15), (TitleList{"alpha", "Back\\Slash",
                                        "caf\xc3\xa9 \xc3\x9c"
                                        "berdrive",
                                        "Star Quest: Part 2"}));
    QCOMPARE(m_lists.at(6), TitleList{"Cave"});
    for (int k = 0; k < PlatformTable::Count; ++k)
        if (k != 6 && k != 15)
            QVERIFY(m_lists.at(k).isEmpty());
    QCOMPARE(zip.EntryCount(), qint64(PlatformTable::Count + 5));
    for (const QByteArray &title : m_lists.at(15)) {
        const QByteArray entry = ProgramFolder::CheatEntryName("PC", title);
        QVERIFY2(!zip.ReadEntryText(entry).isEmpty(), entry.constData());
    }
    QCOMPARE(zip.ReadEntryText("PC\\Star Quest%3A Part 2.txt"), star);
    QCOMPARE(zip.ReadEntryText("PC\\alpha.txt"), legacy);
    QCOMPARE(zip.ReadEntryText("Nintendo Game Boy\\Cave.txt"), lf);

    // The same tree gives the same bytes.
    CatalogueTree again;
    QVERIFY(again.load(m_tree->filePath(u"tree"_s)));
    QCOMPARE(again.pack(), archive);
}

void BuilderTest::packsEmptyTree()
{
    QVERIFY(m_tree->makeFolder(u"tree"_s));
    CatalogueTree tree;
    QVERIFY(tree.load(m_tree->filePath(u"tree"_s)));
    QVERIFY(m_tree->writeCatalogueBytes(tree.pack()));
    CatalogueArchive zip;
    LoadBuiltInTitles(zip, m_tree->cataloguePath(), m_lists);
    QCOMPARE(zip.EntryCount(), qint64(PlatformTable::Count));
}

void BuilderTest::refusesTree_data()
{
    QTest::addColumn<TreeSetup>("setup");
    QTest::addColumn<QString>("message"); // the start of the message; %1 is the tree folder

    auto file = [](const QString &relative) {
        return TreeSetup([relative](const TempProgramFolder &t) { return t.writeFile(u"tree/"_s + relative, "x"); });
    };
    QTest::newRow("no such folder") << TreeSetup([](const TempProgramFolder &) { return true; })
                                    << QStringLiteral("\"%1\" is not a folder");
    QTest::newRow("unknown platform") << file(u"Nintendo DSi/Game.txt"_s)
                                      << QStringLiteral("Folder \"%1/Nintendo DSi\" is not named after a platform");
    // A collection given without --from: the tree's rule is named, and the option it needs.
    QTest::newRow("system folder of cheat files")
        << file(u"Nintendo - Game Boy/Tetris (World).cht"_s)
        << QStringLiteral("Folder \"%1/Nintendo - Game Boy\" is not named after a platform (use the exact display "
                          "name, for example \"Nintendo DS\"); it holds cheat files: build them with --from");
    QTest::newRow("platform in other case")
        << file(u"pc/Game.txt"_s) << QStringLiteral("Folder \"%1/pc\" is not named after a platform");
    QTest::newRow("file at the top") << file(u"PC.txt"_s) << QStringLiteral("\"%1/PC.txt\" is not a platform folder");
    QTest::newRow("nested folder") << file(u"PC/Extras/Game.txt"_s)
                                   << QStringLiteral("\"%1/PC/Extras\" is a nested folder");
    QTest::newRow("not a text") << file(u"PC/Game.doc"_s) << QStringLiteral("\"%1/PC/Game.doc\" does not end in .txt");
    QTest::newRow("no extension") << file(u"PC/readme"_s) << QStringLiteral("\"%1/PC/readme\" does not end in .txt");
    QTest::newRow("empty title") << file(u"PC/.txt"_s) << QStringLiteral("\"%1/PC/.txt\" has an empty title");
    QTest::newRow("unescaped colon") << file(u"PC/Star Quest: Part 2.txt"_s)
                                     << QStringLiteral("The name of \"%1/PC/Star Quest: Part 2.txt\" holds \":\"");
    QTest::newRow("unescaped question mark")
        << file(u"PC/What?.txt"_s) << QStringLiteral("The name of \"%1/PC/What?.txt\" holds \"?\"");
    QTest::newRow("line end in name") << file(u"PC/Two\nLines.txt"_s)
                                      << QStringLiteral("The name of \"%1/PC/Two\nLines.txt\" holds a line end");
    QTest::newRow("titles differ only in case") << TreeSetup([](const TempProgramFolder &t) {
        return t.writeFile(u"tree/PC/Alpha.txt"_s, "a") && t.writeFile(u"tree/PC/ALPHA.txt"_s, "b");
    }) << QStringLiteral("\"ALPHA\" and \"Alpha\" differ only in letter case");
    QTest::newRow("unreadable file") << TreeSetup([](const TempProgramFolder &t) {
        return t.makeFolder(u"tree/PC"_s) && QFile::link(t.filePath(u"gone"_s), t.filePath(u"tree/PC/Broken.txt"_s));
    }) << QStringLiteral("Cannot read \"%1/PC/Broken.txt\"");
    QTest::newRow("a text larger than the catalogue takes") << TreeSetup([](const TempProgramFolder &t) {
        return t.writeFile(u"tree/PC/Big.txt"_s, QByteArray(1001, 'x'));
    }) << QStringLiteral("\"%1/PC/Big.txt\" is 1001 bytes, more than the 1000 bytes a catalogue text may hold");
}

void BuilderTest::refusesTree()
{
    QFETCH(TreeSetup, setup);
    QFETCH(QString, message);
    QVERIFY(setup(*m_tree));
    const QString folder = m_tree->filePath(u"tree"_s);
    CatalogueTree tree;
    tree.setMaxTextSize(1000);
    QVERIFY(!tree.load(folder));
    const QString expected = message.contains(QLatin1String("%1")) ? message.arg(folder) : message;
    QVERIFY2(tree.errorString().startsWith(expected), qPrintable(tree.errorString()));
}

void BuilderTest::commandLine()
{
    QVERIFY(m_tree->writeFile(u"tree/PC/Game.txt"_s, "==\r\nGame\r\n==\r\n"));
    const QString output = m_tree->filePath(u"out.db"_s);

    const ToolRun usage = RunCatalogueTool({m_tree->filePath(u"tree"_s)});
    QCOMPARE(usage.exitCode, 2);
    QVERIFY2(usage.errors.startsWith(u"usage: pelorin-catalogue [options] <tree folder> <output.db>"_s),
             qPrintable(usage.errors));

    const ToolRun good = RunCatalogueTool({m_tree->filePath(u"tree"_s), output});
    QCOMPARE(good.exitCode, 0);
    // One of each, told as one.
    QVERIFY2(good.output.endsWith(u"%1: 1 text of 1 platform, %2 bytes\n"_s.arg(output).arg(QFileInfo(output).size())),
             qPrintable(good.output));
    CatalogueArchive zip;
    zip.Open(output);
    QCOMPARE(zip.ReadEntryText("PC\\Game.txt"), QByteArray("==\r\nGame\r\n==\r\n"));

    const ToolRun unwritable = RunCatalogueTool({m_tree->filePath(u"tree"_s), m_tree->filePath(u"missing/out.db"_s)});
    QCOMPARE(unwritable.exitCode, 1);
    QVERIFY2(unwritable.errors.startsWith(
                 QStringLiteral("pelorin-catalogue: Cannot write \"%1\"").arg(m_tree->filePath(u"missing/out.db"_s))),
             qPrintable(unwritable.errors));
}

void BuilderTest::commandLineKeepsOldOutputOnFailure()
{
    const QString output = m_tree->filePath(u"out.db"_s);
    QVERIFY(m_tree->writeFile(u"out.db"_s, "old catalogue"));
    QVERIFY(m_tree->writeFile(u"tree/PC/Game.doc"_s, "x"));
    const ToolRun bad = RunCatalogueTool({m_tree->filePath(u"tree"_s), output});
    QCOMPARE(bad.exitCode, 1);
    QVERIFY2(bad.errors.contains(u"does not end in .txt"_s), qPrintable(bad.errors));
    QFile old(output);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old catalogue"));
}

void BuilderTest::sampleCatalogue()
{
    CatalogueArchive zip;
    LoadBuiltInTitles(zip, QStringLiteral(PELORIN_SAMPLE_CATALOGUE), m_lists);
    QVERIFY2(zip.IsOpen(), PELORIN_SAMPLE_CATALOGUE);

    const QByteArray separator(50, '=');
    int titles = 0;
    int platforms = 0;
    int lfTexts = 0;
    int longTexts = 0;
    bool nonAscii = false;
    for (int k = 0; k < PlatformTable::Count; ++k) {
        const TitleList list = m_lists.at(k);
        platforms += list.isEmpty() ? 0 : 1;
        for (const QByteArray &title : list) {
            ++titles;
            const QByteArray text =
                zip.ReadEntryText(ProgramFolder::CheatEntryName(PlatformTable::DisplayName(k), title));
            const LineList lines = SplitLines(text);
            QVERIFY2(lines.size() > 3, title.constData());
            QCOMPARE(lines[0], separator);
            QCOMPARE(lines[1], title);
            QCOMPARE(lines[2], separator);
            lfTexts += text.contains("\r\n") ? 0 : 1;
            longTexts += lines.size() >= 200 ? 1 : 0;
            nonAscii = nonAscii || std::any_of(title.begin(), title.end(), [](char c) { return c & 0x80; });
        }
    }
    QVERIFY2(titles >= 40, qPrintable(QString::number(titles)));
    QVERIFY2(platforms >= 8, qPrintable(QString::number(platforms)));
    QCOMPARE(lfTexts, 1);
    QVERIFY(longTexts >= 2);
    QVERIFY(nonAscii);
    QVERIFY(FindTitle(m_lists.at(15), "Star Quest: Part 2") >= 0);
    QVERIFY(zip.ReadEntryText("PC\\Star Quest%3A Part 2.txt").contains("Star Quest: Part 2"));
}

// A text larger than a catalogue entry may be is left out and named; the rest is packed.
void BuilderTest::leavesOutTextTooLarge()
{
    QByteArray large = "cheats = 1\ncheat0_desc = \"Big\"\ncheat0_code = \"";
    large += QByteArray(300, 'A') + "\"\n";
    QVERIFY(m_tree->writeFile(u"cht/DOS/Large.cht"_s, large));
    QVERIFY(m_tree->writeFile(u"cht/DOS/Small.cht"_s, "cheats = 1\ncheat0_desc = \"Small\"\n"));
    CatalogueTree tree;
    tree.setMaxTextSize(200);
    QVERIFY2(tree.loadCollection(m_tree->filePath(u"cht"_s)), qPrintable(tree.errorString()));
    QCOMPARE(tree.indexText(PlatformIndex::Pc), QByteArray("Small\r\n"));
    QCOMPARE(tree.report().skipped.size(), qsizetype(1));
    QCOMPARE(tree.report().skipped[0].path, m_tree->filePath(u"cht/DOS/Large.cht"_s));
    QCOMPARE(tree.report().skipped[0].reason,
             u"its text would be 422 bytes, more than the 200 bytes a catalogue text may hold"_s);
}

void BuilderTest::summaryListsTheFirstTwenty()
{
    BuildReport report;
    for (int i = 1; i <= 23; ++i)
        report.skipped.append({u"f%1.cht"_s.arg(i), u"an empty file"_s});
    report.salvaged.append({u"part.cht"_s, u"line 7 is not a \"key = value\" line"_s});
    report.folders.append({u"cht/Atari - 2600"_s, 22, u"no platform for this system folder"_s});
    // A whole collection added over a catalogue replaces thousands of texts: that list is cut too.
    for (int i = 1; i <= 21; ++i)
        report.replaced.append(u"PC/Game %1"_s.arg(i));
    std::array<qsizetype, PlatformTable::Count> texts{};
    texts[PlatformIndex::Pc] = 3;
    const QString summary = report.summary(texts, false);
    QVERIFY2(summary.startsWith(u"Texts per platform:\n"
                                u"  PC                                 3\n"
                                u"Skipped system folders 1 (22 files):\n"
                                u"  cht/Atari - 2600: no platform for this system folder, 22 files\n"
                                u"Skipped 23:\n  f1.cht: an empty file\n"_s),
             qPrintable(summary));
    QVERIFY2(summary.contains(u"  f20.cht: an empty file\n  ... and 3 more (--verbose lists them all)\n"
                              u"Read in part 1 (the lines named were left out):\n"
                              u"  part.cht: line 7 is not a \"key = value\" line\n"_s),
             qPrintable(summary));
    QVERIFY2(summary.contains(u"Replaced by the added text 21:\n  PC/Game 1\n"_s), qPrintable(summary));
    QVERIFY2(summary.endsWith(u"  PC/Game 20\n  ... and 1 more (--verbose lists them all)\n"_s), qPrintable(summary));
    QVERIFY(!summary.contains(u"f21.cht"_s));
    QVERIFY(!summary.contains(u"PC/Game 21"_s));
    const QString verbose = report.summary(texts, true);
    QVERIFY(verbose.contains(u"  f20.cht: an empty file\n  f21.cht: an empty file\n"
                             u"  f22.cht: an empty file\n  f23.cht: an empty file\nRead in part"_s));
    QVERIFY(verbose.endsWith(u"  PC/Game 20\n  PC/Game 21\n"_s));
}

// More entries than the end record counts: the Zip64 records carry the count, and the program
// reads every entry, stored or deflated.
void BuilderTest::archiveOfManyEntries()
{
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    ZipStream zip(&buffer);
    constexpr int kEntries = 70000;
    for (int i = 0; i < kEntries; ++i)
        QVERIFY(zip.add("e" + QByteArray::number(i), PackEntry(QByteArray::number(i)), false));
    const QByteArray text = MakeCheatText("Caf\xc3\xa9", QByteArrayList(50, "Infinite lives"));
    QVERIFY(zip.add("PC/Caf\xc3\xa9.txt", PackEntry(text), true));
    QVERIFY2(zip.finish(), qPrintable(zip.errorString()));
    QVERIFY(m_tree->writeCatalogueBytes(buffer.data()));

    CatalogueArchive archive;
    archive.Open(m_tree->cataloguePath());
    QCOMPARE(archive.EntryCount(), qint64(kEntries + 1));
    QCOMPARE(archive.ReadEntryText("e69999"), QByteArray("69999"));
    QCOMPARE(archive.ReadEntryText("PC\\Caf\xc3\xa9.txt"), text);
    QVERIFY(PackEntry(text).deflated);
}

// Games of one title from one system with nothing to tell them apart: the first section goes
// without a heading, the next is headed by its file.
void BuilderTest::joinsGamesNothingTellsApart()
{
    BuildReport report;
    CheatCollection collection(&report);
    for (const char *source : {"a/Game.pnach", "b/Game.pnach"}) {
        GameCheats game;
        game.platform = PlatformIndex::Ps2;
        game.title = u"Game"_s;
        game.source = QString::fromLatin1(source);
        game.sections = {{QString(), {{u"Cheat of "_s + game.source, {u"1"_s}, {}}}}};
        collection.add(game);
    }
    const QList<CheatCollection::Text> texts = collection.takeTexts();
    QCOMPARE(texts.size(), qsizetype(1));
    QCOMPARE(texts[0].bytes, MakeCheatText("Game", {"Cheat of a/Game.pnach", "    1", "", "Game.pnach", "----------",
                                                    "Cheat of b/Game.pnach", "    1"}));
    QCOMPARE(texts[0].sources, (QStringList{u"a/Game.pnach"_s, u"b/Game.pnach"_s}));
    QCOMPARE(report.joinedGames, qsizetype(2));
}

QTEST_GUILESS_MAIN(BuilderTest)
#include "tst_builder.moc"
