// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UserCheatStore.h"

#include "AsciiText.h"
#include "CasePath.h"
#include "FolderEntries.h"
#include "NativeName.h"
#include "TextFile.h"
#include "base/InParts.h"
#include "base/PelError.h"

#include <QDir>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Which names a mask takes: "*.txt" by its ending, any other by a wildcard pattern.
class NameMask
{
public:
    explicit NameMask(const QString &mask)
    {
        const QString rest = mask.mid(1);
        if (mask.startsWith(QLatin1Char('*')) && !rest.contains(QLatin1Char('*')) && !rest.contains(QLatin1Char('?')) &&
            !rest.contains(QLatin1Char('['))) {
            m_ending = FoldTitle(rest.toUtf8());
        } else {
            m_pattern = QRegularExpression(QRegularExpression::wildcardToRegularExpression(mask),
                                           QRegularExpression::CaseInsensitiveOption);
            m_usePattern = true;
        }
    }

    bool Takes(QByteArrayView name) const
    {
        if (m_usePattern)
            return m_pattern.match(NativeName::FromBytes(name)).hasMatch();
        if (name.size() < m_ending.size())
            return false;
        const QByteArrayView ending = name.last(m_ending.size());
        // An ASCII ending, as nearly every name has, is compared in place.
        if (IsAscii(ending) && IsAscii(m_ending))
            return AsciiEqualNoCase(ending, m_ending);
        return FoldTitle(ending) == m_ending;
    }

private:
    QByteArray m_ending;
    QRegularExpression m_pattern;
    bool m_usePattern = false;
};

// A listed file's title, its key and where it lies, made apart from the others.
struct ListedName
{
    QByteArray base;
    QByteArray key;
    QString file;
};

// Names from this many are made ready on several threads, this many a thread at least.
constexpr size_t kNamesPerThread = 4096;

// name's title (name itself, cut at its last dot), its key and, withFile, its file in path.
ListedName MakeListed(const QString &path, QByteArray &name, bool withFile)
{
    ListedName listed;
    if (withFile) {
        if (IsAscii(name)) {
            // As NativeName::FromBytes gives it, without a string of its own first.
            listed.file.reserve(path.size() + name.size());
            listed.file += path;
            listed.file += QLatin1StringView(name);
        } else {
            listed.file = path + NativeName::FromBytes(name);
        }
    }
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name.truncate(dot);
    listed.key = FoldTitle(name);
    listed.base = std::move(name);
    return listed;
}

// Appends the base names of one folder's files that are not yet among seen.
void AddFolderTitles(const QString &folder, const NameMask &mask, TitleList &list, QSet<QByteArray> &seen,
                     UserFiles *files)
{
    const QString path = FolderEntries::WithSlash(folder);
    const QByteArray native = NativeName::ToBytes(path);
    // The names first: the lists and tables then grow once to their size, not step by step
    // through tens of thousands of files.
    std::vector<QByteArray> names;
    FolderEntries::ForEach(native, [&](QByteArrayView name, const dirent *entry) {
        if (mask.Takes(name) && FolderEntries::IsRegularFile(native, entry))
            names.push_back(name.toByteArray());
        return false;
    });
    // Titles, keys and paths are most of a long listing's cost and need nothing of each other:
    // made on several threads, then taken in the folder's order.
    std::vector<ListedName> listed(names.size());
    const int threads = int(
        std::clamp<size_t>(names.size() / kNamesPerThread, 1, size_t(std::clamp(QThread::idealThreadCount(), 1, 16))));
    InParts(threads, [&](int part) {
        const size_t end = names.size() * size_t(part + 1) / size_t(threads);
        for (size_t i = names.size() * size_t(part) / size_t(threads); i < end; ++i)
            listed[i] = MakeListed(path, names[i], files != nullptr);
    });
    const qsizetype more = qsizetype(names.size());
    seen.reserve(seen.size() + more);
    list.reserve(list.size() + more);
    if (files)
        files->reserve(files->size() + more);
    for (ListedName &name : listed) {
        if (seen.contains(name.key))
            continue;
        if (files)
            files->emplace(name.key, std::move(name.file));
        seen.insert(std::move(name.key));
        list.append(std::move(name.base));
    }
}

QSet<QByteArray> KeysOf(const TitleList &list)
{
    QSet<QByteArray> keys;
    keys.reserve(list.size());
    for (const QByteArray &title : list)
        keys.insert(FoldTitle(title));
    return keys;
}

std::atomic<UserCheatStore::ReadObserver> g_readObserver{nullptr};

void MakeFolder(const QString &path, const QString &file)
{
    if (::mkdir(NativeName::ToBytes(path).constData(), 0777) != 0 && errno != EEXIST)
        RaiseCreateError(file, SystemErrorText(errno));
}

} // namespace

void UserCheatStore::ListTitles(const ProgramFolder &folder, QByteArrayView listingFolderName, TitleList &list,
                                UserFiles *files, QSet<QByteArray> *keys)
{
    const NameMask mask(QStringLiteral("*.txt"));
    QSet<QByteArray> seen = KeysOf(list);
    for (const QString &platformFolder : folder.UserPlatformFolders(listingFolderName))
        AddFolderTitles(platformFolder, mask, list, seen, files);
    if (keys)
        *keys = std::move(seen);
}

