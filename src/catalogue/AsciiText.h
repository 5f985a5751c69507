// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The byte rules of 8-bit texts: only A to Z change case, every byte from 0x80 up (letters of
// any code page included) stays as it is and makes a text non-ASCII. Any thread may call these.

// The byte, a to z for A to Z and every other byte as it is.
constexpr char AsciiLower(char c)
{
    // Branch-free, so the loops over it turn into vector code.
    const auto u = static_cast<unsigned char>(c);
    return char(u + (static_cast<unsigned char>(u - 'A') < 26u ? 0x20 : 0));
}

// The size bytes of in lower-cased into out (which may be in itself).
void AsciiLower(const char *in, char *out, qsizetype size);
// A lower-cased copy of text.
QByteArray AsciiLower(QByteArrayView text);

// Whether no byte of text is 0x80 or above.
bool IsAscii(QByteArrayView text);

// Whether a and b are equal once A to Z are lower-cased in both.
bool AsciiEqualNoCase(QByteArrayView a, QByteArrayView b);
