// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding inside the shown text, and the highlights of what made a content search list a title.

#include "EditorFixture.h"
#include "WindowTestKit.h"
#include "catalogue/PlatformTable.h"
#include "ui/CheatView.h"
#include "ui/FindBar.h"
#include "ui/HitHighlighter.h"
#include "ui/Pel_Main.h"
#include "ui/SearchAll_Main.h"
#include "ui/TitleListModel.h"
#include "ui/TitleListView.h"
#include "widgets/ClickLabel.h"

#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

using PlatformIndex::Ds;
const QString kDsFolder = QStringLiteral("Nintendo DS");

// Body lines with a hit, and the view's block of each (three lines of header above).
const QByteArrayList kGuideBody = [] {
    QByteArrayList body;
    for (int i = 0; i < 400; ++i)
        body.append("Line " + QByteArray::number(i) + " of the guide");
    body[40] = "Infinite Health: 94000130";
    body[200] = "HEALTH and infinite ammo";
    body[380] = "health bar full";
    return body;
}();
const QList<int> kHealthBlocks{43, 203, 383};
const QRgb kHitColour = HitHighlighter::HitColor().rgb() & 0xffffff;
const QRgb kCurrentColour = HitHighlighter::CurrentHitColor().rgb() & 0xffffff;

const QByteArray kGuide = MakeCheatText("Long Guide", kGuideBody);
const QByteArray kMine = MakeCheatText("Mine", {"my infinite health notes", "more health"});
const QByteArray kNotes = MakeCheatText("Notes", {"a zebra crossing"});
const QByteArray kLineNotes = "Notes on zebras\r\nzebra count: 3";

} // namespace

class FindBarTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void steps_data();
    void steps();
    void caseOfAtoZ_data();
    void caseOfAtoZ();
    void noHit();
    void paintsUnderTheText();
    void closeRestoresFocus_data();
    void closeRestoresFocus();
    void textChangedByProgram_data();
    void textChangedByProgram();

    void searchHighlights_data();
    void searchHighlights();
    void openBarShowsSearchWords();
    void noHighlightsAfter_data();
    void noHighlightsAfter();
    void plainTextThrough_data();
    void plainTextThrough();
    void editingDropsHighlights();
    void copySelectedHit();
    void hitOverSoftJoin();
    void stepsWhileTextComes();
    void findsLongTextAway_data();
    void findsLongTextAway();

    void contextMenus_data();
    void contextMenus();
    void contextMenuEntriesAct_data();
    void contextMenuEntriesAct();

private:
    TfrmPel *w() const { return m_fx->window(); }
    FindBar *bar() const { return w()->m_findBar; }
    void OpenBar() { QTest::keyClick(w(), Qt::Key_F, Qt::ControlModifier); }
    bool Find(const QByteArray &title, const QString &word);
    void Press(const QString &action);
    // The text of every highlight, in order.
    QStringList Highlighted() const;
    QImage Shot() const { return w()->Info->viewport()->grab().toImage(); }
    // The colours drawn within a hit's place in a picture of the view.
    QSet<QRgb> Painted(const QImage &image, const TextHit &hit) const;
    static QSet<QRgb> HighlightColours(const QImage &image);
    int CursorBlock() const { return w()->Info->textCursor().blockNumber(); }
    bool ShownFromStart() const;
    bool ContentSearch(const QString &query, bool exact);
    // Opens the context menu of the text view or the title list as a right-click or the menu key
    // does, and runs act on it while it is open; false when no menu came.
    bool WithContextMenu(const QString &where, const std::function<void(QMenu *)> &act);

    std::unique_ptr<EditorFixture> m_fx;
};

void FindBarTest::init()
{
    m_fx = std::make_unique<EditorFixture>();
    QVERIFY(!m_fx->folder().writeUserFile(kDsFolder, QStringLiteral("Mine.txt"), kMine).isEmpty());
    QVERIFY(m_fx->folder().makeFolder(QStringLiteral("SavedCheat")));
    QVERIFY(m_fx->folder().writeFile(QStringLiteral("LINE/Notes"), kLineNotes));
    CatalogueContent catalogue;
    catalogue[Ds] = {{"Long Guide", kGuide},
                     {"Short", MakeCheatText("Short", {"Nothing to see", "\xC3\x89lan"})},
                     {"Notes", kNotes}};
    QVERIFY(m_fx->Open(catalogue));
    w()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w()));
    m_fx->Choose(Ds);
}

void FindBarTest::cleanup()
{
    m_fx.reset();
}

