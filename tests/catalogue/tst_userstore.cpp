// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The user cheat store, writing user files, and where a title's text is read from.

#include "RaisedMessage.h"
#include "TempProgramFolder.h"
#include "catalogue/CheatSource.h"
#include "base/PelError.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/TextFile.h"
#include "catalogue/TitleLists.h"
#include "catalogue/UserCheatStore.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

TitleList Sorted(TitleList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void MakeReadOnly(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

} // namespace

class UserStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void listsNothingWithoutFolder();
    void listsTitles_data();
    void listsTitles();
    void listsSymlinkedFile();
    void skipsSpecialFiles();
    void listsCaseTwinsOnce();
    void listAppendsWithoutRepeating();
    void addBaseNamesOfBlankFolder();
    void xboxFolderInAnyCase_data();
    void xboxFolderInAnyCase();

    void readsLines_data();
    void readsLines();
    void readOfDeletedFile();

    void prepareFolderMakesParents();
    void deletesFile();
    void keepsReadOnlyFile();

    void writeTextFile();
    void writeTextFileFails_data();
    void writeTextFileFails();

    void resolveCheatSource_data();
    void resolveCheatSource();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
};

void UserStoreTest::init()
{
    SharedTitleLists::Reset();
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->isValid());
}

void UserStoreTest::listsNothingWithoutFolder()
{
    TitleList list;
    UserCheatStore::ListTitles(m_folder->folder(), "PC", list);
    QVERIFY(list.isEmpty());
    QVERIFY(m_folder->makeFolder(u"MyCheat"_s));
    UserCheatStore::ListTitles(m_folder->folder(), "PC", list);
    QVERIFY(list.isEmpty());
    QVERIFY(m_folder->makeFolder(u"MyCheat/PC"_s));
    UserCheatStore::ListTitles(m_folder->folder(), "PC", list);
    QVERIFY(list.isEmpty());
}

void UserStoreTest::listsTitles_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<TitleList>("titles");

    QTest::newRow("escaped title") << QStringList{u"Star Quest%3A Part 2.txt"_s} << QStringList{}
                                   << TitleList{"Star Quest%3A Part 2"};
    QTest::newRow("upper-case extension") << QStringList{u"Notes.TXT"_s} << QStringList{} << TitleList{"Notes"};
    QTest::newRow("only the last extension goes")
        << QStringList{u"Level.1.txt"_s} << QStringList{} << TitleList{"Level.1"};
    QTest::newRow("other names not listed") << QStringList{u"readme"_s, u"cheats.doc"_s, u"txt"_s, u"notes.txt.bak"_s, u"Game.txt"_s}
                                            << QStringList{u"Old.txt"_s} << TitleList{"Game"};
    QTest::newRow("hidden files listed") << QStringList{u".secret.txt"_s, u".txt"_s} << QStringList{}
                                         << TitleList{"", ".secret"};
    QTest::newRow("non-ascii name") << QStringList{u"Café Racer Überdrive.txt"_s} << QStringList{}
                                    << TitleList{"Caf\xc3\xa9 Racer \xc3\x9c"
                                                 "berdrive"};
    QTest::newRow("several") << QStringList{u"BETA.txt"_s, u"Delta.txt"_s, u"alpha.txt"_s} << QStringList{}
                             << TitleList{"BETA", "Delta", "alpha"};
}

void UserStoreTest::listsTitles()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    for (const QString &file : files)
        QVERIFY(!m_folder->writeUserFile(u"PC"_s, file, "text").isEmpty());
    for (const QString &folder : folders)
        QVERIFY(m_folder->makeFolder(u"MyCheat/PC/"_s + folder));
    TitleList list;
    UserCheatStore::ListTitles(m_folder->folder(), "PC", list);
    // The system's listing order never shows; compare the titles only.
    QFETCH(TitleList, titles);
    QCOMPARE(Sorted(list), titles);
}

void UserStoreTest::listsSymlinkedFile()
{
    const QString target = m_folder->filePath(u"elsewhere.dat"_s);
    QVERIFY(m_folder->writeFile(u"elsewhere.dat"_s, "=====\r\nLinked\r\n=====\r\n"));
    QVERIFY(m_folder->makeFolder(u"MyCheat/PC"_s));
    QVERIFY(m_folder->makeFolder(u"somefolder"_s));
    QVERIFY(QFile::link(target, m_folder->userFile(u"PC"_s, u"Linked.txt"_s)));
    QVERIFY(QFile::link(m_folder->filePath(u"somefolder"_s), m_folder->userFile(u"PC"_s, u"Folder.txt"_s)));
    QVERIFY(QFile::link(m_folder->filePath(u"gone.dat"_s), m_folder->userFile(u"PC"_s, u"Broken.txt"_s)));
    TitleList list;
    UserCheatStore::ListTitles(m_folder->folder(), "PC", list);
    QCOMPARE(list, TitleList{"Linked"});
    QCOMPARE(UserCheatStore::Read(m_folder->folder().UserCheatFile("PC", "Linked")),
             (LineList{"=====", "Linked", "====="}));
}

