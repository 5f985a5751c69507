// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CatalogueSearch.h"

#include "ContentSearch.h"
#include "Matching.h"
#include "QueryMirror.h"
#include "base/InParts.h"
#include "catalogue/LineList.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/TitleOrder.h"

#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <mutex>
#include <numeric>
#include <vector>

namespace {

using Places = std::array<std::vector<int>, PlatformTable::Count>;

// Titles whose sort keys one thread makes and sorts at a time.
constexpr qsizetype kPlaceChunk = 1024;

// Each title's place in its platform's visible list, for every platform or for only that one:
// the sort keys made and sorted in chunks on every thread, then each platform's chunks merged.
// Equal titles keep their list order, as in the list.
Places ListPlaces(const EveryPlatformTitles &lists, int threads, int only = -1)
{
    struct Chunk
    {
        int platform;
        qsizetype begin;
        qsizetype end;
        std::vector<QCollatorSortKey> keys;
        // The chunk's list positions in the order.
        std::vector<int> sorted;
    };
    std::vector<Chunk> chunks;
    std::array<size_t, PlatformTable::Count> firstChunk{};
    for (int k = 0; k < PlatformTable::Count; ++k) {
        firstChunk[size_t(k)] = chunks.size();
        const qsizetype count = only < 0 || k == only ? lists[size_t(k)].titles.size() : 0;
        for (qsizetype begin = 0; begin < count; begin += kPlaceChunk)
            chunks.push_back({k, begin, std::min(count, begin + kPlaceChunk), {}, {}});
    }
    std::atomic<size_t> nextChunk{0};
    InParts(threads, [&](int) {
        const TitleOrder order;
        for (size_t c = nextChunk++; c < chunks.size(); c = nextChunk++) {
            Chunk &chunk = chunks[c];
            const TitleList &titles = lists[size_t(chunk.platform)].titles;
            chunk.keys.reserve(size_t(chunk.end - chunk.begin));
            for (qsizetype i = chunk.begin; i < chunk.end; ++i)
                chunk.keys.push_back(order.Key(titles[i]));
            chunk.sorted.resize(chunk.keys.size());
            std::iota(chunk.sorted.begin(), chunk.sorted.end(), int(chunk.begin));
            std::stable_sort(chunk.sorted.begin(), chunk.sorted.end(), [&chunk](int a, int b) {
                return chunk.keys[size_t(a - chunk.begin)].compare(chunk.keys[size_t(b - chunk.begin)]) < 0;
            });
        }
    });
    // Each platform's sorted chunks, side by side, merged pairwise level by level: the merges of
    // one level, of every platform, on every thread. A merge keeps the earlier chunk's equal
    // titles first.
    std::array<std::vector<int>, PlatformTable::Count> sorted;
    for (const Chunk &chunk : chunks)
        sorted[size_t(chunk.platform)].insert(sorted[size_t(chunk.platform)].end(), chunk.sorted.begin(),
                                              chunk.sorted.end());
    const auto keyOf = [&](int platform, int i) -> const QCollatorSortKey & {
        const Chunk &chunk = chunks[firstChunk[size_t(platform)] + size_t(i / kPlaceChunk)];
        return chunk.keys[size_t(i - chunk.begin)];
    };
    struct Merge
    {
        int platform;
        size_t low;
    };
    for (size_t width = size_t(kPlaceChunk);; width *= 2) {
        std::vector<Merge> merges;
        for (int k = 0; k < PlatformTable::Count; ++k)
            for (size_t low = 0; low + width < sorted[size_t(k)].size(); low += 2 * width)
                merges.push_back({k, low});
        if (merges.empty())
            break;
        TakeInTurn(int(merges.size()), threads, [&](int m) {
            const int k = merges[size_t(m)].platform;
            std::vector<int> &order = sorted[size_t(k)];
            const size_t low = merges[size_t(m)].low;
            std::inplace_merge(order.begin() + std::ptrdiff_t(low), order.begin() + std::ptrdiff_t(low + width),
                               order.begin() + std::ptrdiff_t(std::min(low + 2 * width, order.size())),
                               [&](int a, int b) { return keyOf(k, a).compare(keyOf(k, b)) < 0; });
        });
    }
    // The keys are a block each to free: freed on every thread.
    TakeInTurn(int(chunks.size()), threads, [&](int c) { chunks[size_t(c)].keys = {}; });
    Places places;
    for (int k = 0; k < PlatformTable::Count; ++k) {
        std::vector<int> &place = places[size_t(k)];
        place.resize(sorted[size_t(k)].size());
        for (size_t p = 0; p < place.size(); ++p)
            place[size_t(sorted[size_t(k)][p])] = int(p);
    }
    return places;
}

} // namespace

