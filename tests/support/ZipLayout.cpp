// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ZipLayout.h"

#include <QtEndian>

namespace {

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

qint64 ZipLayout::CentralStart(QByteArrayView archive)
{
    const std::optional<ZipLayout> layout = Read(archive);
    return layout ? Get32(archive, layout->end + EndDirectoryOffset) : 0;
}

std::optional<ZipLayout> ZipLayout::Read(QByteArrayView archive)
{
    ZipLayout layout;
    layout.end = archive.size() - EndRecordSize;
    if (!Fits(archive, layout.end, EndRecordSize) || Get32(archive, layout.end) != EndSignature)
        return std::nullopt;
    const quint16 count = Get16(archive, layout.end + EndEntries);
    qint64 at = Get32(archive, layout.end + EndDirectoryOffset);
    for (quint16 i = 0; i < count; ++i) {
        if (!Fits(archive, at, CentralName) || Get32(archive, at) != CentralSignature)
            return std::nullopt;
        Record record;
        record.central = at;
        record.local = Get32(archive, at + CentralLocalOffset);
        if (!Fits(archive, record.local, LocalName) || Get32(archive, record.local) != LocalSignature)
            return std::nullopt;
        layout.records.append(record);
        at += CentralName + Get16(archive, at + CentralNameLength) + Get16(archive, at + CentralExtraLength) +
              Get16(archive, at + CentralCommentLength);
    }
    return layout;
}
