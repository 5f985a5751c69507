// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Quick open's index: the forgiving matching, the ranking, the platform prefixes, and the
// titles it takes from the catalogue.

#include "CatalogueFixture.h"
#include "TempProgramFolder.h"
#include "catalogue/Catalogue.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/TitleList.h"
#include "search/QuickOpenIndex.h"
#include "search/TitleWords.h"

#include <QSet>
#include <QTest>
#include <mutex>

using Rank = QuickOpenIndex::Rank;
using namespace Qt::StringLiterals;

namespace {

constexpr int Ds = PlatformIndex::Ds;
constexpr int N64 = PlatformIndex::N64;
constexpr int Snes = PlatformIndex::Snes;
constexpr int Pc = PlatformIndex::Pc;

QString RankName(Rank rank)
{
    switch (rank) {
    case Rank::Exact:
        return QStringLiteral("exact");
    case Rank::StartsWith:
        return QStringLiteral("starts");
    case Rank::AllWords:
        return QStringLiteral("words");
    case Rank::Near:
        return QStringLiteral("near");
    }
    return {};
}

// "<short name>:<title>:<rank>" per row.
QStringList Rows(const QuickOpenIndex::Result &result)
{
    QStringList rows;
    for (const QuickOpenIndex::Row &row : result.rows)
        rows.append(QuickOpenIndex::ShortName(row.platform) + u':' + QString::fromUtf8(row.title) + u':' +
                    RankName(row.rank));
    return rows;
}

QuickOpenIndex IndexOf(const QMap<int, TitleList> &lists)
{
    QuickOpenIndex index;
    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        index = index.WithPlatform(it.key(), it.value());
    return index;
}

} // namespace

class QuickOpenTest : public QObject
{
    Q_OBJECT

private slots:
    void matching_data();
    void matching();
    void ranking_data();
    void ranking();
    void countsBeyondShownRows();
    void prefixes_data();
    void prefixes();
    void shortNames();
    void holdsTitlesAsTitlesCompare();
    void titlesAsPlatformChoiceListsThem();
    void savedTitleReplacesOnePlatform();
};

