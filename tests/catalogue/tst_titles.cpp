// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Platform table, title escaping, derived paths, title comparison and case-insensitive paths.

#include "TempProgramFolder.h"
#include "catalogue/CasePath.h"
#include "catalogue/NativeName.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/ProgramFolder.h"
#include "catalogue/TextCodec.h"
#include "catalogue/TitleList.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TitlesTest : public QObject
{
    Q_OBJECT

private slots:
    void platformTable_data();
    void platformTable();
    void platformTableOutOfRange();

    void escapeTitle_data();
    void escapeTitle();
    void unescapeIndexLine_data();
    void unescapeIndexLine();
    void escapeRoundTrip();

    void cheatEntryName();
    void programFolderPaths();
    void exportFileEscapesQuestionMark();
    void folderMode_data();
    void folderMode();
    void dataFolderPaths();
    void catalogueChoice_data();
    void catalogueChoice();
    void userDataHome_data();
    void userDataHome();

    void titlesEqual_data();
    void titlesEqual();
    void findTitleFindsFirst();
    void mergeUserTitles_data();
    void mergeUserTitles();
    void nativeNamesRoundTrip_data();
    void nativeNamesRoundTrip();

    void casePathFindsExistingFolder_data();
    void casePathFindsExistingFolder();
    void casePathPrefersExactMatch();
    void casePathKeepsNewNames();
};

void TitlesTest::platformTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("displayName");
    QTest::addColumn<QByteArray>("indexEntry");
    QTest::addColumn<QByteArray>("listingFolder");

    QTest::newRow("first") << 0 << QByteArray("Apple iPhone") << QByteArray("Apple iPhone.txt")
                           << QByteArray("Apple iPhone");
    QTest::newRow("xbox spelt two ways") << 1 << QByteArray("Microsoft XBOX") << QByteArray("Microsoft XBox.txt")
                                         << QByteArray("Microsoft XBox");
    QTest::newRow("xbox 360") << 2 << QByteArray("Microsoft XBOX 360") << QByteArray("Microsoft XBOX 360.txt")
                              << QByteArray("Microsoft XBOX 360");
    QTest::newRow("nintendo ds") << 5 << QByteArray("Nintendo DS") << QByteArray("Nintendo DS.txt")
                                 << QByteArray("Nintendo DS");
    QTest::newRow("pc") << 15 << QByteArray("PC") << QByteArray("PC.txt") << QByteArray("PC");
    QTest::newRow("last") << 20 << QByteArray("Sony PlayStation Portable")
                          << QByteArray("Sony PlayStation Portable.txt") << QByteArray("Sony PlayStation Portable");
}

void TitlesTest::platformTable()
{
    QFETCH(int, index);
    QFETCH(QByteArray, displayName);
    QCOMPARE(PlatformTable::DisplayName(index), displayName);
    QFETCH(QByteArray, indexEntry);
    QCOMPARE(PlatformTable::IndexEntry(index), indexEntry);
    QFETCH(QByteArray, listingFolder);
    QCOMPARE(PlatformTable::ListingFolderName(index), listingFolder);
}

void TitlesTest::platformTableOutOfRange()
{
    QCOMPARE(PlatformTable::Count, 21);
    for (int index : {PlatformTable::None, 21, 1000}) {
        QVERIFY(!PlatformTable::IsValid(index));
        QVERIFY(PlatformTable::DisplayName(index).isEmpty());
        QVERIFY(PlatformTable::IndexEntry(index).isEmpty());
    }
    // Every other row's index entry is its display name plus ".txt".
    for (int k = 0; k < PlatformTable::Count; ++k)
        if (k != 1)
            QCOMPARE(PlatformTable::IndexEntry(k), PlatformTable::DisplayName(k) + ".txt");
}

void TitlesTest::escapeTitle_data()
{
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("fileTitle");

    QTest::newRow("question mark") << QByteArray("What?") << QByteArray("What%3F");
    QTest::newRow("slash colon star") << QByteArray("A/B: C*") << QByteArray("A%2FB%3A C%2A");
    QTest::newRow("percent stays") << QByteArray("100%") << QByteArray("100%");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("other punctuation stays") << QByteArray("a\\b\"c<d>e|f") << QByteArray("a\\b\"c<d>e|f");
    QTest::newRow("control characters stay") << QByteArray("tab\there\x01") << QByteArray("tab\there\x01");
    QTest::newRow("8-bit bytes stay") << QByteArray("Caf\xe9 \xc3\xbc") << QByteArray("Caf\xe9 \xc3\xbc");
    QTest::newRow("already escaped text stays") << QByteArray("Star Quest%3A") << QByteArray("Star Quest%3A");
    QTest::newRow("only escapes") << QByteArray("*/:?") << QByteArray("%2A%2F%3A%3F");
}

