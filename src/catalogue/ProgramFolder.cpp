// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramFolder.h"

#include "CasePath.h"
#include "PlatformTable.h"
#include "TextCodec.h"

#include <QCoreApplication>
#include <QDir>

ProgramFolder::ProgramFolder(const QString &path)
    : m_path(QDir(path).absolutePath())
{
    if (!m_path.endsWith(QLatin1Char('/')))
        m_path += QLatin1Char('/');
}

ProgramFolder ProgramFolder::OfApplication()
{
    return ProgramFolder(QCoreApplication::applicationDirPath());
}

QString ProgramFolder::NameOf(QByteArrayView bytes)
{
    return TextCodec::Decode(bytes);
}

QString ProgramFolder::FileNameOf(QByteArrayView title)
{
    return NameOf(EscapeTitle(title)) + QStringLiteral(".txt");
}

QString ProgramFolder::CataloguePath() const
{
    return CasePath::Resolve(m_path, {QStringLiteral("Cheat.db")});
}

QString ProgramFolder::UserRoot() const
{
    return CasePath::Resolve(m_path, {QStringLiteral("MyCheat")});
}

QString ProgramFolder::UserPlatformFolder(QByteArrayView displayName) const
{
    return CasePath::Resolve(m_path, {QStringLiteral("MyCheat"), NameOf(displayName)});
}

QString ProgramFolder::UserCheatFile(QByteArrayView displayName, QByteArrayView title) const
{
    return CasePath::Resolve(m_path, {QStringLiteral("MyCheat"), NameOf(displayName), FileNameOf(title)});
}

QString ProgramFolder::ExportFile(QByteArrayView title) const
{
    return CasePath::Resolve(m_path, {QStringLiteral("SavedCheat"), FileNameOf(title)});
}

QString ProgramFolder::MaintenanceFolder() const
{
    return CasePath::Resolve(m_path, {QStringLiteral("LINE")}) + QLatin1Char('/');
}

QString ProgramFolder::MaintenanceFile(const QString &fileName) const
{
    const QString folder = MaintenanceFolder();
    return folder + CasePath::ResolveName(folder, fileName);
}

QByteArray ProgramFolder::CheatEntryName(QByteArrayView displayName, QByteArrayView title)
{
    QByteArray name = displayName.toByteArray();
    name += '\\';
    name += EscapeTitle(title);
    name += ".txt";
    return name;
}
