// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Searching every platform at once, through the real main window and its "Search All
// Platforms" window.

#include "CatalogueFixture.h"
#include "CatalogueListsHold.h"
#include "IsolatedSettings.h"
#include "ScriptedPrompts.h"
#include "TempProgramFolder.h"
#include "WindowTestKit.h"
#include "base/PelError.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/TitleList.h"
#include "catalogue/TitleOrder.h"
#include "platform/BackgroundWorker.h"
#include "search/CatalogueSearch.h"
#include "search/Matching.h"
#include "ui/CheatView.h"
#include "ui/FindBar.h"
#include "ui/FoundTitlesModel.h"
#include "ui/FoundTitlesView.h"
#include "ui/HitHighlighter.h"
#include "ui/Pel_Main.h"
#include "ui/SearchAll_Main.h"
#include "ui/TitleListModel.h"
#include "ui/TitleListView.h"
#include "widgets/ClickLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr int Iphone = 0;
constexpr int Xbox = 1;
constexpr int Ds = 5;
constexpr int Pc = 15;
constexpr int Dreamcast = 16;
const QString kCompleted = QStringLiteral("Searching process Completed!");

// Holds the shared title lists' lock on a thread of its own: a search over the catalogue
// then waits before it reads its first platform, until the lock is let go.
class ListsHeld
{
public:
    explicit ListsHeld(const Catalogue &catalogue)
    {
        m_thread = std::thread([this, &catalogue] {
            CatalogueListsHold hold(catalogue);
            m_locked = true;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!m_release && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        while (!m_locked)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ListsHeld() { Release(); }
    void Release()
    {
        m_release = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_locked{false};
    std::atomic<bool> m_release{false};
    std::thread m_thread;
};

QString Row(int platform, const QByteArray &title)
{
    return FoundTitlesModel::RowText(platform, title);
}

} // namespace

class SearchAllTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensOncePerMainWindow();
    void keysOfTheWindow();
    void rowsDrawnAsList();
    void rowsAsEachPlatformSearchLists_data();
    void rowsAsEachPlatformSearchLists();
    void leavesMainWindowAlone();
    void summary_data();
    void summary();
    void firstMatchingLineAsToolTip_data();
    void firstMatchingLineAsToolTip();
    void toolTipOfLongLine();
    void jumpShowsTitle_data();
    void jumpShowsTitle();
    void jumpListsTitleHiddenUntilSearched();
    void jumpShowsFirstHitOfLongText();
    void jumpWhileEditingAsksFirst_data();
    void jumpWhileEditingAsksFirst();
    void jumpWhileMainWindowSearches();
    void stopBeforeFirstPlatform();
    void closingStopsSearch();
    void errorStopsAtItsTitle();
    void closesWithSecondaryMainWindow();
    void mainWindowGoneDuringSearch();
    void wholeCatalogueInListOrder_data();
    void wholeCatalogueInListOrder();

private:
    void OpenMainWindow(bool missingText = false);
    void Choose(int platform);
    TfrmSearchAll *OpenSearchAll();
    // Runs the whole-catalogue search to its end; the row texts.
    QStringList SearchAll(const QString &query, bool exact);
    QStringList Rows() const;
    // What the main window's own content search lists for platform, in Judul's order.
    TitleList PlatformSearch(int platform, const QString &query, bool exact);
    BackgroundWorker *WorkerOf(TfrmSearchAll *window) const
    {
        return window->findChild<BackgroundWorker *>(QStringLiteral("SBLAll"));
    }

    IsolatedSettings m_settings;
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<TfrmPel> m_window;
    TfrmSearchAll *m_all = nullptr;
};

void SearchAllTest::initTestCase()
{
    QVERIFY(m_settings.isValid());
    m_settings.NoDonationPrompt();
    QApplication::setQuitOnLastWindowClosed(false);
}

void SearchAllTest::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    m_prompts = std::make_unique<ScriptedPrompts>();
}

void SearchAllTest::cleanup()
{
    m_all = nullptr;
    m_window.reset();
    m_catalogue.reset();
    m_prompts.reset();
    m_folder.reset();
}

// Built-in and user texts over several platforms, with the cases where a user file wins.
void SearchAllTest::OpenMainWindow(bool missingText)
{
    CatalogueContent content;
    auto add = [&](int platform, const QByteArray &title, const QByteArrayList &body) {
        content[platform].append({title, MakeCheatText(title, body)});
    };
    add(Iphone, "Zeta Phone", {"Cheats", "Infinite health: on"});
    add(Iphone, "apple calm", {"nothing"});
    add(Iphone, "Mid Phone", {"health", "infinite"});
    add(Ds, "Alpha", {"Start", "infinite health 0200"});
    add(Ds, "beta", {"Infinite Health"});
    add(Ds, "Gamma", {"health only"});
    add(Ds, "Star Quest: Part 2", {"nothing here"});
    add(Ds, "Shared", {"INFINITE HEALTH"});
    add(Ds, "\xC3\x89lan Vital", {"infinite health"});
    add(Ds, "Omega", {"infinite", "health"});
    add(Pc, "First Hit", {"infinite health"});
    if (missingText) {
        add(Pc, "Lost", {"infinite health"});
        add(Pc, "Never Reached", {"infinite health"});
    }
    // One long line: its tool tip is the part around the hit.
    add(Dreamcast, "Last Word", {QByteArray(120, 'x') + " Infinite health " + QByteArray(100, 'y')});
    ArchiveBuilder catalogue = MakeCatalogue(content);
    if (missingText)
        catalogue.remove("PC/Lost.txt");
    QVERIFY(m_folder->writeCatalogue(catalogue));

    const QString ds = QStringLiteral("Nintendo DS");
    QVERIFY(
        !m_folder->writeUserFile(ds, QStringLiteral("BETA.txt"), MakeCheatText("BETA", {"infinite health"})).isEmpty());
    QVERIFY(!m_folder->writeUserFile(ds, QStringLiteral("Delta.txt"), MakeCheatText("Delta", {"health", "infinite"}))
                 .isEmpty());
    QVERIFY(!m_folder
                 ->writeUserFile(ds, QStringLiteral("Star Quest%3A Part 2.txt"),
                                 MakeCheatText("Star Quest: Part 2", {"mine: infinite health"}))
                 .isEmpty());
    QVERIFY(!m_folder
                 ->writeUserFile(QStringLiteral("Microsoft XBox"), QStringLiteral("Halo Run.txt"),
                                 MakeCheatText("Halo Run", {"infinite health mode"}))
                 .isEmpty());
    QVERIFY(
        !m_folder
             ->writeUserFile(QStringLiteral("PC"), QStringLiteral("Shared.txt"), MakeCheatText("Shared", {"no match"}))
             .isEmpty());

    m_catalogue = std::make_unique<Catalogue>(m_folder->folder());
    m_window = std::make_unique<TfrmPel>(*m_catalogue);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_prompts->shown().size(), 0);
}

