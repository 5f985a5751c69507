// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

struct ZipLayout;

// Makes ZIP archives for tests: entries by name and content, stored or Deflate, names as
// raw bytes with the UTF-8 flag (general purpose bit 11) set or clear (DOS code page), and
// damage done to the written bytes. Names may hold NUL bytes and may repeat: such an entry
// is written under a stand-in name of the same length, and its real name is patched in.
class ArchiveBuilder
{
public:
    enum class Method { Stored, Deflate };
    enum class NameCoding { Cp437, Utf8 };
    // What a local header says differently from its central directory header.
    enum class LocalMismatch {
        Method,      // the other of stored and Deflate
        Name,        // another first byte, same length
        ExtraLength, // 16 more extra bytes, so the data would start later
    };

    // Entries keep the order of adding; returns the entry's position.
    int add(const QByteArray &name, const QByteArray &content, Method method = Method::Deflate,
            NameCoding coding = NameCoding::Cp437);
    // Drops the entries named exactly name; positions after them move up.
    void remove(QByteArrayView name);
    int count() const { return int(m_entries.size()); }
    // The size of entry's content.
    qint64 size(int entry) const { return m_entries.at(entry).content.size(); }

    // Damage, applied to the written archive in the order asked for; truncation comes last.
    ArchiveBuilder &damageCrc(int entry);
    // The uncompressed size both headers declare.
    ArchiveBuilder &declareSize(int entry, quint32 size);
    // A compressed size that runs beyondEnd bytes past the end of the file.
    ArchiveBuilder &overrunCompressedSize(int entry, quint32 beyondEnd = 1);
    // Half the compressed size, so a Deflate stream ends before its last block.
    ArchiveBuilder &endStreamEarly(int entry);
    ArchiveBuilder &markEncrypted(int entry);
    ArchiveBuilder &setMethod(int entry, quint16 method);
    // The entry count of the end record.
    ArchiveBuilder &declareEntryCount(quint16 count);
    ArchiveBuilder &mismatchLocalHeader(int entry, LocalMismatch what);
    // Keeps only the first size bytes of the file.
    ArchiveBuilder &truncate(qint64 size);

    // The archive; empty, with a warning saying why, when it cannot be made.
    QByteArray bytes() const;
    bool write(const QString &path) const;

private:
    struct Entry
    {
        QByteArray name;
        QByteArray content;
        Method method;
        NameCoding coding;
    };
    using Damage = std::function<bool(QByteArray &, const ZipLayout &)>;
    std::optional<QByteArray> build() const;
    ArchiveBuilder &damage(int entry, std::function<void(QByteArray &, qint64 central, qint64 local)> patch);

    QList<Entry> m_entries;
    QList<Damage> m_damages;
    qint64 m_truncateTo = -1;
};
