// Opens arbitrary bytes as the catalogue, the way the program does: from a file, through the
// start-up load of the 21 indexes, then every entry by its own name and by a mixed-case,
// "\"-separated form of it. An error message is the expected answer to a broken archive;
// anything else (a crash, a leak, undefined behaviour, another exception) is a finding.
#include "catalogue/BuiltInTitles.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/PelError.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>
#include <zip.h>

namespace {

QString CataloguePath()
{
    // One file per worker process, on a memory file system where there is one.
    const QString folder = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                               : QDir::tempPath();
    return QStringLiteral("%1/pel-fuzz-%2.db").arg(folder).arg(getpid());
}

const QString &Path()
{
    static const QString path = [] {
        QString p = CataloguePath();
        std::atexit([] { QFile::remove(CataloguePath()); });
        return p;
    }();
    return path;
}

bool WriteAll(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

// The entry names as libzip decodes them (UTF-8), independently of the reader under test.
QByteArrayList EntryNames(const QString &path)
{
    QByteArrayList names;
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return names;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char *name = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_STRICT))
            names.append(QByteArray(name));
    zip_discard(archive);
    return names;
}

// "Nintendo DS/Game.txt" -> "nInTeNdO Ds\gAmE.TxT": how the program asks.
QByteArray AskedForm(QByteArray name)
{
    bool upper = false;
    for (char &c : name) {
        if (c == '/')
            c = '\\';
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            c = (upper = !upper) ? char(c & ~0x20) : char(c | 0x20);
    }
    return name;
}

void Read(CatalogueArchive &zip, const QByteArray &name)
{
    try {
        zip.ReadEntryText(name);
    } catch (const PelError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString &path = Path();
    if (!WriteAll(path, data, size))
        std::abort();

    CatalogueArchive zip;
    try {
        LoadBuiltInTitles(zip, path);
    } catch (const PelError &) {
    }
    if (!zip.IsOpen())
        return 0;
    for (const QByteArray &name : EntryNames(path)) {
        Read(zip, name);
        Read(zip, AskedForm(name));
    }
    Read(zip, QByteArrayLiteral("No Such Platform\\No Such Game.txt"));
    return 0;
}
