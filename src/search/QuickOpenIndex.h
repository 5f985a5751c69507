// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/PlatformTable.h"
#include "catalogue/TitleList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>

class Catalogue;

// The titles of every platform, as choosing each platform lists them, kept ready for quick
// open: forgiving matching (see TitleWords), ranked. Made off the UI thread; a made index is
// never changed, so any thread may search it while another makes the next one.
class QuickOpenIndex
{
public:
    // Best first.
    enum class Rank {
        // The whole title, article or not ("legend of zelda, the" is "The Legend of Zelda").
        Exact,
        // The title's words begin with the typed words, in order, from its first word.
        StartsWith,
        // Every typed word begins a word of the title, in any order.
        AllWords,
        // Within one typo of a word of five letters or more; listed only when nothing else is,
        // those with fewer words a typo away first.
        Near,
    };

    struct Row
    {
        int platform = PlatformTable::None;
        QByteArray title;
        Rank rank = Rank::AllWords;
    };

    struct Result
    {
        // The first rows, best first; ties in platform order, then list order.
        QList<Row> rows;
        // Every title that matched.
        qsizetype total = 0;
        // The platform a "ds:" prefix chose, else None.
        int platform = PlatformTable::None;
        // Nothing but ":" was typed: the caller lists the platforms' short names.
        bool listsPlatforms = false;
        // Nothing matched, and what came before the colon ("xx: zelda") is one word that is no
        // platform's short name: the caller says so.
        QString unknownShortName;
    };

    static constexpr qsizetype ShownRows = 200;

    QuickOpenIndex();

    // Any thread: every platform's titles as choosing it lists them (Catalogue::ListPlatform):
    // built-in ones from the catalogue, user ones from the folder, merged as a choice merges them.
    static QuickOpenIndex Build(const Catalogue &catalogue);
    // Any thread: this index with platform's titles replaced (a user text saved or deleted).
    QuickOpenIndex WithPlatform(int platform, const TitleList &titles) const;
    // Any thread: the same for platform's titles as they are now.
    QuickOpenIndex WithPlatformFrom(const Catalogue &catalogue, int platform) const;

    // Any thread.
    Result Find(QStringView typed, qsizetype maxRows = ShownRows) const;
    // Whether platform lists title (compared as titles compare).
    bool Holds(int platform, QByteArrayView title) const;
    qsizetype Count() const;
    const TitleList &Titles(int platform) const;

    // "ds", "snes", "psp" ...: the short name that limits quick open to one platform.
    static QString ShortName(int platform);
    // The platform of a short name, any case, or None.
    static int PlatformOfShortName(QStringView name);

    // Known only where the index is made and searched.
    struct Segment;
    struct Query;
    struct Found;

private:
    Result FindAsTyped(QStringView typed, qsizetype maxRows) const;
    static std::shared_ptr<const Segment> MakeSegment(const TitleList &titles);
    static void FindIn(const Segment &segment, const Query &query, qsizetype maxRows, Found &found);
    static void FindNear(const Segment &segment, const Query &query, qsizetype maxRows, Found &found);

    std::array<std::shared_ptr<const Segment>, PlatformTable::Count> m_segments;
};
