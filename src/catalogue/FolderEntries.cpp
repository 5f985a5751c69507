// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderEntries.h"

#include "NativeName.h"

#include <sys/stat.h>

namespace {

// An entry's type from the listing where it tells, else from the file it names.
bool EntryIs(const QByteArray &folder, const dirent *entry, unsigned char type, mode_t format)
{
    if (entry->d_type == type)
        return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    struct stat st = {};
    const QByteArray path = folder + entry->d_name;
    return ::stat(path.constData(), &st) == 0 && (st.st_mode & S_IFMT) == format;
}

} // namespace

QString FolderEntries::WithSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QByteArray FolderEntries::NativeFolder(const QString &folder)
{
    return NativeName::ToBytes(WithSlash(folder));
}

bool FolderEntries::IsFolder(const QByteArray &folder, const dirent *entry)
{
    return EntryIs(folder, entry, DT_DIR, S_IFDIR);
}

bool FolderEntries::IsRegularFile(const QByteArray &folder, const dirent *entry)
{
    return EntryIs(folder, entry, DT_REG, S_IFREG);
}
