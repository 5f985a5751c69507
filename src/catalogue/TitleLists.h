// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PlatformTable.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <mutex>

using TitleList = QList<QByteArray>;
// Where the files of listed user titles lie, by folded title (FoldTitle).
using UserFiles = QHash<QByteArray, QString>;

// Titles compare without regard to letter case: ASCII directly, anything else through
// the text codec and Unicode case folding.
bool TitlesEqual(QByteArrayView a, QByteArrayView b);
// The index of the first entry equal to title, or -1.
qsizetype FindTitle(const TitleList &list, QByteArrayView title);
// A key that is equal for two titles exactly when TitlesEqual says so, for hash lookups.
QByteArray FoldTitle(QByteArrayView title);
// The merge of a platform choice: for each user title the first equal entry of the
// platform list goes, then the user titles are appended. Linear, whatever the sizes.
void MergeUserTitles(TitleList &platformList, const TitleList &userList);

// The 21 built-in and 21 user title lists, once per process and shared by every main
// window. Every reader on another thread and every writer holds Lock().
class SharedTitleLists
{
public:
    static std::mutex &Lock();
    // Replaces the whole set by 42 empty lists (a main window's start-up).
    static void Reset();
    // Callers hold Lock() while they use the returned lists.
    static TitleList &BuiltIn(int platform);
    static TitleList &User(int platform);
    // Where the last listing found each user title's file (empty when it was not recorded).
    static UserFiles &Files(int platform);
    // Empties the user lists and their files.
    static void ClearUser();
    // Whether user list platform holds a title with this FoldTitle key, without a scan:
    // the key set is rebuilt only when the list changed since it was made.
    static bool UserHolds(int platform, const QByteArray &foldedTitle);

private:
    struct UserIndex
    {
        // Shares the list's buffer: any change to the list detaches it from this copy,
        // which tells that the keys are old.
        TitleList made;
        QSet<QByteArray> keys;
        bool built = false;
    };
    struct Set
    {
        std::array<TitleList, PlatformTable::Count> builtIn;
        std::array<TitleList, PlatformTable::Count> user;
        std::array<UserFiles, PlatformTable::Count> files;
        std::array<UserIndex, PlatformTable::Count> index;
    };
    static Set &Current();
};
