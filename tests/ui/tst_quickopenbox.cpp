// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Quick open through the real main window: the box opened, typed in, picked from and closed;
// the recent and favourite games kept across a restart and a catalogue swap; and the one
// cheat under the caret copied.

#include "CatalogueFixture.h"
#include "EditorFixture.h"
#include "WindowTestKit.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/TextCodec.h"
#include "catalogue/UserCheatStore.h"
#include "platform/BackgroundWorker.h"
#include "ui/CheatView.h"
#include "ui/Pel_Main.h"
#include "ui/QuickOpenBox.h"
#include "ui/TitleListModel.h"
#include "ui/TitleListView.h"
#include "widgets/ClickLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using PlatformIndex::Ds;
using PlatformIndex::N64;
using PlatformIndex::Pc;

const QByteArray kRow(50, '=');
const QByteArray kOcarina = "Legend of Zelda, The - Ocarina of Time";
// As the catalogue builder lays out a game.
const QByteArray kPetPals = kRow + "\r\nPet Pals: Seaside\r\n" + kRow +
                            "\r\nExtra shell money\r\n    021A00F0 0001869F\r\n"
                            "\r\nAll outfits\r\n    94000130 FFFB0000\r\n    021A0100 000000FF\r\n";

CatalogueContent Games(bool withOcarina = true)
{
    CatalogueContent content;
    if (withOcarina)
        content[N64].append({kOcarina, MakeCheatText(kOcarina, {"Infinite hearts"})});
    content[N64].append({"Mario Kart 64", MakeCheatText("Mario Kart 64", {"All cups"})});
    content[Ds].append({"Pokémon Pearl", MakeCheatText("Pokémon Pearl", {"Rare candy"})});
    content[Ds].append({"Mario Kart DS", MakeCheatText("Mario Kart DS", {"All karts"})});
    content[Ds].append({"Pet Pals: Seaside", kPetPals});
    content[Pc].append({"Command _ Conquer", MakeCheatText("Command _ Conquer", {"Money"})});
    return content;
}

// Holds the reads of files named "Held.txt" while it lives, so that a search stays at one.
class ReadHold
{
public:
    ReadHold() { UserCheatStore::SetReadObserver(&Wait); }
    ~ReadHold()
    {
        Release();
        UserCheatStore::SetReadObserver(nullptr);
    }
    ReadHold(const ReadHold &) = delete;
    ReadHold &operator=(const ReadHold &) = delete;
    static bool Reached()
    {
        const std::lock_guard lock(s_lock);
        return s_reached;
    }
    static void Release()
    {
        {
            const std::lock_guard lock(s_lock);
            s_held = false;
        }
        s_changed.notify_all();
    }

private:
    static void Wait(const QString &path)
    {
        if (!path.endsWith(QLatin1String("/Held.txt")))
            return;
        std::unique_lock lock(s_lock);
        s_reached = true;
        s_changed.wait(lock, [] { return !s_held; });
    }
    static inline std::mutex s_lock;
    static inline std::condition_variable s_changed;
    static inline bool s_held = true;
    static inline bool s_reached = false;
};

QStringList RowTexts(const QListView *list)
{
    QStringList rows;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        rows.append(list->model()->index(i, 0).data().toString());
    return rows;
}

} // namespace

class QuickOpenBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typeAndPick_data();
    void typeAndPick();
    void clickPicksRow();
    void shortcutsOpenEscCloses();
    void colonListsShortNames();
    void unknownShortNameListsTheKnown();
    void userTextDeletedElsewhere();
    void folderChangedByHandSeenOnceListed();
    void pickWhileTheWindowSearches();
    void asksBeforeUnsavedTextGoes();
    void savedTextFoundAtOnce();
    void savedTextReachesFurtherWindow();
    void recentAndFavouritesAcrossRestart();
    void copyThisCheat_data();
    void copyThisCheat();
    void copyThisCheatOfOneLongLine();
    void contextMenuEntries();

