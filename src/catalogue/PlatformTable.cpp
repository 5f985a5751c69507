// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlatformTable.h"

#include <array>
#include <cstring>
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
    // One pass, and none at all without a "%": almost no title holds an escaped character.
    // The four codes cannot overlap and none turns into part of another, so replacing them
    // left to right in one pass gives what replacing each code in turn would.
    const char *p = text.data();
    const char *const end = p + text.size();
    const char *percent = text.isEmpty() ? nullptr : static_cast<const char *>(std::memchr(p, '%', size_t(end - p)));
    if (!percent)
        return text.toByteArray();
    QByteArray result;
    result.reserve(text.size());
    while (percent) {
        result.append(p, percent - p);
        char decoded = 0;
        if (end - percent >= 3) {
            const char high = percent[1];
            const char low = percent[2];
            if (high == '3' && low == 'F')
                decoded = '?';
            else if (high == '2' && low == 'F')
                decoded = '/';
            else if (high == '2' && low == 'A')
                decoded = '*';
            else if (high == '3' && low == 'A')
                decoded = ':';
        }
        if (decoded) {
            result.append(decoded);
            p = percent + 3;
        } else {
            result.append('%');
            p = percent + 1;
        }
        percent = static_cast<const char *>(std::memchr(p, '%', size_t(end - p)));
    }
    result.append(p, end - p);
    return result;
}
