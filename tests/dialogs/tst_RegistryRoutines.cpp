// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoreFile.h"
#include "base/PelError.h"
#include "dialogs/RegistryRoutines.h"

#include <QCoreApplication>
#include <QTest>

class TestRegistryRoutines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { StoreFile::EnableTestMode(); }
    void init() { StoreFile::Reset(); }
    void cleanupTestCase() { StoreFile::Reset(); }

    void productValueName_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << QStringLiteral("00");
        QTest::newRow("5") << 5 << QStringLiteral("05");
        QTest::newRow("9") << 9 << QStringLiteral("09");
        QTest::newRow("10") << 10 << QStringLiteral("10");
        QTest::newRow("12") << 12 << QStringLiteral("12");
        QTest::newRow("99") << 99 << QStringLiteral("99");
    }

    void productValueName()
    {
        QFETCH(int, number);
        QTEST(ProductValueName(number), "name");
    }

    void readStopsAtZero()
    {
        QVERIFY(StoreFile::Write(StoreFile::SupportValue("05=1\\0tail")));
        QCOMPARE(ReadRegString(RegistryKeys::Support, QStringLiteral("05")), QStringLiteral("1"));
        QVERIFY(ShouldShowDonation(QStringLiteral("05")));
    }

    void routineFailures_data() { StoreFile::AddFailureRows(); }

    void routineFailures()
    {
        QFETCH(StoreFile::Failure, failure);
        if (!StoreFile::Make(failure))
            QSKIP("this user can write into a read-only folder");
        const auto messageOf = [](auto &&routine) {
            try {
                routine();
            } catch (const PelError &e) {
                return e.message();
            }
            return QString();
        };
        QCOMPARE(messageOf([] { WriteInstallPath(); }), QStringLiteral("Error creating system registry entry"));
        QCOMPARE(messageOf([] { CreateRegPath(RegistryRoot::CurrentUser, RegistryKeys::Support); }),
                 QStringLiteral("Failed to create key Quillet\\Support"));
        QCOMPARE(messageOf([] { WriteRegString(RegistryKeys::Support, QStringLiteral("05"), QStringLiteral("1")); }),
                 QStringLiteral("Failed to set data for '05'"));
        QCOMPARE(ReadRegString(RegistryKeys::Support, QStringLiteral("05")), QString());
    }

    // Rewritten at every start, also when it already holds the same path.
    void installPath()
    {
        QVERIFY(StoreFile::Write("[Quillet]\n05=/old/place/pelorin\nSupport\\05=0\n"));
        WriteInstallPath();
        QCOMPARE(ReadRegString(QStringLiteral("Quillet"), QStringLiteral("05")),
                 QCoreApplication::applicationFilePath());
        WriteInstallPath();
        QCOMPARE(ReadRegString(QStringLiteral("Quillet"), QStringLiteral("05")),
                 QCoreApplication::applicationFilePath());
        QCOMPARE(ReadRegString(RegistryKeys::Support, QStringLiteral("05")), QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(TestRegistryRoutines)
#include "tst_RegistryRoutines.moc"
