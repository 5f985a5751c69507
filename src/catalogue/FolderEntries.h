// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <dirent.h>

// A folder read through its bytes, so names that are not UTF-8 come as they are (NativeName).
namespace FolderEntries {

// folder ending in "/".
QString WithSlash(const QString &folder);
// WithSlash(folder) as the bytes the system takes.
QByteArray NativeFolder(const QString &folder);
// Whether entry of folder (bytes ending in "/") is a folder / a regular file, a link
// followed to what it points at.
bool IsFolder(const QByteArray &folder, const dirent *entry);
bool IsRegularFile(const QByteArray &folder, const dirent *entry);

// Calls visit(name bytes, entry) for every entry of folder but "." and ".." until it returns
// true. A folder that cannot be opened has no entries.
template <typename Visit>
void ForEach(const QByteArray &folder, Visit visit)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (visit(name, entry))
            break;
    }
    ::closedir(dir);
}

} // namespace FolderEntries
