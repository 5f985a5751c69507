// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The registry roots the program uses; it only ever keeps values under the current user.
enum class RegistryRoot { CurrentUser };

// The current user's registry on this system: an INI file in the user's configuration
// folder. A key is a group ("Quillet", "Quillet/Support"; "\" separates as well as "/"),
// a value is an entry of its group. Every call opens the file, does its one read or write
// and closes it again; nothing stays open between calls.
class RegistryStore
{
public:
    enum class Type { None, String, Other };
    struct Value
    {
        Type type = Type::None;
        QString text;      // the data of a string value
        bool empty = true; // the data has length 0
    };

    static QString FilePath();
    // A store file that cannot be read as one (damaged, or unreadable) is moved aside beside
    // itself as "Registry.ini.damaged-<yyyyMMdd-HHmmss>", keeping its bytes, so that a fresh
    // store starts. Returns the new path; empty when the store was sound, missing, or could
    // not be moved.
    static QString SetAsideDamaged();

    // Whether the key exists; an unreadable store has no keys.
    static bool KeyExists(const QString &keyPath);
    // Creates the key with any missing parents; an existing key stays as it is.
    static bool CreateKey(const QString &keyPath);
    // A value's type and data; a missing key or value has type None.
    static Value QueryValue(const QString &keyPath, const QString &name);
    // Sets a string value, creating its key when missing; false when it was not stored.
    static bool SetString(const QString &keyPath, const QString &name, const QString &text);
};
