// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CasePath.h"

#include <QDir>
#include <QFileInfo>

QString CasePath::ResolveName(const QString &folder, const QString &name)
{
    const QString exact = folder + name;
    if (QFileInfo::exists(exact) || QFileInfo(exact).isSymLink())
        return name;
    QDir dir(folder);
    if (!dir.exists())
        return name;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return name;
}

QString CasePath::Resolve(const QString &base, const QStringList &components)
{
    QString path = base;
    for (qsizetype i = 0; i < components.size(); ++i) {
        path += ResolveName(path, components[i]);
        if (i + 1 < components.size())
            path += QLatin1Char('/');
    }
    return path;
}
