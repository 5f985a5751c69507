// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The content search over fixture catalogues: the two rules, user files, errors,
// cancellation, a query changed while it runs, and the same again with reading ahead.

#include "CatalogueFixture.h"
#include "TempProgramFolder.h"
#include "TitleListText.h"
#include "base/PelError.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/TitleList.h"
#include "catalogue/UserCheatStore.h"
#include "search/ContentSearch.h"
#include "search/QueryMirror.h"

#include <QFile>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

using PlatformIndex::Pc;

// Reading ahead must change nothing that can be seen, so every case runs both ways.
const struct
{
    const char *name;
    int threads;
} kModes[] = {{"in order", 0}, {"read ahead", 3}, {"read ahead, 15 lanes", 15}};

// Adds each row once per mode, named "<row> / <mode>", the mode's threads first.
template <typename Row, size_t N, typename Columns>
void AddRowsInEveryMode(const Row (&rows)[N], Columns columns)
{
    for (const auto &mode : kModes)
        for (const Row &row : rows)
            columns(QTest::addRow("%s / %s", row.name, mode.name) << mode.threads, row);
}

struct Outcome
{
    bool completed = false;
    TitleList found;
    // The found titles whose batch said they were tested from the user's file.
    TitleList fromUserFiles;
    QString error;
    int checks = 0;
    int batches = 0;
};

TitleList Sorted(TitleList titles)
{
    std::sort(titles.begin(), titles.end());
    return titles;
}

} // namespace

class ContentSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void rules_data();
    void rules();
    void errorStopsAtItsTitle_data();
    void errorStopsAtItsTitle();
    void cancellationBeforeATitle_data();
    void cancellationBeforeATitle();
    void queryChangedWhileRunning_data();
    void queryChangedWhileRunning();
    void userListsChangedWhileRunning_data();
    void userListsChangedWhileRunning();
    void deliversInListOrder_data();
    void deliversInListOrder();
    void queryTypedWhileRunningOnAnotherThread();
    void emptyList_data();
    void emptyList();
    void platformsOneAfterAnother_data();
    void platformsOneAfterAnother();

private:
    static void AddModes();
    // 300 titles of very different sizes; every third one lacks "infinite health".
    void MakeLargeCatalogue(TitleList *titles, TitleList *matching);
    // The standard catalogue of platform PC with two user files, listed as a platform
    // refresh lists them: built-in titles not shadowed by a user title, then the user titles.
    void MakeStandardCatalogue();
    // hook runs before each title (its 1-based number); returning true cancels there.
    Outcome Search(const TitleList &titles, const QByteArray &query, bool exactPhrase, int threads,
                   const std::function<bool(int)> &hook = {}, int batchMs = ContentSearch::DefaultBatchMilliseconds);

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<CatalogueArchive> m_archive;
    std::unique_ptr<Catalogue> m_catalogue;
    QueryMirror m_query;
    TitleList m_titles;
};

void ContentSearchTest::init()
{
    m_archive = std::make_unique<CatalogueArchive>();
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    m_catalogue = std::make_unique<Catalogue>(m_folder->folder());
    m_titles.clear();
}

void ContentSearchTest::AddModes()
{
    QTest::addColumn<int>("threads");
}

void ContentSearchTest::MakeStandardCatalogue()
{
    const QList<CatalogueTitle> builtIn = {
        {"Alpha", MakeCheatText("Alpha", {"Infinite Health", "Max Money"})},
        {"Beta", MakeCheatText("Beta", {"Health: infinite"})},
        {"Gamma", MakeCheatText("Gamma", {"INFINITE", "HEALTH"}, "\n")},
        {"Delta", MakeCheatText("Delta", {"Nothing to see"})},
        {"Epsilon", MakeCheatText("Epsilon", {"Max Money", QByteArray("\0infinite health", 16)})},
        {"Zeta", MakeCheatText("Zeta", {"Infinite health and money"})},
        // Shown as "Café cheat" both: a legacy Windows-1252 text and a UTF-8 one.
        {"Eta", MakeCheatText("Eta", {"Caf\xe9 cheat"})},
        {"Theta", MakeCheatText("Theta", {"Caf\xc3\xa9 cheat"})},
    };
    QVERIFY(m_folder->writeCatalogue(MakeCatalogue({{Pc, builtIn}})));
    QVERIFY(!m_folder->writeUserFile(u"PC"_s, u"ALPHA.txt"_s, "Nothing but money\r\n").isEmpty());
    QVERIFY(!m_folder->writeUserFile(u"PC"_s, u"Omega.txt"_s, "health, infinite lives\n").isEmpty());
    QVERIFY(!m_folder->writeUserFile(u"PC"_s, u"Iota.txt"_s, "Caf\xe9 au lait\r\n").isEmpty());
    // Lines ended by CR, LF, CR LF and none, upper case, and a NUL before its last words.
    QVERIFY(!m_folder
                 ->writeUserFile(u"PC"_s, u"Kappa.txt"_s,
                                 QByteArray("first line\rSECOND line\r\n\nlast LINE\0hidden money", 47))
                 .isEmpty());
    m_archive->Open(m_folder->cataloguePath());

    TitleList listed;
    m_catalogue->ListUserTitles(Pc, listed);
    TitleList user = m_catalogue->User(Pc);
    std::sort(user.begin(), user.end());
    for (const CatalogueTitle &entry : builtIn)
        if (FindTitle(user, entry.title) < 0)
            m_titles.append(entry.title);
    m_titles.append(user);
}

