// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheatSource.h"

#include "PlatformTable.h"
#include "TitleLists.h"

CheatSource ResolveCheatSource(const ProgramFolder &folder, QByteArrayView title, int platform)
{
    const QByteArray fileTitle = EscapeTitle(title);
    const QByteArray key = FoldTitle(fileTitle);
    const QByteArray display = PlatformTable::DisplayName(platform);
    bool inUserList = false;
    QString listedFile;
    {
        std::lock_guard locker(SharedTitleLists::Lock());
        for (int j = 0; j < PlatformTable::Count && !inUserList; ++j)
            inUserList = SharedTitleLists::UserHolds(j, key);
        if (inUserList && PlatformTable::IsValid(platform))
            listedFile = SharedTitleLists::Files(platform).value(key);
    }
    CheatSource source;
    if (inUserList) {
        source.kind = CheatSource::Kind::UserFile;
        // Where the listing found it; otherwise looked up in the platform's folders.
        source.path = listedFile.isEmpty() ? folder.UserCheatFile(display, title) : listedFile;
    } else {
        source.entryName = ProgramFolder::CheatEntryName(display, title);
    }
    return source;
}
