// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "GameCheats.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/PlatformTable.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// A size for the user: "422 bytes", "301 MB".
QString ByteSize(qint64 bytes);
// A count and its noun, one or many: "1 text", "2 texts".
QString Counted(qsizetype count, const QString &one, const QString &many);

// What a build left out, read only in part, joined or replaced: the builder's summary.
struct BuildReport
{
    // A system folder left out with all it holds.
    struct Folder
    {
        QString path;
        qsizetype files = 0;
        QString reason;
    };

    // Files, games and texts left out.
    QList<ReadNote> skipped;
    // Files read with some of their lines left out.
    QList<ReadNote> salvaged;
    QList<Folder> folders;
    // Texts an added text took the place of, as <display name>/<file title>.
    QStringList replaced;
    // Games read from files of their own that went into one text with another game's, and the
    // texts they made.
    qsizetype joinedGames = 0;
    qsizetype joinedTexts = 0;

    void append(const BuildReport &other);
    // Texts per platform, what was joined, then each list: the first twenty lines of a list and
    // how many more, or every line when verbose.
    QString summary(const std::array<qsizetype, PlatformTable::Count> &texts, bool verbose) const;
};

// The games that readers of any cheat format hand on, gathered into one cheat text per title
// of a platform. Games of one title join: each game's sections follow one another, headed by
// the game's cheat device (taken from a title such as "Game (USA) (GameShark)", which files
// under "Game (USA)") and, where the games come from more than one system, by its system.
class CheatCollection
{
public:
    struct Text
    {
        int platform = PlatformTable::None;
        // As line 1 of the text shows it, not escaped.
        QString title;
        QByteArray bytes;
        // The files the text was made from.
        QStringList sources;
    };

    explicit CheatCollection(BuildReport *report) : m_report(report) {}

    // Any thread, one at a time: the order games come in is the order of their sections.
    void add(GameCheats game);
    // A text larger than this is left out and named in the report; the program reads no
    // larger catalogue entry.
    void setMaxTextSize(qint64 bytes) { m_maxTextSize = bytes; }

    // Every title's text, in the order titles first came; texts too large are reported
    // instead. The collection is empty afterwards.
    QList<Text> takeTexts();

    // The cheat text of a title: separator, title, separator, then each section: its heading
    // underlined when it has one, and each cheat's name, its notes and its lines indented, an
    // empty line between cheats and before a heading; CR LF line ends, UTF-8.
    static QByteArray CheatText(const QString &title, const QList<CheatSection> &sections);

private:
    struct Title
    {
        int platform = PlatformTable::None;
        QString title;
        QList<GameCheats> games;
        QStringList devices;
    };

    BuildReport *m_report;
    QList<Title> m_titles;
    // Platform and exact title → position in m_titles.
    QHash<QString, qsizetype> m_positions;
    qint64 m_maxTextSize = CatalogueArchive::MaxEntrySize;
};
