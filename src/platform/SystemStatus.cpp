// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemStatus.h"

#include <QDir>
#include <QFile>
#include <ctime>

namespace {

QByteArray ReadSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(64 * 1024);
}

qint64 MeminfoValue(const QByteArray &meminfo, const QByteArray &key)
{
    for (const QByteArray &line : meminfo.split('\n')) {
        if (!line.startsWith(key))
            continue;
        const QByteArray rest = line.mid(key.size()).trimmed();
        const qsizetype space = rest.indexOf(' ');
        bool ok = false;
        const qint64 value = (space < 0 ? rest : rest.left(space)).toLongLong(&ok);
        return ok ? value : -1;
    }
    return -1;
}

} // namespace

int SystemStatus::MemoryLoadFromMeminfo(const QByteArray &meminfo)
{
    const qint64 total = MeminfoValue(meminfo, "MemTotal:");
    const qint64 available = MeminfoValue(meminfo, "MemAvailable:");
    if (total <= 0 || available < 0 || available > total)
        return 0;
    return int((total - available) * 100 / total);
}

int SystemStatus::BatteryChargeFromFolder(const QString &powerSupplyFolder)
{
    const QDir dir(powerSupplyFolder);
    const QStringList supplies = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString &supply : supplies) {
        const QString base = dir.filePath(supply) + QLatin1Char('/');
        if (ReadSmallFile(base + QStringLiteral("type")).trimmed() != "Battery")
            continue;
        bool ok = false;
        const int capacity = ReadSmallFile(base + QStringLiteral("capacity")).trimmed().toInt(&ok);
        if (ok && capacity >= 0 && capacity <= 100)
            return capacity;
    }
    return 255;
}

uint32_t SystemStatus::TickCount()
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
    return uint32_t(ms & 0xFFFFFFFFu);
}

SystemStatusReading SystemStatus::Read() const
{
    SystemStatusReading reading;
    reading.memoryLoad = MemoryLoadFromMeminfo(ReadSmallFile(QStringLiteral("/proc/meminfo")));
    reading.batteryCharge = BatteryChargeFromFolder(QStringLiteral("/sys/class/power_supply"));
    reading.tickCount = TickCount();
    return reading;
}
