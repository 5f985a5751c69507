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

// "*", "/", ":" and "?" become "%2A", "%2F", "%3A" and "%3F"; nothing else changes.
QByteArray EscapeTitle(QByteArrayView title);
// The four replace-all passes, exact case, in the fixed order.
QByteArray UnescapeIndexLine(QByteArrayView text);