private:
    TfrmPel *w() const { return m_fx->window(); }
    QuickOpenBox *Box() const { return w()->quickOpen(); }
    // Opens the box with its key, once the index is made.
    bool OpenBox();
    void Type(const QString &text) { QTest::keyClicks(Box()->txtQuickOpen, text); }
    QByteArray ShownTitle() const;
    // Right-clicks at (the viewport's point) of target; act gets the menu, then it closes.
    bool WithContextMenu(QAbstractScrollArea *target, QPoint at, const std::function<void(QMenu *)> &act);

    std::unique_ptr<EditorFixture> m_fx;
};

void QuickOpenBoxTest::init()
{
    m_fx = std::make_unique<EditorFixture>();
    QVERIFY(m_fx->isValid());
    QVERIFY(m_fx->Open(Games()));
}

void QuickOpenBoxTest::cleanup()
{
    m_fx.reset();
}

bool QuickOpenBoxTest::OpenBox()
{
    if (!QTest::qWaitFor([this] { return Box()->IsReady(); }))
        return false;
    w()->activateWindow();
    QTest::keyClick(w(), Qt::Key_P, Qt::ControlModifier);
    return Box()->isVisible() && Box()->txtQuickOpen->hasFocus();
}

QByteArray QuickOpenBoxTest::ShownTitle() const
{
    const int row = w()->Judul->SelectedRow();
    return row < 0 ? QByteArray() : w()->Judul->titles()->TitleAt(row);
}

void QuickOpenBoxTest::typeAndPick_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("down");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("platform");
    QTest::addColumn<QByteArray>("title");

    QTest::newRow("word starts, any platform")
        << u"zel oca"_s << 0 << QStringList{QString::fromUtf8(kOcarina) + u" — Nintendo 64"_s} << N64 << kOcarina;
    QTest::newRow("accents and the ampersand")
        << u"command & conquer"_s << 0 << QStringList{u"Command _ Conquer — PC"_s} << Pc
        << QByteArray("Command _ Conquer");
    QTest::newRow("down to the second row")
        << u"mario kart"_s << 1 << QStringList{u"Mario Kart 64 — Nintendo 64"_s, u"Mario Kart DS — Nintendo DS"_s} << Ds
        << QByteArray("Mario Kart DS");
    QTest::newRow("a platform's prefix") << u"ds: mario"_s << 0 << QStringList{u"Mario Kart DS — Nintendo DS"_s} << Ds
                                         << QByteArray("Mario Kart DS");
    QTest::newRow("a near match, marked")
        << u"pokemn"_s << 0 << QStringList{u"≈ Pokémon Pearl — Nintendo DS"_s} << Ds << QByteArray("Pokémon Pearl");
}

void QuickOpenBoxTest::typeAndPick()
{
    QFETCH(QString, typed);
    QFETCH(int, down);
    QFETCH(QStringList, rows);
    QFETCH(int, platform);
    QFETCH(QByteArray, title);

    QVERIFY(OpenBox());
    Type(typed);
    QCOMPARE(RowTexts(Box()->lstQuickOpen), rows);
    for (int i = 0; i < down; ++i)
        QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Down);
    QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Return);

    QVERIFY(!Box()->isVisible());
    QCOMPARE(w()->CmbCat->currentIndex(), platform);
    QCOMPARE(ShownTitle(), title);
    QVERIFY2(w()->Info->Text().contains(TextCodec::Decode(title)), qPrintable(w()->Info->Text()));
    QVERIFY(m_fx->prompts().shown().isEmpty());
}

void QuickOpenBoxTest::clickPicksRow()
{
    QVERIFY(OpenBox());
    Type(u"kart"_s);
    QCOMPARE(Box()->lblQuickOpen->text(), u"2 titles"_s);
    ClickRow(Box()->lstQuickOpen, 1);
    QVERIFY(!Box()->isVisible());
    QCOMPARE(w()->CmbCat->currentIndex(), Ds);
    QCOMPARE(ShownTitle(), QByteArray("Mario Kart DS"));
}

