// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UserCheatStore.h"

#include "CasePath.h"
#include "base/PelError.h"
#include "TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

void UserCheatStore::ListTitles(const ProgramFolder &folder, QByteArrayView listingFolderName, TitleList &list)
{
    const QString path = folder.UserPlatformFolder(listingFolderName);
    if (QFileInfo(path).isDir())
        AddBaseNames(path, QStringLiteral("*.txt"), list);
}

void UserCheatStore::AddBaseNames(const QString &folder, const QString &mask, TitleList &list)
{
    QString path = folder;
    if (path.trimmed().isEmpty())
        return;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    QDirIterator it(path, {mask}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.isFile())
            continue;
        const QString name = info.fileName();
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QByteArray base = (dot < 0 ? name : name.left(dot)).toUtf8();
        if (FindTitle(list, base) < 0)
            list.append(base);
    }
}

QByteArray UserCheatStore::ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PelError(FileErrorMessage("Cannot open file \"%1\". %2", path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw PelError(FileErrorMessage("Cannot open file \"%1\". %2", path, file.errorString()));
    return bytes;
}

LineList UserCheatStore::Read(const QString &path)
{
    return SplitLines(ReadBytes(path));
}

void UserCheatStore::PrepareFolder(const ProgramFolder &folder, QByteArrayView displayName)
{
    const QString path = folder.UserPlatformFolder(displayName);
    if (!QFileInfo(path).isDir())
        QDir().mkpath(path);
}

bool UserCheatStore::Delete(const ProgramFolder &folder, QByteArrayView displayName, QByteArrayView title)
{
    const QString path = folder.UserCheatFile(displayName, title);
    const QFileInfo info(path);
    // Removing a file needs only a writable folder here; a read-only file stays, as the user marked it.
    if (!info.isFile() || IsReadOnlyFile(info))
        return false;
    return QFile::remove(path);
}
