// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FoundTitles.h"
#include "base/PelError.h"
#include "catalogue/CheatSource.h"
#include "catalogue/ProgramFolder.h"
#include "catalogue/TitleList.h"

#include <functional>

class Catalogue;
class CatalogueArchive;
class QueryMirror;

// What one content search works on, taken on the UI thread when it starts. A caller that
// searches several platforms in a row makes one job per platform.
struct ContentSearchJob
{
    // Where a title's text lies, asked when the title is tested.
    using Resolver = std::function<CheatSource(const QByteArray &title)>;

    // The platform title list; it cannot change while the search runs.
    TitleList titles;
    int platform = -1;
    ProgramFolder folder;
    // Open while the search runs. Its reads take no lock: other searches and the window's
    // lookups read it at the same time.
    CatalogueArchive *archive = nullptr;
    // The search box. The phrase is taken from it once when the search starts; the all-words
    // query is read afresh for every title tested by all words.
    const QueryMirror *query = nullptr;
    // Built-in texts by the phrase (E down) instead of all words; user files are always
    // tested by all words.
    bool exactPhrase = true;
    // Threads that read and match built-in texts ahead of the search; 0 reads in order only.
    int readAheadThreads = 0;
    // Empty: the catalogue's own rule over its shared user title lists (Catalogue::SourceOf),
    // or every title a catalogue entry without a catalogue. A caller with user titles of its
    // own gives the decision here; it must be safe on the search's thread and its read-ahead
    // threads at once.
    Resolver resolve;
    const Catalogue *catalogue = nullptr;
};

// The content search over a platform's titles: each title's source decided when it is
// tested, user files tested by all words, built-in texts by the phrase or by all words.
// Runs on the thread that calls Run; reading ahead, when asked for, changes nothing that
// can be seen: titles are tested and reported in list order, the cancellation is looked at
// before each title, and an error stops the search at its title.
class ContentSearch
{
public:
    // Looked at before each title: true when a cancellation was requested, after the
    // caller has acknowledged it.
    using CancelCheck = std::function<bool()>;
    // Receives the matching titles, in list order, a batch at a time, on the search's thread,
    // each with the source it was tested from.
    using Sink = std::function<void(FoundTitles &&)>;

    // Matches gather this long at most before they are handed on.
    static constexpr int DefaultBatchMilliseconds = 10;

    ContentSearch(ContentSearchJob job, CancelCheck cancelled, Sink found);
    void SetBatchMilliseconds(int milliseconds) { m_batchMs = milliseconds; }

    // Work thread (any but the UI thread; the read-ahead lanes are threads of its own): false
    // when stopped by a cancellation. An error reading a text propagates, after the titles
    // matched before it have been handed on.
    bool Run();

    enum class Outcome { Completed, Cancelled, Failed };
    // Run, with the error that stops the search at its title handed to failed (after the
    // titles matched before it) instead of raised.
    using ErrorSink = std::function<void(const PelError &error)>;
    Outcome Run(const ErrorSink &failed);

    // Threads testing texts at once, the search's own included, at most.
    static constexpr int MaxTestingThreads = 16;
    // One thread per core, up to MaxTestingThreads with the search's own.
    static int DefaultReadAheadThreads();
    // How far apart a window's list takes in what was found: on one or two cores its UI thread
    // shares them with the search, and every update lays the list out and draws it again.
    static int DefaultDeliveryMilliseconds();

private:
    ContentSearchJob m_job;
    CancelCheck m_cancelled;
    Sink m_found;
    int m_batchMs = DefaultBatchMilliseconds;
};