void UserCheatStore::AddBaseNames(const QString &folder, const QString &mask, TitleList &list)
{
    if (folder.trimmed().isEmpty())
        return;
    QSet<QByteArray> seen = KeysOf(list);
    AddFolderTitles(folder, NameMask(mask), list, seen, nullptr);
}

void UserCheatStore::SetReadObserver(ReadObserver observer)
{
    g_readObserver.store(observer);
}

namespace {

// Opens what name names in the folder of folderFd (AT_FDCWD: name is a whole path), or -1.
int OpenUserFile(int folderFd, const char *name)
{
    // Non-blocking, so a pipe put in a file's place answers at once instead of waiting for a writer.
    return ::openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// The bytes of the file open as fd, path's; raises path's errors. Closes fd.
QByteArray ReadOpened(int fd, const QString &path)
{
    if (fd < 0)
        RaiseOpenError(path, SystemErrorText(errno));
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        RaiseOpenError(path, SystemErrorText(errno));
    if (!S_ISREG(st.st_mode))
        RaiseOpenError(path, QStringLiteral("Not a regular file"));
    if (st.st_size > UserCheatStore::MaxTextSize)
        RaiseOpenError(path, QStringLiteral("File too large"));

    // The file may grow while it is read: read to its end, never past the cap. Room for a byte
    // more than its size: a read that does not fill what was asked for has met the end, so a file
    // that did not grow takes one read, not a second one to find the end.
    constexpr qint64 kCap = UserCheatStore::MaxTextSize;
    QByteArray bytes(qsizetype(std::min<qint64>(st.st_size + 1, kCap + 1)), Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > kCap)
                RaiseOpenError(path, QStringLiteral("File too large"));
            bytes.resize(std::min<qsizetype>(kCap + 1, std::max<qsizetype>(4096, used + used / 2 + 1)));
        }
        const ssize_t n = ::read(fd, bytes.data() + used, size_t(bytes.size() - used));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            RaiseOpenError(path, SystemErrorText(errno));
        if (n == 0)
            break;
        used += n;
        if (used < bytes.size())
            break;
    }
    bytes.truncate(used);
    return bytes;
}

void NoteRead(const QString &path)
{
    if (const UserCheatStore::ReadObserver observer = g_readObserver.load())
        observer(path);
}

} // namespace

QByteArray UserCheatStore::ReadBytes(const QString &path)
{
    NoteRead(path);
    return ReadOpened(OpenUserFile(AT_FDCWD, NativeName::ToBytes(path).constData()), path);
}

UserFileReader::~UserFileReader()
{
    if (m_folderFd >= 0)
        ::close(m_folderFd);
}

QByteArray UserFileReader::Read(const QString &path)
{
    NoteRead(path);
    const QByteArray native = NativeName::ToBytes(path);
    const qsizetype slash = native.lastIndexOf('/');
    if (slash < 0 || slash + 1 == native.size())
        return ReadOpened(OpenUserFile(AT_FDCWD, native.constData()), path);
    const QByteArrayView folder(native.constData(), slash + 1);
    if (m_folderFd < 0 || folder != m_folder) {
        if (m_folderFd >= 0)
            ::close(m_folderFd);
        m_folder = folder.toByteArray();
        m_folderFd = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    int fd = m_folderFd < 0 ? -1 : OpenUserFile(m_folderFd, native.constData() + slash + 1);
    if (fd < 0) {
        // The folder may have been replaced since: the whole path decides, and says why.
        if (m_folderFd >= 0)
            ::close(std::exchange(m_folderFd, -1));
        fd = OpenUserFile(AT_FDCWD, native.constData());
    }
    return ReadOpened(fd, path);
}

LineList UserCheatStore::Read(const QString &path)
{
    return SplitLines(ReadBytes(path));
}

bool UserCheatStore::IsFile(const QString &path)
{
    struct stat st = {};
    return ::stat(NativeName::ToBytes(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

void UserCheatStore::PrepareFolder(const ProgramFolder &folder, QByteArrayView displayName, const QString &file)
{
    if (!folder.UserPlatformFolders(displayName).isEmpty())
        return;
    // Each folder's own failure is the one reported ("Permission denied" for MyCheat in a
    // read-only program folder); a file in the way is left for the write to report.
    const QString root = folder.UserRoot();
    // The data folder itself may be missing; its failure shows as MyCheat's.
    if (!folder.IsPortable())
        QDir().mkpath(folder.dataPath());
    MakeFolder(root, file);
    MakeFolder(root + QLatin1Char('/') + ProgramFolder::NameOf(displayName), file);
}

void UserCheatStore::PrepareExportFolder(const ProgramFolder &folder, const QString &file)
{
    if (folder.IsPortable() || CasePath::Exists(folder.ExportFolder()))
        return;
    QDir().mkpath(folder.dataPath());
    MakeFolder(folder.ExportFolder(), file);
}

bool UserCheatStore::Delete(const ProgramFolder &folder, QByteArrayView displayName, QByteArrayView title)
{
    const QByteArray path = NativeName::ToBytes(folder.UserCheatFile(displayName, title));
    struct stat st = {};
    // Removing a file needs only a writable folder here; a read-only file stays, as the user marked it.
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR) ||
        ::access(path.constData(), W_OK) != 0)
        return false;
    return ::unlink(path.constData()) == 0;
}