Outcome ContentSearchTest::Search(const TitleList &titles, const QByteArray &query, bool exactPhrase, int threads,
                                  const std::function<bool(int)> &hook, int batchMs)
{
    m_query.Set(query);
    ContentSearchJob job;
    job.titles = titles;
    job.platform = Pc;
    job.folder = m_folder->folder();
    job.archive = m_archive.get();
    job.query = &m_query;
    job.exactPhrase = exactPhrase;
    job.readAheadThreads = threads;
    job.catalogue = m_catalogue.get();

    Outcome outcome;
    ContentSearch search(
        job, [&] { return hook ? hook(++outcome.checks) : (++outcome.checks, false); },
        [&](FoundTitles &&batch) {
            if (batch.isEmpty() || batch.userFile.size() != batch.size())
                QTest::qFail("an empty batch or one without its sources was handed on", __FILE__, __LINE__);
            ++outcome.batches;
            outcome.found.append(batch.titles);
            for (qsizetype i = 0; i < batch.size(); ++i)
                if (batch.userFile.value(i))
                    outcome.fromUserFiles.append(batch.titles[i]);
        });
    search.SetBatchMilliseconds(batchMs);
    try {
        outcome.completed = search.Run();
    } catch (const PelError &error) {
        outcome.error = error.message();
    }
    return outcome;
}

void ContentSearchTest::rules_data()
{
    AddModes();
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<bool>("exactPhrase");
    QTest::addColumn<TitleList>("expected");

    const struct
    {
        const char *name;
        const char *query;
        bool exact;
        const char *expected;
    } rows[] = {
        // ALPHA is the user's file, which wins over the built-in Alpha; Omega is the user's only.
        {"all words, any order and line", "infinite health", false, "Beta Gamma Omega Zeta"},
        {"phrase: built-in texts by the phrase, user files by all words", "infinite health", true, "Omega Zeta"},
        {"user file wins over the built-in text", "alpha", false, ""},
        {"user file matched instead", "nothing", false, "ALPHA Delta"},
        {"text ends at its NUL", "money", false, "ALPHA Epsilon Zeta"},
        {"phrase with a leading space", " money", true, "ALPHA Epsilon Zeta"},
        {"phrase never across a line break", "infinite health", true, "Omega Zeta"},
        {"phrase words reversed", "health infinite", true, "Omega"},
        {"two spaces match nothing", "money  max", false, ""},
        {"empty query, all words", "", false, ""},
        {"empty query, phrase", "", true, ""},
        {"only blanks", "   ", false, ""},
        {"non-ASCII query in the encoding of each text", "caf\xc3\xa9", false, "Eta Iota Theta"},
        {"non-ASCII phrase in the encoding of each text", "caf\xc3\xa9 ", true, "Eta Iota Theta"},
        {"user file lines however they end, any case", "second last first", false, "Kappa"},
        {"user file's last line without its end", "line last", true, "Kappa"},
        {"user file ends at its NUL", "hidden", false, ""},
    };
    AddRowsInEveryMode(rows, [](QTestData &data, const auto &row) {
        data << QByteArray(row.query) << row.exact << Titles(row.expected);
    });
}

void ContentSearchTest::rules()
{
    QFETCH(int, threads);
    QFETCH(QByteArray, query);
    QFETCH(bool, exactPhrase);
    QFETCH(TitleList, expected);
    MakeStandardCatalogue();

    const Outcome outcome = Search(m_titles, query, exactPhrase, threads);
    QCOMPARE(outcome.error, QString());
    QVERIFY(outcome.completed);
    QCOMPARE(Sorted(outcome.found), expected);
    QCOMPARE(outcome.checks, int(m_titles.size()));
}

