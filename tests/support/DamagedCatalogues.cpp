// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DamagedCatalogues.h"

#include "ZipLayout.h"
#include "catalogue/CatalogueArchive.h"

namespace DamagedCatalogues {

namespace {

using M = ArchiveBuilder::Method;
using Local = ArchiveBuilder::LocalMismatch;
using A = ArchiveBuilder;

Row Method(quint16 method, const char *name, const char *seed = nullptr)
{
    return {
        name,  seed, M::Deflate, [method](A &a, int entry) { a.setMethod(entry, method); }, Effect::UnsupportedMethod,
        method};
}

} // namespace

const QList<Row> &Rows()
{
    static const QList<Row> rows = {
        {"wrong CRC", "wrong-crc", M::Deflate, [](A &a, int e) { a.damageCrc(e); }, Effect::Damaged},
        {"wrong CRC of a stored entry", nullptr, M::Stored, [](A &a, int e) { a.damageCrc(e); }, Effect::Damaged},
        {"Deflate stream ends early", "stream-ends-early", M::Deflate, [](A &a, int e) { a.endStreamEarly(e); },
         Effect::Damaged},
        {"declared size beyond the stream", nullptr, M::Deflate,
         [](A &a, int e) { a.declareSize(e, quint32(a.size(e) + 100000)); }, Effect::Damaged},
        // A bomb on a small scale: more comes out than the header declares.
        {"zip bomb: inflates past its declared size", nullptr, M::Deflate,
         [](A &a, int e) { a.declareSize(e, quint32(std::max<qint64>(1, a.size(e) / 200))); }, Effect::Damaged},
        {"declares more than 256 MiB", nullptr, M::Deflate, [](A &a, int e) { a.declareSize(e, 0xF0000000u); },
         Effect::Damaged},
        {"declares just over 256 MiB", nullptr, M::Stored,
         [](A &a, int e) { a.declareSize(e, quint32(CatalogueArchive::MaxEntrySize + 1)); }, Effect::Damaged},
        // The largest size a header holds without Zip64; all ones would mean "see the Zip64 field".
        {"entry declares 4 GiB", nullptr, M::Deflate, [](A &a, int e) { a.declareSize(e, 0xFFFFFFFEu); },
         Effect::Damaged},
        {"stored entry declares 4 GiB", nullptr, M::Stored, [](A &a, int e) { a.declareSize(e, 0xFFFFFFFEu); },
         Effect::Damaged},
        {"stored sizes disagree", nullptr, M::Stored, [](A &a, int e) { a.declareSize(e, 10); }, Effect::Damaged},
        {"compressed size overruns the file", nullptr, M::Deflate, [](A &a, int e) { a.overrunCompressedSize(e); },
         Effect::Damaged},
        {"compressed size far past the file", nullptr, M::Deflate,
         [](A &a, int e) { a.overrunCompressedSize(e, 1u << 30); }, Effect::Damaged},
        {"compressed size far beyond the file, stored", nullptr, M::Stored,
         [](A &a, int e) { a.overrunCompressedSize(e, 0x7FFFFFF0u); }, Effect::Damaged},
        // The data would start elsewhere than the directory says.
        {"local header has a longer extra field", "local-extra", M::Deflate,
         [](A &a, int e) { a.mismatchLocalHeader(e, Local::ExtraLength); }, Effect::Damaged},
        {"local header gives another method", "local-method", M::Deflate,
         [](A &a, int e) { a.mismatchLocalHeader(e, Local::Method); }, Effect::Damaged},
        {"local header gives another name", "local-name", M::Deflate,
         [](A &a, int e) { a.mismatchLocalHeader(e, Local::Name); }, Effect::Damaged},
        {"encrypted entry", "encrypted", M::Deflate, [](A &a, int e) { a.markEncrypted(e); }, Effect::Encrypted},
        Method(1, "method 1"),
        Method(12, "method 12", "method-bzip2"),
        Method(14, "method 14"),
        Method(77, "method 77"),
        Method(93, "method 93"),
        // Method 99 stands for AES encryption, whose extra field libzip looks for when it opens.
        {"method 99 without its AES field", "method-99", M::Deflate, [](A &a, int e) { a.setMethod(e, 99); },
         Effect::Inconsistent},
        {"size points to a missing Zip64 field", "declares-4gib", M::Deflate,
         [](A &a, int e) { a.declareSize(e, 0xFFFFFFFFu); }, Effect::Inconsistent},
        // The rest damage the archive's records, whichever entry is named.
        {"end record counts more entries", "count-too-high", M::Deflate,
         [](A &a, int) { a.declareEntryCount(quint16(a.count() + 5)); }, Effect::Inconsistent},
        {"end record counts fewer entries", "count-too-low", M::Deflate, [](A &a, int) { a.declareEntryCount(3); },
         Effect::Inconsistent},
        {"central directory cut off", "central-truncated", M::Deflate,
         [](A &a, int) { a.truncate(ZipLayout::CentralStart(a.bytes()) + 60); }, Effect::NotZip},
        {"end record cut", "end-truncated", M::Deflate, [](A &a, int) { a.truncate(a.bytes().size() - 4); },
         Effect::NotZip},
    };
    return rows;
}

bool OnlyEntryFails(const Row &row)
{
    return row.effect != Effect::NotZip && row.effect != Effect::Inconsistent;
}

QString Text(const Row &row, const QString &entryName, const QString &path)
{
    const QString notZip = QStringLiteral("Archive \"%1\" is not a ZIP archive (%2)");
    switch (row.effect) {
    case Effect::Damaged:
        return QStringLiteral("Invalid size or check sum of file or unsupported compression format");
    case Effect::Encrypted:
        return QStringLiteral("File \"%1\" is encrypted").arg(entryName);
    case Effect::UnsupportedMethod:
        return QStringLiteral("Unsupported compression method %1 of file \"%2\"").arg(row.methodNumber).arg(entryName);
    case Effect::NotZip:
        return notZip.arg(path, QStringLiteral("Not a zip archive"));
    case Effect::Inconsistent:
        return notZip.arg(path, QStringLiteral("Zip archive inconsistent"));
    }
    return {};
}

int Code(const Row &row)
{
    switch (row.effect) {
    case Effect::Damaged:
        return CatalogueArchive::Damaged;
    case Effect::Encrypted:
        return CatalogueArchive::Encrypted;
    case Effect::UnsupportedMethod:
        return CatalogueArchive::UnsupportedMethod;
    case Effect::NotZip:
    case Effect::Inconsistent:
        break;
    }
    return CatalogueArchive::NotZip;
}

QString Message(const Row &row, const QString &entryName, const QString &path)
{
    return CatalogueArchive::Message(Text(row, entryName, path), Code(row));
}

} // namespace DamagedCatalogues