void UserStoreTest::skipsSpecialFiles()
{
    // A named pipe is this system's kind of system file: never listed, never opened.
    QVERIFY(m_folder->makeFolder(u"MyCheat/PC"_s));
    QCOMPARE(::mkfifo(QFile::encodeName(m_folder->userFile(u"PC"_s, u"Pipe.txt"_s)).constData(), 0600), 0);
    QVERIFY(!m_folder->writeUserFile(u"PC"_s, u"Plain.txt"_s, "x").isEmpty());
    TitleList list;
    UserCheatStore::ListTitles(m_folder->folder(), "PC", list);
    QCOMPARE(list, TitleList{"Plain"});
}

void UserStoreTest::listsCaseTwinsOnce()
{
    QVERIFY(!m_folder->writeUserFile(u"PC"_s, u"Alpha.txt"_s, "one").isEmpty());
    QVERIFY(!m_folder->writeUserFile(u"PC"_s, u"ALPHA.txt"_s, "two").isEmpty());
    QVERIFY(!m_folder->writeUserFile(u"PC"_s, u"alpha.TXT"_s, "three").isEmpty());
    TitleList list;
    UserCheatStore::ListTitles(m_folder->folder(), "PC", list);
    QCOMPARE(list.size(), 1);
    QVERIFY2(TitlesEqual(list.first(), "alpha"), list.first().constData());
}

void UserStoreTest::listAppendsWithoutRepeating()
{
    QVERIFY(!m_folder->writeUserFile(u"PC"_s, u"Beta.txt"_s, "x").isEmpty());
    QVERIFY(!m_folder->writeUserFile(u"PC"_s, u"Gamma.txt"_s, "x").isEmpty());
    // The caller clears the list; the store only appends, and not a title it already holds.
    TitleList list{"Alpha", "GAMMA"};
    UserCheatStore::ListTitles(m_folder->folder(), "PC", list);
    QCOMPARE(list.first(2), (TitleList{"Alpha", "GAMMA"}));
    QCOMPARE(Sorted(list), (TitleList{"Alpha", "Beta", "GAMMA"}));
}

void UserStoreTest::addBaseNamesOfBlankFolder()
{
    QVERIFY(m_folder->writeFile(u"Game.txt"_s, "x"));
    TitleList list;
    UserCheatStore::AddBaseNames(QStringLiteral(" \t "), QStringLiteral("*.txt"), list);
    UserCheatStore::AddBaseNames(QString(), QStringLiteral("*.txt"), list);
    QVERIFY(list.isEmpty());
    // With or without the trailing separator.
    QString path = m_folder->path();
    path.chop(1);
    UserCheatStore::AddBaseNames(path, QStringLiteral("*.txt"), list);
    UserCheatStore::AddBaseNames(m_folder->path(), QStringLiteral("*.txt"), list);
    QCOMPARE(list, TitleList{"Game"});
}

void UserStoreTest::xboxFolderInAnyCase_data()
{
    QTest::addColumn<QString>("existing");
    QTest::newRow("lower case") << QStringLiteral("microsoft xbox");
    QTest::newRow("listing spelling") << QStringLiteral("Microsoft XBox");
    QTest::newRow("display spelling") << QStringLiteral("Microsoft XBOX");
}

