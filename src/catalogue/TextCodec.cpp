// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextCodec.h"

#include "AsciiText.h"

#include <QHash>
#include <array>

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes keep their C1 code points so
// that every byte maps to a character and back.
// clang-format off
constexpr std::array<char16_t, 32> kHigh{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

bool IsValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        p += extra + 1;
    }
    return true;
}

} // namespace

TextCodec::Encoding TextCodec::Detect(QByteArrayView bytes)
{
    return IsValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
}

QString TextCodec::Decode(QByteArrayView bytes)
{
    return Decode(bytes, nullptr);
}

QString TextCodec::Decode(QByteArrayView bytes, Encoding *encoding)
{
    if (IsAscii(bytes)) {
        if (encoding)
            *encoding = Encoding::Utf8;
        return QString::fromLatin1(bytes);
    }
    const Encoding detected = Detect(bytes);
    if (encoding)
        *encoding = detected;
    return DecodeAs(bytes, detected);
}

QString TextCodec::DecodeAs(QByteArrayView bytes, Encoding encoding)
{
    if (encoding == Encoding::Utf8)
        return QString::fromUtf8(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        *out++ = (u >= 0x80 && u < 0xA0) ? QChar(kHigh[u - 0x80]) : QChar(char16_t(u));
    }
    return text;
}

QByteArray TextCodec::Encode(const QString &text, Encoding encoding)
{
    if (encoding == Encoding::Windows1252) {
        static const QHash<char16_t, char> reverse = [] {
            QHash<char16_t, char> map;
            for (int i = 0; i < 32; ++i)
                map.insert(kHigh[i], char(0x80 + i));
            return map;
        }();
        QByteArray bytes(text.size(), Qt::Uninitialized);
        char *out = bytes.data();
        bool ok = true;
        for (QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
                *out++ = char(u);
            } else if (auto it = reverse.constFind(u); it != reverse.constEnd()) {
                *out++ = it.value();
            } else {
                ok = false;
                break;
            }
        }
        if (ok)
            return bytes;
    }
    return text.toUtf8();
}
