// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RegistryStore.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

namespace {

// Keeps a key that holds no value in the file: INI groups without entries are not written.
const QString KeyMarker = QStringLiteral(".key");

QString GroupOf(const QString &keyPath)
{
    QString path = keyPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

QString EntryOf(const QString &group, const QString &name)
{
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

// A value name that the file can hold as an entry of its key's group.
bool IsValueName(const QString &name)
{
    return !name.isEmpty() && name != KeyMarker && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\'));
}

bool HasKey(QSettings &settings, const QString &group)
{
    if (group.isEmpty())
        return true;
    settings.beginGroup(group);
    const bool exists = !settings.childKeys().isEmpty() || !settings.childGroups().isEmpty();
    settings.endGroup();
    return exists;
}

bool Readable(const QSettings &settings)
{
    return settings.status() == QSettings::NoError;
}

// Writes the pending change and reports whether it reached the file.
bool Synced(QSettings &settings)
{
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool IsEmptyData(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return value.toByteArray().isEmpty();
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return value.toList().isEmpty();
    default:
        return false;
    }
}

// Whether the file reads as a store. Parsed from a copy of its own: settings objects share
// what one of them parsed, and only the one that parsed a part of a file hears of its faults.
bool ParsesAsStore(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    QTemporaryDir probeFolder;
    QFile probe(probeFolder.filePath(QStringLiteral("probe.ini")));
    // Where no copy can be made the store is taken as sound, as before.
    if (!probeFolder.isValid() || !probe.open(QIODevice::WriteOnly) || probe.write(bytes) != bytes.size())
        return true;
    probe.close();
    QSettings settings(probe.fileName(), QSettings::IniFormat);
    // Sections are parsed as their keys are first asked for; only then do their faults show.
    settings.allKeys();
    return settings.status() == QSettings::NoError;
}

} // namespace

QString RegistryStore::FilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quillet/Registry.ini");
}

QString RegistryStore::SetAsideDamaged()
{
    const QString path = FilePath();
    // Only a file: a folder in its place is no damaged store, and stays for the user to see.
    if (!QFileInfo(path).isFile())
        return QString();
    if (ParsesAsStore(path))
        return QString();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    return QFile::rename(path, aside) ? aside : QString();
}

bool RegistryStore::KeyExists(const QString &keyPath)
{
    QSettings settings(FilePath(), QSettings::IniFormat);
    return Readable(settings) && HasKey(settings, GroupOf(keyPath));
}

bool RegistryStore::CreateKey(const QString &keyPath)
{
    QSettings settings(FilePath(), QSettings::IniFormat);
    // A store that cannot be read is not written either: that would drop the values in it.
    if (!Readable(settings) || !settings.isWritable())
        return false;
    const QString group = GroupOf(keyPath);
    if (HasKey(settings, group))
        return true;
    // The parents exist through their child group.
    settings.setValue(EntryOf(group, KeyMarker), QString());
    return Synced(settings);
}

RegistryStore::Value RegistryStore::QueryValue(const QString &keyPath, const QString &name)
{
    QSettings settings(FilePath(), QSettings::IniFormat);
    const QString group = GroupOf(keyPath);
    if (!Readable(settings) || !IsValueName(name) || !HasKey(settings, group))
        return {};
    const QVariant data = settings.value(EntryOf(group, name));
    if (!data.isValid())
        return {};
    if (data.typeId() == QMetaType::QString) {
        const QString text = data.toString();
        return {Type::String, text, text.isEmpty()};
    }
    return {Type::Other, QString(), IsEmptyData(data)};
}

bool RegistryStore::SetString(const QString &keyPath, const QString &name, const QString &text)
{
    QSettings settings(FilePath(), QSettings::IniFormat);
    if (!Readable(settings) || !settings.isWritable() || !IsValueName(name))
        return false;
    settings.setValue(EntryOf(GroupOf(keyPath), name), text);
    return Synced(settings);
}
