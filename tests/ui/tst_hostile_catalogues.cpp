// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Broken and hostile catalogues through the real start-up of the main window: each shows one
// error box with the archive's kind of message, the window opens, and the user's titles and
// the undamaged part of the catalogue keep working.

#include "CatalogueFixture.h"
#include "DamagedCatalogues.h"
#include "DeflateBomb.h"
#include "TakenRights.h"
#include "WindowFixture.h"
#include "ZipLayout.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/LineList.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/TextCodec.h"
#include "ui/CheatView.h"
#include "ui/Pel_Main.h"
#include "ui/TitleListModel.h"
#include "ui/TitleListView.h"

#include <QComboBox>
#include <QFile>
#include <QTest>
#include <memory>
#include <unistd.h>

namespace {

using PlatformIndex::Iphone;
// The platform whose index is damaged: the five before it load, it and those after do not.
using PlatformIndex::Ds;
constexpr int DsIndex = Ds; // its position in the archive

using Method = ArchiveBuilder::Method;

enum class Setup { Bytes, Directory, Unreadable };

QByteArray BuiltInText()
{
    return MakeCheatText("Alpha", {"Built-in text of Alpha"});
}
QByteArray UserText()
{
    return MakeCheatText("Mine", {"The user's own text"});
}

ArchiveBuilder SoundCatalogue(Method method = Method::Deflate)
{
    CatalogueContent content;
    content[Iphone].append({"Alpha", BuiltInText()});
    for (int i = 0; i < 60; ++i) {
        const QByteArray title = "Game number " + QByteArray::number(i);
        content[Ds].append({title, MakeCheatText(title, {"text"})});
    }
    return MakeCatalogue(content, method);
}

// The catalogue with the DS index replaced by entry (added last); returns its position.
int ReplaceDsIndex(ArchiveBuilder &archive, const QByteArray &name, const QByteArray &content,
                   Method method = Method::Deflate)
{
    archive.remove(PlatformTable::IndexEntry(Ds));
    return archive.add(name, content, method);
}

QByteArray Bomb(quint32 declaredSize)
{
    ArchiveBuilder archive = SoundCatalogue();
    const qint64 past = CatalogueArchive::MaxEntrySize + (1 << 20);
    const int bomb = ReplaceDsIndex(archive, PlatformTable::IndexEntry(Ds), DeflateBomb(past), Method::Stored);
    return archive.setMethod(bomb, ZipLayout::MethodDeflated).declareSize(bomb, declaredSize).bytes();
}

// The same entry twice; the first one, which is found, is damaged.
QByteArray DuplicateDamagedFirst(const QByteArray &firstName)
{
    ArchiveBuilder archive = SoundCatalogue();
    const QByteArray index = "Game number 1\r\n";
    const int first = ReplaceDsIndex(archive, firstName, index);
    archive.add(PlatformTable::IndexEntry(Ds), index);
    return archive.damageCrc(first).bytes();
}

QString Zip(const QString &text, int code)
{
    return CatalogueArchive::Message(text, code) + QLatin1Char('.');
}

const QString kDamaged = QStringLiteral("Invalid size or check sum of file or unsupported compression format");
const QString kDsName = QString::fromLatin1(PlatformTable::IndexEntry(Ds));

} // namespace

Q_DECLARE_METATYPE(Setup)

class HostileCataloguesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUp_data();
    void startUp();

private:
    TfrmPel *w() const { return m_fx->window(); }
    void Choose(int platform) { m_fx->Choose(platform); }
    void ClickTitle(const QByteArray &title);
    QByteArrayList Visible() const { return w()->Judul->titles()->Titles(); }

    std::unique_ptr<WindowFixture> m_fx;
};

void HostileCataloguesTest::init()
{
    m_fx = std::make_unique<WindowFixture>();
    QVERIFY(m_fx->isValid());
    QVERIFY(!m_fx->folder()
                 .writeUserFile(QStringLiteral("Apple iPhone"), QStringLiteral("Mine.txt"), UserText())
                 .isEmpty());
}

void HostileCataloguesTest::cleanup()
{
    m_fx->Close();
    m_fx.reset();
}

void HostileCataloguesTest::ClickTitle(const QByteArray &title)
{
    QVERIFY2(m_fx->ClickTitle(title), QByteArray("title not listed or not selected: " + title).constData());
}

