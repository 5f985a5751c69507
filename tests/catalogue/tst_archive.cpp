// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The catalogue archive reader.

#include "ArchiveBuilder.h"
#include "BytesReadSoFar.h"
#include "CatalogueFixture.h"
#include "DamagedCatalogues.h"
#include "HostileArchives.h"
#include "RaisedMessage.h"
#include "SwappedInPipe.h"
#include "TempProgramFolder.h"
#include "base/PelError.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/LineList.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/TextCodec.h"
#include "catalogue/TextFile.h"
#include "catalogue/TitleList.h"
#include "catalogue/UserCheatStore.h"

#include <QFile>
#include <QTest>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

using Damage = std::function<void(ArchiveBuilder &)>;
Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(ArchiveBuilder::Method)
Q_DECLARE_METATYPE(ArchiveBuilder::NameCoding)
Q_DECLARE_METATYPE(ArchiveBuilder::LocalMismatch)

namespace {

const QString kDamaged =
    QStringLiteral("Zip: Invalid size or check sum of file or unsupported compression format - Native error: 00008");

// A content that Deflate shrinks a lot, so damage to its stream shows.
QByteArray Compressible(qsizetype size)
{
    QByteArray text;
    for (int i = 0; text.size() < size; ++i)
        text += "Code " + QByteArray::number(i % 97) + " gives 99 lives\r\n";
    text.truncate(size);
    return text;
}

// Caps the process's address space a little above its present size while it lives, so a
// large allocation fails at once instead of being granted lazily.
class AddressSpaceCap
{
public:
    explicit AddressSpaceCap(qint64 headroom)
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        const qint64 pages = statm.open(QIODevice::ReadOnly) ? statm.readAll().split(' ').value(0).toLongLong() : 0;
        m_active = pages > 0 && getrlimit(RLIMIT_AS, &m_old) == 0;
        if (!m_active)
            return;
        rlimit cap = m_old;
        cap.rlim_cur = rlim_t(pages * sysconf(_SC_PAGESIZE) + headroom);
        m_active = setrlimit(RLIMIT_AS, &cap) == 0;
    }
    ~AddressSpaceCap()
    {
        if (m_active)
            setrlimit(RLIMIT_AS, &m_old);
    }
    bool isActive() const { return m_active; }

private:
    rlimit m_old{};
    bool m_active = false;
};

} // namespace

class ArchiveTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void readsEntry_data();
    void readsEntry();
    void findsNames_data();
    void findsNames();
    void findsNamesOfEveryLength();
    void firstOfRepeatedNamesWins();
    void findsEveryNameOfALargeArchive();
    void largeDirectoryIsReadWhole();
    void nulByteInEntry();
    void nulByteInName();

    void damagedEntry_data();
    void damagedEntry();
    void oversizedEntryIsNotAllocated_data();
    void oversizedEntryIsNotAllocated();
    void localHeaderDisagreement_data();
    void localHeaderDisagreement();
    void notOpen();
    void messagesInsertTextOnce_data();
    void messagesInsertTextOnce();

    void openFails_data();
    void openFails();
    void openSucceedsOnEmptyArchive();
    void falseEndRecords_data();
    void falseEndRecords();
    void manyEntriesWithoutZip64_data();
    void manyEntriesWithoutZip64();
    void readsFromSeveralThreads();

private:
    // Writes archive as the folder's Cheat.db and opens it.
    void open(const ArchiveBuilder &archive);

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<CatalogueArchive> m_zip;
};

void ArchiveTest::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    m_zip = std::make_unique<CatalogueArchive>();
}

void ArchiveTest::open(const ArchiveBuilder &archive)
{
    QVERIFY(m_folder->writeCatalogue(archive));
    m_zip->Open(m_folder->cataloguePath());
    QVERIFY(m_zip->IsOpen());
}