// One rule a row: the titles of one platform, what is typed, what is listed (title and rank).
void QuickOpenTest::matching_data()
{
    QTest::addColumn<TitleList>("titles");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");

    const TitleList zelda{"Legend of Zelda, The - Ocarina of Time", "Zelda II - The Adventure of Link"};
    QTest::newRow("case of A to Z") << TitleList{"Super Mario Bros."} << QStringLiteral("MARIO bros")
                                    << QStringList{u"pc:Super Mario Bros.:words"_s};
    QTest::newRow("case of other scripts")
        << TitleList{"Тетрис", "Ζέλντα"} << QStringLiteral("ТЕТРИС") << QStringList{u"pc:Тетрис:exact"_s};
    QTest::newRow("Greek accents and case")
        << TitleList{"Тетрис", "Ζέλντα"} << QStringLiteral("ΖΕΛΝΤΑ") << QStringList{u"pc:Ζέλντα:exact"_s};
    QTest::newRow("accents ignored") << TitleList{"Pokémon Red", "Poker Night"} << QStringLiteral("pokemon")
                                     << QStringList{u"pc:Pokémon Red:starts"_s};
    QTest::newRow("accents typed, none in the title")
        << TitleList{"Pokemon Red"} << QStringLiteral("Pokémon") << QStringList{u"pc:Pokemon Red:starts"_s};
    QTest::newRow("legacy 8-bit title") << TitleList{"Pok\xe9mon Blue"} << QStringLiteral("pokemon blue")
                                        << QStringList{QStringLiteral("pc:Pok\uFFFDmon Blue:exact")};
    QTest::newRow("letters written out") << TitleList{"Æon Flux", "Straße Racer"} << QStringLiteral("strasse")
                                         << QStringList{u"pc:Straße Racer:starts"_s};
    QTest::newRow("letters past U+FFFF, case") << TitleList{"\xF0\x90\x90\x94\xF0\x90\x90\xAF\xF0\x90\x91\x85 Quest"}
                                               << QStringLiteral("\U0001043C\U0001042F\U00010445")
                                               << QStringList{u"pc:\U00010414\U0001042F\U00010445 Quest:starts"_s};
    QTest::newRow("ampersand as underscore")
        << TitleList{"Command _ Conquer", "Conquer Online"} << QStringLiteral("command & conquer")
        << QStringList{u"pc:Command _ Conquer:exact"_s};
    QTest::newRow("hyphen ignored") << TitleList{"Spider-Man 2", "Spider Solitaire"} << QStringLiteral("spiderman")
                                    << QStringList{u"pc:Spider-Man 2:starts"_s};
    QTest::newRow("hyphen as a blank") << TitleList{"Spider-Man 2"} << QStringLiteral("man 2")
                                       << QStringList{u"pc:Spider-Man 2:words"_s};
    QTest::newRow("hyphen typed, none in the title")
        << TitleList{"Spiderman"} << QStringLiteral("spider-man") << QStringList{u"pc:Spiderman:exact"_s};
    QTest::newRow("slash, colon, apostrophe, dot, comma")
        << TitleList{"Dr. Mario's A/B: 2,000 Pills"} << QStringLiteral("dr marios a b 2000 pills")
        << QStringList{u"pc:Dr. Mario's A/B: 2,000 Pills:exact"_s};
    QTest::newRow("escaped user title") << TitleList{"Star Quest%3A Part 2"} << QStringLiteral("star quest: part 2")
                                        << QStringList{u"pc:Star Quest%3A Part 2:exact"_s};
    QTest::newRow("words in any order") << TitleList{"Mario Kart 64"} << QStringLiteral("kart mario")
                                        << QStringList{u"pc:Mario Kart 64:words"_s};
    QTest::newRow("word starts") << zelda << QStringLiteral("zel oca")
                                 << QStringList{u"pc:Legend of Zelda, The - Ocarina of Time:words"_s};
    QTest::newRow("not inside a word") << TitleList{"Super Mario"} << QStringLiteral("ario") << QStringList{};
    QTest::newRow("every word needed") << zelda << QStringLiteral("zelda luigi") << QStringList{};
    QTest::newRow("trailing article matches leading")
        << zelda << QStringLiteral("the legend of zelda")
        << QStringList{u"pc:Legend of Zelda, The - Ocarina of Time:starts"_s};
    QTest::newRow("leading article matches trailing")
        << TitleList{"The Simpsons Game"} << QStringLiteral("simpsons game, the")
        << QStringList{u"pc:The Simpsons Game:exact"_s};
    QTest::newRow("typo: swapped letters") << zelda << QStringLiteral("zelad")
                                           << QStringList{u"pc:Legend of Zelda, The - Ocarina of Time:near"_s,
                                                          u"pc:Zelda II - The Adventure of Link:near"_s};
    QTest::newRow("typo: letter dropped")
        << TitleList{"Metroid Prime"} << QStringLiteral("metrod prime") << QStringList{u"pc:Metroid Prime:near"_s};
    QTest::newRow("typo: letter added") << TitleList{"Metroid Prime"} << QStringLiteral("metroidd")
                                        << QStringList{u"pc:Metroid Prime:near"_s};
    QTest::newRow("typo: letter changed")
        << TitleList{"Metroid Prime"} << QStringLiteral("metriid") << QStringList{u"pc:Metroid Prime:near"_s};
    QTest::newRow("typo at the start of a long word")
        << TitleList{"Castlevania"} << QStringLiteral("kastle") << QStringList{u"pc:Castlevania:near"_s};
    QTest::newRow("typo in an accented word")
        << TitleList{"Pokémon Red"} << QStringLiteral("pokenon") << QStringList{u"pc:Pokémon Red:near"_s};
    QTest::newRow("no typo in a short word") << TitleList{"Mario Kart"} << QStringLiteral("katr") << QStringList{};
    QTest::newRow("two typos are too many") << TitleList{"Metroid Prime"} << QStringLiteral("mteriod") << QStringList{};
    QTest::newRow("typos only when nothing matches")
        << TitleList{"Zelda", "Zelad Quest"} << QStringLiteral("zelad") << QStringList{u"pc:Zelad Quest:starts"_s};
    QTest::newRow("fewer typos first") << TitleList{"Pokemon Perla", "Pokemon Pearl"} << QStringLiteral("pokemn pearl")
                                       << QStringList{u"pc:Pokemon Pearl:near"_s, u"pc:Pokemon Perla:near"_s};
    QTest::newRow("short words must match as typed")
        << TitleList{"Metroid Prime", "Metroid Fusion"} << QStringLiteral("metroud fus")
        << QStringList{u"pc:Metroid Fusion:near"_s};
    const TitleList dungeon{"ポケモン不思議のダンジョン 青の救助隊", "ドラゴンクエストV"};
    QTest::newRow("Japanese: word after a change of script")
        << dungeon << QStringLiteral("ダンジョン") << QStringList{u"pc:ポケモン不思議のダンジョン 青の救助隊:words"_s};
    QTest::newRow("Japanese: kanji after katakana")
        << dungeon << QStringLiteral("不思議 救助") << QStringList{u"pc:ポケモン不思議のダンジョン 青の救助隊:words"_s};
    QTest::newRow("Japanese: several scripts typed as one word")
        << dungeon << QStringLiteral("ポケモン不思議")
        << QStringList{u"pc:ポケモン不思議のダンジョン 青の救助隊:starts"_s};
    QTest::newRow("Japanese: whole title")
        << dungeon << QStringLiteral("ドラゴンクエストⅤ") << QStringList{u"pc:ドラゴンクエストV:exact"_s};
    QTest::newRow("Japanese: not inside a script's run") << dungeon << QStringLiteral("ジョン") << QStringList{};
    QTest::newRow("blanks only") << zelda << QStringLiteral("   ") << QStringList{};
    QTest::newRow("punctuation only") << zelda << QStringLiteral(" - & ") << QStringList{};
}