void SearchAllTest::Choose(int platform)
{
    m_window->CmbCat->setCurrentIndex(platform);
    emit m_window->CmbCat->activated(platform);
}

TfrmSearchAll *SearchAllTest::OpenSearchAll()
{
    // A window's shortcuts work while it is the active window.
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        return nullptr;
    QTest::keyClick(m_window.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    m_all = m_window->searchAllWindow();
    return m_all;
}

QStringList SearchAllTest::Rows() const
{
    QStringList rows;
    const FoundTitlesModel *found = m_all->found();
    for (int row = 0; row < found->Count(); ++row)
        rows.append(found->data(found->index(row), Qt::DisplayRole).toString());
    return rows;
}

QStringList SearchAllTest::SearchAll(const QString &query, bool exact)
{
    if (!m_all)
        OpenSearchAll();
    if (!m_all)
        return {QStringLiteral("(the window did not open)")};
    QTest::mouseClick(exact ? m_all->lrcE : m_all->lrcR, Qt::LeftButton);
    m_all->txtSearchAll->setText(query);
    QTest::mouseClick(m_all->btnSearchAll, Qt::LeftButton);
    if (!QTest::qWaitFor([this] { return !m_all->IsSearching(); }, 10000))
        return {QStringLiteral("(still searching)")};
    return Rows();
}

TitleList SearchAllTest::PlatformSearch(int platform, const QString &query, bool exact)
{
    Choose(platform);
    QTest::mouseClick(m_window->rbLyr, Qt::LeftButton);
    QTest::mouseClick(exact ? m_window->lrcE : m_window->lrcR, Qt::LeftButton);
    m_window->txtSearch->setText(query);
    m_prompts->Clear();
    QTest::mouseClick(m_window->btnSearch, Qt::LeftButton);
    if (!QTest::qWaitFor([this] { return !m_prompts->Messages().isEmpty(); }, 10000))
        return {"(still searching)"};
    if (m_prompts->Messages() != QStringList{kCompleted})
        return {"(ended otherwise)"};
    m_prompts->Clear();
    return m_window->Judul->titles()->Titles();
}

void SearchAllTest::opensOncePerMainWindow()
{
    OpenMainWindow();
    PEL_FIND(button, QToolButton, m_window.get(), "btnAllPlatforms");
    QCOMPARE(button->toolTip(), QStringLiteral("Search All Platforms (Ctrl+Shift+F)"));
    QCOMPARE(AccessibleName(button), QStringLiteral("Search All Platforms"));
    // A target large enough to hit, inside the header band, on none of the band's controls.
    QVERIFY2(button->width() >= 22 && button->height() >= 22,
             qPrintable(QStringLiteral("%1 x %2").arg(button->width()).arg(button->height())));
    QVERIFY(m_window->back->geometry().contains(button->geometry()));
    for (QWidget *control : std::initializer_list<QWidget *>{m_window->Icon, m_window->Title, m_window->cpr,
                                                             m_window->Label2, m_window->Button6, m_window->Button1})
        QVERIFY2(!control->geometry().intersects(button->geometry()), qPrintable(control->objectName()));

    TfrmSearchAll *first = OpenSearchAll();
    QVERIFY(first);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QCOMPARE(first->windowTitle(), QStringLiteral("Search All Platforms"));
    QVERIFY(first->isWindow());
    QCOMPARE(first->parentWidget(), m_window.get());
    QVERIFY(!first->isModal());
    QCOMPARE(m_all->btnSearchAll->text(), QStringLiteral("Search"));

    // The button, and the shortcut again, bring the same window back.
    first->close();
    QVERIFY(first->isHidden());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_window->searchAllWindow(), first);
    QVERIFY(first->isVisible());
    OpenSearchAll();
    QCOMPARE(m_window->searchAllWindow(), first);
    QCOMPARE(m_window->findChildren<TfrmSearchAll *>().size(), 1);
}

