// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HeaderWrap.h"

#include "base/PelError.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace {

constexpr int kSeparatorWidth = 50;

bool StaysInFolder(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

} // namespace

void AppendFileNames(const QString &folder, TitleList &list)
{
    if (!QFileInfo(folder).isDir())
        return;
    // Regular files only: a fifo or a device would block or never end as a text.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.isFile())
            continue;
        list.append(info.fileName().toUtf8());
    }
}

QByteArray WrapHeaderLine(QByteArrayView line)
{
    const QByteArray row(kSeparatorWidth, '=');
    QByteArray wrapped;
    wrapped.reserve(2 * kSeparatorWidth + 4 + line.size());
    wrapped += row;
    wrapped += "\r\n";
    wrapped += line;
    wrapped += "\r\n";
    wrapped += row;
    return wrapped;
}

QString MaintenanceFileOf(const ProgramFolder &folder, QByteArrayView item)
{
    const QString name = ProgramFolder::NameOf(item);
    if (!StaysInFolder(name))
        throw PelError(FileErrorMessage("Cannot open file \"%1\". %2", folder.MaintenanceFolder() + name,
                                        QString::fromLocal8Bit(std::strerror(ENOENT))));
    return folder.MaintenanceFile(name);
}