void ContentSearchTest::errorStopsAtItsTitle_data()
{
    AddModes();
    QTest::addColumn<TitleList>("titles");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<bool>("deleteOmega");
    QTest::addColumn<TitleList>("expected");
    QTest::addColumn<QString>("error");

    const QString missing = QStringLiteral("Zip: File \"PC\\Ghost.txt\" not found - Native error: 00015");
    const struct
    {
        const char *name;
        const char *titles;
        const char *query;
        bool deleteOmega;
        const char *expected;
        QString error;
    } rows[] = {
        {"missing entry keeps earlier matches", "Beta Ghost Gamma Zeta", "infinite health", false, "Beta", missing},
        {"missing entry with an empty query", "Beta Ghost Zeta", "", false, "", missing},
        {"missing entry first", "Ghost Beta", "health", false, "", missing},
        {"user file gone", "Zeta Omega Beta", "infinite", true, "Zeta", QStringLiteral("Cannot open file")},
    };
    AddRowsInEveryMode(rows, [](QTestData &data, const auto &row) {
        data << Titles(row.titles) << QByteArray(row.query) << row.deleteOmega << Titles(row.expected) << row.error;
    });
}

void ContentSearchTest::errorStopsAtItsTitle()
{
    QFETCH(int, threads);
    QFETCH(TitleList, titles);
    QFETCH(QByteArray, query);
    QFETCH(bool, deleteOmega);
    QFETCH(TitleList, expected);
    QFETCH(QString, error);
    MakeStandardCatalogue();
    if (deleteOmega)
        QVERIFY(QFile::remove(m_folder->userFile(u"PC"_s, u"Omega.txt"_s)));

    const Outcome outcome = Search(titles, query, false, threads);
    QVERIFY(!outcome.completed);
    QVERIFY2(outcome.error.startsWith(error), qPrintable(outcome.error));
    QCOMPARE(outcome.found, expected);
    QCOMPARE(outcome.checks, int(titles.indexOf(deleteOmega ? "Omega" : "Ghost")) + 1);
}

void ContentSearchTest::cancellationBeforeATitle_data()
{
    AddModes();
    QTest::addColumn<int>("cancelAt");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<TitleList>("expected");
    QTest::addColumn<int>("checks");

    const struct
    {
        const char *name;
        int cancelAt;
        bool completed;
        const char *expected;
        int checks;
    } rows[] = {
        {"before the first title", 1, false, "", 1},
        {"before the third title", 3, false, "Beta Gamma", 3},
        {"before the last title", 4, false, "Beta Gamma Zeta", 4},
        // There is no look after the last title.
        {"never", 0, true, "Beta Gamma Zeta Omega", 4},
    };
    AddRowsInEveryMode(rows, [](QTestData &data, const auto &row) {
        data << row.cancelAt << row.completed << Titles(row.expected) << row.checks;
    });
}

void ContentSearchTest::cancellationBeforeATitle()
{
    QFETCH(int, threads);
    QFETCH(int, cancelAt);
    QFETCH(bool, completed);
    QFETCH(TitleList, expected);
    QFETCH(int, checks);
    MakeStandardCatalogue();

    const Outcome outcome = Search(Titles("Beta Gamma Zeta Omega"), "infinite health", false, threads,
                                   [&](int n) { return n == cancelAt; });
    QCOMPARE(outcome.error, QString());
    QCOMPARE(outcome.completed, completed);
    QCOMPARE(outcome.found, expected);
    QCOMPARE(outcome.checks, checks);
}

void ContentSearchTest::queryChangedWhileRunning_data()
{
    AddModes();
    QTest::addColumn<bool>("exactPhrase");
    QTest::addColumn<QByteArray>("changeTo");
    QTest::addColumn<TitleList>("expected");

    const struct
    {
        const char *name;
        bool exact;
        const char *changeTo;
        const char *expected;
    } rows[] = {
        // The query changes before Epsilon, the third title.
        {"all words take the new words", false, "money", "Beta Gamma Epsilon Zeta ALPHA"},
        {"emptied box: nothing more matches", false, "", "Beta Gamma"},
        {"phrase stays for built-in texts, user file takes the new words", true, "money", "Zeta ALPHA"},
        {"phrase stays, emptied box", true, "", "Zeta"},
    };
    AddRowsInEveryMode(rows, [](QTestData &data, const auto &row) {
        data << row.exact << QByteArray(row.changeTo) << Titles(row.expected);
    });
}

