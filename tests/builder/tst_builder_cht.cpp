// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The catalogue builder on collections of .cht files: what a cheat file becomes, how system
// folders map to platforms, what is skipped and reported, what is refused without leaving
// anything behind, and packing over an existing catalogue.

#include "CatalogueFixture.h"
#include "TempProgramFolder.h"
#include "ToolRun.h"
#include "catalogue/BuiltInTitles.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/ProgramFolder.h"
#include "catalogue/TitleList.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTest>
#include <fcntl.h>
#include <functional>

using CollectionSetup = std::function<bool(const TempProgramFolder &)>;
Q_DECLARE_METATYPE(CollectionSetup)

namespace {

constexpr int kPc = 15;
constexpr int kDs = 5;

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The texts of one platform of a catalogue as the program reads them, by title.
QMap<QByteArray, QByteArray> PlatformTexts(CatalogueArchive &zip, const BuiltInLists &lists, int platform)
{
    QMap<QByteArray, QByteArray> texts;
    for (const QByteArray &title : lists.at(size_t(platform)))
        texts.insert(title,
                     zip.ReadEntryText(ProgramFolder::CheatEntryName(PlatformTable::DisplayName(platform), title)));
    return texts;
}

} // namespace

class ChtBuilderTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void cheatText_data();
    void cheatText();
    void memoryWrite_data();
    void memoryWrite();
    void collection();
    void joinsGamesOfOneTitle();
    void mapsSystemFolders_data();
    void mapsSystemFolders();
    void mapOptionErrors_data();
    void mapOptionErrors();
    void helpPrintsTheTable();
    void readsNamesThatAreNotUtf8_data();
    void readsNamesThatAreNotUtf8();
    void skipsFile_data();
    void skipsFile();
    void refusesNonFolder();
    void addsOverCatalogue_data();
    void addsOverCatalogue();
    void addRefusesDamagedCatalogue();

private:
    // Builds the folder cht/ into out.db; the run of the command line.
    ToolRun Build(const QStringList &before = {});
    QString Path(const char *relative) const { return m_folder->filePath(S(relative)); }

    std::unique_ptr<TempProgramFolder> m_folder;
    CatalogueArchive m_zip;
    BuiltInLists m_lists;
};

void ChtBuilderTest::init()
{
    m_lists = {};
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->isValid());
}

ToolRun ChtBuilderTest::Build(const QStringList &before)
{
    return RunCatalogueTool(before + QStringList{QStringLiteral("--from-cht"), Path("cht"), Path("out.db")});
}

