// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChtSystems.h"

#include "catalogue/PlatformTable.h"

namespace {

struct SystemFolder
{
    const char *folder;
    int platform;
};

// Only systems that are the same platform; a neighbour (Game Boy Color, Famicom Disk System,
// Mega-CD ...) is left unmapped rather than filed under a platform it is not.
constexpr SystemFolder kSystems[] = {
    {"Microsoft - Xbox", 1},
    {"Microsoft - Xbox 360", 2},
    {"Nintendo - Nintendo 3DS", 3},
    {"Nintendo - Nintendo 64", 4},
    {"Nintendo - Nintendo DS", 5},
    {"Nintendo - Game Boy", 6},
    {"Nintendo - Game Boy Advance", 7},
    {"Nintendo - GameCube", 8},
    {"Nintendo - Nintendo Entertainment System", 9},
    {"Nintendo - Super Nintendo Entertainment System", 10},
    {"Nintendo - Wii", 11},
    {"Nintendo - Wii U", 12},
    {"Nokia - N-Gage", 13},
    {"The 3DO Company - 3DO", 14},
    {"DOS", 15},
    {"Sega - Dreamcast", 16},
    {"Sega - Mega Drive - Genesis", 17},
    {"Sony - PlayStation 2", 18},
    {"Sony - PlayStation 3", 19},
    {"Sony - PlayStation Portable", 20},
};

} // namespace

int PlatformOfChtFolder(const QString &folderName)
{
    for (const SystemFolder &system : kSystems)
        if (folderName.compare(QLatin1String(system.folder), Qt::CaseInsensitive) == 0)
            return system.platform;
    for (int k = 0; k < PlatformTable::Count; ++k)
        if (folderName.compare(QString::fromLatin1(PlatformTable::DisplayName(k)), Qt::CaseInsensitive) == 0)
            return k;
    return PlatformTable::None;
}
