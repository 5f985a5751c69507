// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CentralDirectory.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <libdeflate.h>
#include <limits>
#include <unistd.h>

namespace {

constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kEnd64Signature = 0x06064b50;
constexpr quint32 kEnd64LocatorSignature = 0x07064b50;
constexpr qint64 kLocalSize = 30;
constexpr qint64 kCentralSize = 46;
constexpr qint64 kEndSize = 22;
constexpr qint64 kEnd64Size = 56;
constexpr qint64 kLocatorSize = 20;
constexpr qint64 kMaxComment = 0xFFFF;
constexpr quint16 kZip64Extra = 0x0001;
constexpr quint16 kUnicodeNameExtra = 0x7075;
constexpr quint16 kAesExtra = 0x9901;
constexpr quint16 kAesMethod = 99;
constexpr quint32 kSeeZip64 = 0xFFFFFFFF;
constexpr quint16 kEncrypted = 1 << 0;
constexpr quint16 kDataDescriptor = 1 << 3;

// Fields of a range already checked to hold them.
quint16 U16(QByteArrayView b, qint64 at)
{
    return qFromLittleEndian<quint16>(b.data() + at);
}
quint32 U32(QByteArrayView b, qint64 at)
{
    return qFromLittleEndian<quint32>(b.data() + at);
}
quint64 U64(QByteArrayView b, qint64 at)
{
    return qFromLittleEndian<quint64>(b.data() + at);
}

// Up to size bytes at offset, fewer where the file ends; one system call, and the file's
// position stays as it was.
void ReadUpTo(QFile &file, quint64 offset, qint64 size, QByteArray &bytes)
{
    bytes.resize(size);
    qint64 got = 0;
    while (got < size && offset + quint64(got) <= quint64(std::numeric_limits<off_t>::max())) {
        const ssize_t n = ::pread(file.handle(), bytes.data() + got, size_t(size - got), off_t(offset) + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    bytes.truncate(got);
}

QByteArray ReadUpTo(QFile &file, quint64 offset, qint64 size)
{
    QByteArray bytes;
    ReadUpTo(file, offset, size, bytes);
    return bytes;
}

// Exactly size bytes at offset, or nothing.
QByteArray ReadBytes(QFile &file, quint64 offset, qint64 size)
{
    QByteArray bytes = ReadUpTo(file, offset, size);
    return bytes.size() == size ? bytes : QByteArray();
}

// The extra field with this id; a field running past the end ends the list.
std::optional<QByteArrayView> FindExtra(QByteArrayView extra, quint16 id)
{
    for (qint64 at = 0; at + 4 <= extra.size();) {
        const qint64 length = U16(extra, at + 2);
        if (at + 4 + length > extra.size())
            break;
        if (U16(extra, at) == id)
            return extra.sliced(at + 4, length);
        at += 4 + length;
    }
    return std::nullopt;
}

// Replaces each value whose 32-bit field says "see Zip64" by the Zip64 field's value, in the
// format's order; false when one is missing.
bool ResolveZip64(QByteArrayView extra, std::initializer_list<quint64 *> values)
{
    const auto marked = [](const quint64 *v) { return v && *v == kSeeZip64; };
    if (std::none_of(values.begin(), values.end(), marked))
        return true;
    const std::optional<QByteArrayView> zip64 = FindExtra(extra, kZip64Extra);
    if (!zip64)
        return false;
    qint64 at = 0;
    for (quint64 *v : values) {
        if (!marked(v))
            continue;
        if (at + 8 > zip64->size())
            return false;
        *v = U64(*zip64, at);
        at += 8;
    }
    return true;
}

qint64 CentralRecordSize(QByteArrayView bytes, qint64 at)
{
    return kCentralSize + U16(bytes, at + 28) + U16(bytes, at + 30) + U16(bytes, at + 32);
}

// A record whose whole length lies in bytes; nullopt when its Zip64 values are missing.
std::optional<CentralDirectory::Record> ParseRecord(QByteArrayView bytes, qint64 at)
{
    CentralDirectory::Record r;
    r.flags = U16(bytes, at + 8);
    r.method = U16(bytes, at + 10);
    r.crc = U32(bytes, at + 16);
    r.compressedSize = U32(bytes, at + 20);
    r.size = U32(bytes, at + 24);
    r.localOffset = U32(bytes, at + 42);
    const qint64 nameLength = U16(bytes, at + 28);
    r.name = bytes.sliced(at + kCentralSize, nameLength);
    const QByteArrayView extra = bytes.sliced(at + kCentralSize + nameLength, U16(bytes, at + 30));
    // A Unicode path field names the entry only while it still belongs to the stored name.
    if (const std::optional<QByteArrayView> unicode = FindExtra(extra, kUnicodeNameExtra);
        unicode && unicode->size() >= 5 && (*unicode)[0] == 1 &&
        U32(*unicode, 1) == quint32(libdeflate_crc32(0, r.name.data(), size_t(r.name.size()))))
        r.unicodeName = unicode->sliced(5);
    r.aesEncrypted = r.method == kAesMethod && FindExtra(extra, kAesExtra).has_value();
    if (!ResolveZip64(extra, {&r.size, &r.compressedSize, &r.localOffset}))
        return std::nullopt;
    return r;
}

} // namespace

std::optional<CentralDirectory> CentralDirectory::Read(QFile &file, Fault *fault)
{
    *fault = Fault::NotZip;
    const qint64 fileSize = file.size();
    const qint64 tailStart = std::max<qint64>(0, fileSize - kEndSize - kMaxComment);
    const QByteArray tail = ReadBytes(file, quint64(tailStart), fileSize - tailStart);
    // The end record nearest the end of the file that leads to a sound directory.
    for (qint64 p = tail.size() - kEndSize; p >= 0; --p) {
        if (U32(tail, p) != kEndSignature)
            continue;
        *fault = Fault::Inconsistent;
        quint64 entries = U16(tail, p + 10);
        quint64 size = U32(tail, p + 12);
        quint64 offset = U32(tail, p + 16);
        const qint64 endAt = tailStart + p;
        if (endAt >= kLocatorSize) {
            const QByteArray locator = ReadBytes(file, quint64(endAt - kLocatorSize), kLocatorSize);
            if (!locator.isEmpty() && U32(locator, 0) == kEnd64LocatorSignature) {
                const QByteArray end64 = ReadBytes(file, U64(locator, 8), kEnd64Size);
                if (!end64.isEmpty() && U32(end64, 0) == kEnd64Signature) {
                    entries = U64(end64, 32);
                    size = U64(end64, 40);
                    offset = U64(end64, 48);
                }
            }
        }
        // The directory lies before its end record.
        if (offset > quint64(endAt) || size > quint64(endAt) - offset || entries > size / kCentralSize)
            continue;
        if (std::optional<CentralDirectory> directory = ReadAt(file, offset, size, qint64(entries)))
            return directory;
    }
    return std::nullopt;
}

std::optional<CentralDirectory> CentralDirectory::ReadAt(QFile &file, quint64 offset, quint64 size, qint64 count)
{
    CentralDirectory directory;
    directory.m_bytes = ReadBytes(file, offset, qint64(size));
    const QByteArrayView bytes = directory.m_bytes;
    if (bytes.size() != qint64(size))
        return std::nullopt;
    directory.m_starts.reserve(count);
    qint64 at = 0;
    for (qint64 i = 0; i < count; ++i) {
        if (at + kCentralSize > bytes.size() || U32(bytes, at) != kCentralSignature ||
            at + CentralRecordSize(bytes, at) > bytes.size())
            return std::nullopt;
        const std::optional<Record> record = ParseRecord(bytes, at);
        // Method 99 is AES encryption, which names the real method in its field.
        if (!record || (record->method == kAesMethod && !record->aesEncrypted))
            return std::nullopt;
        directory.m_starts.append(at);
        at += CentralRecordSize(bytes, at);
    }
    // The records fill the directory exactly: a count that says otherwise is damage.
    if (at != bytes.size())
        return std::nullopt;
    return directory;
}

CentralDirectory::Record CentralDirectory::record(qint64 index) const
{
    // Every record was parsed whole when the directory was read.
    return *ParseRecord(m_bytes, m_starts[index]);
}

QByteArrayView CentralDirectory::name(qint64 index) const
{
    const qint64 at = m_starts[index];
    return QByteArrayView(m_bytes).sliced(at + kCentralSize, U16(m_bytes, at + 28));
}

bool CentralDirectory::hasExtra(qint64 index) const
{
    return U16(m_bytes, m_starts[index] + 30) != 0;
}

std::optional<QByteArrayView> CentralDirectory::ReadStored(QFile &file, const Record &record, QByteArray &bytes)
{
    // The header, its name, mostly its extra field, and the data in one read.
    constexpr qint64 kExtraGuess = 64;
    const qint64 guess = kLocalSize + record.name.size() + kExtraGuess;
    if (record.compressedSize > quint64(std::numeric_limits<qint64>::max() - guess))
        return std::nullopt;
    ReadUpTo(file, record.localOffset, guess + qint64(record.compressedSize), bytes);
    if (bytes.size() < kLocalSize || U32(bytes, 0) != kLocalSignature)
        return std::nullopt;
    const quint16 flags = U16(bytes, 6);
    const qint64 nameLength = U16(bytes, 26);
    const qint64 headerSize = kLocalSize + nameLength + U16(bytes, 28);
    const qint64 wanted = headerSize + qint64(record.compressedSize);
    if (bytes.size() < wanted && headerSize > guess)
        ReadUpTo(file, record.localOffset, wanted, bytes);
    if (bytes.size() < wanted)
        return std::nullopt;
    const QByteArrayView rest = QByteArrayView(bytes).sliced(kLocalSize, headerSize - kLocalSize);
    if (U16(bytes, 8) != record.method || (flags & kEncrypted) != (record.flags & kEncrypted) ||
        rest.first(nameLength) != record.name)
        return std::nullopt;

    const quint32 crc = U32(bytes, 14);
    quint64 compressedSize = U32(bytes, 18);
    quint64 size = U32(bytes, 22);
    // With a data descriptor the local values may all be left at zero.
    const bool deferred = (flags & kDataDescriptor) && crc == 0 && compressedSize == 0 && size == 0;
    if (!deferred && (!ResolveZip64(rest.sliced(nameLength), {&size, &compressedSize}) || crc != record.crc ||
                      compressedSize != record.compressedSize || size != record.size))
        return std::nullopt;
    return QByteArrayView(bytes).sliced(headerSize, qint64(record.compressedSize));
}
