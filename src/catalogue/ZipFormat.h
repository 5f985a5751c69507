// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// The parts of the ZIP format the catalogue reader looks at, in one place: record signatures,
// fixed record sizes, and where each field lies inside its record (every field little-endian).
// Archives made for tests are patched through the same names.
struct ZipFormat
{
    static constexpr quint32 LocalSignature = 0x04034b50;
    static constexpr quint32 CentralSignature = 0x02014b50;
    static constexpr quint32 EndSignature = 0x06054b50;
    static constexpr quint32 End64Signature = 0x06064b50;
    static constexpr quint32 End64LocatorSignature = 0x07064b50;
    // Every record starts with its signature.
    static constexpr qint64 Signature = 0;

    // A central directory header; its name, extra field and comment follow the fixed part.
    static constexpr qint64 CentralFlags = 8;
    static constexpr qint64 CentralMethod = 10;
    static constexpr qint64 CentralCrc = 16;
    static constexpr qint64 CentralCompressedSize = 20;
    static constexpr qint64 CentralSize = 24; // the uncompressed size
    static constexpr qint64 CentralNameLength = 28;
    static constexpr qint64 CentralExtraLength = 30;
    static constexpr qint64 CentralCommentLength = 32;
    static constexpr qint64 CentralLocalOffset = 42;
    static constexpr qint64 CentralName = 46; // the fixed part's length

    // A local header; its name and extra field follow the fixed part, then the entry's data.
    static constexpr qint64 LocalFlags = 6;
    static constexpr qint64 LocalMethod = 8;
    static constexpr qint64 LocalCrc = 14;
    static constexpr qint64 LocalCompressedSize = 18;
    static constexpr qint64 LocalSize = 22; // the uncompressed size
    static constexpr qint64 LocalNameLength = 26;
    static constexpr qint64 LocalExtraLength = 28;
    static constexpr qint64 LocalName = 30; // the fixed part's length

    // The end record, found by searching back over at most a comment's length.
    static constexpr qint64 EndEntriesOnDisk = 8;
    static constexpr qint64 EndEntries = 10;
    static constexpr qint64 EndDirectorySize = 12;
    static constexpr qint64 EndDirectoryOffset = 16;
    static constexpr qint64 EndCommentLength = 20;
    static constexpr qint64 EndRecordSize = 22;
    static constexpr qint64 MaxComment = 0xFFFF;

    // The Zip64 end record and the locator just before the end record that points to it.
    static constexpr qint64 End64Entries = 32;
    static constexpr qint64 End64DirectorySize = 40;
    static constexpr qint64 End64DirectoryOffset = 48;
    static constexpr qint64 End64RecordSize = 56;
    static constexpr qint64 LocatorEnd64Offset = 8;
    static constexpr qint64 LocatorSize = 20;

    // Extra fields: id and length, then the data.
    static constexpr qint64 ExtraId = 0;
    static constexpr qint64 ExtraLength = 2;
    static constexpr qint64 ExtraData = 4;
    static constexpr quint16 Zip64Extra = 0x0001;
    static constexpr quint16 UnicodeNameExtra = 0x7075;
    static constexpr quint16 AesExtra = 0x9901;
    // The Unicode path field: a version, the check sum of the name it belongs to, the name.
    static constexpr qint64 UnicodeNameVersion = 0;
    static constexpr qint64 UnicodeNameCrc = 1;
    static constexpr qint64 UnicodeName = 5;
    static constexpr quint8 UnicodeNameVersion1 = 1;
    // A 32-bit size or offset with this value is held in the Zip64 extra field.
    static constexpr quint32 SeeZip64 = 0xFFFFFFFF;

    // General purpose flags and the methods the reader tells apart.
    static constexpr quint16 FlagEncrypted = 1 << 0;
    static constexpr quint16 FlagDataDescriptor = 1 << 3;
    static constexpr quint16 FlagStrongEncryption = 1 << 6;
    static constexpr quint16 FlagUtf8Name = 1 << 11;
    static constexpr quint16 MethodStored = 0;
    static constexpr quint16 MethodDeflated = 8;
    static constexpr quint16 MethodAes = 99;
};