bool FindBarTest::Find(const QByteArray &title, const QString &word)
{
    if (!m_fx->ClickTitle(title))
        return false;
    OpenBar();
    if (!bar()->isVisible() || QApplication::focusWidget() != bar()->txtFind)
        return false;
    // Letters beyond ASCII come as an input method gives them; keys cannot type them.
    if (std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        QTest::keyClicks(bar()->txtFind, word);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(word);
        QApplication::sendEvent(bar()->txtFind, &commit);
    }
    return bar()->txtFind->text() == word;
}

void FindBarTest::Press(const QString &action)
{
    QLineEdit *box = bar()->txtFind;
    if (action == u"Enter"_s)
        QTest::keyClick(box, Qt::Key_Return);
    else if (action == u"Shift+Enter"_s)
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    else if (action == u"F3"_s)
        QTest::keyClick(box, Qt::Key_F3);
    else if (action == u"Shift+F3"_s)
        QTest::keyClick(box, Qt::Key_F3, Qt::ShiftModifier);
    else if (action == u"next button"_s)
        QTest::mouseClick(bar()->btnFindNext, Qt::LeftButton);
    else if (action == u"previous button"_s)
        QTest::mouseClick(bar()->btnFindPrevious, Qt::LeftButton);
    else
        QFAIL(qPrintable(u"no such action: "_s + action));
}

QStringList FindBarTest::Highlighted() const
{
    const QString text = w()->Info->Text();
    QStringList texts;
    for (const TextHit &hit : bar()->hits())
        texts.append(text.mid(hit.start, hit.length));
    return texts;
}

QSet<QRgb> FindBarTest::Painted(const QImage &image, const TextHit &hit) const
{
    QTextCursor cursor(w()->Info->document());
    cursor.setPosition(int(hit.start));
    const QRect start = w()->Info->cursorRect(cursor);
    cursor.setPosition(int(hit.start + hit.length));
    const QRect end = w()->Info->cursorRect(cursor);
    QSet<QRgb> colours;
    for (int y = start.top() + 1; y < start.bottom(); ++y)
        for (int x = start.right() + 1; x < end.left(); ++x)
            colours.insert(image.pixel(x, y) & 0xffffff);
    return colours;
}

QSet<QRgb> FindBarTest::HighlightColours(const QImage &image)
{
    QSet<QRgb> found;
    const QRgb hit = HitHighlighter::HitColor().rgb() & 0xffffff;
    const QRgb current = HitHighlighter::CurrentHitColor().rgb() & 0xffffff;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb c = image.pixel(x, y) & 0xffffff; c == hit || c == current)
                found.insert(c);
    return found;
}

bool FindBarTest::ShownFromStart() const
{
    const CheatView *info = w()->Info;
    return info->textCursor().position() == 0 && !info->textCursor().hasSelection() &&
           info->verticalScrollBar()->value() == 0;
}

bool FindBarTest::ContentSearch(const QString &query, bool exact)
{
    m_fx->prompts().Clear();
    QTest::mouseClick(w()->rbLyr, Qt::LeftButton);
    QTest::mouseClick(exact ? w()->lrcE : w()->lrcR, Qt::LeftButton);
    w()->txtSearch->setText(query);
    QTest::mouseClick(w()->btnSearch, Qt::LeftButton);
    if (!QTest::qWaitFor([this] { return !m_fx->prompts().shown().isEmpty(); }))
        return false;
    return m_fx->prompts().Messages() == QStringList{QStringLiteral("Searching process Completed!")};
}

void FindBarTest::steps_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("visits");

    // From the first hit, which typing goes to: three steps come round to it again.
    QTest::newRow("Enter") << "Enter" << QList<int>{1, 2, 0};
    QTest::newRow("F3") << "F3" << QList<int>{1, 2, 0};
    QTest::newRow("next button") << "next button" << QList<int>{1, 2, 0};
    QTest::newRow("Shift+Enter") << "Shift+Enter" << QList<int>{2, 1, 0};
    QTest::newRow("Shift+F3") << "Shift+F3" << QList<int>{2, 1, 0};
    QTest::newRow("previous button") << "previous button" << QList<int>{2, 1, 0};
}

void FindBarTest::steps()
{
    QFETCH(QString, action);
    QFETCH(QList<int>, visits);

    QVERIFY(Find("Long Guide", QStringLiteral("health")));
    QCOMPARE(bar()->hitCount(), 3);
    QCOMPARE(bar()->lblFindCount->text(), QStringLiteral("1 of 3"));
    QCOMPARE(CursorBlock(), kHealthBlocks[0]);
    QCOMPARE(Highlighted(), (QStringList{u"Health"_s, u"HEALTH"_s, u"health"_s}));

    for (int hit : visits) {
        Press(action);
        QCOMPARE(bar()->currentHit(), hit);
        QCOMPARE(bar()->lblFindCount->text(), QStringLiteral("%1 of 3").arg(hit + 1));
        QCOMPARE(CursorBlock(), kHealthBlocks[hit]);
        QVERIFY(Painted(Shot(), bar()->hits()[hit]).contains(kCurrentColour));
        // The current hit is the selection, so a copy or a screen reader gets it.
        QCOMPARE(w()->Info->textCursor().selectedText(), Highlighted()[hit]);
    }
    // Stepping keeps the focus in the box.
    QCOMPARE(QApplication::focusWidget(), bar()->txtFind);
}

