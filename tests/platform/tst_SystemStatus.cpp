// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The status bar's readings from the system's files, over folders laid out as the kernel does.

#include "platform/SystemStatus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One power supply: its folder name and its attribute files ("type=Battery", "capacity=80").
struct Supply
{
    QByteArray name;
    QByteArrayList attributes;
};

bool WriteSupplies(const QString &folder, const QList<Supply> &supplies)
{
    for (const Supply &supply : supplies) {
        const QString base = folder + QLatin1Char('/') + QString::fromUtf8(supply.name);
        if (!QDir().mkpath(base))
            return false;
        for (const QByteArray &attribute : supply.attributes) {
            const qsizetype eq = attribute.indexOf('=');
            QFile file(base + QLatin1Char('/') + QString::fromUtf8(attribute.left(eq)));
            if (!file.open(QIODevice::WriteOnly) || file.write(attribute.mid(eq + 1) + '\n') < 0)
                return false;
        }
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(QList<Supply>)

class SystemStatusTest : public QObject
{
    Q_OBJECT

private slots:
    void batteryCharge_data();
    void batteryCharge();
    void memoryLoad();
};

void SystemStatusTest::batteryCharge_data()
{
    QTest::addColumn<QList<Supply>>("supplies");
    QTest::addColumn<int>("charge");

    const Supply mains{"AC", {"type=Mains", "online=1"}};
    QTest::newRow("no battery") << QList<Supply>{mains} << 255;
    QTest::newRow("no supplies at all") << QList<Supply>{} << 255;
    QTest::newRow("one battery") << QList<Supply>{mains, {"BAT0", {"type=Battery", "capacity=80"}}} << 80;
    QTest::newRow("a mouse alone is no system battery")
        << QList<Supply>{mains, {"hidpp_battery_0", {"type=Battery", "scope=Device", "capacity=35"}}} << 255;
    QTest::newRow("a game pad beside the laptop's battery")
        << QList<Supply>{{"BAT0", {"type=Battery", "scope=System", "capacity=90"}},
                         {"ps-controller-battery", {"type=Battery", "scope=Device", "capacity=10"}}}
        << 90;
    // 40 of 50 Wh and 5 of 20 Wh: 45 of 70 Wh, not the mean of 80% and 25%.
    QTest::newRow("two batteries by energy")
        << QList<Supply>{{"BAT0", {"type=Battery", "capacity=80", "energy_now=40000000", "energy_full=50000000"}},
                         {"BAT1", {"type=Battery", "capacity=25", "energy_now=5000000", "energy_full=20000000"}}}
        << 64;
    QTest::newRow("two batteries by charge")
        << QList<Supply>{{"BAT0", {"type=Battery", "charge_now=3000000", "charge_full=4000000"}},
                         {"BAT1", {"type=Battery", "charge_now=0", "charge_full=2000000"}}}
        << 50;
    QTest::newRow("units that differ: each counts alike")
        << QList<Supply>{{"BAT0", {"type=Battery", "energy_now=40000000", "energy_full=50000000"}},
                         {"BAT1", {"type=Battery", "capacity=20"}}}
        << 50;
    QTest::newRow("an empty bay") << QList<Supply>{{"BAT0", {"type=Battery", "capacity=70"}},
                                                   {"BAT1", {"type=Battery", "present=0"}}}
                                  << 70;
    QTest::newRow("a battery that reports nothing")
        << QList<Supply>{{"BAT0", {"type=Battery", "capacity=70"}}, {"BAT1", {"type=Battery", "capacity=x"}}} << 70;
}

void SystemStatusTest::batteryCharge()
{
    QFETCH(QList<Supply>, supplies);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(WriteSupplies(folder.path(), supplies));
    QTEST(SystemStatus::BatteryChargeFromFolder(folder.path()), "charge");
}

void SystemStatusTest::memoryLoad()
{
    QCOMPARE(SystemStatus::MemoryLoadFromMeminfo(
                 "MemTotal:       16000000 kB\nMemFree: 1 kB\nMemAvailable:    4000000 kB\n"),
             75);
    QCOMPARE(SystemStatus::MemoryLoadFromMeminfo("MemTotal: 0 kB\n"), 0);
}

QTEST_GUILESS_MAIN(SystemStatusTest)
#include "tst_SystemStatus.moc"
