// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The folder that holds the executable, and every path the program derives from it.
// Names are resolved without regard to case (CasePath), so an existing
// "mycheat/microsoft xbox" folder is the one used; missing parts get the exact names.
class ProgramFolder
{
public:
    ProgramFolder() = default;
    // path is made absolute and given a trailing "/".
    explicit ProgramFolder(const QString &path);
    static ProgramFolder OfApplication();

    const QString &path() const { return m_path; }

    QString CataloguePath() const;
    QString UserRoot() const;
    QString UserPlatformFolder(QByteArrayView displayName) const;
    // MyCheat/<display name>/<EscapeTitle(title)>.txt
    QString UserCheatFile(QByteArrayView displayName, QByteArrayView title) const;
    // SavedCheat/<EscapeTitle(title)>.txt
    QString ExportFile(QByteArrayView title) const;
    QString MaintenanceFolder() const;
    QString MaintenanceFile(const QString &fileName) const;

    // The cheat entry name: <display name>\<EscapeTitle(title)>.txt
    static QByteArray CheatEntryName(QByteArrayView displayName, QByteArrayView title);
    // A title's file name as the file system sees it: EscapeTitle(title) + ".txt".
    static QString FileNameOf(QByteArrayView title);
    static QString NameOf(QByteArrayView bytes);

private:
    QString m_path;
};