void ArchiveTest::readsEntry_data()
{
    QTest::addColumn<ArchiveBuilder::Method>("method");
    QTest::addColumn<QByteArray>("content");

    const QByteArray binary = [] {
        QByteArray bytes;
        for (int i = 0; i < 4096; ++i)
            bytes.append(char((i * 131 + 7) & 0xFF));
        return bytes;
    }();
    for (auto method : {ArchiveBuilder::Method::Stored, ArchiveBuilder::Method::Deflate}) {
        const char *kind = method == ArchiveBuilder::Method::Stored ? "stored" : "deflate";
        QTest::addRow("%s text", kind) << method << MakeCheatText("Alpha", {"Infinite lives", "ABCD-1234"});
        QTest::addRow("%s empty", kind) << method << QByteArray();
        QTest::addRow("%s 8-bit bytes", kind) << method << binary;
        QTest::addRow("%s 3 MB", kind) << method << Compressible(3 * 1024 * 1024 + 17);
    }
}

void ArchiveTest::readsEntry()
{
    QFETCH(ArchiveBuilder::Method, method);
    QFETCH(QByteArray, content);
    ArchiveBuilder archive;
    archive.add("PC/Alpha.txt", content, method);
    open(archive);
    QCOMPARE(m_zip->ReadEntryText("PC\\Alpha.txt"), content);
    // A second read gives the same bytes: nothing is consumed or cached wrongly.
    QCOMPARE(m_zip->ReadEntryText("PC\\Alpha.txt"), content);
}

void ArchiveTest::findsNames_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<ArchiveBuilder::NameCoding>("coding");
    QTest::addColumn<QByteArray>("requested");
    QTest::addColumn<bool>("found");

    using C = ArchiveBuilder::NameCoding;
    QTest::newRow("slash separator") << QByteArray("PC/Alpha.txt") << C::Cp437 << QByteArray("PC\\Alpha.txt") << true;
    QTest::newRow("backslash separator") << QByteArray("PC\\Alpha.txt") << C::Cp437 << QByteArray("PC\\Alpha.txt")
                                         << true;
    QTest::newRow("upper-case names") << QByteArray("PC/STAR QUEST%3A PART 2.TXT") << C::Cp437
                                      << QByteArray("pc\\Star Quest%3A Part 2.txt") << true;
    QTest::newRow("hex digits compare without case")
        << QByteArray("PC/Star Quest%3a Part 2.txt") << C::Cp437 << QByteArray("PC\\Star Quest%3A Part 2.txt") << true;
    QTest::newRow("slash request misses backslash entry")
        << QByteArray("PC\\Alpha.txt") << C::Cp437 << QByteArray("PC/Alpha.txt") << false;
    QTest::newRow("folder name must match")
        << QByteArray("PC/Alpha.txt") << C::Cp437 << QByteArray("Nintendo DS\\Alpha.txt") << false;
    QTest::newRow("cp437 name, utf-8 request")
        << QByteArray("PC/Caf\x82.txt") << C::Cp437 << QByteArray("PC\\Caf\xc3\xa9.txt") << true;
    QTest::newRow("cp437 name, windows-1252 request")
        << QByteArray("PC/Caf\x82.txt") << C::Cp437 << QByteArray("PC\\Caf\xe9.txt") << true;
    QTest::newRow("flagged utf-8 name") << QByteArray("PC/Caf\xc3\xa9 \xc3\x9c"
                                                      "ber.txt")
                                        << C::Utf8
                                        << QByteArray("PC\\Caf\xc3\xa9 \xc3\x9c"
                                                      "ber.txt")
                                        << true;
    QTest::newRow("flagged utf-8 name, other case") << QByteArray("PC/\xc3\x9c"
                                                                  "BER.txt")
                                                    << C::Utf8
                                                    << QByteArray("pc\\\xc3\xbc"
                                                                  "ber.TXT")
                                                    << true;
    QTest::newRow("utf-8 bytes without flag read as cp437")
        << QByteArray("PC/Caf\xc3\xa9.txt") << C::Cp437 << QByteArray("PC\\Caf\xc3\xa9.txt") << false;
}

void ArchiveTest::findsNames()
{
    QFETCH(QByteArray, stored);
    QFETCH(ArchiveBuilder::NameCoding, coding);
    QFETCH(QByteArray, requested);
    QFETCH(bool, found);
    ArchiveBuilder archive;
    archive.add("PC/Other.txt", "other");
    archive.add(stored, "wanted", ArchiveBuilder::Method::Deflate, coding);
    open(archive);
    if (found) {
        QCOMPARE(m_zip->ReadEntryText(requested), QByteArray("wanted"));
    } else {
        QCOMPARE(RaisedMessage([&] { m_zip->ReadEntryText(requested); }),
                 CatalogueArchive::Message(QStringLiteral("File \"%1\" not found").arg(TextCodec::Decode(requested)),
                                           CatalogueArchive::NotFound));
    }
}