void FindBarTest::caseOfAtoZ_data()
{
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("hits");

    QTest::newRow("small letters") << QByteArray("Long Guide") << "health" << 3;
    QTest::newRow("capitals") << QByteArray("Long Guide") << "HEALTH" << 3;
    QTest::newRow("mixed") << QByteArray("Long Guide") << "hEaLtH" << 3;
    QTest::newRow("digits") << QByteArray("Long Guide") << "94000130" << 1;
    QTest::newRow("a capital above 0x7F is not its small form") << QByteArray("Short") << "\u00e9lan" << 0;
    QTest::newRow("a letter above 0x7F as written") << QByteArray("Short") << "\u00c9lan" << 1;
}

void FindBarTest::caseOfAtoZ()
{
    QFETCH(QByteArray, title);
    QFETCH(QString, word);
    QFETCH(int, hits);

    QVERIFY(Find(title, word));
    QCOMPARE(bar()->hitCount(), hits);
    QCOMPARE(Highlighted().size(), hits);
    for (const QString &text : Highlighted())
        QCOMPARE(text.toLower(), word.toLower());
    QCOMPARE(bar()->lblFindCount->text(), hits ? QStringLiteral("1 of %1").arg(hits) : QStringLiteral("No hits"));
}

void FindBarTest::noHit()
{
    QVERIFY(Find("Long Guide", QStringLiteral("dragonfly")));
    QCOMPARE(bar()->hitCount(), 0);
    QCOMPARE(bar()->lblFindCount->text(), QStringLiteral("No hits"));
    // The view stays where the typing left it.
    const int position = w()->Info->textCursor().position();
    for (const QString &action : {u"Enter"_s, u"F3"_s, u"Shift+F3"_s}) {
        Press(action);
        QCOMPARE(w()->Info->textCursor().position(), position);
    }
    QCOMPARE(Highlighted(), QStringList());
}

void FindBarTest::paintsUnderTheText()
{
    // A hit on nearly every line of the guide: the first is current, the next ones on screen too.
    QVERIFY(Find("Long Guide", QStringLiteral("LINE")));
    QCOMPARE(bar()->hitCount(), 397);
    QImage shot = Shot();
    const QSet<QRgb> current = Painted(shot, bar()->hits()[0]);
    const QSet<QRgb> next = Painted(shot, bar()->hits()[1]);
    QVERIFY(current.contains(kCurrentColour) && !current.contains(kHitColour));
    QVERIFY(next.contains(kHitColour) && !next.contains(kCurrentColour));
    // The text is drawn over the highlight: dark glyph pixels inside it.
    const auto hasText = [](const QSet<QRgb> &colours) {
        return std::any_of(colours.cbegin(), colours.cend(), [](QRgb c) { return qGray(c) < 0x60; });
    };
    QVERIFY(hasText(current));
    QVERIFY(hasText(next));

    // Wrapped lines are highlighted where they now lie.
    QTest::mouseClick(w()->WW, Qt::LeftButton);
    QVERIFY(w()->WW->isChecked());
    shot = Shot();
    QVERIFY(Painted(shot, bar()->hits()[1]).contains(kHitColour));

    QTest::keyClick(bar()->txtFind, Qt::Key_Escape);
    QCOMPARE(HighlightColours(Shot()), QSet<QRgb>());
}

void FindBarTest::closeRestoresFocus_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("byButton");

    for (const char *name : {"Judul", "txtSearch", "Info"}) {
        QTest::addRow("%s, Esc", name) << QByteArray(name) << false;
        QTest::addRow("%s, close button", name) << QByteArray(name) << true;
    }
}

