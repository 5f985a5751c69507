// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Texts are kept as bytes. Valid UTF-8 shows as UTF-8; anything else is a legacy
// 8-bit text and shows as Windows-1252. A text goes back to bytes in the encoding it
// came in, so an unedited legacy text keeps every byte.
class TextCodec
{
public:
    enum class Encoding { Utf8, Windows1252 };

    static Encoding Detect(QByteArrayView bytes);
    static QString Decode(QByteArrayView bytes);
    static QString Decode(QByteArrayView bytes, Encoding *encoding);
    static QString DecodeAs(QByteArrayView bytes, Encoding encoding);
    // Windows-1252 when asked for and every character has a byte there; otherwise UTF-8.
    static QByteArray Encode(const QString &text, Encoding encoding = Encoding::Utf8);
};