void ContentSearchTest::queryChangedWhileRunning()
{
    QFETCH(int, threads);
    QFETCH(bool, exactPhrase);
    QFETCH(QByteArray, changeTo);
    QFETCH(TitleList, expected);
    MakeStandardCatalogue();

    const Outcome outcome = Search(Titles("Beta Gamma Epsilon Zeta Delta ALPHA Omega"), "infinite health", exactPhrase,
                                   threads, [&](int n) {
                                       if (n == 3)
                                           m_query.Set(changeTo);
                                       return false;
                                   });
    QCOMPARE(outcome.error, QString());
    QVERIFY(outcome.completed);
    QCOMPARE(outcome.found, expected);
}

void ContentSearchTest::userListsChangedWhileRunning_data()
{
    AddModes();
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<int>("clearAt");
    QTest::addColumn<TitleList>("expected");
    QTest::addColumn<TitleList>("fromUserFiles");
    // ALPHA's user file says "Nothing but money", the built-in Alpha "Max Money".
    const TitleList alpha{"ALPHA"};
    for (const auto &mode : kModes) {
        QTest::addRow("lists kept / %s", mode.name)
            << mode.threads << QByteArray("max") << 0 << TitleList{} << TitleList{};
        QTest::addRow("cleared before ALPHA / %s", mode.name)
            << mode.threads << QByteArray("max") << 2 << alpha << TitleList{};
        QTest::addRow("cleared after ALPHA / %s", mode.name)
            << mode.threads << QByteArray("max") << 3 << TitleList{} << TitleList{};
        // Found either way: the batch tells which text it was.
        QTest::addRow("both match, lists kept / %s", mode.name)
            << mode.threads << QByteArray("money") << 0 << alpha << alpha;
        QTest::addRow("both match, cleared before ALPHA / %s", mode.name)
            << mode.threads << QByteArray("money") << 2 << alpha << TitleList{};
        QTest::addRow("both match, cleared after ALPHA / %s", mode.name)
            << mode.threads << QByteArray("money") << 3 << alpha << alpha;
    }
}

void ContentSearchTest::userListsChangedWhileRunning()
{
    // Another window choosing a platform empties the shared user lists: each title's source
    // is decided from the lists as they are when it is tested, and its batch carries it.
    QFETCH(int, threads);
    QFETCH(QByteArray, query);
    QFETCH(int, clearAt);
    QFETCH(TitleList, expected);
    QFETCH(TitleList, fromUserFiles);
    MakeStandardCatalogue();

    const Outcome outcome = Search(Titles("Beta ALPHA Delta"), query, false, threads, [&](int n) {
        if (n == clearAt) {
            TitleList none;
            m_catalogue->ListUserTitles(PlatformTable::None, none);
        }
        return false;
    });
    QCOMPARE(outcome.error, QString());
    QCOMPARE(outcome.found, expected);
    QCOMPARE(outcome.fromUserFiles, fromUserFiles);
}

void ContentSearchTest::deliversInListOrder_data()
{
    AddModes();
    QTest::addColumn<int>("batchMs");
    QTest::addColumn<bool>("batchPerTitle");
    for (const auto &mode : kModes) {
        QTest::addRow("a batch per match / %s", mode.name) << mode.threads << 0 << true;
        QTest::addRow("batched / %s", mode.name) << mode.threads << ContentSearch::DefaultBatchMilliseconds << false;
    }
}

void ContentSearchTest::deliversInListOrder()
{
    QFETCH(int, threads);
    QFETCH(int, batchMs);
    QFETCH(bool, batchPerTitle);

    TitleList titles;
    TitleList matching;
    MakeLargeCatalogue(&titles, &matching);

    const Outcome outcome = Search(titles, "health infinite", false, threads, {}, batchMs);
    QCOMPARE(outcome.error, QString());
    QVERIFY(outcome.completed);
    QCOMPARE(outcome.found, matching);
    if (batchPerTitle)
        QCOMPARE(outcome.batches, int(matching.size()));
    else
        QVERIFY(outcome.batches >= 1);
}

void ContentSearchTest::MakeLargeCatalogue(TitleList *titles, TitleList *matching)
{
    // Texts of very different sizes, so later titles are often ready before earlier ones.
    QList<CatalogueTitle> builtIn;
    for (int i = 0; i < 300; ++i) {
        const QByteArray title = "Game " + QByteArray::number(i);
        QByteArrayList body(i % 7 == 0 ? 3000 : 1, "99 lives, code 0123ABCD");
        body.append(i % 3 ? "Infinite health" : "No luck");
        builtIn.append({title, MakeCheatText(title, body)});
        titles->append(title);
        if (i % 3)
            matching->append(title);
    }
    QVERIFY(m_folder->writeCatalogue(MakeCatalogue({{Pc, builtIn}})));
    m_archive->Open(m_folder->cataloguePath());
}

