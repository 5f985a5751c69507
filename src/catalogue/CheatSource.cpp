// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheatSource.h"

#include "PlatformTable.h"
#include "TitleLists.h"

CheatSource ResolveCheatSource(const ProgramFolder &folder, QByteArrayView title, int platform)
{
    const QByteArray fileTitle = EscapeTitle(title);
    const QByteArray display = PlatformTable::DisplayName(platform);
    bool inUserList = false;
    {
        QMutexLocker locker(&SharedTitleLists::Lock());
        for (int j = 0; j < PlatformTable::Count && !inUserList; ++j)
            inUserList = FindTitle(SharedTitleLists::User(j), fileTitle) >= 0;
    }
    CheatSource source;
    if (inUserList) {
        source.kind = CheatSource::Kind::UserFile;
        source.path = folder.UserCheatFile(display, title);
    } else {
        source.entryName = ProgramFolder::CheatEntryName(display, title);
    }
    return source;
}
