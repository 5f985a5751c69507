// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ZipLayout.h"

#include <QtEndian>

namespace {

constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint32 kEndSignature = 0x06054b50;
constexpr qint64 kEndSize = 22;

bool Fits(QByteArrayView bytes, qint64 at, qint64 size)
{
    return at >= 0 && size >= 0 && at + size <= bytes.size();
}

} // namespace

quint16 ZipLayout::Get16(QByteArrayView bytes, qint64 at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

quint32 ZipLayout::Get32(QByteArrayView bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

void ZipLayout::Put16(QByteArray &bytes, qint64 at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void ZipLayout::Put32(QByteArray &bytes, qint64 at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

qint64 ZipLayout::DataStart(QByteArrayView bytes, const Record &record)
{
    return record.local + LocalName + Get16(bytes, record.local + LocalNameLength) +
           Get16(bytes, record.local + LocalExtraLength);
}

std::optional<ZipLayout> ZipLayout::Read(QByteArrayView archive)
{
    ZipLayout layout;
    layout.end = archive.size() - kEndSize;
    if (!Fits(archive, layout.end, kEndSize) || Get32(archive, layout.end) != kEndSignature)
        return std::nullopt;
    const quint16 count = Get16(archive, layout.end + EndEntries);
    qint64 at = Get32(archive, layout.end + 16);
    for (quint16 i = 0; i < count; ++i) {
        if (!Fits(archive, at, CentralName) || Get32(archive, at) != kCentralSignature)
            return std::nullopt;
        Record record;
        record.central = at;
        record.local = Get32(archive, at + CentralLocalOffset);
        if (!Fits(archive, record.local, LocalName) || Get32(archive, record.local) != kLocalSignature)
            return std::nullopt;
        layout.records.append(record);
        at += CentralName + Get16(archive, at + CentralNameLength) + Get16(archive, at + CentralExtraLength) +
              Get16(archive, at + CentralCommentLength);
    }
    return layout;
}
