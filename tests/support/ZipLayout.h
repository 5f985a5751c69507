// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

// Where the records of a ZIP archive lie, read from its end record and central
// directory: enough to patch fields of an archive written for a test (no comment,
// no Zip64).
struct ZipLayout
{
    // Field offsets inside a central directory header.
    enum Central : qint64 {
        CentralFlags = 8,
        CentralMethod = 10,
        CentralCrc = 16,
        CentralCompressedSize = 20,
        CentralSize = 24,
        CentralNameLength = 28,
        CentralExtraLength = 30,
        CentralCommentLength = 32,
        CentralLocalOffset = 42,
        CentralName = 46,
    };
    // Field offsets inside a local header.
    enum Local : qint64 {
        LocalFlags = 6,
        LocalMethod = 8,
        LocalCrc = 14,
        LocalCompressedSize = 18,
        LocalSize = 22,
        LocalNameLength = 26,
        LocalExtraLength = 28,
        LocalName = 30,
    };
    // Field offsets inside the end record.
    enum End : qint64 {
        EndEntriesOnDisk = 8,
        EndEntries = 10,
    };

    struct Record
    {
        qint64 central = 0; // offset of the central directory header
        qint64 local = 0;   // offset of the local header
    };
    qint64 end = 0;
    QList<Record> records;

    static std::optional<ZipLayout> Read(QByteArrayView archive);

    static quint16 Get16(QByteArrayView bytes, qint64 at);
    static quint32 Get32(QByteArrayView bytes, qint64 at);
    static void Put16(QByteArray &bytes, qint64 at, quint16 value);
    static void Put32(QByteArray &bytes, qint64 at, quint32 value);
    // Where the entry's data starts, by its local header's name and extra lengths.
    static qint64 DataStart(QByteArrayView bytes, const Record &record);
};