void FindBarTest::closeRestoresFocus()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, byButton);

    QVERIFY(m_fx->ClickTitle("Long Guide"));
    QWidget *focus = FindControl<QWidget>(w(), before.constData());
    QVERIFY2(focus, before.constData());
    focus->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), focus);

    OpenBar();
    QVERIFY(bar()->isVisible());
    QCOMPARE(QApplication::focusWidget(), bar()->txtFind);
    QTest::keyClicks(bar()->txtFind, QStringLiteral("health"));
    QCOMPARE(bar()->hitCount(), 3);
    if (byButton)
        QTest::mouseClick(bar()->btnFindClose, Qt::LeftButton);
    else
        QTest::keyClick(bar()->txtFind, Qt::Key_Escape);

    QVERIFY(!bar()->isVisible());
    QCOMPARE(QApplication::focusWidget(), focus);
    // The bar's own hits go with it.
    QCOMPARE(Highlighted(), QStringList());
    QCOMPARE(HighlightColours(Shot()), QSet<QRgb>());
    const int block = CursorBlock();
    QTest::keyClick(w(), Qt::Key_F3);
    QCOMPARE(CursorBlock(), block);
}

void FindBarTest::textChangedByProgram_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("hits");

    QTest::newRow("another title") << "another title" << 0;
    QTest::newRow("a platform choice") << "platform" << 0;
    QTest::newRow("the template of Add") << "add" << 0;
    QTest::newRow("the same title again") << "same title" << 3;
}

void FindBarTest::textChangedByProgram()
{
    QFETCH(QString, change);
    QFETCH(int, hits);

    QVERIFY(Find("Long Guide", QStringLiteral("health")));
    QCOMPARE(bar()->hitCount(), 3);
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QTextCursor")));
    if (change == u"another title"_s) {
        QVERIFY(m_fx->ClickTitle("Short"));
    } else if (change == u"platform"_s) {
        m_fx->Choose(Ds);
    } else if (change == u"add"_s) {
        m_fx->Click(w()->btnAdd);
    } else {
        QVERIFY(m_fx->ClickTitle("Short"));
        QVERIFY(m_fx->ClickTitle("Long Guide"));
    }
    // The hits are those of the text now shown, counted as soon as it is there.
    QTRY_COMPARE(bar()->hitCount(), hits);
    QCOMPARE(Highlighted().size(), hits);
    QCOMPARE(bar()->lblFindCount->text(), hits ? QStringLiteral("%1 hits").arg(hits) : QStringLiteral("No hits"));
    const int position = w()->Info->textCursor().position();
    QTest::keyClick(bar()->txtFind, Qt::Key_F3);
    if (hits)
        QCOMPARE(CursorBlock(), kHealthBlocks[0]);
    else
        QCOMPARE(w()->Info->textCursor().position(), position);
}

void FindBarTest::searchHighlights_data()
{
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QStringList>("highlighted");
    QTest::addColumn<int>("firstBlock");

    QTest::newRow("phrase in a built-in text")
        << true << QByteArray("Long Guide") << QStringList{u"Infinite Health"_s} << 43;
    QTest::newRow("all words in a built-in text")
        << false << QByteArray("Long Guide")
        << QStringList{u"Infinite"_s, u"Health"_s, u"HEALTH"_s, u"infinite"_s, u"health"_s} << 43;
    QTest::newRow("a user text by all words, also in phrase mode")
        << true << QByteArray("Mine") << QStringList{u"infinite"_s, u"health"_s, u"health"_s} << 3;
}

void FindBarTest::searchHighlights()
{
    QFETCH(bool, exact);
    QFETCH(QByteArray, title);
    QFETCH(QStringList, highlighted);
    QFETCH(int, firstBlock);

    QVERIFY(ContentSearch(QStringLiteral("infinite health"), exact));
    QVERIFY(m_fx->ClickTitle(title));
    QCOMPARE(Highlighted(), highlighted);
    // The view opens with its first hit in view, drawn there, while the caret stays at the start
    // with nothing selected; the bar stays closed.
    const CheatView *info = w()->Info;
    QCOMPARE(info->textCursor().position(), 0);
    QVERIFY(!info->textCursor().hasSelection());
    QTextCursor first(info->document());
    first.setPosition(int(bar()->hits().first().start));
    QVERIFY2(info->viewport()->rect().contains(info->cursorRect(first)), qPrintable(Highlighted().join(u',')));
    QVERIFY(Painted(Shot(), bar()->hits().first()).contains(kHitColour));
    QVERIFY(!bar()->isVisible());

    QTest::keyClick(w()->Judul, Qt::Key_F3);
    QCOMPARE(bar()->currentHit(), 0);
    QCOMPARE(CursorBlock(), firstBlock);
    QCOMPARE(w()->Info->textCursor().position(),
             w()->Info->document()->findBlockByNumber(firstBlock).position() +
                 w()->Info->Text().split(QLatin1Char('\n'))[firstBlock].indexOf(highlighted[0]));

    // The bar opens with the words of the search.
    OpenBar();
    QVERIFY(bar()->isVisible());
    QCOMPARE(bar()->txtFind->text(), QStringLiteral("infinite health"));
    QCOMPARE(bar()->hitCount(), highlighted.size());
    QCOMPARE(Highlighted(), highlighted);
}

