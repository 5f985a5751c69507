// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/CheatSource.h"
#include "catalogue/ProgramFolder.h"
#include "catalogue/TitleLists.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class CatalogueArchive;
class QueryMirror;

// Readers of the catalogue for runs of titles searched at the same time, so that they do not wait
// for each other's reads (a reader reads its file under one lock): the first is the owning
// window's, the others are opened by the first search that needs them and kept for the next
// ones until released. Each costs the memory of the catalogue's directory (about 10 MB for the
// 17,672 entries of the benchmark catalogue). Without a catalogue all are the first.
class CatalogueReaders
{
public:
    CatalogueReaders(CatalogueArchive *owner, const QString &path);
    ~CatalogueReaders();
    CatalogueReaders(const CatalogueReaders &) = delete;
    CatalogueReaders &operator=(const CatalogueReaders &) = delete;

    // The reader for the i-th of the runs searched at once; each i is asked for by one
    // thread of one search at a time.
    CatalogueArchive *At(int i);
    // Closes all but the first; only while no search runs.
    void Release();

    static constexpr int MaxReaders = 8;

private:
    CatalogueArchive *m_owner;
    QString m_path;
    std::array<std::unique_ptr<CatalogueArchive>, MaxReaders - 1> m_more;
};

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
    // The owning main window's reader and the ones beside it; reads are safe beside the window's own.
    CatalogueReaders *readers = nullptr;
    // Fixed for the whole search.
    QByteArray query;
    // Built-in texts by the phrase (E down) instead of all words; user files always by all words.
    bool exactPhrase = true;
    // Read-ahead threads of each platform's search.
    int readAheadThreads = 0;
    // Runs of titles searched at the same time; 1 searches one title after the other.
    int piecesAtOnce = 1;
};

// The content search over every platform in table order, each platform searched as its own
// content search would search it once chosen: its platform title list, its own user files
// winning over built-in texts, the same rules. The window's shared user title lists are not
// touched, so the main window's lists and lookups stay as its last platform choice left them.
// A platform's titles are searched in runs, several runs at the same time, each on a thread and a
// reader of its own: most platforms hold many small texts, whose reading costs more in handing
// over than in inflating. What is seen stays as if the titles were searched one after the
// other: matches are handed on in platform order and list order (a later run's wait until the
// ones before it have ended), a cancellation is looked at before each title and hands on no run
// after the first one it stopped, and an error stops the search at its title: the matches
// before it are handed on, none after it.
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
    // Runs at once and read-ahead threads of each, for the cores of this machine.
    static int DefaultPiecesAtOnce();
    static int DefaultReadAheadThreads();
    // A platform's titles are searched in runs of this many at most.
    static constexpr qsizetype PieceTitles = 512;
    // Matches gather this long at most before they are handed on.
    static constexpr int FirstRowMilliseconds = 2;

private:
    struct Piece;
    class Order;
    void SearchPiece(int index, const Piece &piece, const PlatformTitles &lists, CatalogueArchive *archive,
                     const QueryMirror &query, Order &order);

    CatalogueSearchJob m_job;
    CancelCheck m_cancelled;
    Sink m_found;
};
