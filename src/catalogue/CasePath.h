// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// Finds names the way a case-insensitive file system would on this case-sensitive one:
// for each component an exact match if there is one, else the first entry of the parent
// folder equal without regard to case, else the name as given (so new files and folders
// get exactly the names asked for).
class CasePath
{
public:
    // base must be an existing folder path ending in "/"; components never contain "/".
    static QString Resolve(const QString &base, const QStringList &components);
    // The entry of folder equal to name without regard to case, or name itself.
    static QString ResolveName(const QString &folder, const QString &name);
};
