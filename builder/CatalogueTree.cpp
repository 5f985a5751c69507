// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CatalogueTree.h"

#include "CheatDevices.h"
#include "CheatFileFormat.h"
#include "CheatFormats.h"
#include "GameTitleList.h"
#include "OrderedWork.h"
#include "base/PelError.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/FolderEntries.h"
#include "catalogue/LineList.h"
#include "catalogue/NativeName.h"
#include "catalogue/ProgramFolder.h"
#include "catalogue/TextCodec.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

int PlatformOfFolder(const QString &name)
{
    for (int k = 0; k < PlatformTable::Count; ++k)
        if (name == QString::fromLatin1(PlatformTable::DisplayName(k)))
            return k;
    return PlatformTable::None;
}

// An entry of a folder, its name as the system gave it (NativeName), in byte order.
struct Entry
{
    QString name;
    QString path;
    bool folder = false;
    bool file = false;
};

QList<Entry> Entries(const QString &folder)
{
    const QByteArray native = FolderEntries::NativeFolder(folder);
    QList<std::pair<QByteArray, Entry>> listed;
    FolderEntries::ForEach(native, [&](QByteArrayView name, const dirent *entry) {
        Entry e;
        e.name = NativeName::FromBytes(name);
        e.path = FolderEntries::WithSlash(folder) + e.name;
        e.folder = FolderEntries::IsFolder(native, entry);
        e.file = !e.folder && FolderEntries::IsRegularFile(native, entry);
        listed.append({name.toByteArray(), std::move(e)});
        return false;
    });
    std::sort(listed.begin(), listed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<Entry> entries;
    entries.reserve(listed.size());
    for (auto &[bytes, entry] : listed)
        entries.append(std::move(entry));
    return entries;
}

// A name for the user to read: a name that is not UTF-8 shows as the program reads it.
QString Shown(const QString &path)
{
    return NativeName::Display(path);
}

// A file's name as a title: a name that is not UTF-8 is read as Windows-1252, as the program
// reads the names of user files.
QString TitleOfName(QStringView name)
{
    return TextCodec::Decode(NativeName::ToBytes(name));
}

// A line end cannot stand in a title; neither can a character the program would escape in a
// file title.
QChar ForbiddenCharacter(const QString &title, bool escapedForm)
{
    for (QChar c : title)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
            (escapedForm && (c == QLatin1Char(':') || c == QLatin1Char('?') || c == QLatin1Char('*'))))
            return c;
    return QChar();
}

QString Describe(QChar c)
{
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
        return QStringLiteral("a line end");
    return QLatin1Char('"') + c + QLatin1Char('"');
}

bool IsAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Equal for titles that TitlesEqual finds equal: ASCII letters lower-cased, other titles folded
// as the program's codec reads them.
QByteArray FoldedTitle(const QByteArray &title)
{
    return IsAscii(title) ? title.toLower() : TextCodec::Decode(title).toCaseFolded().toUtf8();
}