void QuickOpenTest::matching()
{
    QFETCH(TitleList, titles);
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    const QuickOpenIndex index = IndexOf({{Pc, titles}});
    QCOMPARE(Rows(index.Find(typed)), listed);
}

void QuickOpenTest::ranking_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("exact, then starts, then all words, ties by platform and list order")
        << QStringLiteral("mario kart")
        << QStringList{u"n64:Mario Kart:exact"_s,        u"n64:Mario Kart 64:starts"_s,
                       u"ds:Mario Kart DS:starts"_s,     u"ds:Mario Kart - Double Dash:starts"_s,
                       u"snes:Super Mario Kart:words"_s, u"pc:Kart Racing with Mario:words"_s};
    QTest::newRow("the article either side is the exact title")
        << QStringLiteral("the legend of zelda")
        << QStringList{u"n64:Legend of Zelda, The:exact"_s, u"snes:The Legend of Zelda:exact"_s,
                       u"snes:Legend of Zelda, The - A Link to the Past:starts"_s};
    QTest::newRow("without the article as well")
        << QStringLiteral("legend of zelda")
        << QStringList{u"n64:Legend of Zelda, The:exact"_s, u"snes:The Legend of Zelda:exact"_s,
                       u"snes:Legend of Zelda, The - A Link to the Past:starts"_s};
    QTest::newRow("word starts in order from the first word")
        << QStringLiteral("leg zel link") << QStringList{u"snes:Legend of Zelda, The - A Link to the Past:words"_s};
}