void ArchiveTest::findsNamesOfEveryLength()
{
    // Names are keyed eight bytes at a time: every length up to three words and a tail, with
    // the bytes just outside A to Z, which a wrong lower-casing would fold onto letters.
    const QByteArray pattern("Qz@[`{Zaq");
    ArchiveBuilder archive;
    QList<QByteArray> names;
    for (int length = 1; length <= 25; ++length) {
        QByteArray name;
        for (int i = 0; i < length; ++i)
            name.append(pattern[i % pattern.size()]);
        names.append(name);
        archive.add(name, QByteArray::number(length));
    }
    open(archive);
    for (const QByteArray &name : std::as_const(names)) {
        QByteArray otherCase = name;
        for (char &c : otherCase)
            c = QChar::isUpper(uchar(c)) ? char(c + 0x20) : QChar::isLower(uchar(c)) ? char(c - 0x20) : c;
        QCOMPARE(m_zip->ReadEntryText(otherCase), QByteArray::number(name.size()));
        QByteArray folded = name;
        folded.replace('@', '`');
        if (folded != name)
            QCOMPARE(m_zip->FindEntry(folded), qint64(-1));
    }
}

void ArchiveTest::firstOfRepeatedNamesWins()
{
    ArchiveBuilder archive;
    archive.add("PC/Dup.txt", "first");
    archive.add("PC/Dup.txt", "second");
    archive.add("PC/case.txt", "lower");
    archive.add("PC/CASE.TXT", "upper");
    // Both copies really carry the name, in their local and central headers alike.
    QCOMPARE(archive.bytes().count("PC/Dup.txt"), 4);
    open(archive);
    QCOMPARE(m_zip->EntryCount(), qint64(4));
    QCOMPARE(m_zip->ReadEntryText("PC\\Dup.txt"), QByteArray("first"));
    QCOMPARE(m_zip->ReadEntryText("PC\\Case.txt"), QByteArray("lower"));
}

void ArchiveTest::findsEveryNameOfALargeArchive()
{
    // Enough names that the directory's index is built over many slots; every tenth name comes
    // again later in other case, and the first of the two is the one found.
    ArchiveBuilder archive;
    constexpr int kNames = 6000;
    for (int i = 0; i < kNames; ++i)
        archive.add("PC/Game " + QByteArray::number(i) + ".txt", QByteArray::number(i), ArchiveBuilder::Method::Stored);
    for (int i = 0; i < kNames; i += 10)
        archive.add("PC/GAME " + QByteArray::number(i) + ".TXT", "again", ArchiveBuilder::Method::Stored);
    open(archive);
    int wrong = 0;
    for (int i = 0; i < kNames; ++i)
        wrong += m_zip->ReadEntryText(QByteArray("pc\\game " + QByteArray::number(i) + ".txt")) == QByteArray::number(i)
                     ? 0
                     : 1;
    QCOMPARE(wrong, 0);
    QCOMPARE(m_zip->FindEntry("PC\\Game 6000.txt"), qint64(-1));
}

void ArchiveTest::largeDirectoryIsReadWhole()
{
    // A directory of several megabytes and tens of thousands of names, which is read, checked
    // and indexed in slices: a name repeated far from its first copy still finds the first,
    // a UTF-8 name near the end is found in other case, and a bad record near the end still
    // refuses the whole archive.
    ArchiveBuilder archive;
    constexpr int kNames = 40000;
    const QByteArray padding(120, 'x');
    const auto name = [&](int i) { return QByteArray("PC/Game " + QByteArray::number(i) + ' ' + padding + ".txt"); };
    for (int i = 0; i < kNames; ++i)
        archive.add(name(i), QByteArray::number(i), ArchiveBuilder::Method::Stored);
    archive.add(name(7).toUpper(), "again", ArchiveBuilder::Method::Stored);
    archive.add("PC/\xc3\x84rger.txt", "umlaut", ArchiveBuilder::Method::Stored, ArchiveBuilder::NameCoding::Utf8);
    open(archive);
    QCOMPARE(m_zip->EntryCount(), qint64(kNames + 2));
    QCOMPARE(m_zip->ReadEntryText(name(7)), QByteArray("7"));
    QCOMPARE(m_zip->ReadEntryText(name(kNames - 1)), QByteArray::number(kNames - 1));
    QCOMPARE(m_zip->ReadEntryText("pc\\\xc3\xa4rger.txt"), QByteArray("umlaut"));

    archive.setMethod(kNames - 2, 99);
    QVERIFY(m_folder->writeCatalogue(archive));
    const QString message = RaisedMessage([&] { m_zip->Open(m_folder->cataloguePath()); });
    QVERIFY2(message.contains(QLatin1String("(Zip archive inconsistent)")), qPrintable(message));
}