void ChtBuilderTest::cheatText_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArrayList>("body");

    const QByteArray lives("cheats = 1\n\ncheat0_desc = \"Infinite lives\"\ncheat0_code = \"0200A000 00000009\"\n"
                           "cheat0_enable = false\n");
    const QByteArrayList livesBody{"Infinite lives", "    0200A000 00000009"};
    QTest::newRow("quoted values, LF") << lives << livesBody;
    QTest::newRow("CR LF") << QByteArray(lives).replace("\n", "\r\n") << livesBody;
    QTest::newRow("lone CR") << QByteArray(lives).replace("\n", "\r") << livesBody;
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF") + lives << livesBody;
    QTest::newRow("bare values, blanks around")
        << QByteArray("cheats=1\n  cheat0_desc   =   Max money  \ncheat0_code=0x1234 99\n")
        << QByteArrayList{"Max money", "    0x1234 99"};
    QTest::newRow("codes joined by +")
        << QByteArray("cheats = 1\ncheat0_desc = \"All items\"\ncheat0_code = \"AAAA-0001+BBBB-0002 + CCCC+\"\n")
        << QByteArrayList{"All items", "    AAAA-0001", "    BBBB-0002", "    CCCC"};
    QTest::newRow("quotes inside a description")
        << QByteArray("cheats = 1\ncheat0_desc = \"Press \"Start\" twice\"\ncheat0_code = \"1\"\n")
        << QByteArrayList{"Press \"Start\" twice", "    1"};
    QTest::newRow("two cheats, an empty line between")
        << QByteArray(
               "cheats = 2\ncheat0_desc = \"A\"\ncheat0_code = \"1\"\ncheat1_desc = \"B\"\ncheat1_code = \"2+3\"\n")
        << QByteArrayList{"A", "    1", "", "B", "    2", "    3"};
    QTest::newRow("the emulator's handler: the code, not the address fields")
        << QByteArray("cheats = 1\ncheat0_desc = \"Health\"\ncheat0_address = \"123\"\ncheat0_value = \"99\"\n"
                      "cheat0_handler = \"0\"\ncheat0_memory_search_size = \"3\"\ncheat0_code = \"X\"\n")
        << QByteArrayList{"Health", "    X"};
    QTest::newRow("no description") << QByteArray("cheats = 1\ncheat0_code = \"DEAD\"\n")
                                    << QByteArrayList{"Cheat 1", "    DEAD"};
    QTest::newRow("no code") << QByteArray("cheats = 1\ncheat0_desc = \"Note: hold L\"\n")
                             << QByteArrayList{"Note: hold L"};
    QTest::newRow("a cheat missing in the middle")
        << QByteArray("cheats = 3\ncheat0_desc = \"First\"\ncheat2_desc = \"Third\"\ncheat2_code = \"3\"\n")
        << QByteArrayList{"First", "", "Third", "    3"};
    QTest::newRow("an understated count keeps every cheat, in number order")
        << QByteArray("cheats = 1\ncheat0_desc = \"In\"\ncheat10_desc = \"Ten\"\ncheat2_desc = \"Two\"\n")
        << QByteArrayList{"In", "", "Two", "", "Ten"};
    QTest::newRow("no count line") << QByteArray("cheat0_desc = \"A\"\ncheat0_code = \"1\"\n")
                                   << QByteArrayList{"A", "    1"};
    QTest::newRow("keys before the count and comments")
        << QByteArray("# made by hand\ncheat0_desc = \"Early\"\ncheat0_code = \"7\"\n  # cheats = 9\ncheats = 1\n")
        << QByteArrayList{"Early", "    7"};
    QTest::newRow("a value over three lines")
        << QByteArray("cheats = 2\ncheat0_desc = \"Have all notes\n(device 3.0\n or higher)\"\ncheat0_code = \"8 1\"\n"
                      "cheat1_desc = \"Next\n")
        << QByteArrayList{"Have all notes", "(device 3.0", "or higher)", "    8 1", "", "Next"};
    QTest::newRow("a quote left off, the next key on its own line")
        << QByteArray("cheats = 1\ncheat0_desc = \"Infinite gun\ncheat0_code = \"1f09:48\"\n")
        << QByteArrayList{"Infinite gun", "    1f09:48"};
    QTest::newRow("a line whose key was lost")
        << QByteArray("cheats = 2\ncheat0_desc = \"A\"\n_L 0x2000 0x1\ncheat1_desc = \"B\"\n")
        << QByteArrayList{"A", "", "B"};
    QTest::newRow("character references and <BR>")
        << QByteArray("cheats = 1\ncheat0_desc = \"Press &quot;Start&quot; &amp; Select &gt; 2<BR>Caf&eacute; "
                      "&copy;&#233;&#xE9; &bogus; &amp\"\n")
        << QByteArrayList{"Press \"Start\" & Select > 2", "Caf\xc3\xa9 \xc2\xa9\xc3\xa9\xc3\xa9 &bogus; &amp"};
    QTest::newRow("a long description under the name")
        << QByteArray("cheats = 1\ncheat0_desc = \"Moon jump\"\ncheat0_long_desc = \"Hold A &amp; B\"\n"
                      "cheat0_code = \"1\"\n")
        << QByteArrayList{"Moon jump", "Hold A & B", "    1"};
    QTest::newRow("legacy 8-bit description")
        << QByteArray("cheats = 1\ncheat0_desc = \"Jalape\xf1o mode, Max \xa5\"\ncheat0_code = \"1\"\n")
        << QByteArrayList{"Jalape\xc3\xb1o mode, Max \xc2\xa5", "    1"};
    const QString unicode = S("cheats = 1\r\ncheat0_desc = \"Caf\xc3\xa9 \xe2\x82\xac\"\r\n");
    QStringEncoder little(QStringConverter::Utf16LE);
    QStringEncoder big(QStringConverter::Utf16BE);
    QTest::newRow("UTF-16 LE with a byte-order mark")
        << QByteArray("\xFF\xFE") + QByteArray(little(unicode)) << QByteArrayList{"Caf\xc3\xa9 \xe2\x82\xac"};
    QTest::newRow("UTF-16 BE with a byte-order mark")
        << QByteArray("\xFE\xFF") + QByteArray(big(unicode)) << QByteArrayList{"Caf\xc3\xa9 \xe2\x82\xac"};
}

