// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Finds names the way a case-insensitive file system would on this case-sensitive one:
// for each component an exact match if there is one, else the first entry of the parent
// folder equal without regard to case, else the name as given (so new files and folders
// get exactly the names asked for). Folders are read as bytes, so names that are not
// UTF-8 are found too (NativeName).
class CasePath
{
public:
    // base must be an existing folder path ending in "/"; components never contain "/".
    static QString Resolve(const QString &base, const QStringList &components);
    // The entry of folder equal to name without regard to case, or name itself.
    static QString ResolveName(const QString &folder, const QString &name);
    // A name made of a title's bytes: the entry spelt with those very bytes, else the one
    // spelt as their text shows, else the first entry equal without regard to case;
    // found says whether there was one. A new name is the text form (valid UTF-8).
    static QString ResolveBytes(const QString &folder, QByteArrayView name, bool *found = nullptr);
    // Every folder in folder whose name equals name without regard to case: the one spelt
    // exactly as preferred first, the others in byte order, so every caller sees one order.
    static QStringList Folders(const QString &folder, const QString &name, const QString &preferred);
    // Whether anything, a dangling link included, is at path.
    static bool Exists(const QString &path);
};
