// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlatformTable.h"

#include <array>
#include <string_view>

namespace {

struct Row
{
    const char *displayName;
    const char *indexEntry;
};

constexpr std::array<Row, PlatformTable::Count> kRows{{
    {"Apple iPhone", "Apple iPhone.txt"},
    {"Microsoft XBOX", "Microsoft XBox.txt"},
    {"Microsoft XBOX 360", "Microsoft XBOX 360.txt"},
    {"Nintendo 3DS", "Nintendo 3DS.txt"},
    {"Nintendo 64", "Nintendo 64.txt"},
    {"Nintendo DS", "Nintendo DS.txt"},
    {"Nintendo Game Boy", "Nintendo Game Boy.txt"},
    {"Nintendo Game Boy Advance", "Nintendo Game Boy Advance.txt"},
    {"Nintendo GameCube", "Nintendo GameCube.txt"},
    {"Nintendo NES", "Nintendo NES.txt"},
    {"Nintendo SNES", "Nintendo SNES.txt"},
    {"Nintendo Wii", "Nintendo Wii.txt"},
    {"Nintendo Wii U", "Nintendo Wii U.txt"},
    {"Nokia N-Gage", "Nokia N-Gage.txt"},
    {"Panasonic 3DO", "Panasonic 3DO.txt"},
    {"PC", "PC.txt"},
    {"Sega Dreamcast", "Sega Dreamcast.txt"},
    {"Sega Mega Drive", "Sega Mega Drive.txt"},
    {"Sony PlayStation 2", "Sony PlayStation 2.txt"},
    {"Sony PlayStation 3", "Sony PlayStation 3.txt"},
    {"Sony PlayStation Portable", "Sony PlayStation Portable.txt"},
}};

constexpr bool NamedAs(int index, std::string_view displayName)
{
    return std::string_view(kRows[index].displayName) == displayName;
}
static_assert(NamedAs(PlatformIndex::Iphone, "Apple iPhone") && NamedAs(PlatformIndex::Xbox, "Microsoft XBOX") &&
              NamedAs(PlatformIndex::Ds, "Nintendo DS") && NamedAs(PlatformIndex::Pc, "PC") &&
              NamedAs(PlatformIndex::Psp, "Sony PlayStation Portable"));

} // namespace

QByteArray PlatformTable::DisplayName(int index)
{
    return IsValid(index) ? QByteArray(kRows[index].displayName) : QByteArray();
}

QByteArray PlatformTable::IndexEntry(int index)
{
    return IsValid(index) ? QByteArray(kRows[index].indexEntry) : QByteArray();
}

QByteArray PlatformTable::ListingFolderName(int index)
{
    if (index == PlatformIndex::Xbox)
        return QByteArrayLiteral("Microsoft XBox");
    return DisplayName(index);
}

QByteArray EscapeTitle(QByteArrayView title)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray result;
    result.reserve(title.size());
    for (char c : title) {
        if (c == '*' || c == '/' || c == ':' || c == '?') {
            const auto u = static_cast<unsigned char>(c);
            result.append('%');
            result.append(kHex[u >> 4]);
            result.append(kHex[u & 0x0F]);
        } else {
            result.append(c);
        }
    }
    return result;
}

QByteArray UnescapeIndexLine(QByteArrayView text)
{
    QByteArray result = text.toByteArray();
    result.replace("%3F", "?");
    result.replace("%2F", "/");
    result.replace("%2A", "*");
    result.replace("%3A", ":");
    return result;
}