CatalogueSearch::CatalogueSearch(CatalogueSearchJob job, CancelCheck cancelled, Sink found, CancelCheck requested)
    : m_job(std::move(job)), m_cancelled(std::move(cancelled)), m_found(std::move(found)),
      m_requested(std::move(requested))
{
}

// One piece of a search: a run of one platform's titles.
struct CatalogueSearch::Piece
{
    int platform;
    qsizetype begin;
    qsizetype end;
};

// The pieces of one search and where each stands; hands matches on in list order.
class CatalogueSearch::Order
{
public:
    Order(const std::vector<Piece> &pieces, const Sink &sink, const CancelCheck &cancelled,
          const CancelCheck &requested)
        : m_pieces(pieces), m_states(pieces.size()), m_sink(sink), m_cancelled(cancelled), m_requested(requested),
          m_stopFrom(int(pieces.size()))
    {
        Advance();
    }

    // The next piece to search, or -1 when there is none (any more).
    int Next()
    {
        std::lock_guard locker(m_lock);
        if (m_next >= m_stopFrom)
            return -1;
        return m_next++;
    }
    // Before each title of piece: whether its search is to stop.
    bool Stopped(int piece)
    {
        if (piece >= m_stopFrom.load(std::memory_order_acquire))
            return true;
        // Nothing requested, as before nearly every title: no lock.
        if (m_requested && !m_requested())
            return false;
        // The owner's check acknowledges what it sees: one asks at a time, and a run that asks
        // after another one saw the request finds every run stopped.
        std::lock_guard asking(m_askLock);
        if (piece >= m_stopFrom.load(std::memory_order_acquire))
            return true;
        if (!m_cancelled || !m_cancelled())
            return false;
        std::lock_guard locker(m_lock);
        StopFrom(0);
        return true;
    }
    void Found(int piece, FoundTitles &&batch)
    {
        std::lock_guard locker(m_lock);
        if (m_ended)
            return;
        if (piece == m_current)
            Hand(piece, std::move(batch));
        else
            m_states[size_t(piece)].pending.Append(std::move(batch));
    }
    void Ended(int piece, bool completed, const std::exception_ptr &error)
    {
        std::lock_guard locker(m_lock);
        State &state = m_states[size_t(piece)];
        state.ended = true;
        state.completed = completed && !error;
        state.error = error;
        // What comes after an error is never handed on.
        if (error)
            StopFrom(piece + 1);
        Advance();
    }
    // Once every piece's search has returned: true when all were searched to their end.
    bool Outcome() const
    {
        if (m_error)
            std::rethrow_exception(m_error);
        return m_completed;
    }

private:
    struct State
    {
        FoundTitles pending;
        bool ended = false;
        bool completed = false;
        std::exception_ptr error;
    };

    void Hand(int piece, FoundTitles &&batch)
    {
        if (m_sink && !batch.isEmpty())
            m_sink(m_pieces[size_t(piece)].platform, std::move(batch));
    }
    // Under the lock: pieces from first on stop before their next title; those not started
    // count as stopped.
    void StopFrom(int first)
    {
        if (first >= m_stopFrom)
            return;
        m_stopFrom.store(first, std::memory_order_release);
        for (size_t k = size_t(std::max(first, m_next)); k < m_states.size(); ++k)
            m_states[k].ended = true;
        m_next = std::max(m_next, first);
        Advance();
    }
    // Under the lock: hands on what waited, piece after piece, up to the first one still
    // searching; ends at the first one stopped or failed.
    void Advance()
    {
        while (!m_ended && size_t(m_current) < m_states.size()) {
            State &state = m_states[size_t(m_current)];
            Hand(m_current, std::exchange(state.pending, FoundTitles()));
            if (!state.ended)
                return;
            if (state.error || !state.completed) {
                m_error = state.error;
                m_ended = true;
                StopFrom(0);
                return;
            }
            ++m_current;
        }
        if (!m_ended) {
            m_ended = true;
            m_completed = true;
        }
    }