void QuickOpenTest::ranking()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    const QuickOpenIndex index =
        IndexOf({{N64, {"Mario Kart 64", "Legend of Zelda, The", "Mario Kart"}},
                 {Ds, {"Mario Kart DS", "Mario Kart - Double Dash"}},
                 {Snes, {"Super Mario Kart", "The Legend of Zelda", "Legend of Zelda, The - A Link to the Past"}},
                 {Pc, {"Kart Racing with Mario"}}});
    QCOMPARE(Rows(index.Find(typed)), listed);
}

void QuickOpenTest::countsBeyondShownRows()
{
    TitleList many;
    for (int i = 0; i < 250; ++i)
        many.append("Puzzle " + QByteArray::number(i));
    many.append("Puzzle");
    const QuickOpenIndex index = IndexOf({{Pc, many}, {Ds, {"Puzzle Quest"}}});
    const QuickOpenIndex::Result result = index.Find(u"puzzle");
    QCOMPARE(result.total, 252);
    QCOMPARE(result.rows.size(), QuickOpenIndex::ShownRows);
    // The exact title comes first although its platform and place come last.
    QCOMPARE(result.rows.first().title, QByteArray("Puzzle"));
    QCOMPARE(result.rows[1].title, QByteArray("Puzzle Quest"));
    QCOMPARE(result.rows[2].title, QByteArray("Puzzle 0"));
}

void QuickOpenTest::prefixes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("platform");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("unknown"); // the short name said to be unknown

    QTest::newRow("no prefix: every platform") << QStringLiteral("zelda") << int(PlatformTable::None)
                                               << QStringList{u"n64:Zelda:exact"_s, u"ds:Zelda:exact"_s} << QString();
    QTest::newRow("prefix limits to one platform")
        << QStringLiteral("ds:zelda") << Ds << QStringList{u"ds:Zelda:exact"_s} << QString();
    QTest::newRow("any case, blanks around")
        << QStringLiteral(" DS : zelda") << Ds << QStringList{u"ds:Zelda:exact"_s} << QString();
    QTest::newRow("prefix alone lists the platform in list order")
        << QStringLiteral("n64:") << N64 << QStringList{u"n64:Zelda:words"_s, u"n64:Star Quest: Part 2:words"_s}
        << QString();
    QTest::newRow("unknown prefix is typed text") << QStringLiteral("star quest: part") << int(PlatformTable::None)
                                                  << QStringList{u"n64:Star Quest: Part 2:starts"_s} << QString();
    // A word of the title before its colon is no short name, and it is not named as one.
    QTest::newRow("one word before a title's colon") << QStringLiteral("quest: part") << int(PlatformTable::None)
                                                     << QStringList{u"n64:Star Quest: Part 2:words"_s} << QString();
    QTest::newRow("unknown short name, nothing matches")
        << QStringLiteral("xx: zelda") << int(PlatformTable::None) << QStringList() << u"xx"_s;
    QTest::newRow("unknown short name alone")
        << QStringLiteral(" Xbox1 :") << int(PlatformTable::None) << QStringList() << u"Xbox1"_s;
    QTest::newRow("words before the colon, nothing matches")
        << QStringLiteral("star trek: zelda") << int(PlatformTable::None) << QStringList() << QString();
}

void QuickOpenTest::prefixes()
{
    QFETCH(QString, typed);
    QFETCH(int, platform);
    QFETCH(QStringList, listed);
    QFETCH(QString, unknown);
    const QuickOpenIndex index = IndexOf({{N64, {"Zelda", "Star Quest: Part 2"}}, {Ds, {"Zelda"}}});
    const QuickOpenIndex::Result result = index.Find(typed);
    QCOMPARE(result.platform, platform);
    QCOMPARE(Rows(result), listed);
    QCOMPARE(result.unknownShortName, unknown);
    QVERIFY(!result.listsPlatforms);
    QVERIFY(index.Find(u" : ").listsPlatforms);
}

