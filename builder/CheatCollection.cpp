// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheatCollection.h"

#include "CheatDevices.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <numeric>

namespace {

constexpr char kSeparator[] = "==================================================";
constexpr char kIndent[] = "    ";
// Lines of a list the summary shows unless asked for all.
constexpr qsizetype kListedLines = 20;

// The first twenty lines of a list unless verbose, then how many were left out.
template <typename Item, typename Line>
void ListLines(QString *out, const QList<Item> &items, bool verbose, Line line)
{
    const qsizetype shown = verbose ? items.size() : std::min(items.size(), kListedLines);
    for (qsizetype i = 0; i < shown; ++i)
        *out += QStringLiteral("  ") + line(items[i]) + u'\n';
    if (shown < items.size())
        *out += QStringLiteral("  ... and %1 more (--verbose lists them all)\n").arg(items.size() - shown);
}

// "  path: reason" for each note.
void ListNotes(QString *out, const QList<ReadNote> &notes, bool verbose)
{
    ListLines(out, notes, verbose,
              [](const ReadNote &note) { return QStringLiteral("%1: %2").arg(note.path, note.reason); });
}

} // namespace

QString ByteSize(qint64 bytes)
{
    if (bytes < 1024 * 1024)
        return Counted(bytes, QStringLiteral("byte"), QStringLiteral("bytes"));
    return QString::number(double(bytes) / (1024 * 1024), 'f', bytes < 10 * 1024 * 1024 ? 1 : 0) +
           QStringLiteral(" MB");
}

QString Counted(qsizetype count, const QString &one, const QString &many)
{
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

void BuildReport::append(const BuildReport &other)
{
    skipped += other.skipped;
    salvaged += other.salvaged;
    folders += other.folders;
    replaced += other.replaced;
    joinedGames += other.joinedGames;
    joinedTexts += other.joinedTexts;
}

QString BuildReport::summary(const std::array<qsizetype, PlatformTable::Count> &texts, bool verbose) const
{
    QString out = QStringLiteral("Texts per platform:\n");
    for (int k = 0; k < PlatformTable::Count; ++k)
        if (texts[k] > 0)
            out += QStringLiteral("  %1 %2\n")
                       .arg(QString::fromLatin1(PlatformTable::DisplayName(k)), -28)
                       .arg(texts[k], 7);
    if (joinedGames > 0)
        out += QStringLiteral("Joined %1 of the same games into %2, a section for each device or system\n")
                   .arg(Counted(joinedGames, QStringLiteral("file"), QStringLiteral("files")),
                        Counted(joinedTexts, QStringLiteral("text"), QStringLiteral("texts")));
    if (!folders.isEmpty()) {
        qsizetype files = 0;
        for (const Folder &folder : folders)
            files += folder.files;
        out += QStringLiteral("Skipped system folders %1 (%2):\n")
                   .arg(folders.size())
                   .arg(Counted(files, QStringLiteral("file"), QStringLiteral("files")));
        const qsizetype shown = verbose ? folders.size() : std::min(folders.size(), kListedLines);
        for (qsizetype i = 0; i < shown; ++i)
            out += QStringLiteral("  %1: %2, %3\n")
                       .arg(folders[i].path, folders[i].reason,
                            Counted(folders[i].files, QStringLiteral("file"), QStringLiteral("files")));
        if (shown < folders.size())
            out += QStringLiteral("  ... and %1 more (--verbose lists them all)\n").arg(folders.size() - shown);
    }
    if (!skipped.isEmpty()) {
        out += QStringLiteral("Skipped %1:\n").arg(skipped.size());
        ListNotes(&out, skipped, verbose);
    }
    if (!salvaged.isEmpty()) {
        out += QStringLiteral("Read in part %1 (the lines named were left out):\n").arg(salvaged.size());
        ListNotes(&out, salvaged, verbose);
    }
    if (!replaced.isEmpty()) {
        out += QStringLiteral("Replaced by the added text %1:\n").arg(replaced.size());
        // Adding a whole collection over a catalogue replaces thousands.
        ListLines(&out, replaced, verbose, [](const QString &title) { return title; });
    }
    return out;
}

void CheatCollection::add(GameCheats game)
{
    TitleDevice split = SplitDeviceLabel(game.title);
    const QString key = QString::number(game.platform) + u'\n' + split.title;
    auto place = m_positions.constFind(key);
    if (place == m_positions.cend()) {
        place = m_positions.insert(key, m_titles.size());
        m_titles.append({game.platform, split.title, {}, {}});
    }
    Title &title = m_titles[*place];
    title.games.append(std::move(game));
    title.devices.append(std::move(split.device));
}

QList<CheatCollection::Text> CheatCollection::takeTexts()
{
    QList<Text> texts;
    texts.reserve(m_titles.size());
    for (Title &title : m_titles) {
        // The systems in the order they first came: a game's own system before a sibling's.
        QStringList systems;
        for (const GameCheats &game : title.games)
            if (!systems.contains(game.system))
                systems.append(game.system);
        const bool bySystem = systems.size() > 1;

        QList<qsizetype> order(title.games.size());
        std::iota(order.begin(), order.end(), 0);
        // Per system, the game without a device first, then the devices by name.
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            const qsizetype systemA = systems.indexOf(title.games[a].system);
            const qsizetype systemB = systems.indexOf(title.games[b].system);
            if (systemA != systemB)
                return systemA < systemB;
            return title.devices[a].compare(title.devices[b], Qt::CaseInsensitive) < 0;
        });

        Text text;
        text.platform = title.platform;
        text.title = title.title;
        QList<CheatSection> sections;
        QSet<QString> headings;
        for (const qsizetype g : order) {
            GameCheats &game = title.games[g];
            text.sources.append(game.source);
            for (CheatSection &section : game.sections) {
                if (section.cheats.isEmpty())
                    continue;
                QString heading = title.devices[g];
                if (!section.heading.isEmpty())
                    heading = heading.isEmpty() ? section.heading : heading + QStringLiteral(" - ") + section.heading;
                if (bySystem && !game.system.isEmpty())
                    heading = heading.isEmpty() ? game.system : heading + QStringLiteral(" (") + game.system + u')';
                // A joined game's file names its section where nothing else does, unless the file
                // is named as the title (its text's own cheats), and then only when it leads; a
                // heading two sections share takes the file too.
                const QString file = QFileInfo(game.source).fileName();
                if (heading.isEmpty()) {
                    const bool namedAsTitle = QFileInfo(game.source).completeBaseName() == title.title;
                    if (!sections.isEmpty() || (title.games.size() > 1 && !namedAsTitle))
                        heading = file;
                } else if (headings.contains(heading)) {
                    heading += QStringLiteral(" (") + file + u')';
                }
                headings.insert(heading);
                section.heading = std::move(heading);
                sections.append(std::move(section));
            }
        }
        if (title.games.size() > 1) {
            m_report->joinedGames += title.games.size();
            ++m_report->joinedTexts;
        }
        text.bytes = CheatText(text.title, sections);
        if (text.bytes.size() > m_maxTextSize) {
            const QString where =
                text.sources.size() == 1
                    ? text.sources.first()
                    : QStringLiteral("%1 and %2 more files").arg(text.sources.first()).arg(text.sources.size() - 1);
            m_report->skipped.append({where, QStringLiteral("its text would be %1, more than the %2 a catalogue "
                                                            "text may hold")
                                                 .arg(ByteSize(text.bytes.size()), ByteSize(m_maxTextSize))});
            continue;
        }
        texts.append(std::move(text));
    }
    m_titles.clear();
    m_positions.clear();
    return texts;
}