void SearchAllTest::keysOfTheWindow()
{
    OpenMainWindow();
    QVERIFY(!SearchAll(QStringLiteral("infinite health"), false).isEmpty());
    QVERIFY(QTest::qWaitForWindowActive(m_all));
    QLineEdit *box = m_all->txtSearchAll;
    QAbstractItemView *rows = m_all->lstFound;

    // Down from the box to the first result, Up from there back to the box.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QTRY_COMPARE(QApplication::focusWidget(), rows);
    QCOMPARE(rows->currentIndex().row(), 0);
    QTest::keyClick(rows, Qt::Key_Down);
    QCOMPARE(rows->currentIndex().row(), 1);
    QTest::keyClick(rows, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), rows);
    QTest::keyClick(rows, Qt::Key_Up);
    QTRY_COMPARE(QApplication::focusWidget(), box);

    // Ctrl+Shift+F again, the focus in the list: back in the box, its text ready to be typed over;
    // from the main window as well.
    QTest::keyClick(box, Qt::Key_Down);
    QTRY_COMPARE(QApplication::focusWidget(), rows);
    QTest::keyClick(rows, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->selectedText(), QStringLiteral("infinite health"));
    QTest::keyClick(box, Qt::Key_Down);
    QVERIFY(OpenSearchAll());
    QVERIFY(QTest::qWaitForWindowActive(m_all));
    QTRY_COMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->selectedText(), QStringLiteral("infinite health"));

    // Esc closes it, from the box and from the list.
    QTest::keyClick(box, Qt::Key_Escape);
    QTRY_VERIFY(m_all->isHidden());
    QVERIFY(OpenSearchAll());
    QTRY_VERIFY(m_all->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(m_all));
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_Escape);
    QTRY_VERIFY(m_all->isHidden());
}

void SearchAllTest::rowsDrawnAsList()
{
    OpenMainWindow();
    QVERIFY(SearchAll(QStringLiteral("health"), false).size() > 3);
    QVERIFY(QTest::qWaitForWindowExposed(m_all));
    FoundTitlesView *rows = m_all->lstFound;
    // The same rows in a plain list of the same size, font and style: drawn the same, the
    // selected row too.
    QListView list;
    list.setFont(rows->font());
    list.setUniformItemSizes(true);
    list.setTextElideMode(Qt::ElideRight);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setModel(m_all->found());
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.resize(rows->size());
    QTRY_COMPARE(list.viewport()->size(), rows->viewport()->size());
    for (QAbstractItemView *view : std::initializer_list<QAbstractItemView *>{rows, &list}) {
        view->selectionModel()->select(m_all->found()->index(1), QItemSelectionModel::ClearAndSelect);
        view->selectionModel()->setCurrentIndex(m_all->found()->index(1), QItemSelectionModel::NoUpdate);
    }
    QCOMPARE(rows->visualRect(m_all->found()->index(2)), list.visualRect(m_all->found()->index(2)));
    QCOMPARE(rows->viewport()->grab().toImage(), list.viewport()->grab().toImage());

    // End and Home go to the last row and back to the first.
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_End);
    QCOMPARE(rows->currentIndex().row(), m_all->found()->Count() - 1);
    QTest::keyClick(rows, Qt::Key_Home);
    QCOMPARE(rows->currentIndex().row(), 0);
}

void SearchAllTest::rowsAsEachPlatformSearchLists_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("exact");
    QTest::newRow("all words") << "infinite health" << false;
    QTest::newRow("phrase; user files by all words") << "infinite health" << true;
    QTest::newRow("phrase with a space at its start") << " health" << true;
    QTest::newRow("one word in many texts") << "health" << false;
    QTest::newRow("nothing matches") << "no such words" << false;
}

void SearchAllTest::rowsAsEachPlatformSearchLists()
{
    QFETCH(QString, query);
    QFETCH(bool, exact);
    OpenMainWindow();
    const QStringList rows = SearchAll(query, exact);
    QCOMPARE(m_prompts->shown().size(), 0);

    QStringList expected;
    for (int platform = 0; platform < PlatformTable::Count; ++platform)
        for (const QByteArray &title : PlatformSearch(platform, query, exact))
            expected.append(Row(platform, title));
    QCOMPARE(rows, expected);
}