void FindBarTest::openBarShowsSearchWords()
{
    // The bar is open on words of the user's own when a search's text is shown: the box says
    // what is highlighted and stepped through, not the words before.
    QVERIFY(m_fx->ClickTitle("Long Guide"));
    OpenBar();
    QTest::keyClicks(bar()->txtFind, QStringLiteral("health"));
    QVERIFY(bar()->hitCount() > 0);
    QVERIFY(ContentSearch(QStringLiteral("infinite health"), true));
    QVERIFY(m_fx->ClickTitle("Long Guide"));
    QVERIFY(bar()->isVisible());
    QCOMPARE(Highlighted(), QStringList{u"Infinite Health"_s});
    QCOMPARE(bar()->txtFind->text(), QStringLiteral("infinite health"));
    QCOMPARE(bar()->countText(), QStringLiteral("1 hit"));
}

void FindBarTest::noHighlightsAfter_data()
{
    QTest::addColumn<QString>("then");

    QTest::newRow("a title search") << "title search";
    QTest::newRow("a platform choice") << "platform";
    QTest::newRow("SHOW ALL") << "show all";
}

void FindBarTest::noHighlightsAfter()
{
    QFETCH(QString, then);

    QVERIFY(ContentSearch(QStringLiteral("infinite health"), false));
    QVERIFY(m_fx->ClickTitle("Long Guide"));
    QCOMPARE(Highlighted().size(), 5);

    if (then == u"title search"_s) {
        QTest::mouseClick(w()->rbAT, Qt::LeftButton);
        w()->txtSearch->setText(QStringLiteral("guide"));
        QTest::mouseClick(w()->btnSearch, Qt::LeftButton);
    } else if (then == u"platform"_s) {
        m_fx->Choose(Ds);
    } else {
        QTest::mouseClick(w()->Button2, Qt::LeftButton);
    }
    QVERIFY(m_fx->ClickTitle("Long Guide"));
    QCOMPARE(Highlighted(), QStringList());
    QTest::keyClick(w()->Judul, Qt::Key_F3);
    QVERIFY(ShownFromStart());
}

void FindBarTest::plainTextThrough_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray row(50, '=');
    QTest::newRow("copy") << "copy"
                          << "infinite health" << QByteArray("Long Guide") << QString() << kGuide.chopped(2);
    QTest::newRow("export") << "export"
                            << "infinite health" << QByteArray("Long Guide") << "SavedCheat/Long Guide.txt"
                            << kGuide.chopped(2);
    QTest::newRow("save") << "save"
                          << "infinite health" << QByteArray("Mine") << "MyCheat/Nintendo DS/Mine.txt"
                          << kMine.chopped(2);
    // The list holds the found title and the LINE file of the same name: it is wrapped twice.
    QTest::newRow("header wrap") << "header wrap"
                                 << "zebra" << QByteArray("Notes") << "LINE/Notes"
                                 << row + "\r\n" + row + "\r\n" + row + "\r\nNotes on zebras\r\n" + row +
                                        "\r\nzebra count: 3";
}

void FindBarTest::plainTextThrough()
{
    QFETCH(QString, action);
    QFETCH(QString, query);
    QFETCH(QByteArray, title);
    QFETCH(QString, file);
    QFETCH(QByteArray, expected);

    QVERIFY(ContentSearch(query, false));
    QVERIFY(m_fx->ClickTitle(title));
    QVERIFY(!Highlighted().isEmpty());
    m_fx->prompts().Clear();

    if (action == u"copy"_s) {
        QGuiApplication::clipboard()->clear();
        m_fx->Click(w()->BitBtn2);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(expected));
    } else if (action == u"export"_s) {
        m_fx->Click(w()->BitBtn1);
    } else if (action == u"save"_s) {
        m_fx->Click(w()->btnEdit);
        m_fx->Click(w()->btnSave);
    } else {
        QTest::mouseDClick(w()->Title, Qt::LeftButton);
    }
    QCOMPARE(m_fx->prompts().shown().size(), 0);
    if (!file.isEmpty()) {
        QFile written(m_fx->folder().filePath(file));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), expected);
    }
    QCOMPARE(w()->Info->FileBytes(), expected);
}