void ChtBuilderTest::memoryWrite_data()
{
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("16-bit set") << QByteArray("address = \"1691412\"\nvalue = \"65535\"\nmemory_search_size = \"4\"\n"
                                              "cheat_type = \"1\"\nbig_endian = \"false\"\nrepeat_count = \"1\"\n")
                                << QByteArray("0x0019CF14 = 0xFFFF (16-bit)");
    QTest::newRow("8-bit, no type given")
        << QByteArray("address = \"255\"\nvalue = \"9\"\nmemory_search_size = \"3\"\n")
        << QByteArray("0x000000FF = 0x09 (8-bit)");
    QTest::newRow("32-bit big-endian, repeated")
        << QByteArray("address = \"16\"\nvalue = \"1684300900\"\nmemory_search_size = \"5\"\nbig_endian = \"true\"\n"
                      "repeat_count = \"4\"\nrepeat_add_to_address = \"1\"\nrepeat_add_to_value = \"2\"\n")
        << QByteArray("0x00000010 = 0x64646464 (32-bit, big-endian), 4 times, address step 1, value step 2");
    QTest::newRow("4-bit with its bit position")
        << QByteArray("address = \"181\"\nvalue = \"15\"\nmemory_search_size = \"2\"\naddress_bit_position = \"15\"\n")
        << QByteArray("0x000000B5 = 0xF (4-bit, bit position 15)");
    QTest::newRow("1-bit") << QByteArray("address = \"1\"\nvalue = \"1\"\nmemory_search_size = \"0\"\n")
                           << QByteArray("0x00000001 = 0x1 (1-bit)");
    QTest::newRow("2-bit") << QByteArray("address = \"1\"\nvalue = \"3\"\nmemory_search_size = \"1\"\n")
                           << QByteArray("0x00000001 = 0x3 (2-bit)");
    QTest::newRow("increase") << QByteArray("address = \"2\"\nvalue = \"1\"\nmemory_search_size = \"3\"\n"
                                            "cheat_type = \"2\"\n")
                              << QByteArray("0x00000002 += 0x01 (8-bit)");
    QTest::newRow("decrease") << QByteArray("address = \"2\"\nvalue = \"1\"\nmemory_search_size = \"3\"\n"
                                            "cheat_type = \"3\"\n")
                              << QByteArray("0x00000002 -= 0x01 (8-bit)");
    QTest::newRow("run next if equal") << QByteArray("address = \"2\"\nvalue = \"7\"\ncheat_type = \"4\"\n")
                                       << QByteArray("if 0x00000002 == 0x07: run the next cheat (8-bit)");
    QTest::newRow("run next if not equal") << QByteArray("address = \"2\"\nvalue = \"7\"\ncheat_type = \"5\"\n")
                                           << QByteArray("if 0x00000002 != 0x07: run the next cheat (8-bit)");
    QTest::newRow("run next if the value is less than memory")
        << QByteArray("address = \"2\"\nvalue = \"7\"\ncheat_type = \"6\"\n")
        << QByteArray("if 0x00000002 > 0x07: run the next cheat (8-bit)");
    QTest::newRow("run next if the value is more than memory")
        << QByteArray("address = \"2\"\nvalue = \"7\"\ncheat_type = \"7\"\n")
        << QByteArray("if 0x00000002 < 0x07: run the next cheat (8-bit)");
    QTest::newRow("disabled") << QByteArray("address = \"2\"\nvalue = \"7\"\ncheat_type = \"0\"\n")
                              << QByteArray("0x00000002 = 0x07 (8-bit, disabled)");
    QTest::newRow("unknown kinds as they stand")
        << QByteArray("address = \"0x1F\"\nvalue = \"lots\"\nmemory_search_size = \"9\"\ncheat_type = \"12\"\n"
                      "repeat_count = \"many\"\n")
        << QByteArray("0x0000001F \"lots\" (memory search size 9, cheat type 12), many times");
}

// A memory-write cheat with an empty code shows the write under its description.
void ChtBuilderTest::memoryWrite()
{
    QFETCH(QByteArray, fields);
    QFETCH(QByteArray, line);
    QByteArray file = "cheats = \"1\"\ncheat0_desc = \"Write\"\ncheat0_code = \"\"\ncheat0_handler = \"1\"\n"
                      "cheat0_rumble_port = \"0\"\n";
    for (const QByteArray &field : fields.split('\n'))
        if (!field.isEmpty())
            file += "cheat0_" + field + '\n';
    QVERIFY(m_folder->writeFile(S("cht/Sega - Dreamcast/Game.cht"), file));
    const ToolRun run = Build();
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    LoadBuiltInTitles(m_zip, Path("out.db"), m_lists);
    QCOMPARE(m_zip.ReadEntryText("Sega Dreamcast\\Game.txt"), MakeCheatText("Game", {"Write", "    " + line}));
}

// One file in, the catalogue's text out, read the way the program reads it.
void ChtBuilderTest::cheatText()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, body);
    QVERIFY(m_folder->writeFile(S("cht/Nintendo - Nintendo DS/Mario Kart DS (USA).cht"), file));
    const ToolRun run = Build();
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    LoadBuiltInTitles(m_zip, Path("out.db"), m_lists);
    QCOMPARE(m_lists.at(kDs), TitleList{"Mario Kart DS (USA)"});
    QCOMPARE(m_zip.ReadEntryText("Nintendo DS\\Mario Kart DS (USA).txt"), MakeCheatText("Mario Kart DS (USA)", body));
}