void HostileCataloguesTest::startUp_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QByteArray>("catalogue");
    // {path} stands for the catalogue's path.
    QTest::addColumn<QString>("error");
    // Whether the indexes before the DS one were read.
    QTest::addColumn<bool>("partlyLoaded");

    const QByteArray whole = SoundCatalogue().bytes();
    const QString notZip = QStringLiteral("Archive \"{path}\" is not a ZIP archive");
    const QString damaged = Zip(kDamaged, CatalogueArchive::Damaged);

    for (const DamagedCatalogues::Row &row : DamagedCatalogues::Rows()) {
        ArchiveBuilder archive = SoundCatalogue(row.method);
        row.damage(archive, DsIndex);
        const bool entryFails = DamagedCatalogues::OnlyEntryFails(row);
        QTest::newRow(row.name) << Setup::Bytes << archive.bytes()
                                << DamagedCatalogues::Message(row, kDsName, QStringLiteral("{path}")) + u'.'
                                << entryFails;
    }
    QTest::newRow("zip bomb declaring its size")
        << Setup::Bytes << Bomb(quint32(CatalogueArchive::MaxEntrySize) + (1u << 20)) << damaged << true;
    QTest::newRow("zip bomb declaring a small size") << Setup::Bytes << Bomb(4096) << damaged << true;
    QTest::newRow("duplicate names, the first damaged")
        << Setup::Bytes << DuplicateDamagedFirst(PlatformTable::IndexEntry(Ds)) << damaged << true;
    QTest::newRow("duplicate names in other case, the first damaged")
        << Setup::Bytes << DuplicateDamagedFirst(PlatformTable::IndexEntry(Ds).toUpper()) << damaged << true;
    {
        ArchiveBuilder archive = SoundCatalogue();
        QByteArray name = PlatformTable::IndexEntry(Ds);
        name.replace(' ', '\0');
        ReplaceDsIndex(archive, name, "Game number 1\r\n");
        QTest::newRow("name with a NUL where the index name has a blank")
            << Setup::Bytes << archive.bytes()
            << Zip(QStringLiteral("File \"%1\" not found").arg(kDsName), CatalogueArchive::NotFound) << true;
    }
    QTest::newRow("empty file") << Setup::Bytes << QByteArray() << Zip(notZip, CatalogueArchive::NotZip) << false;
    QTest::newRow("directory named Cheat.db")
        << Setup::Directory << QByteArray()
        << Zip(QStringLiteral("Cannot open archive \"{path}\" (Is a directory)"), CatalogueArchive::CannotOpen)
        << false;
    QTest::newRow("unreadable Cheat.db") << Setup::Unreadable << whole
                                         << Zip(QStringLiteral("Cannot open archive \"{path}\" (Permission denied)"),
                                                CatalogueArchive::CannotOpen)
                                         << false;
}

void HostileCataloguesTest::startUp()
{
    QFETCH(Setup, setup);
    QFETCH(QByteArray, catalogue);
    QFETCH(QString, error);
    QFETCH(bool, partlyLoaded);

    const QString path = m_fx->folder().cataloguePath();
    if (setup == Setup::Directory)
        QVERIFY(m_fx->folder().makeFolder(QStringLiteral("Cheat.db")));
    else
        QVERIFY(m_fx->folder().writeCatalogueBytes(catalogue));

    std::optional<Unreadable> hold;
    if (setup == Setup::Unreadable && !hold.emplace(path).ok())
        QSKIP("this user reads files whatever their permissions, and may not give that up");
    const bool shown = m_fx->Start();
    hold.reset();
    QVERIFY(shown);

    QCOMPARE(m_fx->prompts().Errors(), QStringList{error.replace(QLatin1String("{path}"), path)});
    QCOMPARE(m_fx->prompts().shown().constFirst().caption, QStringLiteral("Pelorin"));
    m_fx->prompts().Clear();

    // The program goes on: the user's title, and what was read of the catalogue.
    Choose(Iphone);
    QCOMPARE(Visible(), partlyLoaded ? (QByteArrayList{"Alpha", "Mine"}) : QByteArrayList{"Mine"});
    ClickTitle("Mine");
    QCOMPARE(w()->Info->Text(), TextCodec::Decode(SplitLines(UserText()).join('\n')));
    if (partlyLoaded) {
        ClickTitle("Alpha");
        QCOMPARE(w()->Info->Text(), TextCodec::Decode(SplitLines(BuiltInText()).join('\n')));
    }
    Choose(Ds);
    QCOMPARE(Visible(), QByteArrayList{});
    QCOMPARE(m_fx->prompts().Errors(), QStringList());
}

QTEST_MAIN(HostileCataloguesTest)
#include "tst_hostile_catalogues.moc"