void UserStoreTest::xboxFolderInAnyCase()
{
    QFETCH(QString, existing);
    const QString path = m_folder->writeUserFile(existing, u"Halo%3F.txt"_s, "=====\r\nHalo?\r\n=====\r\nbody\r\n");
    QVERIFY(!path.isEmpty());
    const ProgramFolder folder = m_folder->folder();
    TitleList list;
    UserCheatStore::ListTitles(folder, PlatformTable::ListingFolderName(PlatformIndex::Xbox), list);
    QCOMPARE(list, TitleList{"Halo%3F"});
    QCOMPARE(folder.UserCheatFile(PlatformTable::DisplayName(PlatformIndex::Xbox), "Halo?"), path);
    QCOMPARE(UserCheatStore::Read(path).last(), QByteArray("body"));
    // Saving into it prepares no second folder.
    UserCheatStore::PrepareFolder(folder, PlatformTable::DisplayName(PlatformIndex::Xbox));
    QCOMPARE(QDir(m_folder->filePath(u"MyCheat"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{existing});
    QVERIFY(UserCheatStore::Delete(folder, PlatformTable::DisplayName(PlatformIndex::Xbox), "Halo?"));
    QVERIFY(!QFile::exists(path));
}

void UserStoreTest::readsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<LineList>("lines");

    const LineList cheat{"=====", "Title", "=====", "Code 1", "", "Code 2"};
    QTest::newRow("cr lf") << QByteArray("=====\r\nTitle\r\n=====\r\nCode 1\r\n\r\nCode 2\r\n") << cheat;
    QTest::newRow("lf") << QByteArray("=====\nTitle\n=====\nCode 1\n\nCode 2\n") << cheat;
    QTest::newRow("cr lf, none after the last")
        << QByteArray("=====\r\nTitle\r\n=====\r\nCode 1\r\n\r\nCode 2") << cheat;
    QTest::newRow("nul ends the text") << QByteArray("=====\r\nTitle\0\r\n=====\r\n", 21) << LineList{"=====", "Title"};
    QTest::newRow("empty file") << QByteArray() << LineList{};
    QTest::newRow("8-bit bytes kept") << QByteArray("Jalape\xf1o\r\n") << LineList{"Jalape\xf1o"};
}

void UserStoreTest::readsLines()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_folder->writeUserFile(u"PC"_s, u"Game.txt"_s, bytes);
    QVERIFY(!path.isEmpty());
    QFETCH(LineList, lines);
    QCOMPARE(UserCheatStore::Read(path), lines);
    QCOMPARE(UserCheatStore::ReadBytes(path), bytes);
}

void UserStoreTest::readOfDeletedFile()
{
    const QString path = m_folder->writeUserFile(u"PC"_s, u"Gone.txt"_s, "text");
    TitleList list;
    UserCheatStore::ListTitles(m_folder->folder(), "PC", list);
    QCOMPARE(list, TitleList{"Gone"});
    QVERIFY(QFile::remove(path));
    QCOMPARE(RaisedMessage([&] { UserCheatStore::Read(path); }),
             QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(path));
}

