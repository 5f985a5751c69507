// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FoundTitles.h"
#include "catalogue/PlatformTitles.h"
#include "catalogue/ProgramFolder.h"
#include "catalogue/TitleList.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>
#include <vector>

class CatalogueArchive;
class QueryMirror;

// What a search over the whole catalogue works on, taken on the UI thread when it starts.
struct CatalogueSearchJob
{
    // Every platform's titles and user titles (Catalogue::ListEveryPlatform), listed on the
    // search's thread before Run.
    std::shared_ptr<const EveryPlatformTitles> lists;
    ProgramFolder folder;
    // The catalogue's reader, held for the search; its reads take no lock, so they go on
    // beside the windows' own.
    std::shared_ptr<CatalogueArchive> archive;
    // Fixed for the whole search.
    QByteArray query;
    // Built-in texts by the phrase (E down) instead of all words; user files always by all words.
    bool exactPhrase = true;
    // Read-ahead threads of each run's search; runs at once keep the cores busy without them.
    int readAheadThreads = 0;
    // Runs of titles searched at the same time; 1 searches one title after the other.
    int piecesAtOnce = 1;
    // Titles of a run at most; 0 chooses by the number of titles (RunTitles). Short runs end
    // close together, so a run of long texts (a few platforms hold texts of a megabyte) does
    // not keep the search waiting on one thread; each run costs a little to start.
    qsizetype pieceTitles = 0;
    // Each batch comes with each title's place in its platform's visible list, worked out on
    // every thread before the first title: the window that sorts the rows compares numbers.
    bool places = false;
};

// The content search over every platform in table order, each platform searched as its own
// content search would search it once chosen: its platform title list, its own user files
// winning over built-in texts, the same merge and source rule (Catalogue). The shared user
// title lists are not touched, so the main window's lists and lookups stay as its last platform choice left them.
// A platform's titles are searched in runs, several runs at the same time, each on a thread of
// its own, all on the one reader (its reads take no lock): most platforms hold many small texts,
// whose reading costs more in handing over than in inflating, so runs that each read their own
// titles keep the cores busier than one platform's read-ahead does. What is seen stays as if the
// titles were searched one after the other: matches are handed on in platform order and list
// order (a later run's wait until the ones before it have ended), a cancellation is looked at
// before each title and hands on no run after the first one it stopped, and an error stops the
// search at its title: the matches before it are handed on, none after it.
class CatalogueSearch
{
public:
    using CancelCheck = std::function<bool()>;
    using Sink = std::function<void(int platform, FoundTitles &&batch)>;

    // requested, when given, looks whether a cancellation was requested without acknowledging
    // it; it must be safe on any thread. Each run asks it before each title and asks cancelled,
    // one run at a time, only once it says yes: the runs do not queue to ask.
    CatalogueSearch(CatalogueSearchJob job, CancelCheck cancelled, Sink found, CancelCheck requested = {});

    // Work thread, with piecesAtOnce - 1 helper threads of its own (InParts): false when
    // stopped by a cancellation. A reading error propagates, after the matches before it have
    // been handed on.
    bool Run();

    // The first line of text that holds every needle, else the first that holds any; the
    // needles are ASCII lower-cased. Empty when no line holds one.
    static QByteArray FirstMatchingLine(QByteArrayView text, const QList<QByteArray> &needles);
    // Runs at once for the cores of this machine: one per core.
    static int DefaultPiecesAtOnce();
    // Titles of a run over titles on threads threads: as many titles as make about 64 runs a
    // thread, from 32 up to 128.
    static qsizetype RunTitles(qsizetype titles, int threads);
    static constexpr int MaxPiecesAtOnce = 16;
    // Matches gather this long at most before they are handed on.
    static constexpr int FirstRowMilliseconds = 2;

private:
    struct Piece;
    class Order;
    // The work thread and the helpers: one run of titles, its outcome given to order; places,
    // when given, are those of the platform's titles.
    void SearchPiece(int index, const Piece &piece, const PlatformTitles &lists, const QueryMirror &query, Order &order,
                     const std::vector<int> *places);

    CatalogueSearchJob m_job;
    CancelCheck m_cancelled;
    Sink m_found;
    CancelCheck m_requested;
};