// The cases above, spelt out once: the user's file wins over the built-in text of its own
// platform only, both forms of an escaped title read the user's file; and the main window's
// choice, list and shared user titles stay as they were.
void SearchAllTest::leavesMainWindowAlone()
{
    OpenMainWindow();
    // PC's user file "Shared" must not stand in for the DS built-in title of that name.
    Choose(Pc);
    const TitleList pcListed = m_window->Judul->titles()->Titles();
    const QString pcCount = m_window->JJ->text();

    const QStringList rows = SearchAll(QStringLiteral("infinite health"), true);
    QCOMPARE(m_prompts->shown().size(), 0);
    QStringList expected{
        Row(Iphone, "Zeta Phone"),
        Row(Xbox, "Halo Run"),
        Row(Ds, "Alpha"),
        Row(Ds, "BETA"),
        Row(Ds, "Delta"),
        Row(Ds, "\xC3\x89lan Vital"),
        Row(Ds, "Shared"),
        Row(Ds, "Star Quest: Part 2"),
        Row(Ds, "Star Quest%3A Part 2"),
        Row(Pc, "First Hit"),
        Row(Dreamcast, "Last Word"),
    };
    // The order within a platform is its list's collation, checked against the platform's
    // own search above; here the set.
    QStringList sorted = rows;
    sorted.sort();
    expected.sort();
    QCOMPARE(sorted, expected);
    QVERIFY(m_all->lblSummary->text().startsWith(QStringLiteral("11 titles in 5 platforms, ")));

    QCOMPARE(m_window->CmbCat->currentIndex(), Pc);
    QCOMPARE(m_window->Judul->titles()->Titles(), pcListed);
    QCOMPARE(m_window->JJ->text(), pcCount);
    QCOMPARE(m_catalogue->User(Pc), TitleList{"Shared"});
    QCOMPARE(m_catalogue->User(Ds), TitleList{});
}

void SearchAllTest::summary_data()
{
    QTest::addColumn<int>("titles");
    QTest::addColumn<int>("platforms");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QString>("text");
    QTest::newRow("thousands grouped") << 1234 << 21 << qint64(180) << true << "1,234 titles in 21 platforms, 0.18 s";
    QTest::newRow("one of each") << 1 << 1 << qint64(5) << true << "1 title in 1 platform, 0.01 s";
    QTest::newRow("none") << 0 << 0 << qint64(0) << true << "0 titles in 0 platforms, 0.00 s";
    QTest::newRow("stopped") << 12 << 3 << qint64(2500) << false << "Stopped: 12 titles in 3 platforms, 2.50 s";
}

void SearchAllTest::summary()
{
    QFETCH(int, titles);
    QFETCH(int, platforms);
    QFETCH(qint64, ms);
    QFETCH(bool, completed);
    QFETCH(QString, text);
    QCOMPARE(TfrmSearchAll::Summary(titles, platforms, ms, completed), text);
}

void SearchAllTest::firstMatchingLineAsToolTip_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("tip");
    QTest::newRow("phrase: the line that holds it")
        << "infinite health" << true << Row(Ds, "Alpha") << "infinite health 0200";
    QTest::newRow("all words on one line win over the first word")
        << "health infinite" << false << Row(Ds, "Alpha") << "infinite health 0200";
    QTest::newRow("words on two lines: the first with one")
        << "infinite health" << false << Row(Iphone, "Mid Phone") << "health";
    QTest::newRow("a user file's line") << "infinite health" << true << Row(Ds, "Star Quest: Part 2")
                                        << "mine: infinite health";
}

void SearchAllTest::firstMatchingLineAsToolTip()
{
    QFETCH(QString, query);
    QFETCH(bool, exact);
    QFETCH(QString, row);
    QFETCH(QString, tip);
    OpenMainWindow();
    const QStringList rows = SearchAll(query, exact);
    const int at = int(rows.indexOf(row));
    QVERIFY2(at >= 0, qPrintable(row));
    const QModelIndex index = m_all->found()->index(at);
    QCOMPARE(m_all->found()->data(index, Qt::ToolTipRole).toString(), tip);
}

void SearchAllTest::toolTipOfLongLine()
{
    OpenMainWindow();
    const int at = int(SearchAll(QStringLiteral("infinite health"), true).indexOf(Row(Dreamcast, "Last Word")));
    QVERIFY(at >= 0);
    const QString tip = m_all->found()->data(m_all->found()->index(at), Qt::ToolTipRole).toString();
    QVERIFY2(tip.startsWith(QString(QChar(0x2026)) + QString(29, u'x') + QStringLiteral(" Infinite health y")),
             qPrintable(tip));
    QVERIFY(tip.endsWith(QChar(0x2026)));
    QCOMPARE(tip.size(), 92);
}

void SearchAllTest::jumpShowsTitle_data()
{
    QTest::addColumn<bool>("exact");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("platform");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<bool>("userFile");
    QTest::addColumn<QString>("hit");
    QTest::newRow("built-in text, double-click")
        << true << false << Row(Ds, "Alpha") << Ds << QByteArray("Alpha") << false << "infinite health";
    QTest::newRow("user file, Enter") << false << true << Row(Xbox, "Halo Run") << Xbox << QByteArray("Halo Run")
                                      << true << "infinite";
    QTest::newRow("user file by its escaped form") << true << false << Row(Ds, "Star Quest%3A Part 2") << Ds
                                                   << QByteArray("Star Quest%3A Part 2") << true << "infinite";
}

