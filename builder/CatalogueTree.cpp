#include "CatalogueTree.h"

#include "ZipWriter.h"
#include "catalogue/TitleLists.h"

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

// A character the program would escape, or a line end, cannot stand in a file title.
QChar ForbiddenCharacter(const QString &title)
{
    for (QChar c : title)
        if (c == QLatin1Char(':') || c == QLatin1Char('?') || c == QLatin1Char('*') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n'))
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

} // namespace

bool CatalogueTree::fail(const QString &message)
{
    m_error = message;
    return false;
}

bool CatalogueTree::load(const QString &folder)
{
    m_error.clear();
    for (auto &texts : m_platforms)
        texts.clear();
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
    for (auto &texts : m_platforms)
        std::sort(texts.begin(), texts.end(), [](const Text &a, const Text &b) {
            const int order =
                QString::fromUtf8(a.fileTitle).compare(QString::fromUtf8(b.fileTitle), Qt::CaseInsensitive);
            return order != 0 ? order < 0 : a.fileTitle < b.fileTitle;
        });
    return true;
}

bool CatalogueTree::loadPlatform(const QString &folder, int platform)
{
    QList<Text> &texts = m_platforms[platform];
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
        if (const QChar c = ForbiddenCharacter(title); !c.isNull())
            return fail(QStringLiteral("The name of \"%1\" holds %2").arg(path, Describe(c)) +
                        QStringLiteral(": write the file title in escaped form (%3A for \":\", %3F for \"?\", "
                                       "%2A for \"*\")"));
        Text text;
        text.fileTitle = title.toUtf8();
        for (const Text &other : texts)
            if (TitlesEqual(other.fileTitle, text.fileTitle))
                return fail(QStringLiteral("\"%1\" and \"%2\" differ only in letter case: the catalogue finds "
                                           "titles without regard to case")
                                .arg(QString::fromUtf8(other.fileTitle), title));
        QFile file(path);
        if (!info.isFile() || !file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("Cannot read \"%1\": %2")
                            .arg(path, info.isFile() ? file.errorString() : QStringLiteral("not a regular file")));
        text.bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return fail(QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
        texts.append(std::move(text));
    }
    return true;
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
