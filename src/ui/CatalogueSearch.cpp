#include "CatalogueSearch.h"

#include "catalogue/LineList.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/UserCheatStore.h"
#include "search/AllWordsQuery.h"
#include "search/ContentSearch.h"
#include "search/Matching.h"
#include "search/QueryMirror.h"

#include <QMutexLocker>
#include <algorithm>

CatalogueSearch::CatalogueSearch(CatalogueSearchJob job, CancelCheck cancelled, Sink found)
    : m_job(std::move(job)), m_cancelled(std::move(cancelled)), m_found(std::move(found))
{
}

PlatformTitles CatalogueSearch::TitlesOf(const ProgramFolder &folder, int platform)
{
    PlatformTitles lists;
    {
        QMutexLocker locker(&SharedTitleLists::Lock());
        lists.titles = SharedTitleLists::BuiltIn(platform);
    }
    UserCheatStore::ListTitles(folder, PlatformTable::ListingFolderName(platform), lists.user);
    for (const QByteArray &title : std::as_const(lists.user)) {
        const qsizetype at = FindTitle(lists.titles, title);
        if (at >= 0)
            lists.titles.removeAt(at);
    }
    lists.titles.append(lists.user);
    return lists;
}

CheatSource CatalogueSearch::SourceOf(const ProgramFolder &folder, int platform, const TitleList &user,
                                      QByteArrayView title)
{
    const QByteArray display = PlatformTable::DisplayName(platform);
    CheatSource source;
    if (FindTitle(user, EscapeTitle(title)) >= 0) {
        source.kind = CheatSource::Kind::UserFile;
        source.path = folder.UserCheatFile(display, title);
    } else {
        source.entryName = ProgramFolder::CheatEntryName(display, title);
    }
    return source;
}

bool CatalogueSearch::Run()
{
    // The search's own copy of the box: set once, it never changes while the search runs.
    QueryMirror query;
    query.Set(m_job.query);
    // The request is looked at before each title, by each platform's search.
    for (int k = 0; k < PlatformTable::Count; ++k) {
        PlatformTitles lists = TitlesOf(m_job.folder, k);
        if (lists.titles.isEmpty())
            continue;
        ContentSearchJob job;
        job.titles = std::move(lists.titles);
        job.platform = k;
        job.folder = m_job.folder;
        job.archive = m_job.archive;
        job.query = &query;
        job.exactPhrase = m_job.exactPhrase;
        job.readAheadThreads = m_job.readAheadThreads;
        ContentSearch search(std::move(job), m_cancelled, [&, k](TitleList &&titles) {
            if (m_found)
                m_found(k, std::move(titles));
        });
        const TitleList &user = lists.user;
        search.SetSourceOf([&, k](QByteArrayView title) { return SourceOf(m_job.folder, k, user, title); });
        if (!search.Run())
            return false;
    }
    return true;
}

QList<QByteArray> CatalogueSearch::Needles(QByteArrayView query, bool byPhrase)
{
    if (byPhrase) {
        const QByteArray phrase = AsciiLower(CutAtNul(query));
        return phrase.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{phrase};
    }
    QList<QByteArray> words = AllWordsQuery(query).words();
    words.removeAll(QByteArray());
    return words;
}

QByteArray CatalogueSearch::FirstMatchingLine(QByteArrayView text, const QList<QByteArray> &needles)
{
    if (needles.isEmpty())
        return {};
    QByteArray firstWithAny;
    bool haveAny = false;
    for (const QByteArray &line : SplitLines(text)) {
        const QByteArray lowered = AsciiLower(line);
        const auto holds = [&](const QByteArray &needle) { return OccursCut(needle, lowered); };
        if (std::all_of(needles.begin(), needles.end(), holds))
            return line;
        if (!haveAny && std::any_of(needles.begin(), needles.end(), holds)) {
            firstWithAny = line;
            haveAny = true;
        }
    }
    return firstWithAny;
}