bool ReadWhole(const QString &path, QByteArray *bytes, QString *error)
{
    const QByteArray native = NativeName::ToBytes(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = qt_error_string(errno);
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *error = file.errorString();
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// One file of a cheat collection, found before anything is read.
struct CheatFileJob
{
    QString path;
    GameCheats named;
    const CheatFormat *format = nullptr;
    // In a folder of .cht files whose system has no platform.
    bool unmappedSystem = false;
};

// What the files of one title gave: laid-out texts, and games of formats titled by their
// content, which join with the other files' games at the end.
struct TitleResult
{
    BuildReport report;
    // Each text packed; its bytes are let go.
    QList<std::pair<CheatCollection::Text, PackedEntry>> texts;
    QList<GameCheats> games;
};

// Folders of a tree deeper than this are not read: a loop of links would never end.
constexpr int kMaxDepth = 32;

// What a cheat tree holds, found before anything is read.
struct CollectionFolders
{
    // Folders of a system with a platform: their .cht files are that platform's.
    QList<std::pair<Entry, ChtSystems::Row>> systems;
    // Every other file, whose format says what it is.
    QList<Entry> files;
    // Folders holding .cht files that no platform is known for, with their count.
    QList<BuildReport::Folder> unmapped;
    // The other files of those folders.
    QSet<QString> inUnmapped;
    QList<ReadNote> skipped;
};

// The files of a system folder itself are read with its system; its folders are gathered here.
void GatherFolder(const QString &folder, const ChtSystems &systems, int depth, bool system, CollectionFolders *found)
{
    qsizetype chtFiles = 0;
    QStringList others;
    QList<Entry> entries = Entries(folder);
    for (Entry &entry : entries) {
        if (!entry.folder) {
            if (system)
                continue;
            if (!FormatOfFile(entry.name)) {
                others.append(entry.path);
                found->files.append(std::move(entry));
            } else if (depth == 0)
                found->skipped.append({Shown(entry.path), QStringLiteral("a .cht file outside any system folder: no "
                                                                         "platform for it")});
            else
                ++chtFiles;
            continue;
        }
        if (depth + 1 >= kMaxDepth) {
            found->skipped.append({Shown(entry.path), QStringLiteral("folders nested too deep")});
            continue;
        }
        const ChtSystems::Row row = systems.find(entry.name);
        const bool isSystem = row.platform != PlatformTable::None;
        if (isSystem)
            found->systems.append({entry, row});
        // A system folder may hold folders of other files too.
        GatherFolder(entry.path, systems, depth + 1, isSystem, found);
    }
    if (chtFiles > 0) {
        found->unmapped.append(
            BuildReport::Folder{Shown(folder), chtFiles, QStringLiteral("no platform for this system folder")});
        for (const QString &path : std::as_const(others))
            found->inUnmapped.insert(path);
    }
}

// The key of a file read on its own; no title's key ("<platform>\n<title>") looks like it.
QString FileKey(qsizetype job)
{
    return QStringLiteral("file\n") + QString::number(job);
}

// A file of an emulator's own format: its games join the others' at the end.
void ReadOwnFormat(const CheatFileJob &job, QByteArrayView bytes, const GameTitleList &titles, TitleResult *result)
{
    const CheatFileFormat::Kind kind = CheatFileFormat::Recognise(job.named.title, bytes);
    if (kind == CheatFileFormat::Kind::Cht) {
        // Only files named .cht are read as a system's games, as a collection names them.
        result->report.skipped.append(
            {job.named.source, job.named.system.isEmpty() && !job.unmappedSystem
                                   ? QStringLiteral("a .cht file outside any system folder: no platform for it")
                                   : QStringLiteral("lines of a .cht file, but its name does not end in .cht")});
        return;
    }
    if (kind == CheatFileFormat::Kind::Unknown) {
        result->report.skipped.append(
            {job.named.source, QStringLiteral("not a cheat file (%1)").arg(CheatFileFormat::KnownFormats())});
        return;
    }
    ReadNotes notes;
    result->games += CheatFileFormat::Read(kind, job.named.source, bytes, titles, &notes);
    result->report.skipped += notes.skipped;
    result->report.salvaged += notes.salvaged;
}

} // namespace

bool CatalogueTree::fail(const QString &message)
{
    m_error = message;
    return false;
}

void CatalogueTree::clear()
{
    m_error.clear();
    for (auto &texts : m_platforms)
        texts.clear();
    for (auto &positions : m_positions)
        positions.clear();
    m_report = {};
}

const CatalogueTree::Text *CatalogueTree::add(int platform, Text text)
{
    QList<Text> &texts = m_platforms[platform];
    QByteArray folded = FoldedTitle(text.fileTitle);
    if (const auto place = m_positions[platform].constFind(folded); place != m_positions[platform].cend())
        return &texts.at(*place);
    m_positions[platform].insert(folded, texts.size());
    texts.append(std::move(text));
    if (m_progress)
        m_progress(textCount(), platform);
    return nullptr;
}

bool CatalogueTree::refuseTwin(const Text &other, const QString &title)
{
    return fail(QStringLiteral("\"%1\" and \"%2\" differ only in letter case: the catalogue finds "
                               "titles without regard to case")
                    .arg(QString::fromUtf8(other.fileTitle), title));
}

void CatalogueTree::sortTexts()
{
    for (int k = 0; k < PlatformTable::Count; ++k) {
        QList<Text> &texts = m_platforms[k];
        std::sort(texts.begin(), texts.end(), [](const Text &a, const Text &b) {
            const int order =
                QString::fromUtf8(a.fileTitle).compare(QString::fromUtf8(b.fileTitle), Qt::CaseInsensitive);
            return order != 0 ? order < 0 : a.fileTitle < b.fileTitle;
        });
        QHash<QByteArray, qsizetype> &positions = m_positions[k];
        positions.clear();
        for (qsizetype i = 0; i < texts.size(); ++i)
            positions.insert(FoldedTitle(texts[i].fileTitle), i);
    }
}

bool CatalogueTree::load(const QString &folder)
{
    clear();
    const QFileInfo root(folder);
    if (!root.isDir())
        return fail(QStringLiteral("\"%1\" is not a folder").arg(folder));
    for (const Entry &entry : Entries(folder)) {
        if (!entry.folder)
            return fail(QStringLiteral("\"%1\" is not a platform folder: the tree holds only folders named after "
                                       "platforms")
                            .arg(Shown(entry.path)));
        const int platform = PlatformOfFolder(entry.name);
        if (platform == PlatformTable::None) {
            // A collection's system folder given without --from: say what reads it.
            const QList<Entry> inside = Entries(entry.path);
            const bool cheatFiles = std::any_of(
                inside.begin(), inside.end(), [](const Entry &e) { return e.file && FormatOfFile(e.name) != nullptr; });
            return fail(
                QStringLiteral("Folder \"%1\" is not named after a platform (use the exact display name, "
                               "for example \"Nintendo DS\")%2")
                    .arg(Shown(entry.path),
                         cheatFiles ? QStringLiteral("; it holds cheat files: build them with --from") : QString()));
        }
        if (!loadPlatform(entry.path, platform))
            return false;
    }
    sortTexts();
    return true;
}

bool CatalogueTree::loadPlatform(const QString &folder, int platform)
{
    for (const Entry &entry : Entries(folder)) {
        const QString path = Shown(entry.path);
        if (entry.folder)
            return fail(QStringLiteral("\"%1\" is a nested folder: a platform folder holds only text files").arg(path));
        if (!entry.name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            return fail(QStringLiteral("\"%1\" does not end in .txt").arg(path));
        const QString title = TitleOfName(QStringView(entry.name).chopped(4));
        if (title.isEmpty())
            return fail(QStringLiteral("\"%1\" has an empty title").arg(path));
        if (const QChar c = ForbiddenCharacter(title, true); !c.isNull())
            return fail(QStringLiteral("The name of \"%1\" holds %2").arg(path, Describe(c)) +
                        QStringLiteral(": write the file title in escaped form (%3A for \":\", %3F for \"?\", "
                                       "%2A for \"*\")"));
        Text text;
        text.fileTitle = title.toUtf8();
        if (const auto place = m_positions[platform].constFind(FoldedTitle(text.fileTitle));
            place != m_positions[platform].cend())
            return refuseTwin(m_platforms[platform].at(*place), title);
        QString error;
        if (!entry.file || !ReadWhole(entry.path, &text.bytes, &error))
            return fail(QStringLiteral("Cannot read \"%1\": %2")
                            .arg(path, entry.file ? error : QStringLiteral("not a regular file")));
        if (text.bytes.size() > m_maxTextSize)
            return fail(QStringLiteral("\"%1\" is %2, more than the %3 a catalogue text may hold")
                            .arg(path, ByteSize(text.bytes.size()), ByteSize(m_maxTextSize)));
        add(platform, std::move(text));
    }
    return true;
}

bool CatalogueTree::loadCollection(const QString &folder, const ChtSystems &systems, const GameTitleList &titles)
{
    clear();
    const QFileInfo root(folder);
    if (!root.isDir())
        return fail(QStringLiteral("\"%1\" is not a folder").arg(folder));

    CollectionFolders found;
    GatherFolder(folder, systems, 0, false, &found);
    m_report.skipped += found.skipped;
    m_report.folders += found.unmapped;
    // The systems that are a platform first, then their kin: a title's own system heads its text.
    std::stable_partition(found.systems.begin(), found.systems.end(), [](const auto &f) { return !f.second.kin; });

    // Every file, and the files of each title in the order they head its text.
    QList<CheatFileJob> jobs;
    QList<QList<qsizetype>> titleJobs;
    QHash<QString, qsizetype> titlePositions;
    const auto addJob = [&](CheatFileJob job, const QString &key) {
        auto place = titlePositions.constFind(key);
        if (place == titlePositions.cend()) {
            place = titlePositions.insert(key, titleJobs.size());
            titleJobs.append(QList<qsizetype>());
        }
        titleJobs[*place].append(jobs.size());
        jobs.append(std::move(job));
    };
    // The system folder of each file there that is not named .cht.
    QHash<QString, QString> systemOf;
    for (const auto &[system, row] : found.systems) {
        for (Entry &entry : Entries(system.path)) {
            const QString path = Shown(entry.path);
            if (entry.folder)
                continue;
            const CheatFormat *format = FormatOfFile(entry.name);
            if (!format) {
                // A file of another format in a system folder says itself what it is.
                systemOf.insert(entry.path, TitleOfName(system.name));
                found.files.append(std::move(entry));
                continue;
            }
            const QString title =
                TitleOfName(QStringView(entry.name).chopped(qsizetype(qstrlen(format->extension)))).trimmed();
            if (title.isEmpty()) {
                skip(path, QStringLiteral("an empty title"));
                continue;
            }
            if (const QChar c = ForbiddenCharacter(title, false); !c.isNull()) {
                skip(path, QStringLiteral("its name holds %1").arg(Describe(c)));
                continue;
            }
            CheatFileJob job{entry.path, {}, format};
            job.named.platform = row.platform;
            job.named.title = title;
            job.named.source = path;
            job.named.system = TitleOfName(system.name);
            const QString key = format->titledByName
                                    ? QString(QString::number(row.platform) + u'\n' + SplitDeviceLabel(title).title)
                                    : FileKey(jobs.size());
            addJob(std::move(job), key);
        }
    }
    // Files of the emulators' own formats, anywhere in the tree: each tells its format, its
    // platform and its games' titles itself.
    for (const Entry &entry : found.files) {
        CheatFileJob job{entry.path, {}, nullptr};
        job.named.source = Shown(entry.path);
        job.named.title = entry.name;
        job.named.system = systemOf.value(entry.path);
        job.unmappedSystem = found.inUnmapped.contains(entry.path);
        addJob(std::move(job), FileKey(jobs.size()));
    }

    // Reads the files of a title and lays out its text with the games of other files that join it.
    const auto readTitle = [&](qsizetype t, const QList<GameCheats> &joining) {
        TitleResult result;
        CheatCollection texts(&result.report);
        texts.setMaxTextSize(m_maxTextSize);
        for (const qsizetype j : titleJobs[t]) {
            const CheatFileJob &job = jobs[j];
            QByteArray bytes;
            QString error;
            if (!ReadWhole(job.path, &bytes, &error)) {
                result.report.skipped.append({job.named.source, QStringLiteral("cannot read it: ") + error});
                continue;
            }
            if (bytes.trimmed().isEmpty()) {
                result.report.skipped.append({job.named.source, QStringLiteral("an empty file")});
                continue;
            }
            if (!job.format) {
                ReadOwnFormat(job, bytes, titles, &result);
                continue;
            }
            FileCheats read = job.format->read(bytes, job.named);
            if (read.games.isEmpty()) {
                result.report.skipped.append({job.named.source, read.skipped});
                continue;
            }
            if (!read.salvaged.isEmpty())
                result.report.salvaged.append({job.named.source, read.salvaged});
            for (GameCheats &game : read.games) {
                if (job.format->titledByName)
                    texts.add(std::move(game));
                else
                    result.games.append(std::move(game));
            }
        }
        for (GameCheats game : joining)
            texts.add(std::move(game));
        for (CheatCollection::Text &text : texts.takeTexts()) {
            PackedEntry packed = PackEntry(text.bytes);
            text.bytes = QByteArray();
            result.texts.append({std::move(text), std::move(packed)});
        }
        return result;
    };
    // Files titled by their content are read first: a game of theirs whose title files named
    // after it have too joins that title's text, as a section of its own.
    QList<qsizetype> byContent;
    QList<qsizetype> byName;
    for (qsizetype t = 0; t < titleJobs.size(); ++t) {
        const CheatFileJob &first = jobs[titleJobs[t].front()];
        (first.format && first.format->titledByName ? byName : byContent).append(t);
    }
    CheatCollection late(&m_report);
    late.setMaxTextSize(m_maxTextSize);
    QHash<qsizetype, QList<GameCheats>> joining;
    OrderedWork<TitleResult>(
        byContent.size(), m_threads, [&](qsizetype i) { return readTitle(byContent[i], {}); },
        [&](qsizetype, TitleResult result) {
            m_report.append(result.report);
            for (GameCheats &game : result.games) {
                const auto named = titlePositions.constFind(QString::number(game.platform) + u'\n' +
                                                            SplitDeviceLabel(game.title).title);
                if (named != titlePositions.cend())
                    joining[*named].append(std::move(game));
                else
                    late.add(std::move(game));
            }
        });
    bool added = true;
    OrderedWork<TitleResult>(
        byName.size(), m_threads,
        [&](qsizetype i) { return readTitle(byName[i], std::as_const(joining).value(byName[i])); },
        [&](qsizetype, TitleResult result) {
            m_report.append(result.report);
            for (auto &[text, packed] : result.texts)
                added = addCheatText(text, std::move(packed)) && added;
            for (GameCheats &game : result.games)
                late.add(std::move(game));
        });
    for (CheatCollection::Text &text : late.takeTexts())
        added = addCheatText(text, PackEntry(text.bytes)) && added;
    if (!added)
        return false;
    sortTexts();
    return true;
}

bool CatalogueTree::addCheatText(const CheatCollection::Text &text, PackedEntry packed)
{
    const QByteArray fileTitle = EscapeTitle(text.title.toUtf8());
    const QString sources = text.sources.join(QStringLiteral(", "));
    const Text *twin = add(text.platform, {fileTitle, QByteArray(), std::move(packed)});
    if (!twin)
        return true;
    // One file never costs the collection: the text that came later is left out and named.
    if (twin->fileTitle != fileTitle)
        skip(sources, QStringLiteral("\"%1\" and \"%2\" differ only in letter case, and the catalogue finds titles "
                                     "without regard to case: the first is kept")
                          .arg(QString::fromUtf8(twin->fileTitle), QString::fromUtf8(fileTitle)));
    else
        skip(sources, QStringLiteral("gives the file title \"%1\", which another file of the platform has already")
                          .arg(QString::fromUtf8(fileTitle)));
    return true;
}

bool CatalogueTree::loadCatalogue(const QString &path)
{
    clear();
    CatalogueArchive zip;
    try {
        zip.Open(path);
        for (int k = 0; k < PlatformTable::Count; ++k) {
            const QByteArray indexName = PlatformTable::IndexEntry(k);
            const qint64 index = zip.FindEntry(indexName);
            if (index < 0)
                continue;
            // The program asks for each line's entry by the file title of the unescaped line.
            for (const QByteArray &line : SplitLines(UnescapeIndexLine(zip.ReadEntryAt(index, indexName)))) {
                const QByteArray entry = ProgramFolder::CheatEntryName(PlatformTable::DisplayName(k), line);
                const QString where = path + QLatin1Char(':') + QString::fromUtf8(entry);
                const qint64 found = line.isEmpty() ? -1 : zip.FindEntry(entry);
                if (found < 0) {
                    skip(where, QStringLiteral("listed in the index \"%1\" without a text")
                                    .arg(QString::fromLatin1(indexName)));
                    continue;
                }
                if (add(k, {EscapeTitle(line), zip.ReadEntryAt(found, entry), std::nullopt}))
                    skip(where, QStringLiteral("listed twice in the index \"%1\"").arg(QString::fromLatin1(indexName)));
            }
        }
    } catch (const PelError &error) {
        return fail(QStringLiteral("Cannot read the catalogue \"%1\": %2").arg(path, error.message()));
    }
    sortTexts();
    return true;
}

void CatalogueTree::overlay(const CatalogueTree &added)
{
    for (int k = 0; k < PlatformTable::Count; ++k) {
        for (const Text &text : added.m_platforms[k]) {
            const auto place = m_positions[k].constFind(FoldedTitle(text.fileTitle));
            if (place == m_positions[k].cend()) {
                add(k, text);
                continue;
            }
            m_report.replaced.append(QString::fromLatin1(PlatformTable::DisplayName(k)) + QLatin1Char('/') +
                                     QString::fromUtf8(text.fileTitle));
            m_platforms[k][*place] = text;
        }
    }
    m_report.append(added.m_report);
    sortTexts();
}

qsizetype CatalogueTree::textCount() const
{
    qsizetype count = 0;
    for (const auto &texts : m_platforms)
        count += texts.size();
    return count;
}

std::array<qsizetype, PlatformTable::Count> CatalogueTree::textCounts() const
{
    std::array<qsizetype, PlatformTable::Count> counts{};
    for (int k = 0; k < PlatformTable::Count; ++k)
        counts[k] = m_platforms[k].size();
    return counts;
}

qsizetype CatalogueTree::platformCount() const
{
    return std::count_if(m_platforms.begin(), m_platforms.end(), [](const auto &texts) { return !texts.isEmpty(); });
}

QByteArray CatalogueTree::indexText(int platform) const
{
    QByteArray index;
    for (const Text &text : m_platforms.at(platform)) {
        index += text.fileTitle;
        index += "\r\n";
    }
    return index;
}

bool CatalogueTree::write(QIODevice *device)
{
    QList<Text *> unpacked;
    for (auto &texts : m_platforms)
        for (Text &text : texts)
            if (!text.packed)
                unpacked.append(&text);
    OrderedWork<PackedEntry>(
        unpacked.size(), m_threads, [&](qsizetype i) { return PackEntry(unpacked[i]->bytes); },
        [&](qsizetype i, PackedEntry packed) {
            unpacked[i]->packed = std::move(packed);
            unpacked[i]->bytes = QByteArray();
        });

    ZipStream zip(device);
    const auto fail = [&] {
        m_error = zip.errorString();
        return false;
    };
    for (int k = 0; k < PlatformTable::Count; ++k)
        if (!zip.add(PlatformTable::IndexEntry(k), PackEntry(indexText(k)), false))
            return fail();
    for (int k = 0; k < PlatformTable::Count; ++k) {
        for (const Text &text : m_platforms[k]) {
            // The program asks for <display name>\<file title>.txt and tries "/" only in place of
            // every "\"; a title holding "\" is found only under the "\" separator.
            const char separator = text.fileTitle.contains('\\') ? '\\' : '/';
            const QByteArray name = PlatformTable::DisplayName(k) + separator + text.fileTitle + ".txt";
            if (!zip.add(name, *text.packed, !IsAscii(name)))
                return fail();
        }
    }
    return zip.finish() || fail();
}

QByteArray CatalogueTree::pack()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!write(&buffer))
        return {};
    return buffer.data();
}