void QuickOpenBoxTest::shortcutsOpenEscCloses()
{
    QVERIFY(OpenBox());
    Type(u"zelda"_s);
    QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Escape);
    QVERIFY(!Box()->isVisible());
    QCOMPARE(w()->CmbCat->currentIndex(), -1);
    // Ctrl+K as well; what was typed comes back selected, so typing replaces it.
    QTest::keyClick(w(), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(Box()->isVisible());
    QCOMPARE(Box()->txtQuickOpen->selectedText(), u"zelda"_s);
    Type(u"pet"_s);
    QCOMPARE(RowTexts(Box()->lstQuickOpen), QStringList{u"Pet Pals: Seaside — Nintendo DS"_s});
    // Focus going back to the window closes the box.
    w()->Judul->setFocus();
    QVERIFY(!Box()->isVisible());
    // Ctrl+K in the search box opens it too, and leaves the box's text alone.
    w()->txtSearch->setText(u"mario"_s);
    w()->txtSearch->setFocus();
    w()->txtSearch->setCursorPosition(0);
    QTest::keyClick(w()->txtSearch, Qt::Key_K, Qt::ControlModifier);
    QVERIFY(Box()->isVisible());
    QCOMPARE(w()->txtSearch->text(), u"mario"_s);
    // A click beside the box, on a control that takes no focus, closes it too.
    QTest::mouseClick(w()->SBPanels[0], Qt::LeftButton);
    QVERIFY(!Box()->isVisible());
}

void QuickOpenBoxTest::colonListsShortNames()
{
    QVERIFY(OpenBox());
    Type(u":"_s);
    const QStringList rows = RowTexts(Box()->lstQuickOpen);
    QCOMPARE(rows.size(), PlatformTable::Count);
    QCOMPARE(rows.first(), u"iphone: — Apple iPhone"_s);
    QVERIFY(Box()->txtQuickOpen->toolTip().contains(u"snes:"_s));
    const int ds = int(rows.indexOf(u"ds: — Nintendo DS"_s));
    QVERIFY(ds >= 0);
    for (int i = 0; i < ds; ++i)
        QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Down);
    QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Return);
    QVERIFY(Box()->isVisible());
    QCOMPARE(Box()->txtQuickOpen->text(), u"ds:"_s);
    QCOMPARE(RowTexts(Box()->lstQuickOpen).size(), 3);
}

// An unknown short name is said to be one, with the known ones to pick; the words after the
// colon stay.
void QuickOpenBoxTest::unknownShortNameListsTheKnown()
{
    QVERIFY(OpenBox());
    Type(u"xx: mario"_s);
    QCOMPARE(Box()->lblQuickOpen->text(), u"No title matches: \"xx:\" is no platform's short name; pick one above"_s);
    const QStringList rows = RowTexts(Box()->lstQuickOpen);
    QCOMPARE(rows.size(), PlatformTable::Count);
    const int ds = int(rows.indexOf(u"ds: — Nintendo DS"_s));
    QVERIFY(ds >= 0);
    for (int i = 0; i < ds; ++i)
        QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Down);
    QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Return);
    QCOMPARE(Box()->txtQuickOpen->text(), u"ds: mario"_s);
    QCOMPARE(RowTexts(Box()->lstQuickOpen), QStringList{u"Mario Kart DS — Nintendo DS"_s});
}

