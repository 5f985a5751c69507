// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMap>
#include <QString>

// A desktop entry as a desktop environment reads it: the keys of its [Desktop Entry] group
// with the string escapes undone, and the program its Exec line starts.
class DesktopEntry
{
public:
    // False when the file cannot be read or has no [Desktop Entry] group.
    bool Read(const QString &path);

    QString value(const QString &key) const { return m_values.value(key); }
    // The first argument of Exec, with its quoting and "%%" undone.
    QString ExecProgram() const;

private:
    QMap<QString, QString> m_values;
};