void FindBarTest::editingDropsHighlights()
{
    QVERIFY(ContentSearch(QStringLiteral("infinite health"), false));
    QVERIFY(m_fx->ClickTitle("Mine"));
    QCOMPARE(Highlighted().size(), 3);
    m_fx->Click(w()->btnEdit);
    QVERIFY(!w()->Info->isReadOnly());
    // Still highlighted until the text changes.
    QCOMPARE(Highlighted().size(), 3);

    w()->Info->setFocus();
    QTest::keyClick(w()->Info, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w()->Info, QStringLiteral(" and health"));
    QCOMPARE(Highlighted(), QStringList());
    QCOMPARE(bar()->hitCount(), 0);
    const int position = w()->Info->textCursor().position();
    QTest::keyClick(w()->Info, Qt::Key_F3);
    QCOMPARE(w()->Info->textCursor().position(), position);

    // Opening the bar now starts from nothing; its own word is found in the text as edited.
    OpenBar();
    QCOMPARE(bar()->txtFind->text(), QString());
    QCOMPARE(bar()->lblFindCount->text(), QString());
    QTest::keyClicks(bar()->txtFind, QStringLiteral("health"));
    QCOMPARE(bar()->hitCount(), 3);
    // The first hit is selected now; typing goes after the text instead of over it.
    QTest::keyClick(w()->Info, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w()->Info, QStringLiteral(" health"));
    QTRY_COMPARE(bar()->hitCount(), 4);
    QCOMPARE(Highlighted(), QStringList(4, QStringLiteral("health")));
}