    const std::vector<Piece> &m_pieces;
    std::vector<State> m_states;
    const Sink &m_sink;
    const CancelCheck &m_cancelled;
    const CancelCheck &m_requested;
    std::mutex m_lock;
    std::mutex m_askLock;
    // The piece whose matches are handed on as they come.
    int m_current = 0;
    int m_next = 0;
    std::atomic<int> m_stopFrom;
    bool m_ended = false;
    bool m_completed = false;
    std::exception_ptr m_error;
};

qsizetype CatalogueSearch::RunTitles(qsizetype titles, int threads)
{
    return std::clamp<qsizetype>(titles / (qsizetype(std::max(threads, 1)) * 64), 32, 128);
}

int CatalogueSearch::DefaultPiecesAtOnce()
{
    // Reads take no lock: a run for every core, each read by its own thread alone.
    return std::clamp(QThread::idealThreadCount(), 1, MaxPiecesAtOnce);
}

void CatalogueSearch::SearchPiece(int index, const Piece &piece, const PlatformTitles &lists, const QueryMirror &query,
                                  Order &order, const std::vector<int> *places)
{
    bool completed = false;
    std::exception_ptr error;
    try {
        ContentSearchJob job;
        job.titles = lists.titles.mid(piece.begin, piece.end - piece.begin);
        job.platform = piece.platform;
        job.folder = m_job.folder;
        job.archive = m_job.archive.get();
        job.query = &query;
        job.exactPhrase = m_job.exactPhrase;
        job.readAheadThreads = m_job.readAheadThreads;
        job.resolve = [&](const QByteArray &title) { return lists.SourceOf(m_job.folder, title); };
        ContentSearch search(
            std::move(job), [&order, index] { return order.Stopped(index); },
            [&order, index, &piece, &lists, places, next = piece.begin](FoundTitles &&batch) mutable {
                if (places) {
                    // The matches are titles of the run in list order, some left out.
                    batch.places.reserve(batch.size());
                    for (const QByteArray &title : std::as_const(batch.titles)) {
                        while (next < piece.end - 1 && lists.titles[next] != title)
                            ++next;
                        batch.places.append((*places)[size_t(next++)]);
                    }
                }
                order.Found(index, std::move(batch));
            });
        // The first rows show soon after their match; the window's list takes them as they come.
        search.SetBatchMilliseconds(FirstRowMilliseconds);
        completed = search.Run();
    } catch (...) {
        error = std::current_exception();
    }
    order.Ended(index, completed, error);
}

bool CatalogueSearch::Run()
{
    if (!m_job.lists)
        return true;
    const EveryPlatformTitles &lists = *m_job.lists;
    qsizetype titles = 0;
    for (const PlatformTitles &platform : lists)
        titles += platform.titles.size();
    const qsizetype run = m_job.pieceTitles > 0 ? m_job.pieceTitles : RunTitles(titles, m_job.piecesAtOnce);
    std::vector<Piece> pieces;
    for (int k = 0; k < PlatformTable::Count; ++k) {
        const qsizetype count = lists[size_t(k)].titles.size();
        for (qsizetype begin = 0; begin < count; begin += run)
            pieces.push_back({k, begin, std::min(count, begin + run)});
    }
    // The search's own copy of the box: set once, it never changes while the search runs.
    QueryMirror query;
    query.Set(m_job.query);
    Order order(pieces, m_found, m_cancelled, m_requested);
    const int threads = std::clamp(m_job.piecesAtOnce, 1, std::max(int(pieces.size()), 1));
    // One thread works out a platform's places when it gets to it: the first rows do not wait
    // for every platform's.
    Places places = m_job.places && threads > 1 ? ListPlaces(lists, threads) : Places();
    std::array<bool, PlatformTable::Count> placed{};
    placed.fill(threads > 1);
    const auto searchPieces = [&] {
        for (int i = order.Next(); i >= 0; i = order.Next()) {
            const int platform = pieces[size_t(i)].platform;
            if (m_job.places && !placed[size_t(platform)]) {
                places[size_t(platform)] = std::move(ListPlaces(lists, 1, platform)[size_t(platform)]);
                placed[size_t(platform)] = true;
            }
            SearchPiece(i, pieces[size_t(i)], lists[size_t(platform)], query, order,
                        m_job.places ? &places[size_t(platform)] : nullptr);
        }
    };
    InParts(threads, [&](int) { searchPieces(); });
    return order.Outcome();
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