void ChtBuilderTest::collection()
{
    const QByteArray one("cheats = 1\ncheat0_desc = \"One\"\ncheat0_code = \"1\"\n");
    const QByteArray title = "Pok\xc3\xa9mon \xe2\x80\x93 \xc3\x89"
                             "dition Noire (France)";
    QVERIFY(m_folder->writeFile(S("cht/Nintendo - Nintendo DS/Mario Kart DS (USA).cht"), one));
    QVERIFY(m_folder->writeFile(QStringLiteral("cht/Nintendo - Nintendo DS/") + QString::fromUtf8(title) +
                                    QStringLiteral(".cht"),
                                QByteArray(one).replace("\n", "\r\n")));
    QVERIFY(m_folder->writeFile(S("cht/Nintendo - Nintendo DS/Empty.cht"), ""));
    QVERIFY(m_folder->writeFile(S("cht/Nintendo - Nintendo DS/Nothing.cht"), "cheats = 0\n"));
    QVERIFY(m_folder->writeFile(S("cht/Nintendo - Nintendo DS/notes.txt"), "x"));
    QVERIFY(m_folder->writeFile(S("cht/DOS/Star Quest: Part 2?.cht"), one));
    QVERIFY(m_folder->writeFile(S("cht/sony - playstation portable/Lower Case Folder.cht"), one));
    QVERIFY(m_folder->writeFile(S("cht/Sega Dreamcast/Display Name Folder.cht"), one));
    QVERIFY(m_folder->writeFile(S("cht/Atari - 2600/Pitfall.cht"), one));
    QVERIFY(m_folder->writeFile(S("cht/README.md"), "about the collection"));

    const ToolRun run = Build();
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    // No terminal: no progress line.
    QCOMPARE(run.errors, QString());

    LoadBuiltInTitles(m_zip, Path("out.db"), m_lists);
    QCOMPARE(m_lists.at(kDs), (TitleList{"Mario Kart DS (USA)", title}));
    QCOMPARE(PlatformTexts(m_zip, m_lists, kDs).value(title), MakeCheatText(title, {"One", "    1"}));
    // The title as named, its file title escaped as for every catalogue.
    QCOMPARE(m_lists.at(kPc), TitleList{"Star Quest: Part 2?"});
    QCOMPARE(m_zip.ReadEntryText("PC\\Star Quest%3A Part 2%3F.txt"),
             MakeCheatText("Star Quest: Part 2?", {"One", "    1"}));
    QCOMPARE(m_lists.at(20), TitleList{"Lower Case Folder"});
    QCOMPARE(m_lists.at(16), TitleList{"Display Name Folder"});
    QCOMPARE(m_zip.EntryCount(), qint64(PlatformTable::Count + 5));

    const QString summary = run.output;
    for (const char *line : {"Nintendo DS +2\n", "PC +1\n", "Sega Dreamcast +1\n", "Sony PlayStation Portable +1\n",
                             "Skipped 4:\n", "Skipped system folders 1 \\(1 file\\):\n"})
        QVERIFY2(summary.contains(QRegularExpression(S(line))), qPrintable(summary));
    for (const char *skipped : {"cht/Atari - 2600: no platform for this system folder, 1 file",
                                "cht/Nintendo - Nintendo DS/Empty.cht: an empty file",
                                "cht/Nintendo - Nintendo DS/Nothing.cht: no cheats in it",
                                "cht/Nintendo - Nintendo DS/notes.txt: not a cheat file (.cht, .pnach, ",
                                "cht/README.md: not a cheat file (.cht, .pnach, "})
        QVERIFY2(summary.contains(Path(skipped)), skipped);
    QVERIFY2(
        summary.endsWith(Path("out.db") +
                         QStringLiteral(": 5 texts of 4 platforms, %1 bytes\n").arg(QFileInfo(Path("out.db")).size())),
        qPrintable(summary));
}

