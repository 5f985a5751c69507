// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/ProgramFolder.h"

#include <QByteArrayView>
#include <QString>
#include <QTemporaryDir>

class ArchiveBuilder;

// A program folder of its own for one test: a temporary folder that can be given a
// Cheat.db and user files with exact bytes, removed with the object.
class TempProgramFolder
{
public:
    TempProgramFolder();

    bool isValid() const { return m_dir.isValid(); }
    // Absolute, ending in "/".
    QString path() const;
    ProgramFolder folder() const { return ProgramFolder(path()); }
    QString filePath(const QString &relative) const { return path() + relative; }

    QString cataloguePath() const { return filePath(QStringLiteral("Cheat.db")); }
    bool writeCatalogue(const ArchiveBuilder &archive) const;
    bool writeCatalogueBytes(QByteArrayView bytes) const;

    // MyCheat/<folder name> and files in it, named exactly as given (no case resolving).
    QString userFolder(const QString &folderName) const;
    QString userFile(const QString &folderName, const QString &fileName) const;
    // Writes the bytes to MyCheat/<folder name>/<file name>, making the folders; the path, or
    // empty on failure.
    QString writeUserFile(const QString &folderName, const QString &fileName, QByteArrayView bytes) const;

    // Any file below the folder, with missing parent folders made.
    bool writeFile(const QString &relative, QByteArrayView bytes) const;
    bool makeFolder(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};
