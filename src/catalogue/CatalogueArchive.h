// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CentralDirectory.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

// The read-only catalogue archive. The entry directory is read once at Open into a
// case-insensitive index; entries are inflated whole and checked for size and CRC-32.
// Reads are safe from any number of threads at once and take no lock: the directory does
// not change after Open, and entry bytes come by positioned reads on the archive file.
class CatalogueArchive
{
public:
    // Entries that declare or inflate to more than this are refused as damaged.
    static constexpr qint64 MaxEntrySize = qint64(256) * 1024 * 1024;
    // The most bytes Deflate can inflate from one compressed byte.
    static constexpr quint64 MaxDeflateRatio = 1032;

    // Message codes, shown as five digits after " - Native error: ".
    enum Code {
        CannotOpen = 1,
        NotZip = 2,
        Damaged = 8,
        UnsupportedMethod = 9,
        Encrypted = 10,
        NotOpen = 13,
        NotFound = 15,
    };

    CatalogueArchive();
    ~CatalogueArchive();
    CatalogueArchive(const CatalogueArchive &) = delete;
    CatalogueArchive &operator=(const CatalogueArchive &) = delete;

    void Open(const QString &path);
    bool IsOpen() const { return m_directory.has_value(); }
    QByteArray ReadEntryText(QByteArrayView name);

    // The entry's position in the directory, or -1: case-insensitive, then with "\" as "/".
    qint64 FindEntry(QByteArrayView name) const;
    // Reads entry index, which was found for name (named in messages).
    QByteArray ReadEntryAt(qint64 index, QByteArrayView name);
    // ReadEntryText into text, with scratch for the stored bytes; both are reused from call to
    // call, so reading many entries allocates only as they grow. The text is text's content
    // (its size is the entry's).
    void ReadEntryInto(QByteArrayView name, QByteArray &text, QByteArray &scratch);
    // ReadEntryInto of entry index, which was found for name (named in messages).
    void ReadEntryAtInto(qint64 index, QByteArrayView name, QByteArray &text, QByteArray &scratch)
    {
        ReadAt(index, name, text, scratch);
    }
    qint64 EntryCount() const { return m_entryCount; }
    // The bytes reading entry index takes: its stored and its inflated size, as declared.
    qint64 EntryBytes(qint64 index) const;

    // "Zip: <text> - Native error: 000NN"
    static QString Message(const QString &text, int code);

private:
    void Close();
    void ReadAt(qint64 index, QByteArrayView name, QByteArray &text, QByteArray &scratch);

    qint64 m_entryCount = 0;
    qint64 m_fileSize = 0;
    struct Slot
    {
        quint32 hash = 0;  // low half of the key's hash
        quint32 entry = 0; // position + 1; 0 for a free slot
    };
    // The key an entry is found by: its ASCII name as stored, or its case-folded UTF-8 name.
    QByteArrayView KeyOf(quint32 entry) const;
    bool SameKey(quint32 entry, QByteArrayView key) const;
    qint64 Lookup(QByteArrayView key) const;
    static void SortByHomeSlot(std::vector<Slot> &entries, size_t mask);
    std::vector<Slot> m_slots;
    // Case-folded UTF-8 names of the entries whose names are not plain ASCII.
    std::unordered_map<quint32, QByteArray> m_foldedKeys;
    // Opened unbuffered: only its descriptor is used, by positioned reads.
    QFile m_file;
    std::optional<CentralDirectory> m_directory;
};