void TitlesTest::escapeTitle()
{
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, fileTitle);
    QCOMPARE(EscapeTitle(title), fileTitle);
}

void TitlesTest::unescapeIndexLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("unescaped");

    QTest::newRow("question mark") << QByteArray("What%3F") << QByteArray("What?");
    QTest::newRow("lower-case hex stays") << QByteArray("What%3f") << QByteArray("What%3f");
    QTest::newRow("all four") << QByteArray("%2A%2F%3A%3F") << QByteArray("*/:?");
    QTest::newRow("star quest") << QByteArray("Star Quest%3A Part 2") << QByteArray("Star Quest: Part 2");
    QTest::newRow("lower-case colon stays") << QByteArray("Star Quest%3a Part 2") << QByteArray("Star Quest%3a Part 2");
    QTest::newRow("other codes stay") << QByteArray("%41%20%25") << QByteArray("%41%20%25");
    QTest::newRow("whole index at once") << QByteArray("A%3F\r\nB%2F\r\n") << QByteArray("A?\r\nB/\r\n");
    QTest::newRow("percent before escape") << QByteArray("%%3A") << QByteArray("%:");
    QTest::newRow("no percent at all") << QByteArray("Alpha\r\nBeta") << QByteArray("Alpha\r\nBeta");
    QTest::newRow("escape at the very end") << QByteArray("Alpha%3A") << QByteArray("Alpha:");
    QTest::newRow("cut escape at the end") << QByteArray("Alpha%3") << QByteArray("Alpha%3");
    QTest::newRow("percent at the end") << QByteArray("Alpha%") << QByteArray("Alpha%");
    QTest::newRow("broken code before an escape") << QByteArray("%3%3F%2") << QByteArray("%3?%2");
    QTest::newRow("decoded text is not decoded again") << QByteArray("%253F") << QByteArray("%253F");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TitlesTest::unescapeIndexLine()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, unescaped);
    QCOMPARE(UnescapeIndexLine(text), unescaped);
}

void TitlesTest::escapeRoundTrip()
{
    const QByteArray title("Star Quest: Part 2?");
    QCOMPARE(UnescapeIndexLine(EscapeTitle(title)), title);
    // Not reversible in general: the literal text and the character escape alike.
    QCOMPARE(EscapeTitle("A%3AB"), EscapeTitle("A:B"));
}

void TitlesTest::cheatEntryName()
{
    QCOMPARE(ProgramFolder::CheatEntryName(PlatformTable::DisplayName(PlatformIndex::Pc), "Star Quest: Part 2"),
             QByteArray("PC\\Star Quest%3A Part 2.txt"));
    // A "\" inside a title stays an ordinary character.
    QCOMPARE(ProgramFolder::CheatEntryName("PC", "A\\B"), QByteArray("PC\\A\\B.txt"));
}

void TitlesTest::programFolderPaths()
{
    TempProgramFolder temp;
    QVERIFY(temp.isValid());
    const ProgramFolder folder = temp.folder();
    QVERIFY(folder.path().endsWith(QLatin1Char('/')));
    QCOMPARE(folder.path(), temp.path());
    QCOMPARE(folder.CataloguePath(), temp.path() + u"Cheat.db"_s);
    QCOMPARE(folder.UserRoot(), temp.path() + u"MyCheat"_s);
    QCOMPARE(folder.UserPlatformFolder("Microsoft XBOX"), temp.path() + u"MyCheat/Microsoft XBOX"_s);
    QCOMPARE(folder.UserCheatFile("PC", "Star Quest: Part 2"), temp.path() + u"MyCheat/PC/Star Quest%3A Part 2.txt"_s);
    QCOMPARE(folder.MaintenanceFile(u"notes.txt"_s), temp.path() + u"LINE/notes.txt"_s);
    // A relative folder is made absolute, so no path depends on the working directory later.
    QCOMPARE(ProgramFolder(QStringLiteral(".")).path(), QDir::currentPath() + u"/"_s);
}

void TitlesTest::exportFileEscapesQuestionMark()
{
    TempProgramFolder temp;
    QCOMPARE(temp.folder().ExportFile("Who? Me?"), temp.path() + u"SavedCheat/Who%3F Me%3F.txt"_s);
}

