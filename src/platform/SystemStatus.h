// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>

// Memory load, battery charge and the time since the system started.
struct SystemStatusReading
{
    int memoryLoad = 0;      // percent of physical memory in use, 0..100
    int batteryCharge = 255; // percent of all system batteries together; 255 when there is none
    uint32_t tickCount = 0;  // ms since boot, modulo 2^32
};

class SystemStatus
{
public:
    virtual ~SystemStatus() = default;
    virtual SystemStatusReading Read() const;

    // Parsers of the files the reading comes from (kept apart for tests).
    static int MemoryLoadFromMeminfo(const QByteArray &meminfo);
    // The system's batteries only (not a mouse's or a game pad's, whose scope is "Device"),
    // combined by energy or charge where they report it; 255 without one.
    static int BatteryChargeFromFolder(const QString &powerSupplyFolder);
    static uint32_t TickCount();
};
