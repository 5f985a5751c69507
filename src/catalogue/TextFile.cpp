// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextFile.h"

#include "NativeName.h"
#include "base/PelError.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsReadOnlyMode(const QByteArray &path, const struct stat &st)
{
    return !(st.st_mode & S_IWUSR) || ::access(path.constData(), W_OK) != 0;
}

QByteArray FolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// The file that gets replaced: a link's target, as an editor saving through it would.
QByteArray TargetOf(const QByteArray &path)
{
    struct stat st = {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char *real = ::realpath(path.constData(), nullptr);
    if (!real)
        return path;
    QByteArray target(real);
    std::free(real);
    return target;
}

bool WriteAll(int fd, QByteArrayView bytes)
{
    const char *p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// A temporary file beside target, created so that no other file is taken over.
int CreateTemporary(const QByteArray &target, mode_t mode, QByteArray *name)
{
    const QByteArray folder = FolderOf(target);
    const QByteArray base = target.mid(target.lastIndexOf('/') + 1);
    for (int attempt = 0; attempt < 16; ++attempt) {
        *name = folder + "/." + base + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".tmp";
        const int fd = ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

QString SystemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void RaiseOpenError(const QString &path, const QString &reason)
{
    throw PelError(FileErrorMessage("Cannot open file \"%1\". %2", NativeName::Display(path), reason));
}

void RaiseCreateError(const QString &path, const QString &reason)
{
    throw PelError(FileErrorMessage("Cannot create file \"%1\". %2", NativeName::Display(path), reason));
}

bool IsReadOnlyFile(const QFileInfo &info)
{
    return !info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner);
}

void WriteTextFile(const QString &path, QByteArrayView bytes)
{
    const QByteArray target = TargetOf(NativeName::ToBytes(path));
    const QByteArray folder = FolderOf(target);
    struct stat parent = {};
    // The rename would replace a read-only file or a folder; refuse as a direct write would.
    if (::stat(folder.constData(), &parent) != 0)
        RaiseCreateError(path, SystemErrorText(errno));
    if (!S_ISDIR(parent.st_mode))
        RaiseCreateError(path, SystemErrorText(ENOTDIR));
    struct stat existing = {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        RaiseCreateError(path, SystemErrorText(EISDIR));
    if (exists && IsReadOnlyMode(target, existing))
        RaiseCreateError(path, SystemErrorText(EACCES));

    // The old file's permissions carry over; a new one gets the usual ones less the umask.
    QByteArray temporary;
    const int fd = CreateTemporary(target, exists ? (existing.st_mode & 07777) : 0666, &temporary);
    if (fd < 0)
        RaiseCreateError(path, SystemErrorText(errno));
    int error = 0;
    // A full disk or a failing device often answers only at fsync.
    if (!WriteAll(fd, bytes) || (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        RaiseCreateError(path, SystemErrorText(error));
    }
}
