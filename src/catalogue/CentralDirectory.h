// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <functional>
#include <optional>

class QFile;

// The archive's central directory as stored, read beside libzip, which hides two things the
// reader must see: where each entry's local header lies, so the header can be checked
// against its central record when the entry is read, and each name's raw bytes (libzip
// shows a NUL in a name as a blank).
class CentralDirectory
{
public:
    struct Record
    {
        QByteArrayView name; // raw bytes, valid while the directory lives
        quint16 flags = 0;
        quint16 method = 0;
        quint32 crc = 0;
        quint64 compressedSize = 0;
        quint64 size = 0;
        quint64 localOffset = 0;
        bool unicodeName = false; // carries a UTF-8 name in an extra field, which libzip names it by
    };

    // The directory in file with libzip's count of entries, whose names agree with
    // rawName(i) (libzip's raw names); nullopt when the file holds no such directory.
    static std::optional<CentralDirectory> Read(QFile &file, qint64 count,
                                                const std::function<QByteArrayView(qint64)> &rawName);

    qint64 count() const { return m_starts.size(); }
    Record record(qint64 index) const;

    // Whether the local header at the record's offset repeats the record's name, method,
    // encryption flag, CRC and sizes.
    static bool LocalHeaderAgrees(QFile &file, const Record &record);

private:
    static std::optional<CentralDirectory> ReadAt(QFile &file, quint64 offset, quint64 size, qint64 count,
                                                  const std::function<QByteArrayView(qint64)> &rawName);

    QByteArray m_bytes;
    QList<qint64> m_starts;
};
