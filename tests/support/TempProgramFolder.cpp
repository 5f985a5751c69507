// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TempProgramFolder.h"

#include "ArchiveBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

TempProgramFolder::TempProgramFolder()
{
    if (!m_dir.isValid())
        qWarning("TempProgramFolder: %s", qPrintable(m_dir.errorString()));
}

QString TempProgramFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

bool TempProgramFolder::writeCatalogue(const ArchiveBuilder &archive) const
{
    return archive.write(cataloguePath());
}

bool TempProgramFolder::writeCatalogueBytes(QByteArrayView bytes) const
{
    return writeFile(QStringLiteral("Cheat.db"), bytes);
}

QString TempProgramFolder::userFolder(const QString &folderName) const
{
    return filePath(QStringLiteral("MyCheat/") + folderName);
}

QString TempProgramFolder::userFile(const QString &folderName, const QString &fileName) const
{
    return userFolder(folderName) + QLatin1Char('/') + fileName;
}

QString TempProgramFolder::writeUserFile(const QString &folderName, const QString &fileName, QByteArrayView bytes) const
{
    const QString relative = QStringLiteral("MyCheat/") + folderName + QLatin1Char('/') + fileName;
    return writeFile(relative, bytes) ? filePath(relative) : QString();
}

bool TempProgramFolder::writeFile(const QString &relative, QByteArrayView bytes) const
{
    const QString target = filePath(relative);
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        qWarning("TempProgramFolder: cannot make the folder of %s", qPrintable(target));
        return false;
    }
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size()) {
        qWarning("TempProgramFolder: cannot write %s: %s", qPrintable(target), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

bool TempProgramFolder::makeFolder(const QString &relative) const
{
    return QDir().mkpath(filePath(relative));
}
