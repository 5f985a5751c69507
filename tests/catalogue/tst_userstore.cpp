// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The user cheat store, writing user files, and where a title's text is read from; hostile
// files (pipes, huge files, names that are not UTF-8, full disks) among them.

#include "BytesReadSoFar.h"
#include "OtherUser.h"
#include "RaisedMessage.h"
#include "SwappedInPipe.h"
#include "TakenRights.h"
#include "TempProgramFolder.h"
#include "base/PelError.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CheatSource.h"
#include "catalogue/FolderEntries.h"
#include "catalogue/NativeName.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/TextCodec.h"
#include "catalogue/TextFile.h"
#include "catalogue/TitleList.h"
#include "catalogue/UserCheatStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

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

// Files named by raw bytes, as an old disk or a foreign archive leaves them.
bool WriteRaw(const QByteArray &path, QByteArrayView bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.data(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

// Every file below folder by its relative name in bytes, with its bytes.
using ByteTree = QMap<QByteArray, QByteArray>;
void CollectTree(const QByteArray &base, const QByteArray &relative, ByteTree &tree)
{
    FolderEntries::ForEach(base + relative, [&](QByteArrayView name, const dirent *) {
        const QByteArray child = relative + name;
        struct stat st = {};
        ::lstat(QByteArray(base + child).constData(), &st);
        if (S_ISDIR(st.st_mode)) {
            tree.insert(child + '/', QByteArray());
            CollectTree(base, child + '/', tree);
        } else {
            const int fd = ::open(QByteArray(base + child).constData(), O_RDONLY | O_NONBLOCK);
            QByteArray bytes;
            char buffer[4096];
            for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                bytes.append(buffer, n);
            if (fd >= 0)
                ::close(fd);
            tree.insert(child, bytes);
        }
        return false;
    });
}

ByteTree TreeOf(const QString &folder)
{
    ByteTree tree;
    QByteArray base = QFile::encodeName(folder);
    if (!base.endsWith('/'))
        base += '/';
    CollectTree(base, QByteArray(), tree);
    return tree;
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
    void listsLongFolderInItsOrder();
    void addBaseNamesOfBlankFolder();
    void xboxFolderInAnyCase_data();
    void xboxFolderInAnyCase();

    void readsLines_data();
    void readsLines();
    void readOfDeletedFile();

    void prepareFolderMakesParents();
    void dataFolderMadeWhenFirstNeeded();
    void deletesFile();
    void keepsReadOnlyFile();

    void writeTextFile();
    void writeTextFileFails_data();
    void writeTextFileFails();

    void resolveCheatSource_data();
    void resolveCheatSource();

    void platformFolderSpellingsAreOneFolder();
    void savesIntoFolderThatHoldsTitle_data();
    void savesIntoFolderThatHoldsTitle();
    void bytesNamesRoundTrip();
    void bytesNameInMessages();
    void pipeSwappedInIsRefused();
    void readerReadsFileAfterFile();
    void textPastCapIsRefused();
    void percentTwoInNamesStaysOnce();
    void prepareFolderReportsItsOwnError();
    void writeFailureCarriesSystemText_data();
    void writeFailureCarriesSystemText();
    void fullDiskCarriesSystemText_data();
    void fullDiskCarriesSystemText();
    void readOnlyFileSystem_data();
    void readOnlyFileSystem();
    void saveKeepsWhatTheFileIs_data();
    void saveKeepsWhatTheFileIs();
    void staleTemporariesGo();
    void userHoldsFollowsListings();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
};

void UserStoreTest::init()
{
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
    QTest::newRow("other names not listed")
        << QStringList{u"readme"_s, u"cheats.doc"_s, u"txt"_s, u"notes.txt.bak"_s, u"Game.txt"_s}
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

void UserStoreTest::listsLongFolderInItsOrder()
{
    // Long enough to be taken in parts: every name once, in the folder's order, the first of
    // case twins wherever the parts part, each with its own file.
    QVERIFY(m_folder->makeFolder(u"MyCheat/PC"_s));
    const QString folder = m_folder->userFile(u"PC"_s, QString());
    for (int i = 0; i < 10000; ++i) {
        const QString name = u"Title %1"_s.arg(i);
        QVERIFY(QFile(folder + name + u".txt"_s).open(QIODevice::WriteOnly));
        if (i % 7 == 0)
            QVERIFY(QFile(folder + name.toUpper() + u".TXT"_s).open(QIODevice::WriteOnly));
    }
    TitleList expected;
    QSet<QByteArray> seen;
    FolderEntries::ForEach(FolderEntries::NativeFolder(folder), [&](QByteArrayView name, const dirent *) {
        const QByteArray title = name.chopped(4).toByteArray();
        if (!seen.contains(FoldTitle(title))) {
            seen.insert(FoldTitle(title));
            expected.append(title);
        }
        return false;
    });
    QCOMPARE(expected.size(), 10000);
    TitleList list;
    UserFiles files;
    UserCheatStore::ListTitles(m_folder->folder(), "PC", list, &files);
    QCOMPARE(list, expected);
    QCOMPARE(files.size(), 10000);
    for (const QByteArray &title : std::as_const(list)) {
        const QString file = files.value(FoldTitle(title));
        QCOMPARE(QFileInfo(file).completeBaseName().toUtf8(), title);
        QVERIFY(QFileInfo(file).isFile());
    }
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
    UserCheatStore::PrepareFolder(folder, PlatformTable::DisplayName(PlatformIndex::Xbox), path);
    QCOMPARE(QDir(m_folder->filePath(u"MyCheat"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{existing});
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
    const QString file = m_folder->filePath(u"MyCheat/Microsoft XBOX/Halo.txt"_s);
    UserCheatStore::PrepareFolder(folder, PlatformTable::DisplayName(PlatformIndex::Xbox), file);
    QVERIFY(QFileInfo(m_folder->filePath(u"MyCheat/Microsoft XBOX"_s)).isDir());
    // Again: nothing changes, nothing fails.
    UserCheatStore::PrepareFolder(folder, PlatformTable::DisplayName(PlatformIndex::Xbox), file);
    QCOMPARE(QDir(m_folder->filePath(u"MyCheat"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{u"Microsoft XBOX"_s});
}

// Outside the program folder the data folder itself, and SavedCheat in it, come with the
// first save and the first export; a portable folder's SavedCheat is never made.
void UserStoreTest::dataFolderMadeWhenFirstNeeded()
{
    const QString data = m_folder->filePath(u"home/.local/share/pelorin/"_s);
    const ProgramFolder folder(m_folder->filePath(u"program"_s), data);
    QVERIFY(!QFileInfo::exists(m_folder->filePath(u"home"_s)));
    UserCheatStore::PrepareFolder(folder, "PC", folder.UserCheatFile("PC", "Mine"));
    QVERIFY(QFileInfo(data + u"MyCheat/PC"_s).isDir());
    QVERIFY(!QFileInfo::exists(data + u"SavedCheat"_s));
    UserCheatStore::PrepareExportFolder(folder, folder.ExportFile("Mine"));
    QVERIFY(QFileInfo(data + u"SavedCheat"_s).isDir());
    QVERIFY(!QFileInfo::exists(m_folder->filePath(u"program"_s)));

    UserCheatStore::PrepareExportFolder(m_folder->folder(), m_folder->folder().ExportFile("Mine"));
    QVERIFY(!QFileInfo::exists(m_folder->filePath(u"SavedCheat"_s)));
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
    const Unwritable readOnly(path, Unwritable::Way::Bits);
    QVERIFY(readOnly.ok());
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
    const Unwritable readOnly(m_folder->filePath(u"Game.txt"_s), Unwritable::Way::Bits);
    QVERIFY(readOnly.ok());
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
    QTest::addColumn<int>("userPlatform"); // the user folder listed, holding userTitle; -1 for none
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
                                                << QStringLiteral("MyCheat/PC/ALPHA.txt") << QByteArray();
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
    Catalogue catalogue(m_folder->folder());
    if (userPlatform >= 0) {
        QVERIFY(!m_folder
                     ->writeUserFile(QString::fromLatin1(PlatformTable::DisplayName(userPlatform)),
                                     QString::fromLatin1(userTitle + ".txt"), "user text")
                     .isEmpty());
        TitleList platformList;
        catalogue.ListUserTitles(userPlatform, platformList);
        QCOMPARE(platformList, TitleList{userTitle});
    }
    const CheatSource source = catalogue.SourceOf(platform, title);
    QCOMPARE(source.isUserFile(), !userFile.isEmpty());
    if (source.isUserFile())
        QCOMPARE(source.path, m_folder->filePath(userFile));
    else
        QCOMPARE(source.entryName, entry);

    // A search's threads decide by a snapshot of the lists, the same way, until they change.
    const UserListsSnapshot snapshot = catalogue.SnapshotUserLists();
    const CheatSource ahead = snapshot.SourceOf(m_folder->folder(), platform, title);
    QCOMPARE(ahead.isUserFile(), source.isUserFile());
    QCOMPARE(ahead.path, source.path);
    QCOMPARE(ahead.entryName, source.entryName);
    QCOMPARE(catalogue.UserListsVersion(), snapshot.version);
    TitleList otherList;
    catalogue.ListUserTitles(PlatformIndex::Iphone, otherList);
    QVERIFY(catalogue.UserListsVersion() != snapshot.version);
}

void UserStoreTest::platformFolderSpellingsAreOneFolder()
{
    // Both spellings of platform 1, each holding titles of its own and one in common.
    QVERIFY(!m_folder->writeUserFile(u"Microsoft XBOX"_s, u"Halo.txt"_s, "upper halo").isEmpty());
    QVERIFY(!m_folder->writeUserFile(u"Microsoft XBOX"_s, u"Shared.txt"_s, "upper shared").isEmpty());
    QVERIFY(!m_folder->writeUserFile(u"Microsoft XBox"_s, u"Fable.txt"_s, "mixed fable").isEmpty());
    QVERIFY(!m_folder->writeUserFile(u"Microsoft XBox"_s, u"SHARED.txt"_s, "mixed shared").isEmpty());
    // A file of that name is no folder to list.
    QVERIFY(m_folder->writeFile(u"MyCheat/microsoft xbox"_s, "a file"));
    const ProgramFolder folder = m_folder->folder();

    QCOMPARE(folder.UserPlatformFolders(PlatformTable::ListingFolderName(1)),
             (QStringList{m_folder->userFolder(u"Microsoft XBOX"_s), m_folder->userFolder(u"Microsoft XBox"_s)}));
    QCOMPARE(folder.UserPlatformFolders(PlatformTable::DisplayName(1)),
             folder.UserPlatformFolders(PlatformTable::ListingFolderName(1)));

    TitleList list;
    UserFiles files;
    UserCheatStore::ListTitles(folder, PlatformTable::ListingFolderName(1), list, &files);
    QCOMPARE(Sorted(list), (TitleList{"Fable", "Halo", "Shared"}));
    Catalogue catalogue(folder);
    TitleList platformList;
    catalogue.ListUserTitles(1, platformList);
    QCOMPARE(catalogue.User(1), list);
    // Each title opens where it lies; of equal titles the first spelling's wins.
    const auto textOf = [&](const QByteArray &title) {
        const CheatSource source = catalogue.SourceOf(1, title);
        return source.isUserFile() ? UserCheatStore::ReadBytes(source.path) : QByteArray("(catalogue)");
    };
    QCOMPARE(textOf("Fable"), QByteArray("mixed fable"));
    QCOMPARE(textOf("halo"), QByteArray("upper halo"));
    QCOMPARE(textOf("Shared"), QByteArray("upper shared"));
    // Without the listing's record the lookup finds the same files.
    QCOMPARE(UserCheatStore::ReadBytes(folder.UserCheatFile(PlatformTable::DisplayName(1), "Fable")),
             QByteArray("mixed fable"));

    // Delete removes the file where it lies, and nothing else.
    const ByteTree before = TreeOf(m_folder->path());
    QVERIFY(UserCheatStore::Delete(folder, PlatformTable::DisplayName(1), "Fable"));
    ByteTree expected = before;
    expected.remove("MyCheat/Microsoft XBox/Fable.txt");
    QCOMPARE(TreeOf(m_folder->path()), expected);
}

void UserStoreTest::savesIntoFolderThatHoldsTitle_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("written"); // relative name of the file the save writes

    QTest::newRow("title in the second spelling")
        << QStringList{u"Microsoft XBOX"_s, u"Microsoft XBox"_s} << QByteArray("fable")
        << QByteArray("MyCheat/Microsoft XBox/Fable.txt");
    QTest::newRow("new title into the first spelling")
        << QStringList{u"Microsoft XBOX"_s, u"Microsoft XBox"_s} << QByteArray("Jade")
        << QByteArray("MyCheat/Microsoft XBOX/Jade.txt");
    QTest::newRow("only another spelling there")
        << QStringList{u"microsoft xbox"_s} << QByteArray("Jade") << QByteArray("MyCheat/microsoft xbox/Jade.txt");
    QTest::newRow("no folder yet") << QStringList{} << QByteArray("Jade")
                                   << QByteArray("MyCheat/Microsoft XBOX/Jade.txt");
}

void UserStoreTest::savesIntoFolderThatHoldsTitle()
{
    QFETCH(QStringList, folders);
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, written);
    for (const QString &name : folders)
        QVERIFY(m_folder->makeFolder(u"MyCheat/"_s + name));
    if (folders.contains(u"Microsoft XBox"_s))
        QVERIFY(!m_folder->writeUserFile(u"Microsoft XBox"_s, u"Fable.txt"_s, "old fable").isEmpty());
    const ProgramFolder folder = m_folder->folder();
    ByteTree expected = TreeOf(m_folder->path());

    // As Save does it: prepare the folder, then write the title's file.
    const QString file = folder.UserCheatFile(PlatformTable::DisplayName(1), title);
    UserCheatStore::PrepareFolder(folder, PlatformTable::DisplayName(1), file);
    WriteTextFile(file, "new text");

    if (folders.isEmpty()) {
        expected.insert("MyCheat/", QByteArray());
        expected.insert("MyCheat/Microsoft XBOX/", QByteArray());
    }
    expected.insert(written, "new text");
    QCOMPARE(TreeOf(m_folder->path()), expected);
    // And the next listing shows it.
    TitleList list;
    UserCheatStore::ListTitles(folder, PlatformTable::ListingFolderName(1), list);
    QVERIFY(FindTitle(list, title) >= 0);
}

void UserStoreTest::bytesNamesRoundTrip()
{
    QVERIFY(m_folder->makeFolder(u"MyCheat/PC"_s));
    const QByteArray platformFolder = QFile::encodeName(m_folder->userFolder(u"PC"_s)) + '/';
    QVERIFY(WriteRaw(platformFolder + "Pok\xe9mon.txt", "=====\r\nPok\xe9mon\r\n=====\r\nold"));
    QVERIFY(WriteRaw(platformFolder + "Plain.txt", "plain"));
    const ProgramFolder folder = m_folder->folder();

    TitleList list;
    UserFiles files;
    UserCheatStore::ListTitles(folder, "PC", list, &files);
    QCOMPARE(Sorted(list), (TitleList{"Plain", "Pok\xe9mon"}));
    // The title shows through the text codec like any legacy text.
    QCOMPARE(TextCodec::Decode(QByteArray("Pok\xe9mon")), QStringLiteral("Pok\u00e9mon"));

    const QString path = folder.UserCheatFile("PC", "Pok\xe9mon");
    QCOMPARE(files.value(FoldTitle("Pok\xe9mon")), path);
    QVERIFY(UserCheatStore::IsFile(path));
    QCOMPARE(UserCheatStore::Read(path), (LineList{"=====", "Pok\xe9mon", "=====", "old"}));
    // A save of that title writes that very file, under its own bytes.
    WriteTextFile(path, "new");
    ByteTree tree = TreeOf(m_folder->userFolder(u"PC"_s));
    QCOMPARE(tree, (ByteTree{{"Plain.txt", "plain"}, {"Pok\xe9mon.txt", "new"}}));
    // The same title in another case is the same file.
    QCOMPARE(folder.UserCheatFile("PC", "POK\xc9MON"), path);
    QVERIFY(UserCheatStore::Delete(folder, "PC", "Pok\xe9mon"));
    QCOMPARE(TreeOf(m_folder->userFolder(u"PC"_s)), (ByteTree{{"Plain.txt", "plain"}}));
}

void UserStoreTest::bytesNameInMessages()
{
    QVERIFY(m_folder->makeFolder(u"MyCheat/PC"_s));
    const QString path = m_folder->folder().UserCheatFile("PC", "Pok\xe9mon");
    QCOMPARE(RaisedMessage([&] { UserCheatStore::Read(path); }),
             QStringLiteral("Cannot open file \"%1\". No such file or directory")
                 .arg(m_folder->userFolder(u"PC"_s) + QStringLiteral("/Pok\u00e9mon.txt")));
}

void UserStoreTest::pipeSwappedInIsRefused()
{
    const QString path = m_folder->writeUserFile(u"PC"_s, u"Normal.txt"_s, "text");
    TitleList list;
    UserCheatStore::ListTitles(m_folder->folder(), "PC", list);
    QCOMPARE(list, TitleList{"Normal"});
    SwappedInPipe pipe(path);
    QVERIFY(pipe.made());
    const QString expected = QStringLiteral("Cannot open file \"%1\". Not a regular file").arg(path);
    QCOMPARE(RaisedMessage([&] { UserCheatStore::Read(path); }), expected);
    // Refused without waiting for a writer.
    QVERIFY(!pipe.Done());
    // A folder in the file's place is refused the same way.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    QCOMPARE(RaisedMessage([&] { UserCheatStore::Read(path); }), expected);
    QVERIFY(!UserCheatStore::IsFile(path));
}

void UserStoreTest::readerReadsFileAfterFile()
{
    // One reader over files of two folders, what is not a file among them, and a folder made
    // anew while it reads: each read gives what ReadBytes gives, bytes or message.
    const QString a = m_folder->writeUserFile(u"PC"_s, u"A.txt"_s, "alpha");
    const QString b = m_folder->writeUserFile(u"PC"_s, u"B.txt"_s, "beta");
    const QString c = m_folder->writeUserFile(u"N64"_s, u"C.txt"_s, "gamma");
    const QString pipePath = m_folder->writeUserFile(u"PC"_s, u"Pipe.txt"_s, "");
    SwappedInPipe pipe(pipePath);
    QVERIFY(pipe.made());
    const QString missing = QFileInfo(a).absolutePath() + u"/Missing.txt"_s;
    const QString noFolder = m_folder->filePath(u"MyCheat/GBA/D.txt"_s);
    UserFileReader reader;
    const auto same = [&](const QString &path) {
        const QString expected = RaisedMessage([&] { UserCheatStore::ReadBytes(path); });
        QByteArray bytes;
        const QString message = RaisedMessage([&] { bytes = reader.Read(path); });
        return message == expected && (!message.isEmpty() || bytes == UserCheatStore::ReadBytes(path));
    };
    for (const QString &path : {a, b, c, a, missing, b, pipePath, a, noFolder, c})
        QVERIFY2(same(path), qPrintable(path));
    QCOMPARE(reader.Read(b), QByteArray("beta"));
    // The folder of the last read goes and comes back with other files.
    const QString folder = QFileInfo(a).absolutePath();
    QVERIFY(QDir(folder).removeRecursively());
    QCOMPARE(RaisedMessage([&] { reader.Read(a); }),
             QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(a));
    QVERIFY(!m_folder->writeUserFile(u"PC"_s, u"B.txt"_s, "beta again").isEmpty());
    QCOMPARE(reader.Read(b), QByteArray("beta again"));
}

void UserStoreTest::textPastCapIsRefused()
{
    const QString path = m_folder->writeUserFile(u"PC"_s, u"Huge.txt"_s, "");
    // A sparse file: past the cap without taking the disk.
    QVERIFY(::truncate(QFile::encodeName(path).constData(), UserCheatStore::MaxTextSize + 1) == 0);
    const qint64 before = BytesReadSoFar();
    QCOMPARE(RaisedMessage([&] { UserCheatStore::Read(path); }),
             QStringLiteral("Cannot open file \"%1\". File too large").arg(path));
    // Refused from its size, not after reading it: the process read next to nothing.
    QVERIFY(before >= 0);
    QVERIFY2(BytesReadSoFar() - before < 1024 * 1024, qPrintable(QString::number(BytesReadSoFar() - before)));
}

void UserStoreTest::percentTwoInNamesStaysOnce()
{
    // "/" is stored as "%2F": the name holds "%2", which must not take the reason's place.
    QVERIFY(m_folder->makeFolder(u"MyCheat/Nintendo DS"_s));
    const QString path = m_folder->folder().UserCheatFile("Nintendo DS", "AC/DC Live");
    QVERIFY(path.endsWith(u"/AC%2FDC Live.txt"_s));
    QCOMPARE(RaisedMessage([&] { UserCheatStore::Read(path); }),
             u"Cannot open file \""_s + path + u"\". No such file or directory"_s);
    QCOMPARE(RaisedMessage([&] { WriteTextFile(m_folder->filePath(u"Missing%1/AC%2FDC.txt"_s), "x"); }),
             u"Cannot create file \""_s + m_folder->filePath(u"Missing%1/AC%2FDC.txt"_s) +
                 u"\". No such file or directory"_s);
}

void UserStoreTest::prepareFolderReportsItsOwnError()
{
    // A program folder nobody may write into (immutable for root, who ignores modes).
    QTemporaryDir program;
    const QString base = program.path() + u"/"_s;
    const Unwritable locked(program.path());
    if (!locked.ok())
        QSKIP("cannot take the right to write away here");
    // The file's path, with the cause MyCheat could not be made for.
    const QString reason = SystemErrorText(locked.error());
    const QString file = ProgramFolder(base).UserCheatFile("PC", "Title");
    QCOMPARE(file, base + u"MyCheat/PC/Title.txt"_s);
    QCOMPARE(RaisedMessage([&] { UserCheatStore::PrepareFolder(ProgramFolder(base), "PC", file); }),
             QStringLiteral("Cannot create file \"%1\". %2").arg(file, reason));
}

void UserStoreTest::writeFailureCarriesSystemText_data()
{
    QTest::addColumn<bool>("linked");
    QTest::newRow("through a temporary") << false;
    // A second link makes the save write the file in place: the limit is found before.
    QTest::newRow("in place") << true;
}

void UserStoreTest::writeFailureCarriesSystemText()
{
    QFETCH(bool, linked);
    // A write that fails half-way: the file size limit, with its signal ignored, answers EFBIG.
    const QString path = m_folder->filePath(u"Game.txt"_s);
    QVERIFY(m_folder->writeFile(u"Game.txt"_s, "old text"));
    ByteTree expected{{"Game.txt", "old text"}};
    if (linked) {
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(path + u".link"_s).constData()), 0);
        expected.insert("Game.txt.link", "old text");
    }
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString message = RaisedMessage([&] { WriteTextFile(path, QByteArray(64 * 1024, 'x')); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(message, QStringLiteral("Cannot create file \"%1\". File too large").arg(path));
    QCOMPARE(TreeOf(m_folder->path()), expected);
}

void UserStoreTest::fullDiskCarriesSystemText_data()
{
    writeFailureCarriesSystemText_data();
}

void UserStoreTest::fullDiskCarriesSystemText()
{
    QFETCH(bool, linked);
    QTemporaryDir mountPoint;
    const QByteArray native = QFile::encodeName(mountPoint.path());
    if (geteuid() != 0 || ::mount("tmpfs", native.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("no small file system can be mounted here");
    const auto unmount = qScopeGuard([&] { ::umount2(native.constData(), MNT_DETACH); });
    const QString path = mountPoint.path() + u"/Game.txt"_s;
    QVERIFY(WriteRaw(QFile::encodeName(path), "old text"));
    ByteTree expected{{"Game.txt", "old text"}};
    if (linked) {
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(path + u".link"_s).constData()), 0);
        expected.insert("Game.txt.link", "old text");
    }

    QCOMPARE(RaisedMessage([&] { WriteTextFile(path, QByteArray(256 * 1024, 'x')); }),
             QStringLiteral("Cannot create file \"%1\". No space left on device").arg(path));
    QCOMPARE(TreeOf(mountPoint.path()), expected);
}

void UserStoreTest::readOnlyFileSystem_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("existing file") << u"Game.txt"_s;
    QTest::newRow("new file") << u"New Game.txt"_s;
}

void UserStoreTest::readOnlyFileSystem()
{
    QFETCH(QString, name);
    QTemporaryDir folder;
    QVERIFY(WriteRaw(QFile::encodeName(folder.filePath(u"Game.txt"_s)), "old text"));
    const Unwritable mounted(folder.path(), Unwritable::Way::ReadOnlyMount);
    if (!mounted.ok())
        QSKIP("no folder can be mounted read-only here");

    const QString path = folder.filePath(name);
    QCOMPARE(RaisedMessage([&] { WriteTextFile(path, "new text"); }),
             QStringLiteral("Cannot create file \"%1\". Read-only file system").arg(path));
    QCOMPARE(TreeOf(folder.path()), (ByteTree{{"Game.txt", "old text"}}));
}

namespace {

// Users of a shared folder: the file's owner and a second member of its group.
constexpr uid_t kOwner = 4242;
constexpr uid_t kSecondUser = 4243;

} // namespace

void UserStoreTest::saveKeepsWhatTheFileIs_data()
{
    QTest::addColumn<uid_t>("folderOwner");
    QTest::addColumn<uint>("folderMode");
    QTest::addColumn<uid_t>("fileOwner");
    QTest::addColumn<uint>("fileMode");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("bySecondUser");

    const uid_t self = geteuid();
    QTest::newRow("second user of the group, shared folder") << kOwner << 02775u << kOwner << 0664u << false << true;
    QTest::newRow("writable file in a folder the user cannot write")
        << kOwner << 0755u << kOwner << 0664u << false << true;
    QTest::newRow("another user's file") << self << 0755u << kOwner << 0640u << false << false;
    QTest::newRow("file with a second link") << self << 0755u << self << 0600u << true << false;
    QTest::newRow("linked file of a shared folder") << kOwner << 02775u << kOwner << 0660u << true << true;
}

void UserStoreTest::saveKeepsWhatTheFileIs()
{
    QFETCH(uid_t, folderOwner);
    QFETCH(uint, folderMode);
    QFETCH(uid_t, fileOwner);
    QFETCH(uint, fileMode);
    QFETCH(bool, linked);
    QFETCH(bool, bySecondUser);
    if ((folderOwner != geteuid() || fileOwner != geteuid()) && !OtherUser::CanBecome())
        QSKIP("only root can give files to other users");

    const QByteArray folder = QFile::encodeName(m_folder->filePath(u"Shared"_s));
    const QByteArray file = folder + "/Game.txt";
    QCOMPARE(::chmod(QFile::encodeName(m_folder->path()).constData(), 0755), 0);
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    QVERIFY(WriteRaw(file, "old text"));
    if (linked)
        QCOMPARE(::link(file.constData(), QByteArray(folder + "/Game link.txt").constData()), 0);
    QCOMPARE(::chown(file.constData(), fileOwner, fileOwner), 0);
    QCOMPARE(::chmod(file.constData(), mode_t(fileMode)), 0);
    QCOMPARE(::chown(folder.constData(), folderOwner, folderOwner), 0);
    QCOMPARE(::chmod(folder.constData(), mode_t(folderMode)), 0);
    struct stat before = {};
    QCOMPARE(::stat(file.constData(), &before), 0);

    const QString path = QFile::decodeName(file);
    const auto save = [&] { WriteTextFile(path, "new text"); };
    const OtherUser second{kSecondUser, kSecondUser, {gid_t(kOwner)}};
    QCOMPARE(bySecondUser ? second.Raised(save) : RaisedMessage(save), u"(no error)"_s);

    struct stat after = {};
    QCOMPARE(::stat(file.constData(), &after), 0);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_nlink, before.st_nlink);
    ByteTree expected{{"Game.txt", "new text"}};
    if (linked) {
        QCOMPARE(after.st_ino, before.st_ino);
        expected.insert("Game link.txt", "new text");
    }
    // No temporary stays behind.
    QCOMPARE(TreeOf(QFile::decodeName(folder)), expected);
}

void UserStoreTest::staleTemporariesGo()
{
    const QByteArray folder = QFile::encodeName(m_folder->path());
    // What a killed save leaves, then what is no leftover: a running save's temporary (locked),
    // names that only look like one, and files of the user's own.
    const QByteArray stale = ".pelorin-save-0123456789abcdef.tmp";
    const QByteArray running = ".pelorin-save-fedcba9876543210.tmp";
    ByteTree kept{{".pelorin-save-0123.tmp", "short"},
                  {".pelorin-save-0123456789ABCDEF.tmp", "capitals"},
                  {".Game.txt.1a2b3c.tmp", "a user's hidden file"},
                  {"notes.tmp", "notes"},
                  {running, "being written"}};
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        QVERIFY(WriteRaw(folder + it.key(), it.value()));
    QVERIFY(WriteRaw(folder + stale, QByteArray(64 * 1024, 's')));
    if (OtherUser::CanBecome()) {
        const QByteArray others = ".pelorin-save-1111111111111111.tmp";
        QVERIFY(WriteRaw(folder + others, "another user's save"));
        QCOMPARE(::chown(QByteArray(folder + others).constData(), kOwner, kOwner), 0);
        kept.insert(others, "another user's save");
    }
    const int lock = ::open(QByteArray(folder + running).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(lock >= 0);
    const auto unlock = qScopeGuard([&] { ::close(lock); });
    QCOMPARE(::flock(lock, LOCK_EX), 0);

    WriteTextFile(m_folder->filePath(u"Game.txt"_s), "saved");
    kept.insert("Game.txt", "saved");
    QCOMPARE(TreeOf(m_folder->path()), kept);
}

void UserStoreTest::userHoldsFollowsListings()
{
    Catalogue catalogue(m_folder->folder());
    TitleList platformList;
    QCOMPARE(catalogue.UserHolds({"Alpha"}), QList<bool>{false});
    QVERIFY(!m_folder->writeUserFile(u"PC"_s, u"ALPHA.txt"_s, "alpha").isEmpty());
    // Only a listing changes what the lists hold.
    QCOMPARE(catalogue.UserHolds({"Alpha"}), QList<bool>{false});
    catalogue.ListUserTitles(15, platformList);
    QCOMPARE(catalogue.UserHolds({"alpha", "Beta"}), (QList<bool>{true, false}));
    // Listed again, the list follows the folder: same size, other content.
    QVERIFY(QFile::remove(m_folder->userFile(u"PC"_s, u"ALPHA.txt"_s)));
    QVERIFY(!m_folder->writeUserFile(u"PC"_s, u"Beta.txt"_s, "beta").isEmpty());
    catalogue.ListUserTitles(15, platformList);
    QCOMPARE(catalogue.UserHolds({"Alpha", "BETA"}), (QList<bool>{false, true}));
    // Another platform's refresh empties every other user list.
    catalogue.ListUserTitles(3, platformList);
    QCOMPARE(catalogue.UserHolds({"Beta"}), QList<bool>{false});
}

QTEST_GUILESS_MAIN(UserStoreTest)
#include "tst_userstore.moc"
