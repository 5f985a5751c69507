// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LineList.h"
#include "ProgramFolder.h"
#include "TitleLists.h"

// The user's own cheat texts: one plain file per game in MyCheat/<platform>/.
class UserCheatStore
{
public:
    // Appends the titles of MyCheat/<listing folder name> to list; a missing folder adds nothing.
    static void ListTitles(const ProgramFolder &folder, QByteArrayView listingFolderName, TitleList &list);
    // Appends the base names of folder's regular files matching mask ("*.txt", any case),
    // each once without regard to case, in the order the system lists them.
    static void AddBaseNames(const QString &folder, const QString &mask, TitleList &list);
    // The file's lines, cut at its first NUL. Raises "Cannot open file ...".
    static LineList Read(const QString &path);
    static QByteArray ReadBytes(const QString &path);
    // Creates MyCheat/<display name> with any missing parent; a failure shows when the write fails.
    static void PrepareFolder(const ProgramFolder &folder, QByteArrayView displayName);
    // Deletes the title's file; true when a file was deleted.
    static bool Delete(const ProgramFolder &folder, QByteArrayView displayName, QByteArrayView title);
};
