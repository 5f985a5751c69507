// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CatalogueTree.h"

#include "ChtFile.h"
#include "ChtSystems.h"
#include "ZipWriter.h"
#include "base/PelError.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/LineList.h"
#include "catalogue/ProgramFolder.h"
#include "catalogue/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

int PlatformOfFolder(const QString &name)
{
    for (int k = 0; k < PlatformTable::Count; ++k)
        if (name == QString::fromLatin1(PlatformTable::DisplayName(k)))
            return k;
    return PlatformTable::None;
}

QFileInfoList Entries(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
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

bool ReadWhole(const QFileInfo &info, QByteArray *bytes, QString *error)
{
    QFile file(info.filePath());
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        *error = info.isFile() ? file.errorString() : QStringLiteral("not a regular file");
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    return true;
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
    m_skipped.clear();
    m_replaced.clear();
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
    for (const QFileInfo &info : Entries(folder)) {
        if (!info.isDir())
            return fail(QStringLiteral("\"%1\" is not a platform folder: the tree holds only folders named after "
                                       "platforms")
                            .arg(info.filePath()));
        const int platform = PlatformOfFolder(info.fileName());
        if (platform == PlatformTable::None)
            return fail(QStringLiteral("Folder \"%1\" is not named after a platform (use the exact display name, "
                                       "for example \"Nintendo DS\")")
                            .arg(info.filePath()));
        if (!loadPlatform(info.filePath(), platform))
            return false;
    }
    sortTexts();
    return true;
}

bool CatalogueTree::loadPlatform(const QString &folder, int platform)
{
    for (const QFileInfo &info : Entries(folder)) {
        const QString path = info.filePath();
        if (info.isDir())
            return fail(QStringLiteral("\"%1\" is a nested folder: a platform folder holds only text files").arg(path));
        const QString name = info.fileName();
        if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            return fail(QStringLiteral("\"%1\" does not end in .txt").arg(path));
        const QString title = name.chopped(4);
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
        if (!ReadWhole(info, &text.bytes, &error))
            return fail(QStringLiteral("Cannot read \"%1\": %2").arg(path, error));
        add(platform, std::move(text));
    }
    return true;
}

bool CatalogueTree::loadCht(const QString &folder)
{
    clear();
    const QFileInfo root(folder);
    if (!root.isDir())
        return fail(QStringLiteral("\"%1\" is not a folder").arg(folder));
    for (const QFileInfo &info : Entries(folder)) {
        if (!info.isDir()) {
            skip(info.filePath(), QStringLiteral("not a system folder"));
            continue;
        }
        const int platform = PlatformOfChtFolder(info.fileName());
        if (platform == PlatformTable::None) {
            skip(info.filePath(), QStringLiteral("no platform for this system folder"));
            continue;
        }
        if (!loadChtSystem(info.filePath(), platform))
            return false;
    }
    sortTexts();
    return true;
}

bool CatalogueTree::loadChtSystem(const QString &folder, int platform)
{
    for (const QFileInfo &info : Entries(folder)) {
        const QString path = info.filePath();
        if (info.isDir()) {
            skip(path, QStringLiteral("a nested folder"));
            continue;
        }
        const QString name = info.fileName();
        if (!name.endsWith(QLatin1String(".cht"), Qt::CaseInsensitive)) {
            skip(path, QStringLiteral("not a .cht file"));
            continue;
        }
        // The file is named after the game; its file title is the escaped form.
        const QString title = name.chopped(4);
        if (title.isEmpty())
            return fail(QStringLiteral("\"%1\" has an empty title").arg(path));
        if (const QChar c = ForbiddenCharacter(title, false); !c.isNull())
            return fail(QStringLiteral("The name of \"%1\" holds %2").arg(path, Describe(c)));
        QByteArray bytes;
        QString error;
        if (!ReadWhole(info, &bytes, &error))
            return fail(QStringLiteral("Cannot read \"%1\": %2").arg(path, error));
        if (bytes.trimmed().isEmpty()) {
            skip(path, QStringLiteral("an empty file"));
            continue;
        }
        ChtFile cht;
        if (!cht.parse(bytes))
            return fail(QStringLiteral("\"%1\" is not a cheat file: %2").arg(path, cht.errorString()));
        if (cht.cheats().isEmpty()) {
            skip(path, QStringLiteral("no cheats in it"));
            continue;
        }
        const QByteArray titleBytes = title.toUtf8();
        const QByteArray fileTitle = EscapeTitle(titleBytes);
        if (const Text *twin = add(platform, {fileTitle, cht.cheatText(titleBytes)})) {
            if (twin->fileTitle != fileTitle)
                return refuseTwin(*twin, QString::fromUtf8(fileTitle));
            return fail(QStringLiteral("\"%1\" gives the file title \"%2\", which another file of the platform has "
                                       "already")
                            .arg(path, QString::fromUtf8(fileTitle)));
        }
    }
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
                if (add(k, {EscapeTitle(line), zip.ReadEntryAt(found, entry)}))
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
            m_replaced.append(QString::fromLatin1(PlatformTable::DisplayName(k)) + QLatin1Char('/') +
                              QString::fromUtf8(text.fileTitle));
            m_platforms[k][*place] = text;
        }
    }
    m_skipped += added.m_skipped;
    sortTexts();
}

qsizetype CatalogueTree::textCount() const
{
    qsizetype count = 0;
    for (const auto &texts : m_platforms)
        count += texts.size();
    return count;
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

QByteArray CatalogueTree::pack()
{
    ZipWriter writer;
    for (int k = 0; k < PlatformTable::Count; ++k)
        writer.add({PlatformTable::IndexEntry(k), indexText(k)});
    for (int k = 0; k < PlatformTable::Count; ++k) {
        for (const Text &text : m_platforms[k]) {
            // The program asks for <display name>\<file title>.txt and tries "/" only in place of
            // every "\"; a title holding "\" is found only under the "\" separator.
            const char separator = text.fileTitle.contains('\\') ? '\\' : '/';
            const QByteArray name = PlatformTable::DisplayName(k) + separator + text.fileTitle + ".txt";
            writer.add({name, text.bytes, ZipWriter::Method::Deflate, !IsAscii(name)});
        }
    }
    QByteArray bytes = writer.write();
    if (bytes.isEmpty())
        m_error = writer.errorString();
    return bytes;
}
