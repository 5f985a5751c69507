// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LineList.h"
#include "ProgramFolder.h"
#include "TitleList.h"

// The user's own cheat texts: one plain file per game in MyCheat/<platform>/. Every
// spelling of a platform folder is the same folder. Names are kept as the bytes the
// folder holds (NativeName), so a name that is not UTF-8 is listed, read and deleted too.
class UserCheatStore
{
public:
    // A user text past this is refused before it is read: the catalogue's own cap.
    static constexpr qint64 MaxTextSize = qint64(256) * 1024 * 1024;

    // Appends the titles of every spelling of MyCheat/<listing folder name> to list, each
    // once without regard to case (the first found wins); a missing folder adds nothing.
    // files, when given, learns where each appended title's file lies; keys ends holding the
    // FoldTitle key of every title list holds.
    static void ListTitles(const ProgramFolder &folder, QByteArrayView listingFolderName, TitleList &list,
                           UserFiles *files = nullptr, QSet<QByteArray> *keys = nullptr);
    // Appends the base names of folder's regular files matching mask ("*.txt", any case),
    // each once without regard to case, in the order the system lists them.
    static void AddBaseNames(const QString &folder, const QString &mask, TitleList &list);
    // The file's lines, cut at its first NUL. Raises "Cannot open file ...".
    static LineList Read(const QString &path);
    // The file's bytes. A pipe, a device or a folder is refused at once ("Not a regular
    // file") without waiting on it, and a file past MaxTextSize before it is read.
    static QByteArray ReadBytes(const QString &path);
    // Called with every path just before ReadBytes opens it, on the reading thread; tests
    // hold a read there. nullptr removes it.
    using ReadObserver = void (*)(const QString &path);
    static void SetReadObserver(ReadObserver observer);
    // Whether a regular file is at path (a link to one counts).
    static bool IsFile(const QString &path);
    // Creates MyCheat/<display name> with any missing parent unless some spelling of it is
    // there. When a folder cannot be made, raises "Cannot create file "<file>". <reason>"
    // for file, the text's file that was to go there, with the folder's own cause.
    static void PrepareFolder(const ProgramFolder &folder, QByteArrayView displayName, const QString &file);
    // The user's data folder has no SavedCheat/ until the first export makes it (a portable
    // folder comes with one, and there it is never created). Raises "Cannot create file
    // "<file>". <reason>" for file, the export's file, when it cannot be made.
    static void PrepareExportFolder(const ProgramFolder &folder, const QString &file);
    // Deletes the title's file; true when a file was deleted.
    static bool Delete(const ProgramFolder &folder, QByteArrayView displayName, QByteArrayView title);
};

// Reads user files one after another as UserCheatStore::ReadBytes does, each opened through the
// folder of the one before when it lies there too: a search over thousands of files of one
// folder looks the folder's path up once, not once a file. One thread at a time.
class UserFileReader
{
public:
    UserFileReader() = default;
    ~UserFileReader();
    UserFileReader(const UserFileReader &) = delete;
    UserFileReader &operator=(const UserFileReader &) = delete;

    // UserCheatStore::ReadBytes(path).
    QByteArray Read(const QString &path);

private:
    // The folder of the file before, as the system takes it, ending in "/", and its descriptor.
    QByteArray m_folder;
    int m_folderFd = -1;
};