void ArchiveTest::nulByteInEntry()
{
    const QByteArray text("Line 1\r\nLine 2\0hidden\r\nLine 3\r\n", 31);
    ArchiveBuilder archive;
    archive.add("PC/Nul.txt", text);
    open(archive);
    // The reader hands on every byte; the text ends at the NUL for everyone who splits it.
    const QByteArray read = m_zip->ReadEntryText("PC\\Nul.txt");
    QCOMPARE(read, text);
    QCOMPARE(SplitLines(read), (LineList{"Line 1", "Line 2"}));
}

void ArchiveTest::nulByteInName()
{
    ArchiveBuilder archive;
    archive.add(QByteArray("PC/Ga\0me.txt", 12), "odd");
    archive.add("PC/Other.txt", "other");
    QCOMPARE(archive.bytes().count(QByteArray("PC/Ga\0me.txt", 12)), 2);
    open(archive);
    // The name is not cut at its NUL, and the entries around it still read.
    QCOMPARE(RaisedMessage([&] { m_zip->ReadEntryText("PC\\Ga"); }),
             CatalogueArchive::Message(QStringLiteral("File \"PC\\Ga\" not found"), CatalogueArchive::NotFound));
    QCOMPARE(m_zip->ReadEntryText("PC\\Other.txt"), QByteArray("other"));
}

void ArchiveTest::damagedEntry_data()
{
    QTest::addColumn<ArchiveBuilder::Method>("method");
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("message");

    for (const DamagedCatalogues::Row &row : DamagedCatalogues::Rows()) {
        if (DamagedCatalogues::OnlyEntryFails(row))
            QTest::newRow(row.name) << row.method << Damage([&row](ArchiveBuilder &a) { row.damage(a, 0); })
                                    << DamagedCatalogues::Message(row, u"PC\\Game.txt"_s, QString());
    }
}

void ArchiveTest::damagedEntry()
{
    QFETCH(ArchiveBuilder::Method, method);
    QFETCH(Damage, damage);
    QFETCH(QString, message);
    ArchiveBuilder archive;
    archive.add("PC/Game.txt", Compressible(200000), method);
    archive.add("PC/Other.txt", "other", method);
    damage(archive);
    open(archive);
    QCOMPARE(RaisedMessage([&] { m_zip->ReadEntryText("PC\\Game.txt"); }), message);
    // A failed read changes nothing: the archive stays open and serves the other entries.
    QVERIFY(m_zip->IsOpen());
    QCOMPARE(m_zip->ReadEntryText("PC\\Other.txt"), QByteArray("other"));
    QCOMPARE(RaisedMessage([&] { m_zip->ReadEntryText("PC\\Game.txt"); }), message);
}

void ArchiveTest::oversizedEntryIsNotAllocated_data()
{
    QTest::addColumn<quint32>("declared");
    QTest::newRow("over the size limit") << 0xF0000000u;
    // Under the limit, but more than Deflate can make of the entry's few bytes.
    QTest::newRow("beyond what its bytes inflate to") << 200u * 1024 * 1024;
}

void ArchiveTest::oversizedEntryIsNotAllocated()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    QSKIP("sanitizers reserve more address space than the cap allows");
#endif
    QFETCH(quint32, declared);
    ArchiveBuilder archive;
    archive.add("PC/Game.txt", Compressible(1000));
    archive.declareSize(0, declared);
    open(archive);
    QString message;
    {
        AddressSpaceCap cap(128 * 1024 * 1024);
        QVERIFY(cap.isActive());
        try {
            m_zip->ReadEntryText("PC\\Game.txt");
        } catch (const PelError &error) {
            message = error.message();
        } catch (const std::bad_alloc &) {
            message = QStringLiteral("tried to allocate the declared size");
        }
    }
    QCOMPARE(message, kDamaged);
}