void FindBarTest::copySelectedHit()
{
    QVERIFY(Find("Long Guide", QStringLiteral("health")));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The box has nothing selected after typing: Ctrl+C there copies the hit, as it is written.
    QTest::keyClick(bar()->txtFind, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Health"));
    Press(QStringLiteral("F3"));
    QTest::keyClick(bar()->txtFind, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("HEALTH"));
    // With its own text selected, the box copies that.
    bar()->txtFind->selectAll();
    QTest::keyClick(bar()->txtFind, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("health"));

    // A word with no hits leaves no stale hit selected; the caret stays at it.
    bar()->txtFind->end(false);
    const int at = w()->Info->textCursor().position();
    QTest::keyClicks(bar()->txtFind, QStringLiteral("zz"));
    QCOMPARE(bar()->hitCount(), 0);
    QVERIFY(!w()->Info->textCursor().hasSelection());
    QCOMPARE(w()->Info->textCursor().position(), at);

    // A text shown next opens with nothing selected.
    QVERIFY(m_fx->ClickTitle("Short"));
    QVERIFY(ShownFromStart());
}

bool FindBarTest::WithContextMenu(const QString &where, const std::function<void(QMenu *)> &act)
{
    // What the window system sends on a right-click, or on the menu key to the focused control.
    QWidget *target = where == u"list"_s ? w()->Judul->viewport() : w()->Info->viewport();
    QPoint at(40, 40);
    if (where == u"list"_s)
        at = w()->Judul->visualRect(w()->Judul->currentIndex()).center();
    const auto reason = where == u"menu key"_s ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse;
    if (where == u"menu key"_s) {
        w()->Info->setFocus();
        target = w()->Info;
        at = w()->Info->cursorRect().center();
    }
    return ::WithContextMenu(target, at, reason, act);
}

namespace {

// A menu's enabled entries with the keys they name, as "text: key".
QStringList Entries(const QMenu *menu)
{
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        QString entry = action->text().remove(QLatin1Char('&'));
        if (!action->shortcut().isEmpty() && action->isShortcutVisibleInContextMenu())
            entry += u": "_s + action->shortcut().toString(QKeySequence::PortableText);
        if (!action->isEnabled())
            entry += u" (off)"_s;
        entries.append(entry);
    }
    return entries;
}

// Picks an entry as the keyboard does: the menu closes, then the entry runs.
void Choose(QMenu *menu, const QString &entry)
{
    for (QAction *action : menu->actions())
        if (action->text().remove(QLatin1Char('&')) == entry) {
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
}

} // namespace

void FindBarTest::hitOverSoftJoin()
{
    // One long line in display pieces; the first and third joins fall inside a hit.
    const int piece = CheatView::PieceChars;
    QByteArray line = QByteArray(piece * 4, 'x');
    line.replace(piece - 4, 10, "golden key");
    line.replace(3 * piece - 6, 10, "Golden Key");
    QVERIFY(!m_fx->folder()
                 .writeUserFile(kDsFolder, QStringLiteral("Long Line.txt"), MakeCheatText("Long Line", {line}))
                 .isEmpty());
    m_fx->Choose(PlatformIndex::Pc);
    m_fx->Choose(Ds);
    // Wrapped, both sides of a join are on screen.
    QTest::mouseClick(w()->WW, Qt::LeftButton);
    QVERIFY(Find("Long Line", QStringLiteral("golden key")));
    QCOMPARE(Highlighted(), QStringList({u"golden key"_s, u"Golden Key"_s}));
    // Typing stepped to the first.
    Press(u"Enter"_s);
    QCOMPARE(bar()->currentHit(), 1);
    // Selected whole, and copied so.
    QTest::keyClick(bar()->txtFind, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"Golden Key"_s);
    // Painted on both sides of the join.
    const CheatView *info = w()->Info;
    const TextHit hit = bar()->hits()[1];
    const int start = info->DocumentPosition(hit.start);
    const int end = info->DocumentPosition(hit.start + hit.length, true);
    const QTextBlock before = info->document()->findBlock(start);
    const QTextBlock after = info->document()->findBlock(end);
    QCOMPARE(after.blockNumber(), before.blockNumber() + 1);
    const QImage shot = Shot();
    const int beforeEnd = before.position() + before.length() - 1;
    QVERIFY(Painted(shot, {start, beforeEnd - start}).contains(kCurrentColour));
    QVERIFY(Painted(shot, {after.position(), end - after.position()}).contains(kCurrentColour));
}

void FindBarTest::stepsWhileTextComes()
{
    // A long guide, a hit near its start and one at its end.
    QByteArrayList body;
    for (int i = 0; i < 60000; ++i)
        body.append("  " + QByteArray::number(i, 16).rightJustified(8, '0'));
    body[10] = "the golden key";
    body.append("another golden key");
    QVERIFY(!m_fx->folder()
                 .writeUserFile(kDsFolder, QStringLiteral("Long Line.txt"), MakeCheatText("Long Line", body))
                 .isEmpty());
    m_fx->Choose(PlatformIndex::Pc);
    m_fx->Choose(Ds);
    QVERIFY(Find("Long Line", QStringLiteral("golden key")));
    CheatView *info = w()->Info;
    QCOMPARE(bar()->hitCount(), 2);
    // Stepping to the first hit brings in no more than it needs.
    QVERIFY(info->IsLoading());
    QCOMPARE(info->textCursor().selectedText(), u"golden key"_s);
    Press(u"F3"_s);
    QCOMPARE(info->textCursor().selectedText(), u"golden key"_s);
    QCOMPARE(info->LineAt(info->textCursor().position()), int(body.size()) + 2);
}

void FindBarTest::findsLongTextAway_data()
{
    // A text past a megabyte, a word typed into the bar, and whether the text is edited first
    // (the word typed at its start).
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("edited");

    QByteArray words;
    for (int i = 0; words.size() < 1'500'000; ++i)
        words += "word" + QByteArray::number(i) + ' ';
    QByteArray loneCr;
    for (int i = 0; loneCr.size() < 1'500'000; ++i)
        loneCr += "Code " + QByteArray::number(i) + ": infinite health\r";
    QTest::newRow("one line of words") << words << u"Word15"_s << false;
    QTest::newRow("lone CR line ends") << loneCr << u"code 1"_s << false;
    QTest::newRow("edited") << words << u"word15"_s << true;
}

void FindBarTest::findsLongTextAway()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, word);
    QFETCH(bool, edited);

    QVERIFY(!m_fx->folder().writeUserFile(kDsFolder, QStringLiteral("Long Table.txt"), text).isEmpty());
    m_fx->Choose(PlatformIndex::Pc);
    m_fx->Choose(Ds);
    QVERIFY(m_fx->ClickTitle("Long Table"));
    CheatView *info = w()->Info;
    if (edited) {
        m_fx->Click(w()->btnEdit);
        info->setFocus();
        QTest::keyClick(info, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(info, word + u' ');
    }
    info->FinishLoading();
    const QString shown = info->Text();
    QVERIFY(shown.size() > 1'000'000);
    QList<qsizetype> expected;
    for (qsizetype at = shown.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = shown.indexOf(word, at + 1, Qt::CaseInsensitive))
        expected.append(at);
    QVERIFY(expected.size() > 1);

    // Each key returns at once; the hits of the words typed before never mix in.
    OpenBar();
    QTest::keyClicks(bar()->txtFind, word);
    QVERIFY(bar()->isFinding());
    QCOMPARE(bar()->hitCount(), 0);
    QCOMPARE(bar()->lblFindCount->text(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!bar()->isFinding(), 20000);
    QList<qsizetype> found;
    for (const TextHit &hit : bar()->hits())
        found.append(hit.start);
    QCOMPARE(found, expected);
    QCOMPARE(bar()->lblFindCount->text(), u"1 of %1"_s.arg(expected.size()));
    // Stepped to the first as it came, and on from there.
    QCOMPARE(info->textCursor().selectedText().toLower(), word.toLower());
    QCOMPARE(info->TextPosition(info->textCursor().selectionStart()), expected.front());
    Press(u"Enter"_s);
    QCOMPARE(info->TextPosition(info->textCursor().selectionStart()), expected[1]);
    QVERIFY(Highlighted().size() >= 1);
}

void FindBarTest::contextMenus_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QStringList>("entries");

    const QStringList common{u"Find in Text...: Ctrl+F"_s, u"Find Next: F3"_s, u"Find Previous: Shift+F3"_s};
    const QStringList zoom{u"Zoom In: Ctrl++"_s, u"Zoom Out: Ctrl+-"_s, u"Reset Zoom: Ctrl+0"_s};
    const QStringList all{u"Add to Favourites: Ctrl+D"_s, u"Go to Game...: Ctrl+P"_s,
                          u"Search All Platforms...: Ctrl+Shift+F"_s};
    const QString cheat = u"Copy This Cheat: Ctrl+Shift+C"_s;
    QTest::newRow("text view") << "view" << false
                               << (QStringList{u"Copy: Ctrl+C (off)"_s, u"Select All: Ctrl+A"_s, cheat} + common +
                                   zoom + all);
    QTest::newRow("text view by the menu key")
        << "menu key" << false
        << (QStringList{u"Copy: Ctrl+C (off)"_s, u"Select All: Ctrl+A"_s, cheat} + common + zoom + all);
    QTest::newRow("text view while editing")
        << "view" << true
        << (QStringList{u"Undo: Ctrl+Z (off)"_s,
                        u"Redo: "_s + QKeySequence(QKeySequence::Redo).toString() + u" (off)"_s, u"Cut: Ctrl+X (off)"_s,
                        u"Copy: Ctrl+C (off)"_s, u"Paste: Ctrl+V"_s, u"Select All: Ctrl+A"_s, cheat} +
            common + zoom + all);
    QTest::newRow("title list") << "list" << false << (QStringList{u"Copy Title: Ctrl+C"_s} + common + all);
}