// A user's text another program deleted: picking it says so, shows nothing, and it goes from
// the rows; the window is left as it was.
void QuickOpenBoxTest::userTextDeletedElsewhere()
{
    const QString path =
        m_fx->folder().writeUserFile(u"Nintendo 64"_s, u"My Game.txt"_s, MakeCheatText("My Game", {"x"}));
    QVERIFY(!path.isEmpty());
    QVERIFY(m_fx->Start());
    m_fx->Choose(Pc);
    QVERIFY(m_fx->ClickTitle("Command _ Conquer"));
    const QString shown = w()->Info->Text();
    QVERIFY(OpenBox());
    Type(u"my game"_s);
    QCOMPARE(RowTexts(Box()->lstQuickOpen), QStringList{u"My Game — Nintendo 64"_s});
    QVERIFY(QFile::remove(path));

    QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Return);
    QVERIFY(Box()->isVisible());
    QCOMPARE(Box()->lblQuickOpen->text(), u"\"My Game\" is gone: its file was deleted or moved."_s);
    QCOMPARE(RowTexts(Box()->lstQuickOpen), QStringList());
    QCOMPARE(w()->CmbCat->currentIndex(), Pc);
    QCOMPARE(w()->Info->Text(), shown);
    QVERIFY(m_fx->prompts().shown().isEmpty());
    // The index made after it holds the title no more either (one asked for before may come first).
    QSignalSpy ready(Box(), &QuickOpenBox::indexReady);
    QVERIFY(ready.wait());
    QTRY_COMPARE(RowTexts(Box()->lstQuickOpen), QStringList());
    QCOMPARE(Box()->lblQuickOpen->text(), u"\"My Game\" is gone: its file was deleted or moved."_s);
    Type(u"s"_s);
    QCOMPARE(Box()->lblQuickOpen->text(), u"No title matches"_s);
}

// A file put into the platform's folder by hand is listed by the next choice of the platform,
// and quick open finds it then too; taken away by hand, it goes from both at SHOW ALL.
void QuickOpenBoxTest::folderChangedByHandSeenOnceListed()
{
    QVERIFY(QTest::qWaitFor([this] { return Box()->IsReady(); }));
    const QString path =
        m_fx->folder().writeUserFile(u"Nintendo 64"_s, u"Hand Made.txt"_s, MakeCheatText("Hand Made", {"x"}));
    QVERIFY(!path.isEmpty());
    m_fx->Choose(N64);
    QVERIFY(RowOfTitle(w(), "Hand Made") >= 0);
    QSignalSpy ready(Box(), &QuickOpenBox::indexReady);
    QVERIFY(OpenBox());
    QVERIFY(ready.wait());
    Type(u"hand made"_s);
    QCOMPARE(RowTexts(Box()->lstQuickOpen), QStringList{u"Hand Made — Nintendo 64"_s});

    QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Escape);
    QVERIFY(QFile::remove(path));
    m_fx->Click(w()->Button2);
    QCOMPARE(RowOfTitle(w(), "Hand Made"), -1);
    QVERIFY(OpenBox());
    QVERIFY(ready.wait());
    QCOMPARE(RowTexts(Box()->lstQuickOpen), QStringList());
    QCOMPARE(Box()->lblQuickOpen->text(), u"No title matches"_s);
}

// While the window searches, the box says why it cannot go, instead of a message box over it,
// and stays open to pick again once the search is over.
void QuickOpenBoxTest::pickWhileTheWindowSearches()
{
    QVERIFY(!m_fx->folder().writeUserFile(u"Nintendo DS"_s, u"Held.txt"_s, MakeCheatText("Held", {"x"})).isEmpty());
    std::optional<ReadHold> hold(std::in_place);
    m_fx->Choose(Ds);
    QTest::mouseClick(w()->rbLyr, Qt::LeftButton);
    w()->txtSearch->setText(u"infinite"_s);
    QTest::mouseClick(w()->btnSearch, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([] { return ReadHold::Reached(); }));
    QVERIFY(w()->IsSearching());

    QVERIFY(OpenBox());
    Type(u"ocarina"_s);
    QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Return);
    QVERIFY(Box()->isVisible());
    QCOMPARE(Box()->lblQuickOpen->text(), u"Abort the search in the main window first."_s);
    QVERIFY(m_fx->prompts().shown().isEmpty());
    QCOMPARE(w()->CmbCat->currentIndex(), Ds);

    hold.reset();
    QTRY_VERIFY(!w()->IsSearching());
    QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Return);
    QVERIFY(!Box()->isVisible());
    QCOMPARE(w()->CmbCat->currentIndex(), N64);
    QCOMPARE(ShownTitle(), kOcarina);
}

