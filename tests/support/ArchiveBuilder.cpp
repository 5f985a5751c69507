// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ArchiveBuilder.h"

#include "ZipLayout.h"
#include "ZipWriter.h"

#include <QFile>
#include <QSet>
#include <QtDebug>

namespace {

constexpr quint16 kUtf8Flag = 1 << 11;
constexpr quint16 kEncryptedFlag = 1 << 0;

// A name libzip accepts in place of name: same length, no NUL, not in taken.
QByteArray StandIn(const QByteArray &name, const QSet<QByteArray> &taken)
{
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QByteArray base = name;
    base.replace('\0', '_');
    for (quint64 n = 0;; ++n) {
        QByteArray candidate = base;
        quint64 rest = n;
        for (qsizetype i = candidate.size() - 1; i >= 0 && rest > 0; --i, rest /= 62)
            candidate[i] = kDigits[rest % 62];
        if (rest > 0)
            return {};
        if (!candidate.contains('\0') && !taken.contains(candidate))
            return candidate;
    }
}

void PutBoth16(QByteArray &bytes, qint64 central, qint64 centralField, qint64 local, qint64 localField, quint16 value)
{
    ZipLayout::Put16(bytes, central + centralField, value);
    ZipLayout::Put16(bytes, local + localField, value);
}

void PutBoth32(QByteArray &bytes, qint64 central, qint64 centralField, qint64 local, qint64 localField, quint32 value)
{
    ZipLayout::Put32(bytes, central + centralField, value);
    ZipLayout::Put32(bytes, local + localField, value);
}

} // namespace

int ArchiveBuilder::add(const QByteArray &name, const QByteArray &content, Method method, NameCoding coding)
{
    m_entries.append({name, content, method, coding});
    return int(m_entries.size() - 1);
}

void ArchiveBuilder::remove(QByteArrayView name)
{
    m_entries.removeIf([&](const Entry &entry) { return entry.name == name; });
}

ArchiveBuilder &ArchiveBuilder::damage(int entry, std::function<void(QByteArray &, qint64, qint64)> patch)
{
    m_damages.append([entry, patch = std::move(patch)](QByteArray &bytes, const ZipLayout &layout) {
        if (entry < 0 || entry >= layout.records.size()) {
            qWarning("ArchiveBuilder: no entry %d to damage", entry);
            return false;
        }
        patch(bytes, layout.records[entry].central, layout.records[entry].local);
        return true;
    });
    return *this;
}

ArchiveBuilder &ArchiveBuilder::damageCrc(int entry)
{
    return damage(entry, [](QByteArray &bytes, qint64 central, qint64 local) {
        const quint32 crc = ZipLayout::Get32(bytes, central + ZipLayout::CentralCrc) ^ 0x5A5A5A5Au;
        PutBoth32(bytes, central, ZipLayout::CentralCrc, local, ZipLayout::LocalCrc, crc);
    });
}

ArchiveBuilder &ArchiveBuilder::declareSize(int entry, quint32 size)
{
    return damage(entry, [size](QByteArray &bytes, qint64 central, qint64 local) {
        PutBoth32(bytes, central, ZipLayout::CentralSize, local, ZipLayout::LocalSize, size);
    });
}

ArchiveBuilder &ArchiveBuilder::overrunCompressedSize(int entry, quint32 beyondEnd)
{
    return damage(entry, [beyondEnd](QByteArray &bytes, qint64 central, qint64 local) {
        const qint64 start = ZipLayout::DataStart(bytes, {central, local});
        const auto size = quint32(bytes.size() - start + beyondEnd);
        PutBoth32(bytes, central, ZipLayout::CentralCompressedSize, local, ZipLayout::LocalCompressedSize, size);
    });
}

ArchiveBuilder &ArchiveBuilder::endStreamEarly(int entry)
{
    return damage(entry, [](QByteArray &bytes, qint64 central, qint64 local) {
        const quint32 size = ZipLayout::Get32(bytes, central + ZipLayout::CentralCompressedSize) / 2;
        PutBoth32(bytes, central, ZipLayout::CentralCompressedSize, local, ZipLayout::LocalCompressedSize, size);
    });
}

ArchiveBuilder &ArchiveBuilder::markEncrypted(int entry)
{
    return damage(entry, [](QByteArray &bytes, qint64 central, qint64 local) {
        const quint16 flags = ZipLayout::Get16(bytes, central + ZipLayout::CentralFlags) | kEncryptedFlag;
        PutBoth16(bytes, central, ZipLayout::CentralFlags, local, ZipLayout::LocalFlags, flags);
    });
}

