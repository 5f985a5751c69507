// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TakenRights.h"
#include "platform/RegistryStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

// The test's own registry file: QStandardPaths test mode keeps it away from the user's.
namespace StoreFile {

// Test mode puts the file below the home folder; a home of this program's own keeps test
// programs that run at the same time from changing each other's file.
inline void EnableTestMode()
{
    static QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
}

inline QString Folder()
{
    return QFileInfo(RegistryStore::FilePath()).absolutePath();
}

// The folder's write right, while a test has it taken away.
inline std::optional<Unwritable> &FolderLock()
{
    static std::optional<Unwritable> lock;
    return lock;
}

// Removes the file (or whatever a test left at its place) and makes its folder writable.
inline void Reset()
{
    FolderLock().reset();
    QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString path = RegistryStore::FilePath();
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
    QDir().mkpath(Folder());
}

// Writes the file as another program would; every write gets a new modification time,
// so a settings object reading it never takes the old content for the new.
inline bool Write(const QByteArray &content)
{
    static QDateTime stamp = QDateTime::currentDateTimeUtc().addSecs(-100000);
    stamp = stamp.addSecs(1);
    QDir().mkpath(Folder());
    QFile file(RegistryStore::FilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (file.write(content) != content.size() || !file.flush())
        return false;
    return file.setFileTime(stamp, QFileDevice::FileModificationTime);
}

// The file holding one line under "Quillet\Support"; an empty line gives no file content.
inline QByteArray SupportValue(const QByteArray &line)
{
    return line.isEmpty() ? QByteArray() : "[Quillet]\nSupport\\" + line + "\n";
}

inline QByteArray Read()
{
    QFile file(RegistryStore::FilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ways of making the store unwritable: its folder read-only (Unwritable, so root too where
// the immutable attribute can be had), or a folder where the file should be.
enum class Failure { ReadOnlyFolder, FolderInPlace };

inline void AddFailureRows()
{
    QTest::addColumn<Failure>("failure");
    QTest::newRow("read-only folder") << Failure::ReadOnlyFolder;
    QTest::newRow("folder in place of the file") << Failure::FolderInPlace;
}

// Returns false when this failure cannot be made here.
inline bool Make(Failure failure)
{
    Reset();
    if (failure == Failure::FolderInPlace)
        return QDir().mkpath(RegistryStore::FilePath());
    return FolderLock().emplace(Folder()).ok();
}

} // namespace StoreFile
