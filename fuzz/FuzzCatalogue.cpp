// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer entry: arbitrary bytes as the catalogue file, read every way the program reads it.
#include "CatalogueHarness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

QString CataloguePath()
{
    // The program opens its catalogue by path, so the bytes go to a file: one per worker
    // process, on a memory file system where there is one.
    const QString folder =
        QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return QStringLiteral("%1/pel-fuzz-%2.db").arg(folder).arg(getpid());
}

const QString &Path()
{
    static const QString path = [] {
        std::atexit([] { QFile::remove(CataloguePath()); });
        return CataloguePath();
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QFile file(Path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();
    ExerciseCatalogue(Path());
    return 0;
}