ArchiveBuilder &ArchiveBuilder::setMethod(int entry, quint16 method)
{
    return damage(entry, [method](QByteArray &bytes, qint64 central, qint64 local) {
        PutBoth16(bytes, central, ZipLayout::CentralMethod, local, ZipLayout::LocalMethod, method);
    });
}

ArchiveBuilder &ArchiveBuilder::declareEntryCount(quint16 count)
{
    m_damages.append([count](QByteArray &bytes, const ZipLayout &layout) {
        ZipLayout::Put16(bytes, layout.end + ZipLayout::EndEntriesOnDisk, count);
        ZipLayout::Put16(bytes, layout.end + ZipLayout::EndEntries, count);
        return true;
    });
    return *this;
}

ArchiveBuilder &ArchiveBuilder::mismatchLocalHeader(int entry, LocalMismatch what)
{
    return damage(entry, [what](QByteArray &bytes, qint64 central, qint64 local) {
        switch (what) {
        case LocalMismatch::Method: {
            const quint16 method = ZipLayout::Get16(bytes, central + ZipLayout::CentralMethod);
            ZipLayout::Put16(bytes, local + ZipLayout::LocalMethod, method == 8 ? 0 : 8);
            break;
        }
        case LocalMismatch::Name: {
            char &first = bytes[local + ZipLayout::LocalName];
            first = first == 'X' ? 'Y' : 'X';
            break;
        }
        case LocalMismatch::ExtraLength: {
            const quint16 extra = ZipLayout::Get16(bytes, local + ZipLayout::LocalExtraLength);
            ZipLayout::Put16(bytes, local + ZipLayout::LocalExtraLength, extra + 16);
            break;
        }
        }
    });
}

ArchiveBuilder &ArchiveBuilder::truncate(qint64 size)
{
    m_truncateTo = size;
    return *this;
}

QByteArray ArchiveBuilder::bytes() const
{
    return build().value_or(QByteArray());
}

std::optional<QByteArray> ArchiveBuilder::build() const
{
    // libzip takes neither a NUL in a name nor a name twice: write those under stand-ins.
    ZipWriter writer;
    QSet<QByteArray> taken;
    for (const Entry &entry : m_entries)
        taken.insert(entry.name);
    QSet<QByteArray> written;
    QList<qsizetype> standIns;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries[i];
        QByteArray name = entry.name;
        if (name.contains('\0') || written.contains(name)) {
            name = StandIn(name, taken);
            if (name.isEmpty()) {
                qWarning("ArchiveBuilder: no stand-in for entry %lld", static_cast<long long>(i));
                return std::nullopt;
            }
            taken.insert(name);
            standIns.append(i);
        }
        written.insert(name);
        writer.add({name, entry.content,
                    entry.method == Method::Stored ? ZipWriter::Method::Stored : ZipWriter::Method::Deflate, false});
    }
    QByteArray bytes = writer.write();
    if (bytes.isEmpty()) {
        qWarning("ArchiveBuilder: %s", qPrintable(writer.errorString()));
        return std::nullopt;
    }
    const std::optional<ZipLayout> layout = ZipLayout::Read(bytes);
    if (!layout || layout->records.size() != m_entries.size()) {
        qWarning("ArchiveBuilder: cannot read back the archive libzip wrote");
        return std::nullopt;
    }

    for (qsizetype i : standIns) {
        const ZipLayout::Record &record = layout->records[i];
        const QByteArray &name = m_entries[i].name;
        bytes.replace(record.central + ZipLayout::CentralName, name.size(), name);
        bytes.replace(record.local + ZipLayout::LocalName, name.size(), name);
    }
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const ZipLayout::Record &record = layout->records[i];
        quint16 flags = ZipLayout::Get16(bytes, record.central + ZipLayout::CentralFlags) & ~kUtf8Flag;
        if (m_entries[i].coding == NameCoding::Utf8)
            flags |= kUtf8Flag;
        PutBoth16(bytes, record.central, ZipLayout::CentralFlags, record.local, ZipLayout::LocalFlags, flags);
    }
    for (const Damage &damage : m_damages)
        if (!damage(bytes, *layout))
            return std::nullopt;
    if (m_truncateTo >= 0)
        bytes.truncate(m_truncateTo);
    return bytes;
}

bool ArchiveBuilder::write(const QString &path) const
{
    const std::optional<QByteArray> archive = build();
    if (!archive)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*archive) != archive->size()) {
        qWarning("ArchiveBuilder: cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}