void SearchAllTest::jumpShowsTitle()
{
    QFETCH(bool, exact);
    QFETCH(bool, byEnter);
    QFETCH(QString, row);
    QFETCH(int, platform);
    QFETCH(QByteArray, title);
    QFETCH(bool, userFile);
    QFETCH(QString, hit);
    OpenMainWindow();
    Choose(Pc);
    const int at = int(SearchAll(QStringLiteral("infinite health"), exact).indexOf(row));
    QVERIFY2(at >= 0, qPrintable(row));

    const QModelIndex index = m_all->found()->index(at);
    if (byEnter) {
        m_all->lstFound->setCurrentIndex(index);
        QTest::keyClick(m_all->lstFound, Qt::Key_Return);
    } else {
        // A double-click: the first click, then the second one within the interval.
        const QPoint centre = m_all->lstFound->visualRect(index).center();
        QTest::mouseClick(m_all->lstFound->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(m_all->lstFound->viewport(), Qt::LeftButton, {}, centre);
    }
    QCOMPARE(m_prompts->shown().size(), 0);

    // Chosen as the user would: the platform's list, its count, its user titles.
    QCOMPARE(m_window->CmbCat->currentIndex(), platform);
    QCOMPARE(m_window->JJ->text(), QStringLiteral("%1 Game(s)").arg(m_window->Judul->titles()->Count()));
    const int selected = m_window->Judul->SelectedRow();
    QVERIFY(selected >= 0);
    QCOMPARE(m_window->Judul->titles()->TitleAt(selected), title);
    QCOMPARE(m_window->btnDel->isEnabled(), userFile);
    QCOMPARE(m_window->BitBtn2->isEnabled(), true);
    QVERIFY(m_window->Info->Text().contains(QStringLiteral("infinite health"), Qt::CaseInsensitive));

    // Highlighted as after a content search, and drawn so.
    QTRY_VERIFY(m_window->m_findBar->hitCount() > 0);
    const QString shown = m_window->Info->Text();
    const TextHit first = m_window->m_findBar->hits().first();
    QCOMPARE(shown.mid(first.start, first.length).toLower(), hit);
    const QImage image = m_window->Info->viewport()->grab().toImage();
    bool painted = false;
    for (int y = 0; y < image.height() && !painted; ++y)
        for (int x = 0; x < image.width() && !painted; ++x)
            painted = image.pixelColor(x, y) == HitHighlighter::HitColor() ||
                      image.pixelColor(x, y) == HitHighlighter::CurrentHitColor();
    QVERIFY(painted);
}

void SearchAllTest::jumpShowsFirstHitOfLongText()
{
    // A guide whose only hit lies far below its first screen.
    QByteArrayList body;
    for (int i = 0; i < 400; ++i)
        body.append("Line " + QByteArray::number(i) + " of the guide");
    body[300] = "Golden key behind the waterfall";
    QVERIFY(m_folder->writeCatalogue(MakeCatalogue({{Ds, {{"Long Guide", MakeCheatText("Long Guide", body)}}}})));
    m_catalogue = std::make_unique<Catalogue>(m_folder->folder());
    m_window = std::make_unique<TfrmPel>(*m_catalogue);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(SearchAll(QStringLiteral("golden key"), true).size(), 1);

    m_all->lstFound->setCurrentIndex(m_all->found()->index(0));
    QTest::keyClick(m_all->lstFound, Qt::Key_Return);
    const CheatView *info = m_window->Info;
    QTRY_VERIFY(m_window->m_findBar->hitCount() > 0);
    // In view, the caret still at the start with nothing selected.
    QTextCursor hit(info->document());
    hit.setPosition(int(m_window->m_findBar->hits().first().start));
    QCOMPARE(hit.blockNumber(), 303);
    QVERIFY(info->viewport()->rect().contains(info->cursorRect(hit)));
    QCOMPARE(info->textCursor().position(), 0);
    QVERIFY(!info->textCursor().hasSelection());
}

void SearchAllTest::jumpListsTitleHiddenUntilSearched()
{
    OpenMainWindow();
    QTest::mouseClick(m_window->chkDS, Qt::LeftButton);
    const int at = int(SearchAll(QStringLiteral("infinite health"), false).indexOf(Row(Pc, "First Hit")));
    QVERIFY(at >= 0);
    m_all->lstFound->setCurrentIndex(m_all->found()->index(at));
    QTest::keyClick(m_all->lstFound, Qt::Key_Enter);

    QCOMPARE(m_window->CmbCat->currentIndex(), Pc);
    QCOMPARE(m_window->Judul->titles()->Titles(), TitleList{"First Hit"});
    QCOMPARE(m_window->JJ->text(), QStringLiteral("1 Game(s)"));
    QCOMPARE(m_window->Judul->SelectedRow(), 0);
    QVERIFY(m_window->chkDS->isChecked());
    QVERIFY(m_window->Info->Text().contains(QStringLiteral("First Hit")));
}

void SearchAllTest::jumpWhileEditingAsksFirst_data()
{
    QTest::addColumn<bool>("discard");
    QTest::newRow("kept") << false;
    QTest::newRow("discarded") << true;
}

void SearchAllTest::jumpWhileEditingAsksFirst()
{
    QFETCH(bool, discard);
    OpenMainWindow();
    Choose(Pc);
    QTest::mouseClick(m_window->btnAdd, Qt::LeftButton);
    QTest::keyClicks(m_window->Info, QStringLiteral("My own text"));
    const QString typed = m_window->Info->Text();
    const int at = int(SearchAll(QStringLiteral("infinite health"), false).indexOf(Row(Ds, "Alpha")));
    QVERIFY(at >= 0);

    m_prompts->AnswerNext(discard);
    m_all->lstFound->setCurrentIndex(m_all->found()->index(at));
    QTest::keyClick(m_all->lstFound, Qt::Key_Return);
    QCOMPARE(m_prompts->Texts(ScriptedPrompts::Kind::Confirm),
             QStringList{QStringLiteral("Discard the changes to the shown text?")});
    if (discard) {
        QCOMPARE(m_window->CmbCat->currentIndex(), Ds);
        QVERIFY(m_window->Info->Text().contains(QStringLiteral("Alpha")));
    } else {
        QCOMPARE(m_window->CmbCat->currentIndex(), Pc);
        QCOMPARE(m_window->Info->Text(), typed);
        QVERIFY(m_window->btnSave->isEnabled());
    }
}

void SearchAllTest::jumpWhileMainWindowSearches()
{
    OpenMainWindow();
    const int at = int(SearchAll(QStringLiteral("infinite health"), false).indexOf(Row(Ds, "Alpha")));
    QVERIFY(at >= 0);
    Choose(Pc);
    {
        // The main window's search waits at its first title; its platform cannot be chosen now.
        ListsHeld held(*m_catalogue);
        QTest::mouseClick(m_window->rbLyr, Qt::LeftButton);
        m_window->txtSearch->setText(QStringLiteral("infinite health"));
        QTest::mouseClick(m_window->btnSearch, Qt::LeftButton);
        QCOMPARE(m_window->btnSearch->text(), QStringLiteral("ABORT"));
        m_all->lstFound->setCurrentIndex(m_all->found()->index(at));
        QTest::keyClick(m_all->lstFound, Qt::Key_Return);
        QCOMPARE(m_prompts->Messages(), QStringList{QStringLiteral("Abort the search in the main window first.")});
        QCOMPARE(m_window->CmbCat->currentIndex(), Pc);
        QVERIFY(m_window->Info->Text().isEmpty());
    }
    QTRY_COMPARE(m_prompts->Messages().size(), 2);
    QCOMPARE(m_prompts->Messages().last(), kCompleted);
    QCOMPARE(m_window->Judul->titles()->Titles(), TitleList{"First Hit"});
}

void SearchAllTest::stopBeforeFirstPlatform()
{
    OpenMainWindow();
    OpenSearchAll();
    BackgroundWorker *worker = WorkerOf(m_all);
    QVERIFY(worker);
    m_all->txtSearchAll->setText(QStringLiteral("infinite health"));
    {
        ListsHeld held(*m_catalogue);
        QTest::keyClick(m_all->txtSearchAll, Qt::Key_Return);
        QVERIFY(m_all->IsSearching());
        QCOMPARE(m_all->btnSearchAll->text(), QStringLiteral("Stop"));
        QVERIFY(!m_all->lrcE->isEnabled());
        QTest::mouseClick(m_all->btnSearchAll, Qt::LeftButton);
        QCOMPARE(m_all->btnSearchAll->text(), QStringLiteral("Search"));
        QVERIFY(worker->IsCancellationRequested());
    }
    QTRY_VERIFY(!m_all->IsSearching());
    QCOMPARE(Rows(), QStringList{});
    QVERIFY2(m_all->lblSummary->text().startsWith(QStringLiteral("Stopped: 0 titles in 0 platforms, ")),
             qPrintable(m_all->lblSummary->text()));
    QCOMPARE(m_prompts->shown().size(), 0);
    QVERIFY(m_all->lrcE->isEnabled());

    // A new search runs whole.
    QCOMPARE(SearchAll(QStringLiteral("infinite health"), false).size(), 13);
    QVERIFY(m_all->lblSummary->text().startsWith(QStringLiteral("13 titles in 5 platforms, ")));
}

void SearchAllTest::closingStopsSearch()
{
    OpenMainWindow();
    OpenSearchAll();
    m_all->txtSearchAll->setText(QStringLiteral("infinite health"));
    {
        ListsHeld held(*m_catalogue);
        QTest::mouseClick(m_all->btnSearchAll, Qt::LeftButton);
        QVERIFY(m_all->IsSearching());
        m_all->close();
        QVERIFY(m_all->isHidden());
        QVERIFY(WorkerOf(m_all)->IsCancellationRequested());
    }
    QTRY_VERIFY(!m_all->IsSearching());
    // Stopped, not finished: a run that had its titles before the close may have listed them.
    QVERIFY2(m_all->lblSummary->text().startsWith(QStringLiteral("Stopped: ")), qPrintable(m_all->lblSummary->text()));
    QCOMPARE(m_prompts->shown().size(), 0);
    // Opened again, it searches whole.
    OpenSearchAll();
    QCOMPARE(SearchAll(QStringLiteral("infinite health"), false).size(), 13);
}

void SearchAllTest::errorStopsAtItsTitle()
{
    OpenMainWindow(true);
    const QStringList rows = SearchAll(QStringLiteral("infinite health"), true);
    const QList<ScriptedPrompts::Shown> &shown = m_prompts->shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, ScriptedPrompts::Kind::Error);
    QCOMPARE(shown.first().caption, QStringLiteral("Application Error"));
    QVERIFY2(shown.first().text.contains(QStringLiteral("PC\\Lost.txt")), qPrintable(shown.first().text));
    // Found before the title stays; nothing after it is searched.
    QVERIFY(rows.contains(Row(Ds, "Alpha")));
    QCOMPARE(rows.last(), Row(Pc, "First Hit"));
    QVERIFY(!rows.contains(Row(Pc, "Never Reached")));
    QVERIFY(!rows.contains(Row(Dreamcast, "Last Word")));
    QVERIFY(
        m_all->lblSummary->text().startsWith(QStringLiteral("Stopped: %1 titles in 4 platforms, ").arg(rows.size())));
    QCOMPARE(m_all->btnSearchAll->text(), QStringLiteral("Search"));
}

