#pragma once

#include "catalogue/CheatSource.h"
#include "catalogue/ProgramFolder.h"
#include "catalogue/TitleLists.h"

#include <QByteArray>
#include <QList>
#include <functional>

class CatalogueArchive;

// One platform's titles as choosing it lists them: the platform title list (built-in titles
// without those a user title replaces, then the user titles) and the user title list.
struct PlatformTitles
{
    TitleList titles;
    TitleList user;
};

// What a search over the whole catalogue works on, taken on the UI thread when it starts.
struct CatalogueSearchJob
{
    ProgramFolder folder;
    // The owning main window's reader; its reads are safe beside the window's own.
    CatalogueArchive *archive = nullptr;
    // Fixed for the whole search.
    QByteArray query;
    // Built-in texts by the phrase (E down) instead of all words; user files always by all words.
    bool exactPhrase = true;
    int readAheadThreads = 0;
};

// The content search over every platform in table order, each platform searched as its own
// content search would search it once chosen: its platform title list, its own user files
// winning over built-in texts, the same rules. The window's shared user title lists are not
// touched, so the main window's lists and lookups stay as its last platform choice left them.
// Runs on the calling thread; matches are handed on per platform, in list order. A cancellation
// is looked at before each title, as in one platform's search.
class CatalogueSearch
{
public:
    using CancelCheck = std::function<bool()>;
    using Sink = std::function<void(int platform, TitleList &&titles)>;

    CatalogueSearch(CatalogueSearchJob job, CancelCheck cancelled, Sink found);

    // False when stopped by a cancellation. A reading error propagates, after the matches
    // before it have been handed on.
    bool Run();

    // Reads the shared built-in title list under its lock and the user folder of platform.
    static PlatformTitles TitlesOf(const ProgramFolder &folder, int platform);
    // Where title's text lies when platform is chosen and user holds its user titles.
    static CheatSource SourceOf(const ProgramFolder &folder, int platform, const TitleList &user, QByteArrayView title);
    // The first line of text that holds every needle, else the first that holds any; the
    // needles are ASCII lower-cased. Empty when no line holds one.
    static QByteArray FirstMatchingLine(QByteArrayView text, const QList<QByteArray> &needles);
    // What made a text match: the lower-cased phrase, or the words of the query.
    static QList<QByteArray> Needles(QByteArrayView query, bool byPhrase);

private:
    CatalogueSearchJob m_job;
    CancelCheck m_cancelled;
    Sink m_found;
};
