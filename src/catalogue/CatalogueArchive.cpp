// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CatalogueArchive.h"

#include "CentralDirectory.h"
#include "base/PelError.h"
#include "TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <libdeflate.h>
#include <memory>
#include <zip.h>

namespace {

QString NameText(QByteArrayView name)
{
    return TextCodec::Decode(name);
}

[[noreturn]] void Fail(const QString &text, int code)
{
    throw PelError(CatalogueArchive::Message(text, code));
}

[[noreturn]] void FailDamaged()
{
    Fail(QStringLiteral("Invalid size or check sum of file or unsupported compression format"),
         CatalogueArchive::Damaged);
}

libdeflate_decompressor *Decompressor()
{
    struct Free
    {
        void operator()(libdeflate_decompressor *d) const { libdeflate_free_decompressor(d); }
    };
    thread_local std::unique_ptr<libdeflate_decompressor, Free> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor)
        throw std::bad_alloc();
    return decompressor.get();
}

// Names compare without regard to case: the key is the case-folded name in UTF-8. Nearly
// every name is ASCII, and those are lower-cased in place without a detour through UTF-16.
QByteArray KeyOfText(const QString &text)
{
    return text.toCaseFolded().toUtf8();
}

template <typename Decode> QByteArray Key(QByteArrayView name, Decode decode)
{
    QByteArray key(name.data(), name.size());
    for (char &c : key) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return KeyOfText(decode(name));
        if (c >= 'A' && c <= 'Z')
            c = char(c + 0x20);
    }
    return key;
}

} // namespace

CatalogueArchive::CatalogueArchive() = default;

CatalogueArchive::~CatalogueArchive()
{
    if (m_zip)
        zip_discard(m_zip);
}

QString CatalogueArchive::Message(const QString &text, int code)
{
    return QStringLiteral("Zip: %1 - Native error: %2").arg(text).arg(code, 5, 10, QLatin1Char('0'));
}

void CatalogueArchive::Open(const QString &path)
{
    if (m_zip) {
        zip_discard(m_zip);
        m_zip = nullptr;
    }
    m_index.clear();
    m_entryCount = 0;
    m_directory.reset();
    m_file.close();

    // libzip takes a directory or an unreadable file for an archive problem; say what it is.
    // The file stays open beside libzip's for checking local headers.
    const QFileInfo info(path);
    m_file.setFileName(path);
    // A pipe or device would block start-up waiting for a writer; only files are archives.
    const bool special = info.exists() && !info.isFile() && !info.isDir();
    if (info.isDir() || special || !m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        const QString reason = info.isDir() ? QStringLiteral("Is a directory")
                               : special    ? QStringLiteral("Not a regular file")
                                            : TrimSystemText(m_file.errorString());
        Fail(QStringLiteral("Cannot open archive \"%1\" (%2)").arg(path, reason), CannotOpen);
    }
    m_fileSize = m_file.size();
    if (m_fileSize == 0) {
        m_file.close();
        Fail(QStringLiteral("Archive \"%1\" is not a ZIP archive").arg(path), NotZip);
    }

    int error = 0;
    zip *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    // libzip says "no such file" for an entry whose sizes point to a missing Zip64 field.
    if (error == ZIP_ER_NOENT)
        error = ZIP_ER_INCONS;
    if (!archive) {
        m_file.close();
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const QString reason = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        const bool notZip = error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS;
        Fail(notZip ? QStringLiteral("Archive \"%1\" is not a ZIP archive (%2)").arg(path, reason)
                    : QStringLiteral("Cannot open archive \"%1\" (%2)").arg(path, reason),
             notZip ? NotZip : CannotOpen);
    }

    const zip_int64_t count = zip_get_num_entries(archive, 0);
    m_directory = CentralDirectory::Read(m_file, count, [archive](qint64 i) {
        return QByteArrayView(zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_RAW));
    });
    if (!m_directory) {
        zip_discard(archive);
        m_file.close();
        Fail(QStringLiteral("Archive \"%1\" is not a ZIP archive (Zip archive inconsistent)").arg(path), NotZip);
    }
    m_index.reserve(count);
    for (zip_int64_t i = 0; i < count; ++i) {
        // No name asked for holds a NUL, so such an entry is never found (libzip shows it as a blank).
        if (m_directory->record(i).name.contains('\0'))
            continue;
        // Strict: CP437 unless the entry's UTF-8 flag is set; libzip hands back UTF-8.
        const char *name = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_STRICT);
        if (!name)
            continue;
        // The first of several entries with one name is the one found.
        QByteArray key = Key(name, [](QByteArrayView utf8) { return QString::fromUtf8(utf8); });
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
    m_entryCount = count;
    m_zip = archive;
}