// The device files of one game, and the same game in a sibling system's folder, make one text
// with a section each; the catalogue is the same byte for byte on any number of threads.
void ChtBuilderTest::joinsGamesOfOneTitle()
{
    const auto cheat = [](const char *name, const char *code) -> QByteArray {
        return "cheats = 1\ncheat0_desc = \"" + QByteArray(name) + "\"\ncheat0_code = \"" + code + "\"\n";
    };
    const QString gb = S("cht/Nintendo - Game Boy/");
    QVERIFY(m_folder->writeFile(gb + S("Adventure Island (USA).cht"), cheat("Plain", "")));
    QVERIFY(m_folder->writeFile(gb + S("Adventure Island (USA) (GameShark).cht"), cheat("Lives", "0105C0D0")));
    QVERIFY(m_folder->writeFile(gb + S("Adventure Island (USA) (Game Genie).cht"), cheat("Lives", "AAA-BBB+CCC")));
    QVERIFY(m_folder->writeFile(gb + S("Adventure Island (USA) (Action Replay) (diff).cht"), cheat("Energy", "01")));
    QVERIFY(m_folder->writeFile(gb + S("Solo (Europe) (Xploder).cht"), cheat("Alone", "02")));
    QVERIFY(m_folder->writeFile(gb + S("Solo (Europe).cht"), cheat("First", "")));
    const QString gbc = S("cht/Nintendo - Game Boy Color/");
    QVERIFY(m_folder->writeFile(gbc + S("Adventure Island (USA) (GameShark).cht"), cheat("Colour", "03")));
    QVERIFY(m_folder->writeFile(gbc + S("Only Colour (USA).cht"), cheat("Bright", "04")));

    const ToolRun run = Build({QStringLiteral("--threads"), QStringLiteral("1")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QVERIFY2(run.output.contains(S("Nintendo Game Boy                  3\n")), qPrintable(run.output));
    QVERIFY2(run.output.contains(S("Joined 7 files of the same games into 2 texts, a section for each device or "
                                   "system\n")),
             qPrintable(run.output));

    LoadBuiltInTitles(m_zip, Path("out.db"), m_lists);
    QCOMPARE(m_lists.at(PlatformIndex::GameBoy),
             (TitleList{"Adventure Island (USA)", "Only Colour (USA)", "Solo (Europe)"}));
    const auto texts = PlatformTexts(m_zip, m_lists, PlatformIndex::GameBoy);
    QCOMPARE(texts.value("Adventure Island (USA)"),
             MakeCheatText("Adventure Island (USA)", {"Nintendo - Game Boy",
                                                      "-------------------",
                                                      "Plain",
                                                      "",
                                                      "Action Replay (diff) (Nintendo - Game Boy)",
                                                      "------------------------------------------",
                                                      "Energy",
                                                      "    01",
                                                      "",
                                                      "Game Genie (Nintendo - Game Boy)",
                                                      "--------------------------------",
                                                      "Lives",
                                                      "    AAA-BBB",
                                                      "    CCC",
                                                      "",
                                                      "GameShark (Nintendo - Game Boy)",
                                                      "-------------------------------",
                                                      "Lives",
                                                      "    0105C0D0",
                                                      "",
                                                      "GameShark (Nintendo - Game Boy Color)",
                                                      "-------------------------------------",
                                                      "Colour",
                                                      "    03"}));
    QCOMPARE(texts.value("Solo (Europe)"),
             MakeCheatText("Solo (Europe)", {"First", "", "Xploder", "-------", "Alone", "    02"}));
    QCOMPARE(texts.value("Only Colour (USA)"), MakeCheatText("Only Colour (USA)", {"Bright", "    04"}));

    QFile one(Path("out.db"));
    QVERIFY(one.open(QIODevice::ReadOnly));
    const QByteArray oneThread = one.readAll();
    for (const char *threads : {"2", "7"}) {
        QVERIFY(Build({QStringLiteral("--threads"), S(threads)}).exitCode == 0);
        QFile many(Path("out.db"));
        QVERIFY(many.open(QIODevice::ReadOnly));
        QVERIFY2(many.readAll() == oneThread, threads);
    }
}

void ChtBuilderTest::mapsSystemFolders_data()
{
    QTest::addColumn<QStringList>("maps");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("platform"); // where Game.cht of the folder goes, or None

    QTest::newRow("a sibling by default")
        << QStringList() << S("Nintendo - Family Computer Disk System") << int(PlatformIndex::Nes);
    QTest::newRow("a folder without a row") << QStringList() << S("Sega - Game Gear") << int(PlatformTable::None);
    QTest::newRow("a row added") << QStringList{S("Sega - Game Gear=Sega Mega Drive")} << S("Sega - Game Gear")
                                 << int(PlatformIndex::MegaDrive);
    QTest::newRow("a row replaced, names without regard to case")
        << QStringList{S("sega - 32x=nintendo snes")} << S("Sega - 32X") << int(PlatformIndex::Snes);
    QTest::newRow("a row dropped") << QStringList{S("Nintendo - Satellaview=")} << S("Nintendo - Satellaview")
                                   << int(PlatformTable::None);
    QTest::newRow("the last of two rows for a folder")
        << QStringList{S("Sega - Game Gear=PC"), S("Sega - Game Gear=Nintendo DS")} << S("Sega - Game Gear")
        << int(PlatformIndex::Ds);
}

void ChtBuilderTest::mapsSystemFolders()
{
    QFETCH(QStringList, maps);
    QFETCH(QString, folder);
    QFETCH(int, platform);
    QVERIFY(m_folder->writeFile(S("cht/") + folder + S("/Game.cht"), "cheats = 1\ncheat0_desc = \"A\"\n"));
    QStringList before;
    for (const QString &map : maps)
        before << QStringLiteral("--map") << map;
    const ToolRun run = Build(before);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    LoadBuiltInTitles(m_zip, Path("out.db"), m_lists);
    for (int k = 0; k < PlatformTable::Count; ++k)
        QCOMPARE(m_lists.at(k), k == platform ? TitleList{"Game"} : TitleList());
    QCOMPARE(run.output.contains(Path("cht/") + folder + S(": no platform for this system folder, 1 file\n")),
             platform == PlatformTable::None);
}

void ChtBuilderTest::mapOptionErrors_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("message");
    QTest::newRow("no platform") << S("Sega - Game Gear=Atari")
                                 << S("--map \"Sega - Game Gear=Atari\": \"Atari\" is not a platform (use its display "
                                      "name, for example \"Nintendo Game Boy\")");
    QTest::newRow("no equals sign") << S("Sega - Game Gear")
                                    << S("--map \"Sega - Game Gear\": write FOLDER=PLATFORM, or FOLDER= to drop a "
                                         "folder's row");
    QTest::newRow("dropping a row there is not") << S("Atari - 2600=")
                                                 << S("--map \"Atari - 2600=\": the table has no row for \"Atari - "
                                                      "2600\"");
}

void ChtBuilderTest::mapOptionErrors()
{
    QFETCH(QString, map);
    QFETCH(QString, message);
    QVERIFY(m_folder->writeFile(S("cht/DOS/Game.cht"), "cheats = 1\ncheat0_desc = \"A\"\n"));
    const ToolRun run = Build({QStringLiteral("--map"), map});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errors, S("pelorin-catalogue: ") + message + u'\n');
    QVERIFY(!QFileInfo::exists(Path("out.db")));
}

