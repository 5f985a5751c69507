// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoreFile.h"
#include "platform/RegistryStore.h"

#include <QSettings>
#include <QTest>

using Type = RegistryStore::Type;

class TestRegistryStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        StoreFile::EnableTestMode();
        QVERIFY(RegistryStore::FilePath().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quillet/")));
    }
    void init() { StoreFile::Reset(); }
    void cleanupTestCase() { StoreFile::Reset(); }

    void createdKeyWithoutValuesExists()
    {
        QVERIFY(!RegistryStore::KeyExists(QStringLiteral("Quillet")));
        QVERIFY(RegistryStore::CreateKey(QStringLiteral("Quillet\\Support")));
        QVERIFY(RegistryStore::KeyExists(QStringLiteral("Quillet")));
        QVERIFY(RegistryStore::KeyExists(QStringLiteral("Quillet\\Support")));
        QVERIFY(RegistryStore::KeyExists(QStringLiteral("Quillet/Support")));
        QVERIFY(!RegistryStore::KeyExists(QStringLiteral("Quillet\\Other")));
        // The marker is no value of the key.
        QCOMPARE(QSettings(RegistryStore::FilePath(), QSettings::IniFormat).status(), QSettings::NoError);
        QCOMPARE(RegistryStore::QueryValue(QStringLiteral("Quillet\\Support"), QStringLiteral(".key")).type,
                 Type::None);
    }

    void existingKeyStaysUnchanged()
    {
        QVERIFY(StoreFile::Write("[Quillet]\nSupport\\05=0\n"));
        const QByteArray before = StoreFile::Read();
        QVERIFY(RegistryStore::CreateKey(QStringLiteral("Quillet")));
        QVERIFY(RegistryStore::CreateKey(QStringLiteral("Quillet\\Support")));
        QCOMPARE(StoreFile::Read(), before);
    }

    void setStringKeepsOtherValues()
    {
        QVERIFY(StoreFile::Write("[Quillet]\n05=/opt/pelorin/pelorin\nSupport\\12=1\n"));
        QVERIFY(
            RegistryStore::SetString(QStringLiteral("Quillet\\Support"), QStringLiteral("05"), QStringLiteral("0")));
        const RegistryStore::Value path = RegistryStore::QueryValue(QStringLiteral("Quillet"), QStringLiteral("05"));
        QCOMPARE(path.text, QStringLiteral("/opt/pelorin/pelorin"));
        QCOMPARE(RegistryStore::QueryValue(QStringLiteral("Quillet\\Support"), QStringLiteral("12")).text,
                 QStringLiteral("1"));
        QCOMPARE(RegistryStore::QueryValue(QStringLiteral("Quillet\\Support"), QStringLiteral("05")).text,
                 QStringLiteral("0"));
    }

    void queryValue_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<Type>("type");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("text");

        QTest::newRow("text") << QByteArray("05=1") << Type::String << false << QStringLiteral("1");
        QTest::newRow("text with a blank") << QByteArray("05=\"1 \"") << Type::String << false << QStringLiteral("1 ");
        QTest::newRow("number written as text") << QByteArray("05=5") << Type::String << false << QStringLiteral("5");
        QTest::newRow("empty text") << QByteArray("05=") << Type::String << true << QString();
        QTest::newRow("integer") << QByteArray("05=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)") << Type::Other << false
                                 << QString();
        QTest::newRow("bytes") << QByteArray("05=@ByteArray(1)") << Type::Other << false << QString();
        QTest::newRow("no bytes") << QByteArray("05=@ByteArray()") << Type::Other << true << QString();
        QTest::newRow("list") << QByteArray("05=1, 0") << Type::Other << false << QString();
        QTest::newRow("point") << QByteArray("05=@Point(1 2)") << Type::Other << false << QString();
        QTest::newRow("invalid") << QByteArray("05=@Invalid()") << Type::None << true << QString();
        QTest::newRow("other value only") << QByteArray("06=1") << Type::None << true << QString();
    }

    void queryValue()
    {
        QFETCH(QByteArray, line);
        QVERIFY(StoreFile::Write("[Quillet]\nSupport\\" + line + "\n"));
        const RegistryStore::Value value =
            RegistryStore::QueryValue(QStringLiteral("Quillet\\Support"), QStringLiteral("05"));
        QTEST(value.type, "type");
        QTEST(value.empty, "empty");
        QTEST(value.text, "text");
    }

    void missingKeyHasNoValues()
    {
        QCOMPARE(RegistryStore::QueryValue(QStringLiteral("Quillet\\Support"), QStringLiteral("05")).type, Type::None);
        QVERIFY(StoreFile::Write("[Other]\nSupport\\05=1\n"));
        QCOMPARE(RegistryStore::QueryValue(QStringLiteral("Quillet\\Support"), QStringLiteral("05")).type, Type::None);
    }

    void failures_data() { StoreFile::AddFailureRows(); }

    void failures()
    {
        QFETCH(StoreFile::Failure, failure);
        if (!StoreFile::Make(failure))
            QSKIP("this user can write into a read-only folder");
        QVERIFY(!RegistryStore::CreateKey(QStringLiteral("Quillet")));
        QVERIFY(!RegistryStore::SetString(QStringLiteral("Quillet"), QStringLiteral("05"), QStringLiteral("x")));
        QVERIFY(!RegistryStore::KeyExists(QStringLiteral("Quillet")));
        QCOMPARE(RegistryStore::QueryValue(QStringLiteral("Quillet"), QStringLiteral("05")).type, Type::None);
    }

    // A file the store cannot read is not overwritten, which would lose what it holds.
    void unreadableFileIsKept()
    {
        QVERIFY(StoreFile::Write("[Quillet]\n05=/opt/pelorin/pelorin\n"));
        QFile::setPermissions(RegistryStore::FilePath(), QFile::WriteOwner);
        QFile probe(RegistryStore::FilePath());
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("this user can read a file without read permission");
        QVERIFY(!RegistryStore::SetString(QStringLiteral("Quillet"), QStringLiteral("06"), QStringLiteral("x")));
        QFile::setPermissions(RegistryStore::FilePath(), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(StoreFile::Read(), QByteArray("[Quillet]\n05=/opt/pelorin/pelorin\n"));
    }
};

QTEST_GUILESS_MAIN(TestRegistryStore)
#include "tst_RegistryStore.moc"