void SearchAllTest::closesWithSecondaryMainWindow()
{
    OpenMainWindow();
    QTest::mouseDClick(m_window->Icon, Qt::LeftButton);
    QCOMPARE(m_window->secondaryWindows().size(), size_t(1));
    TfrmPel *second = m_window->secondaryWindows().front().get();
    QVERIFY(QTest::qWaitForWindowExposed(second));
    second->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(second));
    QTest::keyClick(second, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    TfrmSearchAll *theirs = second->searchAllWindow();
    QVERIFY(theirs);
    QVERIFY(QTest::qWaitForWindowExposed(theirs));
    QCOMPARE(m_window->searchAllWindow(), nullptr);

    second->close();
    QVERIFY(second->isHidden());
    QVERIFY(theirs->isHidden());
}

void SearchAllTest::mainWindowGoneDuringSearch()
{
    OpenMainWindow();
    OpenSearchAll();
    BackgroundWorker *worker = WorkerOf(m_all);
    m_all->txtSearchAll->setText(QStringLiteral("infinite health"));
    auto held = std::make_unique<ListsHeld>(*m_catalogue);
    QTest::mouseClick(m_all->btnSearchAll, Qt::LeftButton);
    QVERIFY(m_all->IsSearching());

    // The search waits at its first platform until the lists are let go. The window going asks
    // it to stop and waits for it; the lists are let go once it has asked (or after a while, so
    // that a window that never asks fails the test). The worker lives while the window waits.
    std::atomic<bool> asked{false};
    std::thread releaser([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!worker->IsCancellationRequested() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        asked = worker->IsCancellationRequested();
        held->Release();
    });
    QPointer<TfrmSearchAll> window(m_all);
    m_all = nullptr;
    m_window.reset();
    releaser.join();
    QVERIFY(asked);
    QVERIFY(window.isNull());
    QCOMPARE(m_prompts->shown().size(), 0);
}

