// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The 21 fixed platforms, in the order of the platform selector.
class PlatformTable
{
public:
    static constexpr int Count = 21;
    static constexpr int None = -1;

    // The selector's item text, the user folder's name and the folder part of cheat entries.
    static QByteArray DisplayName(int index);
    // The archive entry that lists the platform's built-in titles.
    static QByteArray IndexEntry(int index);
    // The folder name used when listing user titles: the same folder as the display name,
    // spelt as the listing has always spelt it.
    static QByteArray ListingFolderName(int index);
    static bool IsValid(int index) { return index >= 0 && index < Count; }
};

// The platforms by name, for code that means one of them: their places in the selector.
namespace PlatformIndex {
inline constexpr int Iphone = 0;
inline constexpr int Xbox = 1;
inline constexpr int Xbox360 = 2;
inline constexpr int Ds3 = 3;
inline constexpr int N64 = 4;
inline constexpr int Ds = 5;
inline constexpr int GameBoy = 6;
inline constexpr int GameBoyAdvance = 7;
inline constexpr int GameCube = 8;
inline constexpr int Nes = 9;
inline constexpr int Snes = 10;
inline constexpr int Wii = 11;
inline constexpr int WiiU = 12;
inline constexpr int NGage = 13;
inline constexpr int Panasonic3do = 14;
inline constexpr int Pc = 15;
inline constexpr int Dreamcast = 16;
inline constexpr int MegaDrive = 17;
inline constexpr int Ps2 = 18;
inline constexpr int Ps3 = 19;
inline constexpr int Psp = 20;
} // namespace PlatformIndex

// "*", "/", ":" and "?" become "%2A", "%2F", "%3A" and "%3F"; nothing else changes.
QByteArray EscapeTitle(QByteArrayView title);
// The four replace-all passes, exact case, in the fixed order.
QByteArray UnescapeIndexLine(QByteArrayView text);
