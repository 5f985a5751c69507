// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PlatformTable.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <array>

using TitleList = QList<QByteArray>;

// Titles compare without regard to letter case: ASCII directly, anything else through
// the text codec and Unicode case folding.
bool TitlesEqual(QByteArrayView a, QByteArrayView b);
// The index of the first entry equal to title, or -1.
qsizetype FindTitle(const TitleList &list, QByteArrayView title);

// The 21 built-in and 21 user title lists, once per process and shared by every main
// window. Every reader on another thread and every writer holds Lock().
class SharedTitleLists
{
public:
    static QMutex &Lock();
    // Replaces the whole set by 42 empty lists (a main window's start-up).
    static void Reset();
    // Callers hold Lock() while they use the returned lists.
    static TitleList &BuiltIn(int platform);
    static TitleList &User(int platform);
    static void ClearUser();

private:
    struct Set
    {
        std::array<TitleList, PlatformTable::Count> builtIn;
        std::array<TitleList, PlatformTable::Count> user;
    };
    static Set &Current();
};