QByteArray CheatCollection::CheatText(const QString &title, const QList<CheatSection> &sections)
{
    QByteArray text;
    const auto line = [&](QByteArrayView bytes) {
        text += bytes;
        text += "\r\n";
    };
    // Each line of a value that may hold line breaks, trimmed, empty ones left out.
    const auto lines = [&](const QString &value, QByteArrayView indent) {
        qsizetype shown = 0;
        for (QStringView part : QStringView(value).tokenize(u'\n')) {
            if (const QStringView trimmed = part.trimmed(); !trimmed.isEmpty()) {
                text += indent;
                text += trimmed.toUtf8();
                text += "\r\n";
                ++shown;
            }
        }
        return shown;
    };
    line(kSeparator);
    line(title.toUtf8());
    line(kSeparator);
    bool first = true;
    for (const CheatSection &section : sections) {
        if (section.cheats.isEmpty())
            continue;
        if (!first)
            line("");
        first = false;
        if (!section.heading.isEmpty()) {
            line(section.heading.toUtf8());
            line(QByteArray(section.heading.size(), '-'));
        }
        for (qsizetype i = 0; i < section.cheats.size(); ++i) {
            const CheatEntry &cheat = section.cheats[i];
            if (i > 0)
                line("");
            if (lines(cheat.name, {}) == 0)
                line(QByteArray("Cheat " + QByteArray::number(i + 1)));
            for (const QString &note : cheat.notes)
                lines(note, {});
            for (const QString &code : cheat.lines)
                lines(code, kIndent);
        }
    }
    return text;
}
