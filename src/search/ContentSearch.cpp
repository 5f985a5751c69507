// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContentSearch.h"

#include "EncodedQuery.h"
#include "LoweredText.h"
#include "Matching.h"
#include "QueryMirror.h"
#include "ReadAhead.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/CheatSource.h"
#include "catalogue/LineList.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/UserCheatStore.h"

#include <QThread>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace {

// The all-words query as the search box holds it now, split again only when it changed.
class LiveWords
{
public:
    explicit LiveWords(const QueryMirror &mirror) : m_mirror(mirror) {}

    const EncodedQuery &Current(quint64 *version)
    {
        if (!m_words || m_mirror.Version() != m_version) {
            QueryMirror::Snapshot query = m_mirror.Take();
            m_version = query.version;
            m_words.emplace(query.text, EncodedQuery::Rule::AllWords);
        }
        *version = m_version;
        return *m_words;
    }

private:
    const QueryMirror &m_mirror;
    quint64 m_version = 0;
    std::optional<EncodedQuery> m_words;
};

// Matches gathered for the sink, handed on at most a batch interval apart.
class Batch
{
public:
    Batch(const ContentSearch::Sink &sink, int milliseconds) : m_sink(sink), m_interval(milliseconds) {}

    void Add(const QByteArray &title)
    {
        if (m_titles.isEmpty())
            m_since = Clock::now();
        m_titles.append(title);
    }
    void FlushIfDue()
    {
        if (!m_titles.isEmpty() && Clock::now() - m_since >= m_interval)
            Flush();
    }
    void Flush()
    {
        if (!m_titles.isEmpty() && m_sink)
            m_sink(std::exchange(m_titles, TitleList()));
        m_titles.clear();
    }

private:
    using Clock = std::chrono::steady_clock;
    const ContentSearch::Sink &m_sink;
    const std::chrono::milliseconds m_interval;
    TitleList m_titles;
    Clock::time_point m_since;
};

// The text cut at its first NUL and ASCII lower-cased where it lies.
QByteArrayView LowerInPlace(QByteArray &text)
{
    const qsizetype size = CutAtNul(text).size();
    char *data = text.data();
    AsciiLower(data, data, size);
    return QByteArrayView(data, size);
}

} // namespace

ContentSearch::ContentSearch(ContentSearchJob job, CancelCheck cancelled, Sink found)
    : m_job(std::move(job)), m_cancelled(std::move(cancelled)), m_found(std::move(found))
{
}

int ContentSearch::DefaultReadAheadThreads()
{
    // One lane per core, the search's own thread among them; the UI thread needs little.
    return std::clamp(QThread::idealThreadCount(), 1, MaxTestingThreads) - 1;
}

bool ContentSearch::Run()
{
    // Read only through a const reference: the list shares its data with the window's.
    const TitleList &titles = m_job.titles;
    const qsizetype count = titles.size();
    const QueryMirror &mirror = *m_job.query;
    // The phrase is fixed for the whole search.
    const EncodedQuery phrase(mirror.Take().text, EncodedQuery::Rule::Phrase);
    // One line list serves every user file of the search.
    LineList userLines;
    if (count == 0)
        return true;

    const QByteArray displayName = PlatformTable::DisplayName(m_job.platform);
    const bool byPhrase = m_job.exactPhrase;
    const int threads = count > 1 ? std::max(m_job.readAheadThreads, 0) : 0;
    std::vector<LiveWords> lanes(size_t(threads) + 1, LiveWords(mirror));

    // Each lane reads into buffers of its own, kept for the whole search: no text is allocated
    // once they have grown to the largest one.
    struct Buffers
    {
        QByteArray text;
        QByteArray stored;
    };
    std::vector<Buffers> buffers(size_t(threads) + 1);
    // Reads a built-in text and matches it by the search's rule for built-in texts.
    auto testEntry = [&](qsizetype index, int lane) {
        EntryOutcome outcome;
        try {
            Buffers &own = buffers[size_t(lane)];
            m_job.archive->ReadEntryInto(ProgramFolder::CheatEntryName(displayName, titles[index]), own.text,
                                         own.stored);
            const QByteArrayView text = LowerInPlace(own.text);
            outcome.matched =
                byPhrase ? phrase.Matches(text) : lanes[size_t(lane)].Current(&outcome.version).Matches(text);
        } catch (...) {
            outcome = EntryOutcome();
            outcome.error = std::current_exception();
        }
        return outcome;
    };
    std::optional<ReadAhead> ahead;
    if (threads > 0)
        ahead.emplace(count, threads, qsizetype(threads) * 16, testEntry);

    Batch batch(m_found, m_batchMs);
    try {
        for (qsizetype i = 0; i < count; ++i) {
            if (m_cancelled && m_cancelled()) {
                batch.Flush();
                return false;
            }
            const QByteArray &title = titles[i];
            const CheatSource source =
                m_job.resolve ? m_job.resolve(title) : ResolveCheatSource(m_job.folder, title, m_job.platform);
            bool matched = false;
            if (source.isUserFile()) {
                // A user file may lie on a slow disk: what was found so far shows first.
                batch.Flush();
                if (ahead)
                    ahead->Skip(i);
                userLines = UserCheatStore::Read(source.path);
                LoweredText text;
                text.Adopt(JoinLines(userLines));
                quint64 version = 0;
                matched = lanes[0].Current(&version).Matches(text.view());
            } else {
                EntryOutcome outcome = ahead ? ahead->Take(i) : testEntry(i, 0);
                // Typed into since a lane tested it: tested again with the words as they are now.
                if (!byPhrase && !outcome.error) {
                    quint64 version = 0;
                    lanes[0].Current(&version);
                    if (version != outcome.version)
                        outcome = testEntry(i, 0);
                }
                if (outcome.error)
                    std::rethrow_exception(outcome.error);
                matched = outcome.matched;
            }
            if (matched)
                batch.Add(title);
            batch.FlushIfDue();
        }
    } catch (...) {
        batch.Flush();
        throw;
    }
    batch.Flush();
    return true;
}

ContentSearch::Outcome ContentSearch::Run(const ErrorSink &failed)
{
    try {
        return Run() ? Outcome::Completed : Outcome::Cancelled;
    } catch (const PelError &error) {
        if (failed)
            failed(error);
        return Outcome::Failed;
    }
}