void QuickOpenBoxTest::asksBeforeUnsavedTextGoes()
{
    QVERIFY(
        !m_fx->folder().writeUserFile(u"Nintendo 64"_s, u"My Game.txt"_s, MakeCheatText("My Game", {"x"})).isEmpty());
    m_fx->Choose(N64);
    QVERIFY(m_fx->ClickTitle("My Game"));
    m_fx->Click(w()->btnEdit);
    w()->Info->moveCursor(QTextCursor::End);
    QTest::keyClicks(w()->Info, u" changed"_s);

    m_fx->prompts().AnswerNext(false);
    QVERIFY(OpenBox());
    Type(u"mario kart ds"_s);
    QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Return);
    QCOMPARE(m_fx->prompts().Texts(ScriptedPrompts::Kind::Confirm),
             QStringList{u"Discard the changes to the shown text?"_s});
    QCOMPARE(w()->CmbCat->currentIndex(), N64);
    QVERIFY(w()->Info->Text().endsWith(u" changed"_s));

    m_fx->prompts().AnswerNext(true);
    QVERIFY(OpenBox());
    QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Return);
    QCOMPARE(w()->CmbCat->currentIndex(), Ds);
    QCOMPARE(ShownTitle(), QByteArray("Mario Kart DS"));
}

void QuickOpenBoxTest::savedTextFoundAtOnce()
{
    QVERIFY(QTest::qWaitFor([this] { return Box()->IsReady(); }));
    m_fx->Choose(Pc);
    m_fx->Click(w()->btnAdd);
    QTest::keyClicks(w()->Info, u"Space Quill"_s);
    QSignalSpy ready(Box(), &QuickOpenBox::indexReady);
    m_fx->Click(w()->btnSave);
    QVERIFY(ready.wait());
    QVERIFY(OpenBox());
    Type(u"quill"_s);
    QCOMPARE(RowTexts(Box()->lstQuickOpen), QStringList{u"Space Quill — PC"_s});

    // Deleted, it goes again.
    QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Escape);
    m_fx->Choose(Pc);
    QVERIFY(m_fx->ClickTitle("Space Quill"));
    m_fx->prompts().AnswerNext(true);
    m_fx->Click(w()->btnDel);
    QVERIFY(ready.wait());
    QVERIFY(OpenBox());
    // The choice of PC before the delete had the box read the folder once more as it opened
    // above: that index may come in after the delete's.
    QTRY_COMPARE(Box()->lblQuickOpen->text(), u"No title matches"_s);
}

void QuickOpenBoxTest::savedTextReachesFurtherWindow()
{
    // The further window reads the catalogue as it is then: this window's box lists it too.
    CatalogueContent fresh = Games();
    fresh[N64].append({"Fresh Quill", MakeCheatText("Fresh Quill", {"new"})});
    QVERIFY(m_fx->folder().writeCatalogue(MakeCatalogue(fresh)));
    QVERIFY(QTest::qWaitFor([this] { return Box()->IsReady(); }));
    QSignalSpy firstReady(Box(), &QuickOpenBox::indexReady);
    QTest::mouseDClick(w()->Icon, Qt::LeftButton);
    QCOMPARE(w()->secondaryWindows().size(), size_t(1));
    TfrmPel *second = w()->secondaryWindows().front().get();
    QVERIFY(QTest::qWaitForWindowExposed(second));
    QuickOpenBox *other = second->quickOpen();
    QVERIFY(QTest::qWaitFor([&] { return other->IsReady() && Box()->IsReady(); }));
    QSignalSpy ready(other, &QuickOpenBox::indexReady);
    m_fx->Choose(Pc);
    m_fx->Click(w()->btnAdd);
    QTest::keyClicks(w()->Info, u"Space Quill"_s);
    m_fx->Click(w()->btnSave);
    QVERIFY(ready.wait());
    other->Open();
    QTest::keyClicks(other->txtQuickOpen, u"quill"_s);
    QCOMPARE(RowTexts(other->lstQuickOpen), (QStringList{u"Fresh Quill — Nintendo 64"_s, u"Space Quill — PC"_s}));
    QVERIFY(firstReady.count() > 0 || firstReady.wait());
    Box()->Open();
    Type(u"fresh"_s);
    QCOMPARE(RowTexts(Box()->lstQuickOpen), QStringList{u"Fresh Quill — Nintendo 64"_s});
}