qint64 CatalogueArchive::FindEntry(QByteArrayView name) const
{
    QByteArray key = Key(name, NameText);
    auto it = m_index.constFind(key);
    if (it != m_index.constEnd())
        return it.value();
    // "\" is one byte in every encoding a name can come in, and case folding leaves it alone.
    key.replace('\\', '/');
    it = m_index.constFind(key);
    return it != m_index.constEnd() ? it.value() : -1;
}

QByteArray CatalogueArchive::ReadEntryText(QByteArrayView name)
{
    if (!IsOpen())
        Fail(QStringLiteral("Archive is not open"), NotOpen);
    const qint64 index = FindEntry(name);
    if (index < 0)
        Fail(QStringLiteral("File \"%1\" not found").arg(NameText(name)), NotFound);
    return ReadEntryAt(index, name);
}

CatalogueArchive::RawEntry CatalogueArchive::ReadRaw(qint64 index, QByteArrayView name)
{
    QMutexLocker locker(&m_lock);
    if (!m_zip)
        Fail(QStringLiteral("Archive is not open"), NotOpen);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0)
        FailDamaged();
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        Fail(QStringLiteral("File \"%1\" is encrypted").arg(NameText(name)), Encrypted);
    if (st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE)
        Fail(QStringLiteral("Unsupported compression method %1 of file \"%2\"").arg(st.comp_method).arg(NameText(name)),
             UnsupportedMethod);
    if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE) || !(st.valid & ZIP_STAT_CRC) ||
        st.size > zip_uint64_t(MaxEntrySize) || st.comp_size > zip_uint64_t(m_fileSize))
        FailDamaged();
    if (st.comp_method == ZIP_CM_STORE && st.comp_size != st.size)
        FailDamaged();
    // Deflate packs at most 258 bytes into two bits; a larger size is a lie, refused before the
    // buffer for it is taken.
    if (st.comp_method == ZIP_CM_DEFLATE && st.size > st.comp_size * MaxDeflateRatio + MaxDeflateRatio)
        FailDamaged();
    // libzip goes by the central directory alone; a local header telling another story is damage.
    if (!CentralDirectory::LocalHeaderAgrees(m_file, m_directory->record(index)))
        FailDamaged();

    RawEntry raw;
    raw.size = st.size;
    raw.crc = st.crc;
    raw.method = st.comp_method;
    zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), ZIP_FL_COMPRESSED);
    if (!file)
        FailDamaged();
    raw.data.resize(qsizetype(st.comp_size));
    const zip_int64_t got = st.comp_size ? zip_fread(file, raw.data.data(), st.comp_size) : 0;
    zip_fclose(file);
    if (got < 0 || zip_uint64_t(got) != st.comp_size)
        FailDamaged();
    return raw;
}

QByteArray CatalogueArchive::ReadEntryAt(qint64 index, QByteArrayView name)
{
    RawEntry raw = ReadRaw(index, name);
    QByteArray text;
    if (raw.method == ZIP_CM_STORE) {
        text = std::move(raw.data);
    } else {
        text.resize(qsizetype(raw.size));
        size_t actual = 0;
        const libdeflate_result result = libdeflate_deflate_decompress(
            Decompressor(), raw.data.constData(), size_t(raw.data.size()), text.data(), size_t(raw.size), &actual);
        if (result != LIBDEFLATE_SUCCESS || actual != raw.size)
            FailDamaged();
    }
    if (quint32(libdeflate_crc32(0, text.constData(), size_t(text.size()))) != raw.crc)
        FailDamaged();
    return text;
}
