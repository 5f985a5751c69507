// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemStatus.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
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
    // What each system battery holds now and when full, in the unit it reports, and its percentage.
    struct Battery
    {
        qint64 energyNow = -1, energyFull = -1, chargeNow = -1, chargeFull = -1;
        double percent = -1;
    };
    QList<Battery> batteries;
    const QDir dir(powerSupplyFolder);
    const QStringList supplies = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString &supply : supplies) {
        const QString base = dir.filePath(supply) + QLatin1Char('/');
        const auto read = [&](const char *name) { return ReadSmallFile(base + QLatin1String(name)).trimmed(); };
        const auto number = [&](const char *name) {
            bool ok = false;
            const qint64 value = read(name).toLongLong(&ok);
            return ok && value >= 0 ? value : qint64(-1);
        };
        // A mouse's, a keyboard's or a game pad's battery reports scope "Device"; an empty bay is not present.
        if (read("type") != "Battery" || read("scope") == "Device" || read("present") == "0")
            continue;
        Battery battery{number("energy_now"), number("energy_full"), number("charge_now"), number("charge_full")};
        const qint64 capacity = number("capacity");
        if (battery.energyFull > 0 && battery.energyNow >= 0)
            battery.percent = 100.0 * double(battery.energyNow) / double(battery.energyFull);
        else if (battery.chargeFull > 0 && battery.chargeNow >= 0)
            battery.percent = 100.0 * double(battery.chargeNow) / double(battery.chargeFull);
        else if (capacity >= 0 && capacity <= 100)
            battery.percent = double(capacity);
        if (battery.percent >= 0)
            batteries.append(battery);
    }
    if (batteries.isEmpty())
        return 255;

    // Weighted by what each holds when all report the same unit; otherwise each counts alike.
    const auto all = [&](auto has) { return std::all_of(batteries.cbegin(), batteries.cend(), has); };
    double percent = 0;
    if (all([](const Battery &b) { return b.energyFull > 0 && b.energyNow >= 0; })) {
        qint64 now = 0, full = 0;
        for (const Battery &b : std::as_const(batteries))
            now += b.energyNow, full += b.energyFull;
        percent = 100.0 * double(now) / double(full);
    } else if (all([](const Battery &b) { return b.chargeFull > 0 && b.chargeNow >= 0; })) {
        qint64 now = 0, full = 0;
        for (const Battery &b : std::as_const(batteries))
            now += b.chargeNow, full += b.chargeFull;
        percent = 100.0 * double(now) / double(full);
    } else {
        for (const Battery &b : std::as_const(batteries))
            percent += b.percent;
        percent /= double(batteries.size());
    }
    return std::clamp(int(std::lround(percent)), 0, 100);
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
