// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContentSearch.h"

#include "EncodedQuery.h"
#include "Matching.h"
#include "QueryMirror.h"
#include "ReadAhead.h"
#include "catalogue/Catalogue.h"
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

    void Add(const QByteArray &title, bool userFile)
    {
        if (m_titles.isEmpty())
            m_since = Clock::now();
        m_titles.Add(title, userFile);
    }
    void FlushIfDue()
    {
        if (!m_titles.isEmpty() && Clock::now() - m_since >= m_interval)
            Flush();
    }
    void Flush()
    {
        if (!m_titles.isEmpty() && m_sink)
            m_sink(std::exchange(m_titles, FoundTitles()));
        m_titles.clear();
    }

private:
    using Clock = std::chrono::steady_clock;
    const ContentSearch::Sink &m_sink;
    const std::chrono::milliseconds m_interval;
    FoundTitles m_titles;
    Clock::time_point m_since;
};

// A user file's bytes as its lines read, each ended by CR LF, ASCII lower-cased, in out:
// one pass over the bytes and no line of its own, however many lines the file has.
QByteArrayView LowerUserText(QByteArrayView bytes, QByteArray &out)
{
    bytes = CutAtNul(bytes);
    // At most every byte a lone CR or LF that becomes two, and a last line end added.
    out.resize(bytes.size() * 2 + 2);
    char *to = out.data();
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (p < end) {
        const char *const lineEnd = std::find_if(p, end, [](char c) { return c == '\r' || c == '\n'; });
        AsciiLower(p, to, lineEnd - p);
        to += lineEnd - p;
        *to++ = '\r';
        *to++ = '\n';
        p = lineEnd;
        if (p < end) {
            if (*p == '\r' && p + 1 < end && p[1] == '\n')
                ++p;
            ++p;
        }
    }
    return QByteArrayView(out.constData(), to - out.constData());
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

int ContentSearch::DefaultDeliveryMilliseconds()
{
    const int cores = QThread::idealThreadCount();
    return cores <= 1 ? 50 : cores == 2 ? 25 : 8;
}

bool ContentSearch::Run()
{
    // Read only through a const reference: the list shares its data with the window's.
    const TitleList &titles = m_job.titles;
    const qsizetype count = titles.size();
    const QueryMirror &mirror = *m_job.query;
    // The phrase is fixed for the whole search.
    const EncodedQuery phrase(mirror.Take().text, EncodedQuery::Rule::Phrase);
    if (count == 0)
        return true;

    const bool byPhrase = m_job.exactPhrase;
    const int threads = count > 1 ? std::max(m_job.readAheadThreads, 0) : 0;
    std::vector<LiveWords> lanes(size_t(threads) + 1, LiveWords(mirror));
    // Where a title's text lies, by the lists as they are now.
    const auto resolve = [&](const QByteArray &title) {
        if (m_job.resolve)
            return m_job.resolve(title);
        return m_job.catalogue ? m_job.catalogue->SourceOf(m_job.platform, title)
                               : CheatSourceOf(m_job.folder, m_job.platform, title, false);
    };
    // The lanes decide by the user lists as they stood when the search started, without their
    // lock; the search takes those decisions as long as the lists have not changed since, and
    // decides afresh from then on.
    std::optional<UserListsSnapshot> snapshot;
    if (!m_job.resolve && m_job.catalogue)
        snapshot.emplace(m_job.catalogue->SnapshotUserLists());
    const auto resolveAhead = [&](const QByteArray &title) {
        if (m_job.resolve)
            return m_job.resolve(title);
        return snapshot ? snapshot->SourceOf(m_job.folder, m_job.platform, title)
                        : CheatSourceOf(m_job.folder, m_job.platform, title, false);
    };
    const auto decisionsHold = [&] { return !snapshot || m_job.catalogue->UserListsVersion() == snapshot->version; };

    // Each lane reads into buffers of its own, kept for the whole search: no text is allocated
    // once they have grown to the largest one.
    struct Buffers
    {
        QByteArray text;
        QByteArray stored;
        UserFileReader userFiles;
    };
    std::vector<Buffers> buffers(size_t(threads) + 1);
    Batch batch(m_found, m_batchMs);
    // Tests a title's text from the given source: a user file by all words, a built-in text by
    // the search's rule for built-in texts.
    // entry: the catalogue entry of a built-in text when it was found already, else -1.
    auto testSource = [&](int lane, const CheatSource &source, qint64 entry = -1) {
        EntryOutcome outcome;
        try {
            Buffers &own = buffers[size_t(lane)];
            if (source.isUserFile()) {
                const QByteArrayView text = LowerUserText(own.userFiles.Read(source.path), own.text);
                outcome.matched = lanes[size_t(lane)].Current(&outcome.version).Matches(text);
            } else {
                if (entry >= 0)
                    m_job.archive->ReadEntryAtInto(entry, source.entryName, own.text, own.stored);
                else
                    m_job.archive->ReadEntryInto(source.entryName, own.text, own.stored);
                // Matched without lowering the text first: one pass over it, not two.
                const QByteArrayView text = CutAtNul(own.text);
                outcome.matched = byPhrase ? phrase.MatchesFolded(text)
                                           : lanes[size_t(lane)].Current(&outcome.version).MatchesFolded(text);
            }
        } catch (...) {
            outcome.matched = false;
            outcome.error = std::current_exception();
        }
        return outcome;
    };
    // A lane decides each title's source and tests built-in texts only: a user file is read by
    // the search itself, in list order, when it gets there, so an abort leaves every later file
    // unopened. A title without a catalogue entry is left to the search too, which reports it
    // when it gets there.
    InFlightBytes inFlight(threads + 1);
    auto testAhead = [&](qsizetype index, int lane) {
        const CheatSource source = resolveAhead(titles[index]);
        EntryOutcome outcome;
        const qint64 entry = source.isUserFile() ? -1 : m_job.archive->FindEntry(source.entryName);
        if (source.isUserFile()) {
            outcome.userFile = true;
        } else if (entry < 0) {
            outcome.missing = true;
        } else if (threads == 0) {
            outcome = testSource(lane, source, entry);
        } else {
            // The lanes together hold at most the bytes in flight: a lane waits for room before
            // a large text, and gives its buffers back after one.
            inFlight.Hold(lane, m_job.archive->EntryBytes(entry));
            outcome = testSource(lane, source, entry);
            Buffers &own = buffers[size_t(lane)];
            if (own.text.capacity() > InFlightBytes::Uncounted || own.stored.capacity() > InFlightBytes::Uncounted) {
                own.text = QByteArray();
                own.stored = QByteArray();
            }
            inFlight.Release(lane);
        }
        return outcome;
    };
    std::optional<ReadAhead> ahead;
    // Far enough ahead that the lanes go on while the search's own thread, or the lane holding
    // the title it waits for, waits for a core.
    if (threads > 0)
        ahead.emplace(count, threads, std::max<qsizetype>(qsizetype(threads) * 1024, 4096), testAhead);
    const std::function<void()> beforeSleep = [&batch] { batch.Flush(); };

    try {
        for (qsizetype i = 0; i < count; ++i) {
            if (m_cancelled && m_cancelled()) {
                batch.Flush();
                return false;
            }
            const QByteArray &title = titles[i];
            EntryOutcome outcome = ahead ? ahead->Take(i, beforeSleep) : testAhead(i, 0);
            // Tested where the lane tested it unless the lane left it, or the user lists have
            // changed since the lanes' decision (another window chose a platform).
            bool testedAhead = !outcome.userFile && !outcome.missing;
            bool userFile = false;
            if (!testedAhead || !decisionsHold()) {
                const CheatSource source = resolve(title);
                userFile = source.isUserFile();
                if (userFile) {
                    // A user file may lie on a slow disk: what was found so far shows first.
                    batch.Flush();
                    outcome = testSource(0, source);
                    testedAhead = false;
                } else if (!testedAhead) {
                    outcome = testSource(0, source);
                }
            }
            // Typed into since a lane tested it: tested again with the words as they are now.
            if (testedAhead && !byPhrase && !outcome.error) {
                quint64 version = 0;
                lanes[0].Current(&version);
                if (version != outcome.version)
                    outcome = testSource(0, CheatSourceOf(m_job.folder, m_job.platform, title, false));
            }
            if (outcome.error)
                std::rethrow_exception(outcome.error);
            if (outcome.matched)
                batch.Add(title, userFile);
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