void QuickOpenBoxTest::recentAndFavouritesAcrossRestart()
{
    m_fx->Choose(N64);
    QVERIFY(m_fx->ClickTitle(kOcarina));
    m_fx->Choose(Ds);
    QVERIFY(m_fx->ClickTitle("Mario Kart DS"));
    QTest::keyClick(w(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(w()->statusBar()->currentMessage(), u"\"Mario Kart DS\" added to the favourites."_s);
    QVERIFY(m_fx->ClickTitle("Pokémon Pearl"));

    // A restart over the same catalogue.
    QVERIFY(m_fx->Start());
    QVERIFY(OpenBox());
    const QString ocarina = QString::fromUtf8(kOcarina) + u" — Nintendo 64"_s;
    QCOMPARE(RowTexts(Box()->lstQuickOpen),
             (QStringList{u"Pokémon Pearl — Nintendo DS"_s, u"★ Mario Kart DS — Nintendo DS"_s, ocarina,
                          u"★ Mario Kart DS — Nintendo DS"_s}));
    // Shown from the box, a title moves to the front.
    QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Down);
    QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Down);
    QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Return);
    QCOMPARE(ShownTitle(), kOcarina);

    // The catalogue swapped for one without that title: it shows greyed, and Delete takes it off.
    QVERIFY(m_fx->folder().writeCatalogue(MakeCatalogue(Games(false))));
    QVERIFY(m_fx->Start());
    QVERIFY(OpenBox());
    QCOMPARE(RowTexts(Box()->lstQuickOpen).first(), ocarina);
    const QModelIndex gone = Box()->lstQuickOpen->model()->index(0, 0);
    QVERIFY(gone.data(Qt::ForegroundRole).isValid());
    QVERIFY(!Box()->lstQuickOpen->model()->index(1, 0).data(Qt::ForegroundRole).isValid());
    QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Return);
    QVERIFY(Box()->isVisible());
    QCOMPARE(w()->statusBar()->currentMessage(),
             u"\"%1\" is no longer in the catalogue."_s.arg(QString::fromUtf8(kOcarina)));
    QTest::keyClick(Box()->txtQuickOpen, Qt::Key_Delete);
    QVERIFY(!RowTexts(Box()->lstQuickOpen).contains(ocarina));

    // Un-starred, and the lists stay so after one more restart.
    m_fx->Choose(Ds);
    QVERIFY(m_fx->ClickTitle("Mario Kart DS"));
    QTest::keyClick(w(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(m_fx->Start());
    QVERIFY(OpenBox());
    QCOMPARE(RowTexts(Box()->lstQuickOpen),
             (QStringList{u"Mario Kart DS — Nintendo DS"_s, u"Pokémon Pearl — Nintendo DS"_s}));
}

void QuickOpenBoxTest::copyThisCheat_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("clipboard");
    QTest::addColumn<QString>("status");

    QTest::newRow("on a name") << 3 << QByteArray("Extra shell money\r\n    021A00F0 0001869F")
                               << u"Copied \"Extra shell money\" (2 lines)."_s;
    QTest::newRow("on the last code of the text")
        << 8 << QByteArray("All outfits\r\n    94000130 FFFB0000\r\n    021A0100 000000FF")
        << u"Copied \"All outfits\" (3 lines)."_s;
    QTest::newRow("on a separator row") << 2 << QByteArray("before")
                                        << u"Nothing copied: the caret is on a separator row."_s;
    QTest::newRow("on a blank line") << 5 << QByteArray("before") << u"Nothing copied: the caret is on a blank line."_s;
}