void ArchiveTest::localHeaderDisagreement_data()
{
    QTest::addColumn<ArchiveBuilder::LocalMismatch>("mismatch");
    QTest::newRow("another name") << ArchiveBuilder::LocalMismatch::Name;
    QTest::newRow("another method") << ArchiveBuilder::LocalMismatch::Method;
}

void ArchiveTest::localHeaderDisagreement()
{
    // An archive that tells two stories of one entry is damaged, whichever of them is true;
    // the other entries still read.
    QFETCH(ArchiveBuilder::LocalMismatch, mismatch);
    const QByteArray content = Compressible(5000);
    ArchiveBuilder archive;
    archive.add("PC/Game.txt", content);
    archive.add("PC/Other.txt", content);
    archive.mismatchLocalHeader(0, mismatch);
    open(archive);
    QCOMPARE(RaisedMessage([&] { m_zip->ReadEntryText("PC\\Game.txt"); }), kDamaged);
    QCOMPARE(m_zip->ReadEntryText("PC\\Other.txt"), content);
}

void ArchiveTest::notOpen()
{
    const QString message = CatalogueArchive::Message(QStringLiteral("Archive is not open"), CatalogueArchive::NotOpen);
    QCOMPARE(message, QStringLiteral("Zip: Archive is not open - Native error: 00013"));
    QVERIFY(!m_zip->IsOpen());
    QCOMPARE(RaisedMessage([&] { m_zip->ReadEntryText("PC\\Alpha.txt"); }), message);
    // Still not open after a failed open.
    QVERIFY(m_folder->writeCatalogueBytes("not a zip"));
    QVERIFY(!RaisedMessage([&] { m_zip->Open(m_folder->cataloguePath()); }).isEmpty());
    QVERIFY(!m_zip->IsOpen());
    QCOMPARE(RaisedMessage([&] { m_zip->ReadEntryText("PC\\Alpha.txt"); }), message);
}

void ArchiveTest::messagesInsertTextOnce_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("marker");

    for (const char *routine : {"archive message", "entry not found", "encrypted entry", "unsupported method",
                                "missing archive", "not a ZIP archive", "cannot open file", "cannot create file"}) {
        for (const char *marker : {"%1", "%2", "%%"})
            QTest::addRow("%s, %s", routine, marker) << QString::fromLatin1(routine) << QString::fromLatin1(marker);
    }
}

void ArchiveTest::messagesInsertTextOnce()
{
    QFETCH(QString, routine);
    QFETCH(QString, marker);
    // "AC/DC Live" is stored as "AC%2FDC Live"; any outside text may hold a marker.
    const QString name = u"AC"_s + marker + u"FDC Live"_s;
    const QByteArray entry = "PC\\" + name.toUtf8() + ".txt";
    const QByteArray locked = "PC\\Locked " + name.toUtf8() + ".txt";
    const QByteArray packed = "PC\\Packed " + name.toUtf8() + ".txt";
    const QString path = m_folder->filePath(name + u".db"_s);
    ArchiveBuilder archive;
    archive.add("PC\\Other.txt", "text");
    archive.markEncrypted(archive.add(locked, "text"));
    archive.setMethod(archive.add(packed, "text"), 12);

    QString raised;
    QString expected;
    if (routine == u"archive message"_s) {
        raised = CatalogueArchive::Message(name, CatalogueArchive::NotFound);
        expected = u"Zip: "_s + name + u" - Native error: 00015"_s;
    } else if (routine == u"missing archive"_s) {
        raised = RaisedMessage([&] { m_zip->Open(path); });
        expected = u"Zip: Cannot open archive \""_s + path + u"\" (No such file or directory) - Native error: 00001"_s;
    } else if (routine == u"not a ZIP archive"_s) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a zip") == 9);
        file.close();
        raised = RaisedMessage([&] { m_zip->Open(path); });
        expected = u"Zip: Archive \""_s + path + u"\" is not a ZIP archive (Not a zip archive) - Native error: 00002"_s;
    } else if (routine == u"cannot open file"_s) {
        raised = RaisedMessage([&] { UserCheatStore::Read(path); });
        expected = u"Cannot open file \""_s + path + u"\". No such file or directory"_s;
    } else if (routine == u"cannot create file"_s) {
        const QString file = path + u"/"_s + name + u".txt"_s;
        raised = RaisedMessage([&] { WriteTextFile(file, "text"); });
        expected = u"Cannot create file \""_s + file + u"\". No such file or directory"_s;
    } else {
        open(archive);
        if (routine == u"entry not found"_s) {
            raised = RaisedMessage([&] { m_zip->ReadEntryText(entry); });
            expected = u"Zip: File \"PC\\"_s + name + u".txt\" not found - Native error: 00015"_s;
        } else if (routine == u"encrypted entry"_s) {
            raised = RaisedMessage([&] { m_zip->ReadEntryText(locked); });
            expected = u"Zip: File \"PC\\Locked "_s + name + u".txt\" is encrypted - Native error: 00010"_s;
        } else {
            raised = RaisedMessage([&] { m_zip->ReadEntryText(packed); });
            expected = u"Zip: Unsupported compression method 12 of file \"PC\\Packed "_s + name +
                       u".txt\" - Native error: 00009"_s;
        }
    }
    QCOMPARE(raised, expected);
}