void TitlesTest::folderMode_data()
{
    QTest::addColumn<QString>("program"); // relative to a temporary folder unless absolute
    QTest::addColumn<bool>("marker");
    QTest::addColumn<bool>("portable");

    QTest::newRow("writable folder") << u"Pelorin"_s << false << true;
    QTest::newRow("writable folder with the marker") << u"Pelorin"_s << true << true;
    // Nothing can be written into a folder that is not there.
    QTest::newRow("missing folder") << u"gone/Pelorin"_s << false << false;
    // The package manager's tree, even for root, who could write it.
    QTest::newRow("system tree") << u"/usr/lib"_s << false << false;
}

void TitlesTest::folderMode()
{
    QFETCH(QString, program);
    QFETCH(bool, marker);
    QFETCH(bool, portable);
    TempProgramFolder temp;
    QVERIFY(temp.isValid());
    if (!QDir::isAbsolutePath(program)) {
        if (!program.startsWith(u"gone/"_s))
            QVERIFY(temp.makeFolder(program));
        if (marker)
            QVERIFY(temp.writeFile(program + u"/PORTABLE"_s, ""));
        program = temp.filePath(program);
    }
    const QString data = temp.filePath(u"data"_s);
    const ProgramFolder folder = ProgramFolder::ForProgram(program, data);
    QCOMPARE(folder.path(), QDir(program).absolutePath() + u"/"_s);
    QCOMPARE(folder.IsPortable(), portable);
    QCOMPARE(folder.dataPath(), portable ? folder.path() : data + u"/pelorin/"_s);
}

// The user's texts, exports and header files move to the data folder; the catalogue stays.
void TitlesTest::dataFolderPaths()
{
    TempProgramFolder temp;
    QVERIFY(temp.isValid());
    const QString data = temp.filePath(u"home/pelorin/"_s);
    const ProgramFolder folder(temp.path(), data);
    QVERIFY(!folder.IsPortable());
    QCOMPARE(folder.path(), temp.path());
    QCOMPARE(folder.CataloguePath(), temp.path() + u"Cheat.db"_s);
    QCOMPARE(folder.UserRoot(), data + u"MyCheat"_s);
    QCOMPARE(folder.UserCheatFile("PC", "Star Quest: Part 2"), data + u"MyCheat/PC/Star Quest%3A Part 2.txt"_s);
    QCOMPARE(folder.ExportFile("Who? Me?"), data + u"SavedCheat/Who%3F Me%3F.txt"_s);
    QCOMPARE(folder.MaintenanceFile(u"notes.txt"_s), data + u"LINE/notes.txt"_s);
}

void TitlesTest::catalogueChoice_data()
{
    QTest::addColumn<QStringList>("files"); // "program/..." or "data/..."
    QTest::addColumn<bool>("portable");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("none: the program's Cheat.db") << QStringList() << false << u"program/Cheat.db"_s;
    QTest::newRow("only the sample") << QStringList{u"program/Sample.db"_s} << false << u"program/Sample.db"_s;
    QTest::newRow("own catalogue beside the sample")
        << QStringList{u"program/Sample.db"_s, u"program/cheat.DB"_s} << true << u"program/cheat.DB"_s;
    QTest::newRow("data folder's catalogue first")
        << QStringList{u"program/Sample.db"_s, u"program/Cheat.db"_s, u"data/pelorin/Cheat.db"_s} << false
        << u"data/pelorin/Cheat.db"_s;
    QTest::newRow("portable: the data folder is the program's")
        << QStringList{u"program/Sample.db"_s, u"data/pelorin/Cheat.db"_s} << true << u"program/Sample.db"_s;
    QTest::newRow("a folder named Cheat.db in the data folder is no catalogue")
        << QStringList{u"program/Sample.db"_s, u"data/pelorin/Cheat.db/"_s} << false << u"program/Sample.db"_s;
}

void TitlesTest::catalogueChoice()
{
    QFETCH(QStringList, files);
    QFETCH(bool, portable);
    QFETCH(QString, chosen);
    TempProgramFolder temp;
    QVERIFY(temp.isValid());
    QVERIFY(temp.makeFolder(u"program"_s));
    for (const QString &file : files)
        QVERIFY(file.endsWith(u'/') ? temp.makeFolder(file) : temp.writeFile(file, "PK"));
    const QString program = temp.filePath(u"program"_s);
    const ProgramFolder folder =
        portable ? ProgramFolder(program) : ProgramFolder(program, temp.filePath(u"data/pelorin"_s));
    QCOMPARE(folder.CataloguePath(), temp.filePath(chosen));
}