void ContentSearchTest::queryTypedWhileRunningOnAnotherThread()
{
    // The window's case: the search on its own thread, the box changing on this one.
    TitleList titles;
    TitleList matching;
    MakeLargeCatalogue(&titles, &matching);
    Outcome outcome;
    std::atomic<bool> running{true};
    std::thread search([&] {
        outcome = Search(titles, "infinite", false, 3);
        running = false;
    });
    for (int i = 0; running; ++i)
        m_query.Set(i % 2 ? "health" : "infinite");
    search.join();
    QCOMPARE(outcome.error, QString());
    QVERIFY(outcome.completed);
    // Both words pick the same titles, whichever was current.
    QCOMPARE(outcome.found, matching);
}

void ContentSearchTest::emptyList_data()
{
    AddModes();
    for (const auto &mode : kModes)
        QTest::addRow("%s", mode.name) << mode.threads;
}

void ContentSearchTest::emptyList()
{
    QFETCH(int, threads);
    MakeStandardCatalogue();
    const Outcome outcome = Search({}, "health", false, threads);
    QVERIFY(outcome.completed);
    QCOMPARE(outcome.checks, 0);
    QCOMPARE(outcome.batches, 0);
}

void ContentSearchTest::platformsOneAfterAnother_data()
{
    AddModes();
    for (const auto &mode : kModes)
        QTest::addRow("%s", mode.name) << mode.threads;
}

void ContentSearchTest::platformsOneAfterAnother()
{
    // A caller that searches several platforms: a job each, with its own user titles, and
    // errors reported instead of raised.
    QFETCH(int, threads);
    constexpr int kDs = PlatformIndex::Ds;
    QVERIFY(m_folder->writeCatalogue(MakeCatalogue(
        {{Pc, {{"Alpha", MakeCheatText("Alpha", {"Infinite Health"})}, {"Beta", MakeCheatText("Beta", {"none"})}}},
         {kDs, {{"Gamma", MakeCheatText("Gamma", {"infinite health"})}}}})));
    const QString mine = m_folder->writeUserFile(u"Nintendo DS"_s, u"Mine.txt"_s, "health, infinite\r\n");
    QVERIFY(!mine.isEmpty());
    m_archive->Open(m_folder->cataloguePath());
    m_query.Set("infinite health");

    const struct
    {
        int platform;
        TitleList titles;
        TitleList userTitles;
    } platforms[] = {{Pc, {"Alpha", "Beta", "Ghost"}, {}}, {kDs, {"Gamma", "Mine"}, {"Mine"}}};
    TitleList found;
    QStringList errors;
    QList<ContentSearch::Outcome> outcomes;
    for (const auto &platform : platforms) {
        ContentSearchJob job;
        job.titles = platform.titles;
        job.platform = platform.platform;
        job.folder = m_folder->folder();
        job.archive = m_archive.get();
        job.query = &m_query;
        job.exactPhrase = false;
        job.readAheadThreads = threads;
        const QByteArray display = PlatformTable::DisplayName(platform.platform);
        job.resolve = [&, display, user = platform.userTitles](const QByteArray &title) {
            CheatSource source;
            if (FindTitle(user, title) >= 0) {
                source.kind = CheatSource::Kind::UserFile;
                source.path = m_folder->folder().UserCheatFile(display, title);
            } else {
                source.entryName = ProgramFolder::CheatEntryName(display, title);
            }
            return source;
        };
        ContentSearch search(job, {}, [&](FoundTitles &&batch) { found.append(batch.titles); });
        outcomes.append(search.Run([&](const PelError &error) { errors.append(error.message()); }));
    }
    QCOMPARE(outcomes,
             (QList<ContentSearch::Outcome>{ContentSearch::Outcome::Failed, ContentSearch::Outcome::Completed}));
    QCOMPARE(errors, QStringList{QStringLiteral("Zip: File \"PC\\Ghost.txt\" not found - Native error: 00015")});
    QCOMPARE(found, (TitleList{"Alpha", "Gamma", "Mine"}));
}

QTEST_GUILESS_MAIN(ContentSearchTest)
#include "tst_contentsearch.moc"