void ArchiveTest::falseEndRecords_data()
{
    QTest::addColumn<HostileArchives::FalseTarget>("target");
    QTest::newRow("whole file before them") << HostileArchives::FalseTarget::FileStart;
    QTest::newRow("the directory, one entry more") << HostileArchives::FalseTarget::DirectoryWrongCount;
    QTest::newRow("the directory, one byte short") << HostileArchives::FalseTarget::DirectoryWrongSize;
}

void ArchiveTest::falseEndRecords()
{
    QFETCH(HostileArchives::FalseTarget, target);
    ArchiveBuilder archive;
    QByteArray big(4 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char((i * 2654435761u) >> 13);
    archive.add("PC/Big.txt", big, ArchiveBuilder::Method::Stored);
    for (int i = 0; i < 50; ++i)
        archive.add("PC/Game " + QByteArray::number(i) + ".txt", QByteArray::number(i));
    const QByteArray hostile = HostileArchives::WithFalseEndRecords(archive.bytes(), target, 200);
    QVERIFY(m_folder->writeCatalogueBytes(hostile));
    if (BytesReadSoFar() < 0)
        QSKIP("the system does not count the bytes a process reads");

    // However many end records lead nowhere, the file is read about once.
    const qint64 before = BytesReadSoFar();
    m_zip->Open(m_folder->cataloguePath());
    const qint64 read = BytesReadSoFar() - before;
    QVERIFY2(read < 2 * hostile.size(), qPrintable(QStringLiteral("%1 bytes read").arg(read)));
    QCOMPARE(m_zip->EntryCount(), qint64(51));
    QCOMPARE(m_zip->ReadEntryText("PC\\Game 49.txt"), QByteArray("49"));
    QCOMPARE(m_zip->ReadEntryText("PC\\Big.txt"), big);
}

void ArchiveTest::manyEntriesWithoutZip64_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("countError");
    QTest::addColumn<bool>("opens");

    QTest::newRow("70,000 entries") << 70000 << 0 << true;
    QTest::newRow("65,536 entries, counted as 0") << 65536 << 0 << true;
    QTest::newRow("one entry more declared") << 70000 << 1 << false;
    QTest::newRow("one entry fewer declared") << 70000 << -1 << false;
}

void ArchiveTest::manyEntriesWithoutZip64()
{
    QFETCH(int, count);
    QFETCH(int, countError);
    QFETCH(bool, opens);
    QVERIFY(m_folder->writeCatalogueBytes(HostileArchives::ManyEntriesWithoutZip64(count, countError)));

    const QString message = RaisedMessage([&] { m_zip->Open(m_folder->cataloguePath()); });
    if (!opens) {
        QCOMPARE(message, u"Zip: Archive \""_s + m_folder->cataloguePath() +
                              u"\" is not a ZIP archive (Zip archive inconsistent) - Native error: 00002"_s);
        return;
    }
    QCOMPARE(message, u"(no error)"_s);
    QCOMPARE(m_zip->EntryCount(), qint64(count));
    const QByteArray last = "PC\\Game " + QByteArray::number(count - 1) + ".txt";
    QCOMPARE(m_zip->FindEntry(last), qint64(count - 1));
    QCOMPARE(m_zip->ReadEntryText(last), QByteArray());
}

