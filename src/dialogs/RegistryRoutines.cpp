// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RegistryRoutines.h"

#include "base/PelError.h"

#include <QCoreApplication>

QString ReadRegString(const QString &keyPath, const QString &valueName)
{
    const RegistryStore::Value value = RegistryStore::QueryValue(keyPath, valueName);
    if (value.type == RegistryStore::Type::None || value.empty)
        return QString();
    if (value.type != RegistryStore::Type::String)
        throw PelError(QStringLiteral("Invalid data type for '%1'").arg(valueName));
    const qsizetype end = value.text.indexOf(QChar(u'\0'));
    return end < 0 ? value.text : value.text.left(end);
}

void CreateRegPath(RegistryRoot, const QString &keyPath)
{
    if (!RegistryStore::CreateKey(keyPath))
        throw PelError(QStringLiteral("Failed to create key %1").arg(keyPath));
}

void WriteRegString(const QString &keyPath, const QString &valueName, const QString &text)
{
    if (!RegistryStore::SetString(keyPath, valueName, text))
        throw PelError(QStringLiteral("Failed to set data for '%1'").arg(valueName));
}

bool ShouldShowDonation(const QString &valueName)
{
    const QString value = ReadRegString(RegistryKeys::Support, valueName);
    return value.isEmpty() || value == QLatin1String("1");
}

QString ProductValueName(int productNumber)
{
    const QString digits = QString::number(productNumber);
    return productNumber < 10 ? QLatin1Char('0') + digits : digits;
}

QString SetAsideDamagedRegistry()
{
    const QString aside = RegistryStore::SetAsideDamaged();
    if (aside.isEmpty())
        return QString();
    return QStringLiteral("The preferences file \"%1\" could not be read. It was kept as \"%2\", and fresh "
                          "preferences were started.")
        .arg(RegistryStore::FilePath(), aside);
}

void WriteInstallPath()
{
    const QString name = ProductValueName(RegistryKeys::ProductNumber);
    if (!RegistryStore::SetString(RegistryKeys::Product, name, QCoreApplication::applicationFilePath()))
        throw PelError(QStringLiteral("Error creating system registry entry"));
}