void QuickOpenTest::shortNames()
{
    QSet<QString> names;
    for (int k = 0; k < PlatformTable::Count; ++k) {
        const QString name = QuickOpenIndex::ShortName(k);
        QVERIFY2(!name.isEmpty() && !name.contains(u' ') && !name.contains(u':'), qPrintable(name));
        names.insert(name);
        QCOMPARE(QuickOpenIndex::PlatformOfShortName(name.toUpper()), k);
    }
    QCOMPARE(names.size(), PlatformTable::Count);
    QCOMPARE(QuickOpenIndex::PlatformOfShortName(u"snes"), PlatformIndex::Snes);
    QCOMPARE(QuickOpenIndex::PlatformOfShortName(u"sne"), PlatformTable::None);
}

void QuickOpenTest::holdsTitlesAsTitlesCompare()
{
    const QuickOpenIndex index = IndexOf({{Ds, {"Pokémon Red", "Zelda"}}});
    QVERIFY(index.Holds(Ds, "ZELDA"));
    QVERIFY(index.Holds(Ds, "POKÉMON RED"));
    QVERIFY(!index.Holds(Ds, "Pokemon Red"));
    QVERIFY(!index.Holds(Pc, "Zelda"));
    QCOMPARE(index.Count(), 2);
}

namespace {

// A catalogue over folder whose built-in lists hold the titles given.
std::unique_ptr<Catalogue> LoadedCatalogue(const TempProgramFolder &folder, const QMap<int, TitleList> &titles)
{
    CatalogueContent content;
    for (auto it = titles.begin(); it != titles.end(); ++it)
        for (const QByteArray &title : it.value())
            content[it.key()].append({title, MakeCheatText(title, {"x"})});
    auto catalogue = std::make_unique<Catalogue>(folder.folder());
    if (folder.writeCatalogue(MakeCatalogue(content)))
        catalogue->Load(folder.cataloguePath());
    return catalogue;
}

} // namespace

// Built-in titles from the catalogue, user files beside them, the user's winning.
void QuickOpenTest::titlesAsPlatformChoiceListsThem()
{
    TempProgramFolder folder;
    QVERIFY(folder.isValid());
    const auto catalogue = LoadedCatalogue(folder, {{Ds, {"Alpha", "beta", "Gamma"}}, {Pc, {"Alpha"}}});
    QCOMPARE(catalogue->BuiltIn(Ds).size(), 3);
    QVERIFY(!folder.writeUserFile(QStringLiteral("Nintendo DS"), QStringLiteral("BETA.txt"), "x").isEmpty());
    QVERIFY(!folder.writeUserFile(QStringLiteral("Nintendo DS"), QStringLiteral("Delta.txt"), "x").isEmpty());
    const QuickOpenIndex index = QuickOpenIndex::Build(*catalogue);
    QCOMPARE(index.Titles(Ds), (TitleList{"Alpha", "Gamma", "BETA", "Delta"}));
    QCOMPARE(Rows(index.Find(u"beta")), QStringList{u"ds:BETA:exact"_s});
    QCOMPARE(Rows(index.Find(u"alpha")), (QStringList{u"ds:Alpha:exact"_s, u"pc:Alpha:exact"_s}));
}

void QuickOpenTest::savedTitleReplacesOnePlatform()
{
    TempProgramFolder folder;
    QVERIFY(folder.isValid());
    const auto catalogue = LoadedCatalogue(folder, {{Ds, {"Alpha"}}, {Pc, {"Alpha"}}});
    const QuickOpenIndex before = QuickOpenIndex::Build(*catalogue);
    QVERIFY(!folder.writeUserFile(QStringLiteral("Nintendo DS"), QStringLiteral("Omega.txt"), "x").isEmpty());
    const QuickOpenIndex after = before.WithPlatformFrom(*catalogue, Ds);
    QCOMPARE(Rows(after.Find(u"omega")), QStringList{u"ds:Omega:exact"_s});
    QCOMPARE(after.Titles(Pc), TitleList{"Alpha"});
    // The index searched before is left as it was.
    QVERIFY(before.Find(u"omega").rows.isEmpty());
}

QTEST_GUILESS_MAIN(QuickOpenTest)
#include "tst_quickopen.moc"