void TitlesTest::userDataHome_data()
{
    QTest::addColumn<QByteArray>("xdgDataHome");
    QTest::addColumn<QString>("expected");

    QTest::newRow("set") << QByteArray("/srv/data/") << u"/srv/data"_s;
    QTest::newRow("unset") << QByteArray() << QDir::homePath() + u"/.local/share"_s;
    QTest::newRow("relative, so ignored") << QByteArray("data") << QDir::homePath() + u"/.local/share"_s;
}

void TitlesTest::userDataHome()
{
    QFETCH(QByteArray, xdgDataHome);
    QFETCH(QString, expected);
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    if (xdgDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", xdgDataHome);
    const QString home = ProgramFolder::UserDataHome();
    if (wasSet)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
    QCOMPARE(home, expected);
}

void TitlesTest::titlesEqual_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("equal");

    QTest::newRow("same") << QByteArray("Alpha") << QByteArray("Alpha") << true;
    QTest::newRow("ascii case") << QByteArray("ALPHA") << QByteArray("alpha") << true;
    QTest::newRow("different length") << QByteArray("Alpha") << QByteArray("Alpha ") << false;
    QTest::newRow("escaped and plain differ")
        << QByteArray("Star Quest: Part 2") << QByteArray("Star Quest%3A Part 2") << false;
    QTest::newRow("empty titles") << QByteArray() << QByteArray() << true;
    QTest::newRow("utf-8 case") << QByteArray("caf\xc3\xa9") << QByteArray("CAF\xc3\x89") << true;
    QTest::newRow("windows-1252 case") << QByteArray("caf\xe9") << QByteArray("CAF\xc9") << true;
    QTest::newRow("punctuation is not a letter") << QByteArray("a[") << QByteArray("A{") << false;
    // The bytes beside A to Z, which a wrong range would fold.
    QTest::newRow("A and Z are letters") << QByteArray("AZ") << QByteArray("az") << true;
    QTest::newRow("@ is not a letter") << QByteArray("@") << QByteArray("`") << false;
}

void TitlesTest::titlesEqual()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, equal);
    QCOMPARE(TitlesEqual(a, b), equal);
    QCOMPARE(TitlesEqual(b, a), equal);
    // The hash key agrees with the comparison.
    QCOMPARE(FoldTitle(a) == FoldTitle(b), equal);
}

void TitlesTest::findTitleFindsFirst()
{
    const TitleList list{"Gamma", "beta", "BETA", ""};
    QCOMPARE(FindTitle(list, "Beta"), 1);
    QCOMPARE(FindTitle(list, ""), 3);
    QCOMPARE(FindTitle(list, "Delta"), -1);
    QCOMPARE(FindTitle({}, "Delta"), -1);
}

void TitlesTest::mergeUserTitles_data()
{
    QTest::addColumn<TitleList>("builtIn");
    QTest::addColumn<TitleList>("user");
    QTest::addColumn<TitleList>("merged");

    QTest::newRow("user title replaces its equal") << TitleList{"Alpha", "beta", "Gamma"} << TitleList{"BETA", "Delta"}
                                                   << TitleList{"Alpha", "Gamma", "BETA", "Delta"};
    QTest::newRow("one built-in entry per user title")
        << TitleList{"Beta", "x", "beta", "BETA"} << TitleList{"bEtA"} << TitleList{"x", "beta", "BETA", "bEtA"};
    QTest::newRow("plain and escaped stay apart")
        << TitleList{"Star Quest: Part 2"} << TitleList{"Star Quest%3A Part 2"}
        << TitleList{"Star Quest: Part 2", "Star Quest%3A Part 2"};
    QTest::newRow("legacy and utf-8 spellings are equal")
        << TitleList{"Caf\xc3\xa9", "Tea"} << TitleList{"CAF\xc9"} << TitleList{"Tea", "CAF\xc9"};
    QTest::newRow("empty titles") << TitleList{"", "A", ""} << TitleList{""} << TitleList{"A", "", ""};
    QTest::newRow("no user titles") << TitleList{"A", "a"} << TitleList{} << TitleList{"A", "a"};
    QTest::newRow("no built-in titles") << TitleList{} << TitleList{"A", "B"} << TitleList{"A", "B"};
    QTest::newRow("equal user titles") << TitleList{"a", "b", "A"} << TitleList{"A", "a"} << TitleList{"b", "A", "a"};
}