void UserStoreTest::prepareFolderMakesParents()
{
    const ProgramFolder folder = m_folder->folder();
    UserCheatStore::PrepareFolder(folder, PlatformTable::DisplayName(PlatformIndex::Xbox));
    QVERIFY(QFileInfo(m_folder->filePath(u"MyCheat/Microsoft XBOX"_s)).isDir());
    // Again: nothing changes, nothing fails.
    UserCheatStore::PrepareFolder(folder, PlatformTable::DisplayName(PlatformIndex::Xbox));
    QCOMPARE(QDir(m_folder->filePath(u"MyCheat"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{u"Microsoft XBOX"_s});
}

void UserStoreTest::deletesFile()
{
    const QString path = m_folder->writeUserFile(u"PC"_s, u"star quest%3a part 2.TXT"_s, "text");
    const ProgramFolder folder = m_folder->folder();
    QVERIFY(!UserCheatStore::Delete(folder, "PC", "Other"));
    QVERIFY(UserCheatStore::Delete(folder, "PC", "Star Quest: Part 2"));
    QVERIFY(!QFile::exists(path));
    QVERIFY(!UserCheatStore::Delete(folder, "PC", "Star Quest: Part 2"));
    // A folder of that name is not a file to delete.
    QVERIFY(m_folder->makeFolder(u"MyCheat/PC/Old.txt"_s));
    QVERIFY(!UserCheatStore::Delete(folder, "PC", "Old"));
    QVERIFY(QFileInfo(m_folder->userFile(u"PC"_s, u"Old.txt"_s)).isDir());
}

void UserStoreTest::keepsReadOnlyFile()
{
    const QString path = m_folder->writeUserFile(u"PC"_s, u"Locked.txt"_s, "keep me");
    MakeReadOnly(path);
    QVERIFY(!UserCheatStore::Delete(m_folder->folder(), "PC", "Locked"));
    QCOMPARE(ReadAll(path), QByteArray("keep me"));
}

void UserStoreTest::writeTextFile()
{
    const QString path = m_folder->filePath(u"Game.txt"_s);
    WriteTextFile(path, "first\r\nversion");
    QCOMPARE(ReadAll(path), QByteArray("first\r\nversion"));
    const QByteArray bytes("second\0version\xe9", 15);
    WriteTextFile(path, bytes);
    QCOMPARE(ReadAll(path), bytes);
    WriteTextFile(path, "");
    QCOMPARE(ReadAll(path), QByteArray());
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Game.txt"_s});
}

void UserStoreTest::writeTextFileFails_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("reason");

    QTest::newRow("read-only file") << QStringLiteral("Game.txt") << QStringLiteral("Permission denied");
    QTest::newRow("missing folder") << QStringLiteral("Missing/Game.txt")
                                    << QStringLiteral("No such file or directory");
    QTest::newRow("folder in the way") << QStringLiteral("Folder") << QStringLiteral("Is a directory");
    QTest::newRow("file as folder") << QStringLiteral("Game.txt/Inner.txt") << QStringLiteral("Not a directory");
}

void UserStoreTest::writeTextFileFails()
{
    QFETCH(QString, relative);
    QFETCH(QString, reason);
    QVERIFY(m_folder->writeFile(u"Game.txt"_s, "old text"));
    QVERIFY(m_folder->makeFolder(u"Folder"_s));
    MakeReadOnly(m_folder->filePath(u"Game.txt"_s));
    const QString path = m_folder->filePath(relative);

    QCOMPARE(RaisedMessage([&] { WriteTextFile(path, "new text"); }),
             QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
    QCOMPARE(ReadAll(m_folder->filePath(u"Game.txt"_s)), QByteArray("old text"));
    // No temporary file is left behind.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{u"Folder"_s, u"Game.txt"_s}));
}

void UserStoreTest::resolveCheatSource_data()
{
    QTest::addColumn<int>("userPlatform"); // the user title list that holds userTitle; -1 for none
    QTest::addColumn<QByteArray>("userTitle");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<int>("platform");
    QTest::addColumn<QString>("userFile"); // below the program folder; empty for a catalogue entry
    QTest::addColumn<QByteArray>("entry");

    QTest::newRow("built-in title") << -1 << QByteArray() << QByteArray("Star Quest: Part 2") << 15 << QString()
                                    << QByteArray("PC\\Star Quest%3A Part 2.txt");
    QTest::newRow("user file wins over plain title")
        << 15 << QByteArray("Star Quest%3A Part 2") << QByteArray("Star Quest: Part 2") << 15
        << QStringLiteral("MyCheat/PC/Star Quest%3A Part 2.txt") << QByteArray();
    QTest::newRow("user file for escaped title")
        << 15 << QByteArray("Star Quest%3A Part 2") << QByteArray("Star Quest%3A Part 2") << 15
        << QStringLiteral("MyCheat/PC/Star Quest%3A Part 2.txt") << QByteArray();
    QTest::newRow("user title in another case") << 15 << QByteArray("ALPHA") << QByteArray("Alpha") << 15
                                                << QStringLiteral("MyCheat/PC/Alpha.txt") << QByteArray();
    QTest::newRow("any platform's user list counts") << 3 << QByteArray("Alpha") << QByteArray("Alpha") << 15
                                                     << QStringLiteral("MyCheat/PC/Alpha.txt") << QByteArray();
    QTest::newRow("other user title") << 15 << QByteArray("Beta") << QByteArray("Alpha") << 15 << QString()
                                      << QByteArray("PC\\Alpha.txt");
    QTest::newRow("xbox saves under its display name")
        << 1 << QByteArray("Halo%3F") << QByteArray("Halo?") << 1
        << QStringLiteral("MyCheat/Microsoft XBOX/Halo%3F.txt") << QByteArray();
    QTest::newRow("xbox entry") << -1 << QByteArray() << QByteArray("Halo?") << 1 << QString()
                                << QByteArray("Microsoft XBOX\\Halo%3F.txt");
}

void UserStoreTest::resolveCheatSource()
{
    QFETCH(int, userPlatform);
    QFETCH(QByteArray, userTitle);
    QFETCH(QByteArray, title);
    QFETCH(int, platform);
    QFETCH(QString, userFile);
    QFETCH(QByteArray, entry);
    if (userPlatform >= 0) {
        QMutexLocker locker(&SharedTitleLists::Lock());
        SharedTitleLists::User(userPlatform).append(userTitle);
    }
    const CheatSource source = ResolveCheatSource(m_folder->folder(), title, platform);
    QCOMPARE(source.isUserFile(), !userFile.isEmpty());
    if (source.isUserFile())
        QCOMPARE(source.path, m_folder->filePath(userFile));
    else
        QCOMPARE(source.entryName, entry);
}

QTEST_GUILESS_MAIN(UserStoreTest)
#include "tst_userstore.moc"