void QuickOpenBoxTest::copyThisCheat()
{
    QFETCH(int, line);
    QFETCH(QByteArray, clipboard);
    QFETCH(QString, status);

    m_fx->Choose(Ds);
    QVERIFY(m_fx->ClickTitle("Pet Pals: Seaside"));
    QGuiApplication::clipboard()->setText(u"before"_s);
    w()->Info->setTextCursor(QTextCursor(w()->Info->document()->findBlockByNumber(line)));
    w()->Info->setFocus();
    QTest::keyClick(w()->Info, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(u"text/plain"_s), clipboard);
    QCOMPARE(w()->statusBar()->currentMessage(), status);
}

// A guide of one long line is one long cheat: all of it is copied, its name cut short in the
// status bar, which would take seconds to lay out the whole line.
void QuickOpenBoxTest::copyThisCheatOfOneLongLine()
{
    QByteArray guide = "Long guide:";
    for (int i = 0; guide.size() < 20000; ++i)
        guide += " step" + QByteArray::number(i);
    QVERIFY(
        !m_fx->folder().writeUserFile(u"PC"_s, u"Long Guide.txt"_s, MakeCheatText("Long Guide", {guide})).isEmpty());
    m_fx->Choose(Pc);
    QVERIFY(m_fx->ClickTitle("Long Guide"));
    CheatView *view = w()->Info;
    view->setTextCursor(QTextCursor(view->document()->findBlockByNumber(view->document()->blockCount() - 1)));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(u"text/plain"_s), guide);
    QCOMPARE(w()->statusBar()->currentMessage(),
             u"Copied \""_s + QString::fromLatin1(guide.first(59)) + u"\u2026\" (1 line)."_s);
}

bool QuickOpenBoxTest::WithContextMenu(QAbstractScrollArea *target, QPoint at, const std::function<void(QMenu *)> &act)
{
    return ::WithContextMenu(target->viewport(), at, QContextMenuEvent::Mouse, act);
}

namespace {

// Picks an entry as the keyboard does; false when the menu has none of that text.
bool Choose(QMenu *menu, const QString &entry)
{
    for (QAction *action : menu->actions())
        if (action->text().remove(QLatin1Char('&')) == entry && action->isEnabled()) {
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return true;
        }
    return false;
}

} // namespace

// The cheat under the mouse, not the caret; the star from the title list and from the view.
void QuickOpenBoxTest::contextMenuEntries()
{
    m_fx->Choose(Ds);
    QVERIFY(m_fx->ClickTitle("Pet Pals: Seaside"));
    CheatView *view = w()->Info;
    view->setTextCursor(QTextCursor(view->document()->findBlockByNumber(3)));
    const QPoint onAllOutfits = view->cursorRect(QTextCursor(view->document()->findBlockByNumber(7))).center();
    bool chosen = false;
    QVERIFY(WithContextMenu(view, onAllOutfits, [&](QMenu *menu) { chosen = Choose(menu, u"Copy This Cheat"_s); }));
    QVERIFY(chosen);
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(u"text/plain"_s),
             QByteArray("All outfits\r\n    94000130 FFFB0000\r\n    021A0100 000000FF"));

    const QPoint onRow = w()->Judul->visualRect(w()->Judul->currentIndex()).center();
    QVERIFY(WithContextMenu(w()->Judul, onRow, [&](QMenu *menu) { chosen = Choose(menu, u"Add to Favourites"_s); }));
    QVERIFY(chosen);
    QVERIFY(Box()->IsFavourite(Ds, "Pet Pals: Seaside"));
    QVERIFY(
        WithContextMenu(view, onAllOutfits, [&](QMenu *menu) { chosen = Choose(menu, u"Remove from Favourites"_s); }));
    QVERIFY(chosen);
    QVERIFY(!Box()->IsFavourite(Ds, "Pet Pals: Seaside"));
    QVERIFY(WithContextMenu(view, onAllOutfits, [&](QMenu *menu) { chosen = Choose(menu, u"Go to Game..."_s); }));
    QVERIFY(chosen);
    QTRY_VERIFY(Box()->isVisible());
}

QTEST_MAIN(QuickOpenBoxTest)
#include "tst_quickopenbox.moc"