void TitlesTest::mergeUserTitles()
{
    QFETCH(TitleList, builtIn);
    QFETCH(TitleList, user);
    QFETCH(TitleList, merged);
    // What the one-by-one merge of a platform choice gives.
    TitleList slow = builtIn;
    for (const QByteArray &title : user)
        if (const qsizetype at = FindTitle(slow, title); at >= 0)
            slow.removeAt(at);
    slow.append(user);
    QCOMPARE(slow, merged);
    TitleList withKeys = builtIn;
    MergeUserTitles(builtIn, user);
    QCOMPARE(builtIn, merged);
    // The same with the keys a listing made.
    QSet<QByteArray> keys;
    for (const QByteArray &title : user)
        keys.insert(FoldTitle(title));
    MergeUserTitles(withKeys, user, keys);
    QCOMPARE(withKeys, merged);
}

void TitlesTest::nativeNamesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("ascii") << QByteArray("Halo%3F.txt");
    QTest::newRow("utf-8") << QByteArray("Caf\xc3\xa9.txt");
    QTest::newRow("windows-1252") << QByteArray("Pok\xe9mon.txt");
    QTest::newRow("mixed") << QByteArray("Caf\xc3\xa9 \xe9\xff\x80.txt");
    QTest::newRow("four-byte utf-8") << QByteArray("\xf0\x9f\x8e\xae.txt");
}

void TitlesTest::nativeNamesRoundTrip()
{
    QFETCH(QByteArray, name);
    const QString path = QStringLiteral("/tmp/\u00e9t\u00e9/") + NativeName::FromBytes(name);
    QCOMPARE(NativeName::ToBytes(path), QByteArray("/tmp/\xc3\xa9t\xc3\xa9/") + name);
    // Shown as the text codec shows the name.
    QCOMPARE(NativeName::Display(path), QStringLiteral("/tmp/\u00e9t\u00e9/") + TextCodec::Decode(name));
}

void TitlesTest::casePathFindsExistingFolder_data()
{
    QTest::addColumn<QString>("existing");
    QTest::newRow("lower case") << QStringLiteral("microsoft xbox");
    QTest::newRow("listing spelling") << QStringLiteral("Microsoft XBox");
    QTest::newRow("display spelling") << QStringLiteral("Microsoft XBOX");
}

void TitlesTest::casePathFindsExistingFolder()
{
    QFETCH(QString, existing);
    TempProgramFolder temp;
    QVERIFY(temp.makeFolder(u"mycheat/"_s + existing));
    const ProgramFolder folder = temp.folder();
    const QString expected = temp.path() + u"mycheat/"_s + existing;
    QCOMPARE(folder.UserPlatformFolder(PlatformTable::DisplayName(PlatformIndex::Xbox)), expected);
    QCOMPARE(folder.UserPlatformFolder(PlatformTable::ListingFolderName(PlatformIndex::Xbox)), expected);
    QCOMPARE(folder.UserCheatFile(PlatformTable::DisplayName(PlatformIndex::Xbox), "Halo?"),
             expected + u"/Halo%3F.txt"_s);
}

void TitlesTest::casePathPrefersExactMatch()
{
    TempProgramFolder temp;
    QVERIFY(temp.makeFolder(u"pc"_s));
    QVERIFY(temp.makeFolder(u"PC"_s));
    QCOMPARE(CasePath::ResolveName(temp.path(), u"PC"_s), QStringLiteral("PC"));
    QCOMPARE(CasePath::ResolveName(temp.path(), u"pc"_s), QStringLiteral("pc"));
    QVERIFY(temp.writeFile(u"Notes.TXT"_s, "x"));
    QCOMPARE(CasePath::ResolveName(temp.path(), u"notes.txt"_s), QStringLiteral("Notes.TXT"));
}

void TitlesTest::casePathKeepsNewNames()
{
    TempProgramFolder temp;
    // Nothing there yet: new folders and files get exactly the names asked for.
    QCOMPARE(temp.folder().UserCheatFile("Microsoft XBOX", "New"), temp.path() + u"MyCheat/Microsoft XBOX/New.txt"_s);
    QCOMPARE(CasePath::Resolve(temp.path() + u"missing/"_s, {u"A"_s, u"b"_s}), temp.path() + u"missing/A/b"_s);
}

QTEST_GUILESS_MAIN(TitlesTest)
#include "tst_titles.moc"