void FindBarTest::contextMenus()
{
    QFETCH(QString, where);
    QFETCH(bool, editing);
    QFETCH(QStringList, entries);

    QVERIFY(m_fx->ClickTitle("Short"));
    if (editing)
        m_fx->Click(w()->btnAdd);
    QGuiApplication::clipboard()->setText(u"on the clipboard"_s);
    QStringList shown;
    QVERIFY2(WithContextMenu(where, [&](QMenu *menu) { shown = Entries(menu); }), "no menu came");
    QCOMPARE(shown, entries);
}

void FindBarTest::contextMenuEntriesAct_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("entry");

    QTest::newRow("find") << "view"
                          << "Find in Text...";
    QTest::newRow("select all, then copy") << "view"
                                           << "Select All";
    QTest::newRow("zoom in") << "view"
                             << "Zoom In";
    QTest::newRow("zoom out") << "view"
                              << "Zoom Out";
    QTest::newRow("search all platforms") << "view"
                                          << "Search All Platforms...";
    QTest::newRow("copy the title") << "list"
                                    << "Copy Title";
    QTest::newRow("find from the list") << "list"
                                        << "Find in Text...";
}

void FindBarTest::contextMenuEntriesAct()
{
    QFETCH(QString, where);
    QFETCH(QString, entry);

    QVERIFY(m_fx->ClickTitle("Short"));
    const int size = w()->Info->pixelSize();
    QGuiApplication::clipboard()->clear();
    QVERIFY2(WithContextMenu(where, [&](QMenu *menu) { Choose(menu, entry); }), "no menu came");
    if (entry == u"Find in Text..."_s) {
        QTRY_VERIFY(bar()->isVisible());
        // The focus the window gives back once the menu has gone.
        QCOMPARE(w()->focusWidget(), bar()->txtFind);
    } else if (entry == u"Select All"_s) {
        QCOMPARE(w()->Info->textCursor().selectedText().size(), w()->Info->Text().size());
        QVERIFY(WithContextMenu(where, [](QMenu *menu) { Choose(menu, u"Copy"_s); }));
        QCOMPARE(QGuiApplication::clipboard()->text(), w()->Info->Text());
    } else if (entry == u"Zoom In"_s || entry == u"Zoom Out"_s) {
        QCOMPARE(w()->Info->pixelSize(), size + (entry == u"Zoom In"_s ? 1 : -1));
    } else if (entry == u"Copy Title"_s) {
        QCOMPARE(QGuiApplication::clipboard()->text(), u"Short"_s);
        // The key the entry names does the same in the list.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(w()->Judul, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"Short"_s);
    } else {
        QVERIFY(w()->searchAllWindow());
        QTRY_VERIFY(w()->searchAllWindow()->isVisible());
    }
}

QTEST_MAIN(FindBarTest)
#include "tst_findbar.moc"
