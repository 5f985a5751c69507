// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/ZipFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

// Where the records of a ZIP archive lie, read from its end record and central
// directory: enough to patch fields of an archive written for a test (no comment,
// no Zip64). The field offsets are the reader's own.
struct ZipLayout : ZipFormat
{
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
    // Where the central directory starts, by the end record; 0 when the archive has none.
    static qint64 CentralStart(QByteArrayView archive);
};