void SearchAllTest::wholeCatalogueInListOrder_data()
{
    QTest::addColumn<int>("atOnce");
    QTest::addColumn<int>("readAhead");
    QTest::addColumn<int>("run");
    QTest::addColumn<int>("missing");
    QTest::addColumn<int>("stopAfter");
    QTest::newRow("one after the other") << 1 << 0 << 512 << -1 << -1;
    QTest::newRow("four runs at once") << 4 << 0 << 512 << -1 << -1;
    QTest::newRow("four runs at once, reading ahead") << 4 << 2 << 512 << -1 << -1;
    QTest::newRow("eight short runs at once") << 8 << 0 << 32 << -1 << -1;
    QTest::newRow("a text missing in a middle run, one at a time") << 1 << 2 << 512 << 700 << -1;
    QTest::newRow("a text missing in a middle run, four at once") << 4 << 0 << 512 << 700 << -1;
    QTest::newRow("a text missing, eight short runs at once") << 8 << 0 << 32 << 700 << -1;
    QTest::newRow("stopped part-way, four at once") << 4 << 0 << 512 << -1 << 900;
    QTest::newRow("stopped part-way, eight short runs at once") << 8 << 0 << 32 << -1 << 900;
    QTest::newRow("stopped at once, four at once") << 4 << 2 << 512 << -1 << 0;
}

