// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextFile.h"

#include "base/PelError.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace {

[[noreturn]] void Fail(const QString &path, const QString &reason)
{
    throw PelError(FileErrorMessage("Cannot create file \"%1\". %2", path, reason));
}

QString SystemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

bool IsReadOnlyFile(const QFileInfo &info)
{
    return !info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner);
}

void WriteTextFile(const QString &path, QByteArrayView bytes)
{
    const QFileInfo info(path);
    const QFileInfo parent(info.absolutePath());
    // The rename would replace a read-only file or a folder; refuse as a direct write would.
    if (!parent.isDir())
        Fail(path, SystemText(parent.exists() ? ENOTDIR : ENOENT));
    if (info.isDir())
        Fail(path, SystemText(EISDIR));
    if (info.exists() && IsReadOnlyFile(info))
        Fail(path, SystemText(EACCES));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Fail(path, file.errorString());
    if (file.write(bytes.data(), bytes.size()) != bytes.size())
        Fail(path, file.errorString());
    if (!file.commit())
        Fail(path, file.errorString());
}
