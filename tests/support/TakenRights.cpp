// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TakenRights.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool Chattr(const char *flag, const QString &path, Unwritable::Depth depth)
{
    QStringList args;
    if (depth == Unwritable::Depth::Tree)
        args.append(QStringLiteral("-R"));
    args << QString::fromLatin1(flag) << path;
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), args);
    return chattr.waitForFinished() && chattr.exitStatus() == QProcess::NormalExit && chattr.exitCode() == 0;
}

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kReadBits = S_IRUSR | S_IRGRP | S_IROTH;

} // namespace

Unwritable::Unwritable(const QString &path, Way way, Depth depth) : m_path(path), m_way(way), m_depth(depth)
{
    const bool root = ::geteuid() == 0;
    if (way == Way::ReadOnlyMount) {
        // A bind mount of the path over itself, then made read-only: a plain bind ignores the flag.
        const QByteArray native = QFile::encodeName(path);
        if (!root || ::mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) != 0)
            return;
        if (::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            ::umount2(native.constData(), MNT_DETACH);
            return;
        }
        m_ok = true;
        m_error = EROFS;
        return;
    }
    if (way == Way::AnyUser && root) {
        m_immutable = Chattr("+i", path, depth);
        m_ok = m_immutable;
        m_error = EPERM;
        return;
    }
    QStringList paths{path};
    if (depth == Depth::Tree) {
        QDirIterator below(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
        while (below.hasNext())
            paths.append(below.next());
    }
    m_ok = true;
    for (const QString &each : std::as_const(paths)) {
        const QByteArray native = QFile::encodeName(each);
        struct stat status = {};
        if (::lstat(native.constData(), &status) != 0) {
            m_ok = false;
            continue;
        }
        if (S_ISLNK(status.st_mode))
            continue;
        const mode_t mode = status.st_mode & 07777;
        if (::chmod(native.constData(), mode & ~kWriteBits) != 0) {
            m_ok = false;
            continue;
        }
        m_modes.append({native, mode});
    }
    m_error = EACCES;
}

Unwritable::~Unwritable()
{
    if (m_way == Way::ReadOnlyMount) {
        if (m_ok)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
        return;
    }
    if (m_immutable)
        Chattr("-i", m_path, m_depth);
    // Deepest first, so a folder is given back after what it holds.
    for (auto it = m_modes.crbegin(); it != m_modes.crend(); ++it)
        ::chmod(it->path.constData(), it->mode);
}

Unreadable::Unreadable(const QString &path) : m_path(QFile::encodeName(path))
{
    struct stat status = {};
    if (::stat(m_path.constData(), &status) != 0)
        return;
    m_mode = status.st_mode & 07777;
    m_modeChanged = ::chmod(m_path.constData(), m_mode & ~kReadBits) == 0;
    // Root reads past the bits: this thread gives up that power while the file is unreadable.
    if (::geteuid() == 0 && syscall(SYS_capget, &m_header, m_saved) == 0) {
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    const int fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC);
    m_ok = m_modeChanged && fd < 0;
    if (fd >= 0)
        ::close(fd);
}

Unreadable::~Unreadable()
{
    if (m_lowered)
        syscall(SYS_capset, &m_header, m_saved);
    if (m_modeChanged)
        ::chmod(m_path.constData(), m_mode);
}