void ChtBuilderTest::helpPrintsTheTable()
{
    const ToolRun run = RunCatalogueTool({QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    for (const char *line : {"  Nintendo - Game Boy Color                       Nintendo Game Boy\n",
                             "  Sega - Mega-CD - Sega CD                        Sega Mega Drive\n",
                             "  DOS                                             PC\n", "  --map FOLDER=PLATFORM\n"})
        QVERIFY2(run.output.contains(S(line)), line);
}

// File names are bytes: a name that is not UTF-8 is read as Windows-1252 and its text kept.
void ChtBuilderTest::readsNamesThatAreNotUtf8_data()
{
    QTest::addColumn<bool>("fromCht");
    QTest::newRow("cheat collection") << true;
    QTest::newRow("folder tree") << false;
}

void ChtBuilderTest::readsNamesThatAreNotUtf8()
{
    QFETCH(bool, fromCht);
    const QString folder = Path(fromCht ? "in/Nintendo - Nintendo DS/" : "in/Nintendo DS/");
    QVERIFY(QDir().mkpath(folder));
    const QByteArray extension = fromCht ? ".cht" : ".txt";
    const QByteArray body = fromCht ? QByteArray("cheats = 1\ncheat0_desc = \"A\"\n") : MakeCheatText("T", {"A"});
    for (const QByteArray &name : {QByteArray("Good"), QByteArray("Pok\xE9mon"), QByteArray("Caf\xC3\xA9")}) {
        const QByteArray path = QFile::encodeName(folder) + name + extension;
        QFile file;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0 && file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(file.write(body), body.size());
    }
    QStringList args;
    if (fromCht)
        args << QStringLiteral("--from-cht");
    const ToolRun run = RunCatalogueTool(args << Path("in") << Path("out.db"));
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QVERIFY2(run.output.endsWith(S(": 3 texts of 1 platform, %1 bytes\n").arg(QFileInfo(Path("out.db")).size())),
             qPrintable(run.output));
    LoadBuiltInTitles(m_zip, Path("out.db"), m_lists);
    QCOMPARE(m_lists.at(kDs), (TitleList{"Caf\xC3\xA9", "Good", "Pok\xC3\xA9mon"}));
    QCOMPARE(PlatformTexts(m_zip, m_lists, kDs).value("Pok\xC3\xA9mon"),
             fromCht ? MakeCheatText("Pok\xC3\xA9mon", {"A"}) : body);
}

void ChtBuilderTest::skipsFile_data()
{
    QTest::addColumn<CollectionSetup>("setup");
    QTest::addColumn<QString>("note"); // the summary's line; %1 is the cht folder

    auto file = [](const char *name, const QByteArray &bytes) {
        return CollectionSetup([name, bytes](const TempProgramFolder &t) {
            return t.writeFile(QStringLiteral("cht/Nintendo - Nintendo DS/") + QString::fromUtf8(name), bytes);
        });
    };
    QTest::newRow("a picture") << file("Cover.cht", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16))
                               << QStringLiteral("Skipped 1:\n  %1/Nintendo - Nintendo DS/Cover.cht: it holds NUL "
                                                 "bytes: not a text file\n");
    QTest::newRow("another tool's format beside good files")
        << file("Ys.cht", "[77d2ff05] Ys\nR I 1 L 0 c222 ff Maximum HP\n\nR I 1 L 0 c223 ff Maximum Str\n")
        << QStringLiteral("Skipped 1:\n  %1/Nintendo - Nintendo DS/Ys.cht: no cheat could be read from it: line 1 is "
                          "not a \"key = value\" line; line 2 is not a \"key = value\" line; line 4 is not a \"key = "
                          "value\" line\n");
    QTest::newRow("count not a number") << file("Game.cht", "\ncheats = many\n")
                                        << QStringLiteral("Skipped 1:\n  %1/Nintendo - Nintendo DS/Game.cht: no cheat "
                                                          "could be read from it: line 2: \"cheats\" is not a count of "
                                                          "cheats\n");
    QTest::newRow("a lost key line, read in part")
        << file("Lost.cht", "cheats = 2\ncheat0_desc = \"A\"\n\"B\"\nx\ny\nz\ncheat1_desc = \"C\"\n")
        << QStringLiteral("Read in part 1 (the lines named were left out):\n  %1/Nintendo - Nintendo DS/Lost.cht: line "
                          "3 is not a \"key = value\" line; line 4 is not a \"key = value\" line; line 5 is not a "
                          "\"key = value\" line; and 1 more line\n");
    QTest::newRow(".cht lines in a file not named .cht")
        << file("Notes", "cheats = 1\ncheat0_desc = \"A\"\n")
        << QStringLiteral("Skipped 1:\n  %1/Nintendo - Nintendo DS/Notes: lines of a .cht file, but its name does not "
                          "end in .cht\n");
    // Beside the .cht files of a system without a platform, the name is what keeps it out.
    QTest::newRow(".cht lines not named .cht, in a system folder without a platform")
        << CollectionSetup([](const TempProgramFolder &t) {
               const QByteArray one("cheats = 1\ncheat0_desc = \"A\"\n");
               return t.writeFile(QStringLiteral("cht/Atari - 2600/Pitfall.cht"), one) &&
                      t.writeFile(QStringLiteral("cht/Atari - 2600/Notes.txt"), one);
           })
        << QStringLiteral("  %1/Atari - 2600/Notes.txt: lines of a .cht file, but its name does not end in .cht\n");
    QTest::newRow(".cht lines at the top of the tree") << CollectionSetup([](const TempProgramFolder &t) {
        return t.writeFile(QStringLiteral("cht/Notes.txt"), "cheats = 1\ncheat0_desc = \"A\"\n");
    }) << QStringLiteral("Skipped 1:\n  %1/Notes.txt: a .cht file outside any system folder: no platform for it\n");
    QTest::newRow("empty title") << file(".cht", "cheats = 1\ncheat0_desc = \"A\"\n")
                                 << QStringLiteral("Skipped 1:\n  %1/Nintendo - Nintendo DS/.cht: an empty title\n");
    QTest::newRow("line end in name") << file("Two\nLines.cht", "cheats = 1\ncheat0_desc = \"A\"\n")
                                      << QStringLiteral("Skipped 1:\n  %1/Nintendo - Nintendo DS/Two\nLines.cht: its "
                                                        "name holds a line end\n");
    QTest::newRow("titles differ only in case")
        << CollectionSetup([](const TempProgramFolder &t) {
               const QByteArray one("cheats = 1\ncheat0_desc = \"A\"\n");
               return t.writeFile(QStringLiteral("cht/DOS/Doom.cht"), one) &&
                      t.writeFile(QStringLiteral("cht/PC/DOOM.cht"), one);
           })
        << QStringLiteral("Skipped 1:\n  %1/PC/DOOM.cht: \"Doom\" and \"DOOM\" differ only in letter case, and the "
                          "catalogue finds titles without regard to case: the first is kept\n");
    QTest::newRow("the same file title")
        << CollectionSetup([](const TempProgramFolder &t) {
               const QByteArray one("cheats = 1\ncheat0_desc = \"A\"\n");
               return t.writeFile(QStringLiteral("cht/DOS/Part: 2.cht"), one) &&
                      t.writeFile(QStringLiteral("cht/PC/Part%3A 2.cht"), one);
           })
        << QStringLiteral("Skipped 1:\n  %1/PC/Part%3A 2.cht: gives the file title \"Part%3A 2\", which another file "
                          "of the platform has already\n");
}

// A file that cannot be read, or only in part, is named with the reason; the rest is built.
void ChtBuilderTest::skipsFile()
{
    QFETCH(CollectionSetup, setup);
    QFETCH(QString, note);
    QVERIFY(setup(*m_folder));
    QVERIFY(m_folder->writeFile(S("cht/Nintendo - Nintendo DS/Good.cht"), "cheats = 1\ncheat0_desc = \"A\"\n"));
    const ToolRun run = Build();
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QVERIFY2(run.output.contains(note.arg(Path("cht"))), qPrintable(run.output));
    LoadBuiltInTitles(m_zip, Path("out.db"), m_lists);
    QCOMPARE(PlatformTexts(m_zip, m_lists, kDs).value("Good"), MakeCheatText("Good", {"A"}));
}

// Refused with a message; nothing appears where the catalogue would go.
void ChtBuilderTest::refusesNonFolder()
{
    QVERIFY(m_folder->makeFolder(QStringLiteral("out")));
    QVERIFY(m_folder->writeFile(QStringLiteral("cht"), "x"));
    const ToolRun run = RunCatalogueTool({QStringLiteral("--from-cht"), Path("cht"), Path("out/Cheat.db")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errors, QStringLiteral("pelorin-catalogue: \"%1\" is not a folder\n").arg(Path("cht")));
    QCOMPARE(run.output, QString());
    QCOMPARE(QDir(Path("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void ChtBuilderTest::addsOverCatalogue_data()
{
    QTest::addColumn<bool>("fromCht");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow(".cht collection, into the same catalogue") << true << true;
    QTest::newRow("folder tree, into a new catalogue") << false << false;
}

// The added texts go over the catalogue's; a title in both takes the added text and is named.
void ChtBuilderTest::addsOverCatalogue()
{
    QFETCH(bool, fromCht);
    QFETCH(bool, inPlace);
    const QByteArray alpha = MakeCheatText("Alpha", {"old alpha"});
    const QByteArray beta = MakeCheatText("Beta: Reloaded", {"beta"}, "\n");
    const QByteArray old = MakeCheatText("Old Game", {"old"});
    QVERIFY(m_folder->writeFile(S("tree/PC/Alpha.txt"), alpha));
    QVERIFY(m_folder->writeFile(S("tree/PC/Beta%3A Reloaded.txt"), beta));
    QVERIFY(m_folder->writeFile(S("tree/Nintendo DS/Old Game.txt"), old));
    QVERIFY(RunCatalogueTool({Path("tree"), Path("base.db")}).exitCode == 0);

    QByteArray newAlpha;
    if (fromCht) {
        QVERIFY(m_folder->writeFile(S("added/DOS/alpha.cht"), "cheats = 1\ncheat0_desc = \"New\"\n"));
        QVERIFY(
            m_folder->writeFile(S("added/Nintendo - Nintendo DS/New Game.cht"), "cheats = 1\ncheat0_desc = \"N\"\n"));
        QVERIFY(m_folder->writeFile(S("added/Atari - 2600/Pitfall.cht"), "cheats = 1\ncheat0_desc = \"N\"\n"));
        newAlpha = MakeCheatText("alpha", {"New"});
    } else {
        newAlpha = MakeCheatText("alpha", {"new alpha"});
        QVERIFY(m_folder->writeFile(S("added/PC/alpha.txt"), newAlpha));
        QVERIFY(m_folder->writeFile(S("added/Nintendo DS/New Game.txt"), "N"));
    }
    const QString output = inPlace ? Path("base.db") : Path("out.db");
    QStringList args{QStringLiteral("--add"), Path("base.db")};
    if (fromCht)
        args << QStringLiteral("--from-cht");
    const ToolRun run = RunCatalogueTool(args << Path("added") << output);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QVERIFY2(run.output.contains(QStringLiteral("Replaced by the added text 1:\n  PC/alpha\n")),
             qPrintable(run.output));
    QCOMPARE(run.output.contains(Path("added/Atari - 2600: no platform")), fromCht);

    LoadBuiltInTitles(m_zip, output, m_lists);
    QCOMPARE(m_lists.at(kPc), (TitleList{"alpha", "Beta: Reloaded"}));
    const auto pc = PlatformTexts(m_zip, m_lists, kPc);
    QCOMPARE(pc.value("alpha"), newAlpha);
    QCOMPARE(pc.value("Beta: Reloaded"), beta);
    QCOMPARE(m_lists.at(kDs), (TitleList{"New Game", "Old Game"}));
    QCOMPARE(PlatformTexts(m_zip, m_lists, kDs).value("Old Game"), old);
    QCOMPARE(m_zip.EntryCount(), qint64(PlatformTable::Count + 4));
}

void ChtBuilderTest::addRefusesDamagedCatalogue()
{
    QVERIFY(m_folder->writeFile(S("base.db"), "not a catalogue"));
    QVERIFY(m_folder->writeFile(S("cht/DOS/Doom.cht"), "cheats = 1\ncheat0_desc = \"A\"\n"));
    const ToolRun run = Build({QStringLiteral("--add"), Path("base.db")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.startsWith(
                 QStringLiteral("pelorin-catalogue: Cannot read the catalogue \"%1\": Zip: ").arg(Path("base.db"))),
             qPrintable(run.errors));
    QVERIFY(!QFileInfo::exists(Path("out.db")));
}

QTEST_GUILESS_MAIN(ChtBuilderTest)
#include "tst_builder_cht.moc"