void ArchiveTest::openFails_data()
{
    QTest::addColumn<QByteArray>("bytes"); // the catalogue's content; empty row name "missing" writes none
    QTest::addColumn<QString>("prefix");   // the message with the path for %1
    QTest::addColumn<int>("code");

    ArchiveBuilder good = MakeCatalogue({{PlatformIndex::Pc, {{"Alpha", "text"}}}});
    const QByteArray whole = good.bytes();
    const QString notZip = QStringLiteral("Archive \"%1\" is not a ZIP archive");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("Cannot open archive \"%1\" (") << 1;
    QTest::newRow("folder") << QByteArray() << QStringLiteral("Cannot open archive \"%1\" (Is a directory)") << 1;
    // A pipe would block the start-up until something writes to it.
    QTest::newRow("pipe") << QByteArray() << QStringLiteral("Cannot open archive \"%1\" (Not a regular file)") << 1;
    QTest::newRow("empty file") << QByteArray() << notZip << 2;
    QTest::newRow("text file") << QByteArray("=====\r\nNot an archive\r\n") << notZip << 2;
    QTest::newRow("truncated archive") << whole.first(whole.size() / 2) << notZip << 2;
    // The text after the indexes is the entry a damage names.
    for (const DamagedCatalogues::Row &row : DamagedCatalogues::Rows()) {
        if (DamagedCatalogues::OnlyEntryFails(row))
            continue;
        ArchiveBuilder damaged = good;
        row.damage(damaged, PlatformTable::Count);
        QTest::newRow(row.name) << damaged.bytes() << DamagedCatalogues::Text(row, QString(), u"%1"_s)
                                << DamagedCatalogues::Code(row);
    }
}

void ArchiveTest::openFails()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, prefix);
    QFETCH(int, code);
    const QByteArray tag = QTest::currentDataTag();
    const QString path = m_folder->cataloguePath();
    std::optional<SwappedInPipe> pipe;
    if (tag == "folder")
        QVERIFY(m_folder->makeFolder(u"Cheat.db"_s));
    else if (tag == "pipe")
        QVERIFY(pipe.emplace(path).made());
    else if (tag != "missing")
        QVERIFY(m_folder->writeCatalogueBytes(bytes));

    const QString message = RaisedMessage([&] { m_zip->Open(path); });
    // Refused without waiting for a writer.
    if (pipe)
        QVERIFY(!pipe->Done());
    QVERIFY2(message.startsWith(QStringLiteral("Zip: ") + prefix.arg(path)), qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral(" - Native error: %1").arg(code, 5, 10, QLatin1Char('0'))),
             qPrintable(message));
    QVERIFY(!m_zip->IsOpen());
}

void ArchiveTest::openSucceedsOnEmptyArchive()
{
    open(ArchiveBuilder());
    QCOMPARE(m_zip->EntryCount(), qint64(0));
    QCOMPARE(RaisedMessage([&] { m_zip->ReadEntryText("Apple iPhone.txt"); }),
             QStringLiteral("Zip: File \"Apple iPhone.txt\" not found - Native error: 00015"));
}

void ArchiveTest::readsFromSeveralThreads()
{
    CatalogueContent content;
    for (int i = 0; i < 40; ++i)
        content[i % PlatformTable::Count].append({"Game " + QByteArray::number(i), Compressible(20000 + i * 100)});
    open(MakeCatalogue(content));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    threads.reserve(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 5; ++round)
                for (auto it = content.cbegin(); it != content.cend(); ++it)
                    for (const CatalogueTitle &title : it.value()) {
                        const QByteArray name = PlatformTable::DisplayName(it.key()) + '\\' + title.title + ".txt";
                        if (m_zip->ReadEntryText(name) != title.text)
                            ++wrong;
                    }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(wrong.load(), 0);
}

QTEST_GUILESS_MAIN(ArchiveTest)
#include "tst_archive.moc"
