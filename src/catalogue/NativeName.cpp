// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NativeName.h"

#include "TextCodec.h"

#include <QList>
#include <utility>

namespace {

constexpr char16_t kByteEscape = 0xDC00;

bool IsEscapedByte(QStringView path, qsizetype i)
{
    const char16_t c = path[i].unicode();
    // A low surrogate after a high one is half of a real character.
    return c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !path[i - 1].isHighSurrogate());
}

bool HasEscapedByte(QStringView path)
{
    for (qsizetype i = 0; i < path.size(); ++i)
        if (IsEscapedByte(path, i))
            return true;
    return false;
}

} // namespace

QString NativeName::FromBytes(QByteArrayView bytes)
{
    if (TextCodec::Detect(bytes) == TextCodec::Encoding::Utf8)
        return QString::fromUtf8(bytes);
    QString name(bytes.size(), Qt::Uninitialized);
    QChar *out = name.data();
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        *out++ = QChar(char16_t(u < 0x80 ? u : kByteEscape + u));
    }
    return name;
}

QByteArray NativeName::ToBytes(QStringView path)
{
    if (!HasEscapedByte(path))
        return path.toUtf8();
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!IsEscapedByte(path, i))
            continue;
        bytes += path.sliced(start, i - start).toUtf8();
        bytes += char(path[i].unicode() - kByteEscape);
        start = i + 1;
    }
    bytes += path.sliced(start).toUtf8();
    return bytes;
}

QString NativeName::Display(QStringView path)
{
    if (!HasEscapedByte(path))
        return path.toString();
    QString shown;
    shown.reserve(path.size());
    bool first = true;
    for (QStringView part : path.split(u'/')) {
        if (!std::exchange(first, false))
            shown += QLatin1Char('/');
        shown += HasEscapedByte(part) ? TextCodec::Decode(ToBytes(part)) : part.toString();
    }
    return shown;
}
