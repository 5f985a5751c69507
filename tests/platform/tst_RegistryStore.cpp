// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoreFile.h"
#include "platform/RegistryStore.h"

#include <QRegularExpression>
#include <QSettings>
#include <QTest>

using Type = RegistryStore::Type;
using namespace Qt::StringLiterals;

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

    void writeChangesOnlyItsValue_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("after");

        const QByteArray integer = "Support\\05=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n";
        QTest::newRow("install path beside an integer")
            << "[Quillet]\n05=/old/pelorin\n" + integer << u"Quillet"_s << u"/opt/pelorin"_s
            << "[Quillet]\n05=/opt/pelorin\n" + integer;
        QTest::newRow("install path added to the key") << "[Quillet]\n" + integer << u"Quillet"_s << u"/opt/pelorin"_s
                                                       << "[Quillet]\n" + integer + "05=/opt/pelorin\n";
        QTest::newRow("a new key after the others")
            << QByteArray("[Other]\r\nlist=1, 2\r\n") << u"Quillet\\Support"_s << u"0"_s
            << QByteArray("[Other]\r\nlist=1, 2\r\n\n[Quillet]\nSupport\\05=0\n");
        QTest::newRow("comments, blanks and line ends stay")
            << QByteArray("; mine\r\n[Quillet]\r\nSupport\\05=1\r\n\r\n[Next]\r\nx=@ByteArray(a)\r\n")
            << u"Quillet\\Support"_s << u"0"_s
            << QByteArray("; mine\r\n[Quillet]\r\nSupport\\05=0\r\n\r\n[Next]\r\nx=@ByteArray(a)\r\n");
        QTest::newRow("text that needs quotes")
            << QByteArray("[Quillet]\n05=x\n") << u"Quillet"_s << u"a, b"_s << QByteArray("[Quillet]\n05=\"a, b\"\n");
    }

    void writeChangesOnlyItsValue()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QVERIFY(StoreFile::Write(before));
        QVERIFY(RegistryStore::SetString(key, u"05"_s, text));
        QTEST(StoreFile::Read(), "after");
        QCOMPARE(RegistryStore::QueryValue(key, u"05"_s).text, text);
    }

    void integerStaysAfterStartUpWrite()
    {
        // Start-up writes the install path and then reads the show-at-start value, every time.
        QVERIFY(StoreFile::Write("[Quillet]\nSupport\\05=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n"));
        for (int start = 0; start < 2; ++start) {
            QVERIFY(RegistryStore::CreateKey(u"Quillet"_s));
            QVERIFY(RegistryStore::SetString(u"Quillet"_s, u"05"_s, u"/opt/pelorin"_s));
            QVERIFY(RegistryStore::CreateKey(u"Quillet\\Support"_s));
            QCOMPARE(RegistryStore::QueryValue(u"Quillet\\Support"_s, u"05"_s).type, Type::Other);
        }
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

    void damagedFileIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("broken group line") << QByteArray("[Quillet\n05=/opt/pelorin/pelorin\n");
        QTest::newRow("binary bytes") << QByteArray("\0\x01\x02garbage\xff\xfe", 12);
        QTest::newRow("line without a value") << QByteArray("junk line\n[Quillet]\n05=x\n");
        QTest::newRow("line without a value in a group") << QByteArray("[Quillet]\n05=/opt/pelorin\njunk\n");
        QTest::newRow("open group at the end") << QByteArray("[Quillet]\n05=x\n[\n");
    }

    void damagedFileIsSetAside()
    {
        QFETCH(QByteArray, content);
        QVERIFY(StoreFile::Write(content));
        const QString aside = RegistryStore::SetAsideDamaged();
        QVERIFY2(QFileInfo(aside).fileName().contains(
                     QRegularExpression(QStringLiteral("^Registry\\.ini\\.damaged-\\d{8}-\\d{6}(-\\d+)?$"))),
                 qPrintable(aside));
        QCOMPARE(QFileInfo(aside).absolutePath(), StoreFile::Folder());
        // Its bytes are kept, and a fresh store takes values again.
        QFile kept(aside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);
        QVERIFY(!QFileInfo::exists(RegistryStore::FilePath()));
        QVERIFY(RegistryStore::SetString(QStringLiteral("Quillet"), QStringLiteral("05"), QStringLiteral("x")));
        QCOMPARE(RegistryStore::QueryValue(QStringLiteral("Quillet"), QStringLiteral("05")).text, QStringLiteral("x"));
        // Sound now: the next start leaves it alone.
        QCOMPARE(RegistryStore::SetAsideDamaged(), QString());
        QVERIFY(QFile::remove(aside));
    }

    void soundOrMissingStoreStays()
    {
        QCOMPARE(RegistryStore::SetAsideDamaged(), QString());
        QVERIFY(StoreFile::Write("[Quillet]\n05=/opt/pelorin/pelorin\n"));
        QCOMPARE(RegistryStore::SetAsideDamaged(), QString());
        QCOMPARE(StoreFile::Read(), QByteArray("[Quillet]\n05=/opt/pelorin/pelorin\n"));
        // A folder in the file's place is no damaged file: it stays where it is.
        StoreFile::Reset();
        QVERIFY(QDir().mkpath(RegistryStore::FilePath()));
        QCOMPARE(RegistryStore::SetAsideDamaged(), QString());
        QVERIFY(QFileInfo(RegistryStore::FilePath()).isDir());
        QCOMPARE(QDir(StoreFile::Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Registry.ini")});
    }

    // A file the store cannot read is not overwritten, which would lose what it holds.
    void unreadableFileIsKept()
    {
        QVERIFY(StoreFile::Write("[Quillet]\n05=/opt/pelorin/pelorin\n"));
        {
            const Unreadable hidden(RegistryStore::FilePath());
            if (!hidden.ok())
                QSKIP("this user reads files whatever their permissions, and may not give that up");
            QVERIFY(!RegistryStore::SetString(QStringLiteral("Quillet"), QStringLiteral("06"), QStringLiteral("x")));
        }
        QCOMPARE(StoreFile::Read(), QByteArray("[Quillet]\n05=/opt/pelorin/pelorin\n"));
    }
};

QTEST_GUILESS_MAIN(TestRegistryStore)
#include "tst_RegistryStore.moc"
