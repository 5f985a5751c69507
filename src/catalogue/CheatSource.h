// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ProgramFolder.h"

#include <QByteArray>
#include <QString>

// Where a title's cheat text lies: the user's file wins over the catalogue entry.
struct CheatSource
{
    enum class Kind { UserFile, ArchiveEntry };
    Kind kind = Kind::ArchiveEntry;
    QString path;         // user file
    QByteArray entryName; // catalogue entry

    bool isUserFile() const { return kind == Kind::UserFile; }
};

// Reads the shared user title lists under their lock; touches no file.
CheatSource ResolveCheatSource(const ProgramFolder &folder, QByteArrayView title, int platform);
