// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UsrCheatReader.h"

#include "CheatCollection.h"
#include "CheatFileText.h"
#include "catalogue/TextCodec.h"

#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr char kMagic[] = "R4 CheatCode";
constexpr qsizetype kHeaderSize = 0x100;
constexpr qsizetype kIndexEntrySize = 16;
constexpr qsizetype kEncodingAt = 0x4C;
// The game's item count and flags word, then eight master code words.
constexpr qsizetype kGameInfoWords = 9;
constexpr quint32 kFolderFlag = 0x10000000;
constexpr quint32 kSizeMask = 0x00FFFFFF;

struct Encoding
{
    char mark[2];
    const char *name;
    // The name ICU knows it by; none for UTF-8, which needs no system decoder.
    const char *decoder;
};

// The superset of each that the editors write: GB18030 reads all of GBK, windows-31j the NEC and
// IBM characters of Shift-JIS files from Windows.
constexpr Encoding kEncodings[] = {
    {{'\xD5', '\x53'}, "GBK", "GB18030"},
    {{'\xF5', '\x53'}, "Big5", "Big5"},
    {{'\x75', '\x53'}, "Shift-JIS", "windows-31j"},
    {{'\x55', '\x73'}, "UTF-8", nullptr},
};

quint32 Word(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

class UsrCheatParse
{
public:
    UsrCheatParse(const QString &path, QByteArrayView bytes, ReadNotes *notes)
        : m_path(path), m_bytes(bytes), m_notes(notes)
    {
    }

    QList<GameCheats> read()
    {
        if (m_bytes.size() < kHeaderSize + kIndexEntrySize) {
            m_notes->skipped.append({m_path, QStringLiteral("shorter than its header and index: damaged")});
            return {};
        }
        chooseEncoding();
        if (!m_encoding)
            return {};
        if (m_encoding->decoder) {
            // Editors that write the default mark over UTF-8 strings are common: when every
            // string that is not ASCII is valid UTF-8, the file is UTF-8 whatever its mark says.
            ReadNotes ignored;
            UsrCheatParse probe(m_path, m_bytes, &ignored);
            probe.m_probing = true;
            probe.m_encoding = m_encoding;
            probe.readGames();
            if (probe.m_utf8 > 0 && probe.m_notUtf8 == 0)
                m_encoding = &kEncodings[std::size(kEncodings) - 1];
        }
        return readGames();
    }

private:
    QList<GameCheats> readGames()
    {
        struct Entry
        {
            QString id;
            qsizetype offset;
        };
        QList<Entry> entries;
        qsizetype indexEnd = m_bytes.size();
        for (qsizetype at = kHeaderSize; at + kIndexEntrySize <= indexEnd; at += kIndexEntrySize) {
            const quint32 offset = Word(m_bytes, at + 8);
            if (offset == 0)
                break;
            const QString id = GameId(m_bytes.sliced(at, 4));
            if (offset < at + kIndexEntrySize || offset >= quint32(m_bytes.size())) {
                m_notes->skipped.append(
                    {where(id), QStringLiteral("its place in the index lies outside the file: left out")});
                continue;
            }
            entries.append({id, qsizetype(offset)});
            indexEnd = std::min(indexEnd, qsizetype(offset));
        }
        if (entries.isEmpty()) {
            m_notes->skipped.append({m_path, QStringLiteral("no game in its index")});
            return {};
        }
        QList<qsizetype> starts;
        for (const Entry &entry : entries)
            starts.append(entry.offset);
        std::sort(starts.begin(), starts.end());
        QList<GameCheats> games;
        for (const Entry &entry : entries) {
            const auto next = std::upper_bound(starts.cbegin(), starts.cend(), entry.offset);
            const qsizetype end = next == starts.cend() ? m_bytes.size() : *next;
            GameCheats game;
            if (readGame(entry.id, entry.offset, end, &game))
                games.append(std::move(game));
        }
        return games;
    }

    static QString GameId(QByteArrayView id)
    {
        QString text;
        for (char c : id)
            text += (c >= 0x20 && c < 0x7F) ? QChar::fromLatin1(c) : QLatin1Char('?');
        return text;
    }

    QString where(const QString &id) const { return m_path + QStringLiteral(" (") + id + QLatin1Char(')'); }

    void chooseEncoding()
    {
        const QByteArrayView mark = m_bytes.sliced(kEncodingAt, 2);
        for (const Encoding &encoding : kEncodings)
            if (mark == QByteArrayView(encoding.mark, 2))
                m_encoding = &encoding;
        if (!m_encoding) {
            // No mark the editors write: its strings are read as UTF-8 where they are, as GBK
            // (the editors' own default) where not.
            m_encoding = &kEncodings[0];
            m_notes->salvaged.append(
                {m_path, QStringLiteral("unknown encoding mark %1: strings read as UTF-8, else as GBK")
                             .arg(QString::fromLatin1(mark.toByteArray().toHex(' ')))});
        }
        QString probe;
        if (m_encoding->decoder && !CheatFileText::DecodeNamed("A", m_encoding->decoder, &probe)) {
            m_notes->skipped.append(
                {m_path, QStringLiteral("its strings are %1, which this system cannot decode: left out")
                             .arg(QLatin1String(m_encoding->name))});
            m_encoding = nullptr;
        }
    }

    // The NUL-ended string at *at, decoded; *at moves past its NUL. False at the end of the game.
    bool string(qsizetype *at, qsizetype end, QString *text)
    {
        const qsizetype nul = m_bytes.first(end).indexOf('\0', *at);
        if (nul < 0)
            return false;
        const QByteArrayView bytes = m_bytes.sliced(*at, nul - *at);
        *at = nul + 1;
        if (m_probing) {
            if (!IsAsciiText(bytes))
                ++(TextCodec::Detect(bytes) == TextCodec::Encoding::Utf8 ? m_utf8 : m_notUtf8);
            return true;
        }
        if (!m_encoding->decoder || IsAsciiText(bytes)) {
            *text = TextCodec::Decode(bytes);
            return true;
        }
        // A string in the named encoding; one that is not valid there but is valid UTF-8 was
        // written by an editor that did not say so.
        if (!CheatFileText::DecodeNamed(bytes, m_encoding->decoder, text) &&
            TextCodec::Detect(bytes) == TextCodec::Encoding::Utf8) {
            *text = QString::fromUtf8(bytes);
        }
        return true;
    }

    static bool IsAsciiText(QByteArrayView bytes)
    {
        return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }

    static qsizetype Aligned(qsizetype at) { return (at + 3) & ~qsizetype(3); }

    bool readGame(const QString &id, qsizetype at, qsizetype end, GameCheats *game)
    {
        game->platform = PlatformIndex::Ds;
        game->source = m_path;
        if (!string(&at, end, &game->title) || game->title.trimmed().isEmpty()) {
            m_notes->skipped.append({where(id), QStringLiteral("no title: left out")});
            return false;
        }
        game->title = game->title.trimmed();
        at = Aligned(at);
        if (at + kGameInfoWords * 4 > end) {
            m_notes->skipped.append({where(id), QStringLiteral("ends within its master codes: left out")});
            return false;
        }
        const qsizetype items = Word(m_bytes, at) & 0xFFFF;
        at += kGameInfoWords * 4;

        CheatSection loose;
        qsizetype read = 0;
        qsizetype cheats = 0;
        QString damage;
        while (read < items && damage.isEmpty()) {
            if (at + 4 > end) {
                damage = QStringLiteral("ends after %1 of its %2 items").arg(read).arg(items);
                break;
            }
            const quint32 header = Word(m_bytes, at);
            if (header & kFolderFlag) {
                CheatSection folder;
                QString note;
                qsizetype p = at + 4;
                if (!string(&p, end, &folder.heading) || !string(&p, end, &note)) {
                    damage = QStringLiteral("a folder's name runs past the end of the game");
                    break;
                }
                folder.heading = folder.heading.trimmed();
                if (!note.trimmed().isEmpty())
                    folder.heading += QStringLiteral(" - ") + note.trimmed();
                if (folder.heading.isEmpty())
                    folder.heading = QStringLiteral("Folder");
                at = Aligned(p);
                ++read;
                const qsizetype inFolder = header & kSizeMask;
                for (qsizetype k = 0; k < inFolder && read < items; ++k, ++read) {
                    CheatEntry cheat;
                    if (!readCheat(&at, end, &cheat, &damage))
                        break;
                    folder.cheats.append(std::move(cheat));
                }
                cheats += folder.cheats.size();
                if (!folder.cheats.isEmpty())
                    game->sections.append(std::move(folder));
            } else {
                CheatEntry cheat;
                if (!readCheat(&at, end, &cheat, &damage))
                    break;
                loose.cheats.append(std::move(cheat));
                ++cheats;
                ++read;
            }
        }
        if (!loose.cheats.isEmpty())
            game->sections.prepend(std::move(loose));
        if (cheats == 0) {
            m_notes->skipped.append({where(id), damage.isEmpty() ? QStringLiteral("no cheats in it")
                                                                 : damage + QStringLiteral(": left out")});
            return false;
        }
        if (!damage.isEmpty())
            m_notes->salvaged.append(
                {where(id), damage + QStringLiteral(": the %1 before it kept")
                                         .arg(Counted(cheats, QStringLiteral("cheat"), QStringLiteral("cheats")))});
        return true;
    }

    bool readCheat(qsizetype *at, qsizetype end, CheatEntry *cheat, QString *damage)
    {
        if (*at + 4 > end) {
            *damage = QStringLiteral("a cheat runs past the end of the game");
            return false;
        }
        const quint32 header = Word(m_bytes, *at);
        const qsizetype next = *at + 4 + qsizetype(header & kSizeMask) * 4;
        QString note;
        qsizetype p = *at + 4;
        if ((header & kFolderFlag) || next > end || !string(&p, next, &cheat->name) || !string(&p, next, &note)) {
            *damage = QStringLiteral("a cheat runs past the end of the game");
            return false;
        }
        p = Aligned(p);
        const qsizetype words = p + 4 <= next ? qsizetype(Word(m_bytes, p)) : -1;
        if (words < 0 || p + 4 + words * 4 > next) {
            *damage = QStringLiteral("the codes of \"%1\" run past its end").arg(cheat->name);
            return false;
        }
        cheat->name = cheat->name.trimmed();
        if (cheat->name.isEmpty())
            cheat->name = QStringLiteral("Cheat %1").arg(++m_unnamed);
        for (const QString &line : note.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
            if (!line.trimmed().isEmpty())
                cheat->notes.append(line.trimmed());
        // Code words go in pairs, address and value, as the devices show them.
        for (qsizetype k = 0; k < words; k += 2) {
            QString line = QStringLiteral("%1").arg(Word(m_bytes, p + 4 + k * 4), 8, 16, QLatin1Char('0')).toUpper();
            if (k + 1 < words)
                line += QLatin1Char(' ') +
                        QStringLiteral("%1").arg(Word(m_bytes, p + 8 + k * 4), 8, 16, QLatin1Char('0')).toUpper();
            cheat->lines.append(line);
        }
        *at = next;
        return true;
    }

    QString m_path;
    QByteArrayView m_bytes;
    ReadNotes *m_notes;
    const Encoding *m_encoding = nullptr;
    int m_unnamed = 0;
    // The pass that only counts which strings are valid UTF-8.
    bool m_probing = false;
    qsizetype m_utf8 = 0;
    qsizetype m_notUtf8 = 0;
};

} // namespace

bool UsrCheatReader::Recognises(const QString &, QByteArrayView bytes)
{
    return bytes.startsWith(kMagic);
}

QList<GameCheats> UsrCheatReader::Read(const QString &path, QByteArrayView bytes, ReadNotes *notes)
{
    return UsrCheatParse(path, bytes, notes).read();
}