// More titles than one run holds, on several platforms, with user files, all runs on the one
// reader: what is handed on is what searching one title after the other finds, in that order,
// also when stopped or failed; each title with its source and its place in the visible list
// (Nintendo DS lists its titles in reverse, more of them than one chunk of places holds).
void SearchAllTest::wholeCatalogueInListOrder()
{
    QFETCH(int, atOnce);
    QFETCH(int, readAhead);
    QFETCH(int, run);
    QFETCH(int, missing);
    QFETCH(int, stopAfter);
    const qsizetype dsTitles = 3 * 512 - 200;
    CatalogueContent content;
    QHash<QByteArray, QByteArray> texts;
    auto add = [&](int platform, const QByteArray &title, bool matches) {
        const QByteArray text = MakeCheatText(title, {matches ? "Infinite health" : "nothing"});
        content[platform].append({title, text});
        texts.insert(QByteArray::number(platform) + '/' + title, text);
    };
    for (int i = 0; i < 5; ++i)
        add(Iphone, "Phone " + QByteArray::number(i), i % 2 == 0);
    for (qsizetype i = dsTitles - 1; i >= 0; --i)
        add(Ds, "T" + QByteArray::number(i).rightJustified(4, '0'), i % 3 == 0);
    for (int i = 0; i < 600; ++i)
        add(Pc, "P" + QByteArray::number(i), i % 5 == 0);
    ArchiveBuilder catalogue = MakeCatalogue(content);
    const QByteArray lost = "T" + QByteArray::number(missing).rightJustified(4, '0');
    if (missing >= 0)
        catalogue.remove(QByteArray("Nintendo DS/" + lost + ".txt"));
    QVERIFY(m_folder->writeCatalogue(catalogue));
    // A user file in place of a built-in title, and one of its own.
    for (const QByteArray title : {"T0001", "Mine"}) {
        const QByteArray text = MakeCheatText(title, {"infinite HEALTH"});
        QVERIFY(
            !m_folder->writeUserFile(QStringLiteral("Nintendo DS"), QString::fromUtf8(title + ".txt"), text).isEmpty());
        texts.insert(QByteArray::number(Ds) + '/' + title, text);
    }

    Catalogue shared(m_folder->folder());
    shared.Load(m_folder->cataloguePath());
    const std::shared_ptr<const EveryPlatformTitles> lists = shared.ListEveryPlatform();
    QStringList expected;
    QHash<QString, int> places;
    for (int k = 0; k < PlatformTable::Count; ++k) {
        for (const QByteArray &title : (*lists)[size_t(k)].titles) {
            if (k == Ds && title == lost)
                expected.append(QStringLiteral("(error)"));
            if (MatchAllWords("infinite health", texts.value(QByteArray::number(k) + '/' + title)))
                expected.append(Row(k, title));
        }
        const std::vector<TitleEntry> sorted = TitleOrder().MakeSorted((*lists)[size_t(k)].titles, false);
        for (size_t place = 0; place < sorted.size(); ++place)
            places.insert(Row(k, sorted[place].title), int(place));
    }
    const qsizetype beforeError = expected.indexOf(QStringLiteral("(error)"));
    if (beforeError >= 0)
        expected = expected.mid(0, beforeError);

    CatalogueSearchJob job{lists, m_folder->folder(), shared.Archive(), "infinite health", true, readAhead, atOnce};
    job.pieceTitles = run;
    job.places = true;
    std::atomic<int> looks{0};
    const auto cancelled = [&] { return stopAfter >= 0 && looks++ >= stopAfter; };
    QStringList found;
    QStringList misplaced;
    QStringList users;
    CatalogueSearch search(job, cancelled, [&](int platform, FoundTitles &&batch) {
        for (qsizetype i = 0; i < batch.size(); ++i) {
            const QString row = Row(platform, batch.titles[i]);
            found.append(row);
            if (batch.places.value(i, -1) != places.value(row))
                misplaced.append(row);
            if (batch.userFile.value(i))
                users.append(row);
        }
    });
    bool completed = false;
    QString error;
    try {
        completed = search.Run();
    } catch (const PelError &e) {
        error = e.message();
    }

    QCOMPARE(misplaced, QStringList());
    QStringList expectedUsers;
    for (const char *title : {"T0001", "Mine"})
        if (found.contains(Row(Ds, title)))
            expectedUsers.append(Row(Ds, title));
    std::sort(users.begin(), users.end());
    std::sort(expectedUsers.begin(), expectedUsers.end());
    QCOMPARE(users, expectedUsers);
    if (missing >= 0) {
        QVERIFY2(error.contains(QString::fromUtf8(lost)), qPrintable(error));
        QCOMPARE(found, expected);
    } else if (stopAfter >= 0) {
        QVERIFY(error.isEmpty());
        QVERIFY(!completed);
        QVERIFY(found.size() < expected.size());
        QCOMPARE(found, expected.mid(0, found.size()));
    } else {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(completed);
        QCOMPARE(found, expected);
    }
}

QTEST_MAIN(SearchAllTest)
#include "tst_searchall.moc"
