// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Choosing a platform, SHOW ALL and the cheat text lookup, driven through the real main window.

#include "CatalogueFixture.h"
#include "RecordingShell.h"
#include "WindowFixture.h"
#include "WindowTestKit.h"
#include "base/PelError.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/LineList.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/TextCodec.h"
#include "ui/CheatView.h"
#include "ui/Pel_Main.h"
#include "ui/TitleListModel.h"
#include "ui/TitleListView.h"
#include "widgets/ClickLabel.h"
#include "widgets/Controls.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QWheelEvent>
#include <memory>
#include <new>

using namespace Qt::StringLiterals;

namespace {

using PlatformIndex::Ds3;
using PlatformIndex::Iphone;
using PlatformIndex::N64;
using PlatformIndex::Pc;
using PlatformIndex::Psp;
// Letters drawn to measure the zoom by.
constexpr int kInkChars = 30;

const QByteArrayList kLongBody = [] {
    QByteArrayList body;
    for (int i = 0; i < 400; ++i)
        body.append("Line " + QByteArray::number(i) + " of a guide that is long enough to scroll both ways, " +
                    QByteArray(120, '-'));
    return body;
}();

// Long enough that the view shows its first screen before the rest is in.
const QByteArrayList kHugeBody = [] {
    QByteArrayList body;
    for (int i = 0; i < 12000; ++i)
        body.append("  " + QByteArray::number(i, 16).rightJustified(8, '0').toUpper());
    return body;
}();

QByteArray TextOf(const QByteArray &title)
{
    return MakeCheatText(title, {"Built-in text of " + title});
}
QByteArray UserTextOf(const QByteArray &title, QByteArrayView lineEnd = "\r\n")
{
    return MakeCheatText(title, {"The user's own text of " + title, "second line"}, lineEnd);
}

// What the cheat view shows for these bytes: its lines, one "\n" between them.
QString FixedFontFamily()
{
    static const QString family = FixedFont().family();
    return family;
}

QString Shown(const QByteArray &bytes)
{
    return TextCodec::Decode(SplitLines(bytes).join('\n'));
}

} // namespace

class LookupTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void choosePlatform_data();
    void choosePlatform();
    void hiddenUntilSearch();
    void showAllWithoutPlatform();
    void newUserFileListedAfterRefresh();

    void showTitle_data();
    void showTitle();
    void keyboardSelection();
    void selectionStaysOnTitle();
    void newTitleShowsFromStart();
    void newListStartsAtItsTop_data();
    void newListStartsAtItsTop();

    void buttonStates_data();
    void buttonStates();

    void failedLookup_data();
    void failedLookup();
    void failedLookupInRealBox();
    void furtherWindowEmptiesUserLists();

    void failedLoadLeavesShownText_data();
    void failedLoadLeavesShownText();
    void longTextIsWholeWhileItComes();
    void toTheEndWhileItComes_data();
    void toTheEndWhileItComes();
    void longTextOfAnyLineEnd_data();
    void longTextOfAnyLineEnd();
    void longLineInPieces_data();
    void longLineInPieces();
    void newTextWhileOneComes();
    void zoom_data();
    void zoom();

private:
    TfrmPel *w() const { return m_fx->window(); }
    void Choose(int platform) { m_fx->Choose(platform); }
    int RowOf(const QByteArray &title) const { return m_fx->RowOf(title); }
    void ClickTitle(const QByteArray &title);
    // Saves bytes as the user text "Long Mine" of PC and shows it; false when it is not saved.
    bool ShowLongMine(const QByteArray &bytes)
    {
        if (m_fx->folder().writeUserFile(QStringLiteral("PC"), QStringLiteral("Long Mine.txt"), bytes).isEmpty())
            return false;
        Choose(Pc);
        ClickTitle("Long Mine");
        return true;
    }
    QByteArrayList Visible() const;
    QStringList EnabledButtons() const;
    // How wide the view's text is drawn: from its first dark pixel to its last.
    int InkWidth() const;
    QString DeltaPath() const
    {
        return m_fx->folder().userFile(QStringLiteral("Apple iPhone"), QStringLiteral("Delta.txt"));
    }

    std::unique_ptr<WindowFixture> m_fx;
    std::unique_ptr<RecordingShell> m_shell;
};

void LookupTest::init()
{
    m_fx = std::make_unique<WindowFixture>();
    QVERIFY(m_fx->isValid());

    CatalogueContent content;
    for (const QByteArray title : {"Alpha", "beta", "Gamma"})
        content[Iphone].append({title, TextOf(title)});
    for (const QByteArray title : {"One", "", "Two"})
        content[Ds3].append({title, TextOf(title)});
    content[N64].append({"Alpha", TextOf("Alpha")});
    for (const QByteArray title : {"Star Quest: Part 2", "Star Quest", "Long Guide"})
        content[Pc].append({title, title == "Long Guide" ? MakeCheatText(title, kLongBody) : TextOf(title)});
    content[Pc].append({"Huge Guide", MakeCheatText("Huge Guide", kHugeBody, "\n")});
    ArchiveBuilder catalogue = MakeCatalogue(content);
    // Listed in the index, but its text is missing.
    catalogue.remove("PC/Star Quest.txt");
    QVERIFY(m_fx->folder().writeCatalogue(catalogue));

    for (const QString &name : {u"BETA.txt"_s, u"Delta.txt"_s})
        QVERIFY(!m_fx->folder()
                     .writeUserFile(QStringLiteral("Apple iPhone"), name, UserTextOf(name.chopped(4).toUtf8()))
                     .isEmpty());
    QVERIFY(!m_fx->folder()
                 .writeUserFile(QStringLiteral("Nintendo 64"), QStringLiteral("ALPHA.txt"), UserTextOf("ALPHA"))
                 .isEmpty());
    QVERIFY(!m_fx->folder()
                 .writeUserFile(QStringLiteral("PC"), QStringLiteral("Star Quest%3A Part 2.txt"),
                                UserTextOf("Star Quest: Part 2"))
                 .isEmpty());
    QVERIFY(!m_fx->folder()
                 .writeUserFile(QStringLiteral("PC"), QStringLiteral("Crlf Notes.txt"), UserTextOf("Notes"))
                 .isEmpty());
    QVERIFY(!m_fx->folder()
                 .writeUserFile(QStringLiteral("PC"), QStringLiteral("Lf Notes.txt"), UserTextOf("Notes", "\n"))
                 .isEmpty());

    m_shell = std::make_unique<RecordingShell>();
    QVERIFY(m_fx->Start());
    QCOMPARE(m_fx->prompts().Errors(), QStringList());
}

void LookupTest::cleanup()
{
    m_fx.reset();
    m_shell.reset();
}

void LookupTest::ClickTitle(const QByteArray &title)
{
    QVERIFY2(m_fx->ClickTitle(title), QByteArray("title not listed or not selected: " + title).constData());
}

QByteArrayList LookupTest::Visible() const
{
    return w()->Judul->titles()->Titles();
}

QStringList LookupTest::EnabledButtons() const
{
    QStringList enabled;
    for (const QToolButton *b :
         {w()->btnAdd, w()->btnDel, w()->btnEdit, w()->btnSave, w()->btnCancel, w()->BitBtn2, w()->BitBtn1})
        if (b->isEnabled())
            enabled.append(b->objectName());
    return enabled;
}

void LookupTest::choosePlatform_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<QByteArrayList>("visible");

    QTest::newRow("user titles merged, sorted without case")
        << Iphone << QByteArrayList{"Alpha", "BETA", "Delta", "Gamma"};
    QTest::newRow("empty index line is a title") << Ds3 << QByteArrayList{"", "One", "Two"};
    QTest::newRow("user title replaces built-in of any case") << N64 << QByteArrayList{"ALPHA"};
    // The tests run in the C locale, whose collation puts "%" before ":".
    QTest::newRow("escaped user title beside plain built-in")
        << Pc << QByteArrayList{"Crlf Notes", "Huge Guide",           "Lf Notes",          "Long Guide",
                                "Star Quest", "Star Quest%3A Part 2", "Star Quest: Part 2"};
    QTest::newRow("no titles") << Psp << QByteArrayList{};
}

void LookupTest::choosePlatform()
{
    QFETCH(int, platform);
    QFETCH(QByteArrayList, visible);

    // Another platform first, so the refresh has to replace a full list.
    Choose(platform == Pc ? Iphone : Pc);
    ClickTitle(Visible().constLast());
    Choose(platform);

    QCOMPARE(Visible(), visible);
    QCOMPARE(w()->JJ->text(), QStringLiteral("%1 Game(s)").arg(visible.size()));
    QCOMPARE(w()->Judul->SelectedRow(), -1);
    QVERIFY(w()->Info->IsEmpty());
    // The count keeps its right edge where the design puts it.
    QCOMPARE(w()->JJ->geometry().right() + 1, 248);
    QCOMPARE(m_fx->prompts().Errors(), QStringList());
}

void LookupTest::hiddenUntilSearch()
{
    w()->chkDS->setChecked(true);
    Choose(Iphone);
    QCOMPARE(Visible(), QByteArrayList());
    QCOMPARE(w()->JJ->text(), QStringLiteral("0 Game(s)"));

    QTest::mouseClick(w()->Button2, Qt::LeftButton);
    QCOMPARE(Visible(), (QByteArrayList{"Alpha", "BETA", "Delta", "Gamma"}));
    QCOMPARE(w()->JJ->text(), QStringLiteral("4 Game(s)"));
    QVERIFY(w()->chkDS->isChecked());

    // Unchecked, SHOW ALL lists them the same way and leaves the box as it is.
    w()->chkDS->setChecked(false);
    QTest::mouseClick(w()->Button2, Qt::LeftButton);
    QCOMPARE(Visible().size(), 4);
    QVERIFY(!w()->chkDS->isChecked());
}

void LookupTest::showAllWithoutPlatform()
{
    QTest::mouseClick(w()->Button2, Qt::LeftButton);
    QCOMPARE(w()->CmbCat->currentIndex(), -1);
    QCOMPARE(Visible(), QByteArrayList());
    QCOMPARE(w()->JJ->text(), QStringLiteral("0 Game(s)"));
    QCOMPARE(EnabledButtons(), QStringList{u"btnAdd"_s});
}

void LookupTest::newUserFileListedAfterRefresh()
{
    Choose(Iphone);
    QVERIFY(!m_fx->folder()
                 .writeUserFile(QStringLiteral("Apple iPhone"), QStringLiteral("Epsilon.txt"), UserTextOf("Epsilon"))
                 .isEmpty());
    QCOMPARE(Visible().size(), 4);

    QTest::mouseClick(w()->Button2, Qt::LeftButton);
    QCOMPARE(Visible(), (QByteArrayList{"Alpha", "BETA", "Delta", "Epsilon", "Gamma"}));
    ClickTitle("Epsilon");
    QCOMPARE(w()->Info->Text(), Shown(UserTextOf("Epsilon")));
    QVERIFY(w()->btnDel->isEnabled());
}

void LookupTest::showTitle_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("userFile");

    QTest::newRow("built-in") << Iphone << QByteArray("Gamma") << TextOf("Gamma") << false;
    QTest::newRow("user") << Iphone << QByteArray("Delta") << UserTextOf("Delta") << true;
    QTest::newRow("user replaces built-in of another case")
        << Iphone << QByteArray("BETA") << UserTextOf("BETA") << true;
    QTest::newRow("one title for Alpha and ALPHA.txt") << N64 << QByteArray("ALPHA") << UserTextOf("ALPHA") << true;
    QTest::newRow("plain built-in form reads the user's file")
        << Pc << QByteArray("Star Quest: Part 2") << UserTextOf("Star Quest: Part 2") << true;
    QTest::newRow("escaped user form") << Pc << QByteArray("Star Quest%3A Part 2") << UserTextOf("Star Quest: Part 2")
                                       << true;
    QTest::newRow("user file with LF line ends") << Pc << QByteArray("Lf Notes") << UserTextOf("Notes") << true;
    QTest::newRow("empty title") << Ds3 << QByteArray("") << TextOf("") << false;
    QTest::newRow("long text") << Pc << QByteArray("Huge Guide") << MakeCheatText("Huge Guide", kHugeBody) << false;
}

void LookupTest::showTitle()
{
    QFETCH(int, platform);
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, text);
    QFETCH(bool, userFile);

    Choose(platform);
    ClickTitle(title);

    QCOMPARE(w()->Info->Text(), Shown(text));
    QCOMPARE(w()->btnDel->isEnabled(), userFile);
    QCOMPARE(w()->btnEdit->isEnabled(), userFile);
    QVERIFY(w()->BitBtn1->isEnabled());
    QVERIFY(w()->BitBtn2->isEnabled());
    QCOMPARE(w()->Info->textCursor().position(), 0);
    QVERIFY(!w()->Info->textCursor().hasSelection());
    QCOMPARE(w()->Info->verticalScrollBar()->value(), 0);
    // A loaded text is one step: nothing to undo, nothing modified.
    QVERIFY(!w()->Info->document()->isUndoAvailable());
    QVERIFY(!w()->Info->document()->isModified());
    QCOMPARE(m_fx->prompts().Errors(), QStringList());
}

void LookupTest::keyboardSelection()
{
    Choose(Iphone);
    ClickTitle("Alpha");
    QTest::keyClick(w()->Judul, Qt::Key_Down);
    QCOMPARE(w()->Judul->SelectedRow(), RowOf("BETA"));
    QCOMPARE(w()->Info->Text(), Shown(UserTextOf("BETA")));
    QVERIFY(w()->btnDel->isEnabled());

    QTest::keyClick(w()->Judul, Qt::Key_End);
    QCOMPARE(w()->Info->Text(), Shown(TextOf("Gamma")));
    QVERIFY(!w()->btnDel->isEnabled());
}

// Like a list box, the list keeps its title selected: Ctrl+click and Ctrl+Space on it do
// not leave the export buttons without a title.
void LookupTest::selectionStaysOnTitle()
{
    Choose(Iphone);
    ClickTitle("Alpha");
    const int row = RowOf("Alpha");
    const QRect rect = w()->Judul->visualRect(w()->Judul->titles()->index(row));
    QTest::mouseClick(w()->Judul->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
    QCOMPARE(w()->Judul->SelectedRow(), row);
    QTest::keyClick(w()->Judul, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(w()->Judul->SelectedRow(), row);
    QVERIFY(w()->BitBtn1->isEnabled());
    QVERIFY(w()->BitBtn2->isEnabled());
}

void LookupTest::newTitleShowsFromStart()
{
    Choose(Pc);
    ClickTitle("Long Guide");
    CheatView *info = w()->Info;
    QVERIFY(info->verticalScrollBar()->maximum() > 0);
    QVERIFY(info->horizontalScrollBar()->maximum() > 0);
    info->verticalScrollBar()->setValue(info->verticalScrollBar()->maximum());
    info->horizontalScrollBar()->setValue(info->horizontalScrollBar()->maximum());
    QTextCursor cursor = info->textCursor();
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    info->setTextCursor(cursor);

    ClickTitle("Lf Notes");
    ClickTitle("Long Guide");
    QCOMPARE(info->verticalScrollBar()->value(), 0);
    QCOMPARE(info->horizontalScrollBar()->value(), 0);
    QCOMPARE(info->textCursor().position(), 0);
    QVERIFY(!info->textCursor().hasSelection());
}

void LookupTest::buttonStates_data()
{
    // Steps: "choose <platform>", "click <title>", "show all".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("enabled");

    const QStringList shown{u"btnAdd"_s, u"BitBtn2"_s, u"BitBtn1"_s};
    const QStringList user{u"btnAdd"_s, u"btnDel"_s, u"btnEdit"_s, u"BitBtn2"_s, u"BitBtn1"_s};
    QTest::newRow("start-up") << QStringList{} << QStringList{u"btnAdd"_s};
    QTest::newRow("platform chosen") << QStringList{u"choose 0"_s} << QStringList{u"btnAdd"_s};
    QTest::newRow("built-in title") << QStringList{u"choose 0"_s, u"click Alpha"_s} << shown;
    QTest::newRow("user title") << QStringList{u"choose 0"_s, u"click Delta"_s} << user;
    QTest::newRow("user then built-in") << QStringList{u"choose 0"_s, u"click Delta"_s, u"click Gamma"_s} << shown;
    QTest::newRow("SHOW ALL after a title")
        << QStringList{u"choose 0"_s, u"click Delta"_s, u"show all"_s} << QStringList{u"btnAdd"_s};
    QTest::newRow("other platform after a title")
        << QStringList{u"choose 0"_s, u"click Delta"_s, u"choose 15"_s} << QStringList{u"btnAdd"_s};
    QTest::newRow("failed read after a user title keeps delete and edit")
        << QStringList{u"choose 15"_s, u"click Star Quest%3A Part 2"_s, u"click Star Quest"_s} << user;
    QTest::newRow("failed read after a built-in title")
        << QStringList{u"choose 15"_s, u"click Long Guide"_s, u"click Star Quest"_s} << shown;
    QTest::newRow("failed read as the first click") << QStringList{u"choose 15"_s, u"click Star Quest"_s} << shown;
}

void LookupTest::buttonStates()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, enabled);

    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("choose ")))
            Choose(step.mid(7).toInt());
        else if (step.startsWith(QLatin1String("click ")))
            ClickTitle(step.mid(6).toUtf8());
        else if (step == QLatin1String("show all"))
            QTest::mouseClick(w()->Button2, Qt::LeftButton);
        else
            QFAIL(qPrintable(u"unknown step "_s + step));
    }
    QCOMPARE(EnabledButtons(), enabled);
}

void LookupTest::failedLookup_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("failing");
    QTest::addColumn<QString>("error");
    // What happens to Delta's file after the refresh: "removed", or "grown" past the size
    // any text may have (sparse, so it costs no disk).
    QTest::addColumn<QString>("fault");

    QTest::newRow("missing archive entry")
        << Pc << QByteArray("Lf Notes") << QByteArray("Star Quest")
        << QStringLiteral("Zip: File \"PC\\Star Quest.txt\" not found - Native error: 00015.") << QString();
    QTest::newRow("user file deleted after the refresh")
        << Iphone << QByteArray("Gamma") << QByteArray("Delta")
        << QStringLiteral("Cannot open file \"%1\". No such file or directory.") << QStringLiteral("removed");
    QTest::newRow("user text too large for the view")
        << Iphone << QByteArray("Gamma") << QByteArray("Delta")
        << QStringLiteral("Cannot open file \"%1\". File too large.") << QStringLiteral("grown");
}

void LookupTest::failedLookup()
{
    QFETCH(int, platform);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, failing);
    QFETCH(QString, error);
    QFETCH(QString, fault);

    Choose(platform);
    if (fault == QLatin1String("removed"))
        QVERIFY(QFile::remove(DeltaPath()));
    if (fault == QLatin1String("grown"))
        QVERIFY(QFile::resize(DeltaPath(), CatalogueArchive::MaxEntrySize + 1));
    if (!fault.isEmpty())
        error = error.arg(DeltaPath());
    ClickTitle(before);
    const QString shown = w()->Info->Text();
    const QStringList enabled = EnabledButtons();
    ClickTitle(failing);

    QCOMPARE(m_fx->prompts().Errors(), QStringList{error});
    QCOMPARE(m_fx->prompts().shown().constFirst().caption, QStringLiteral("Pelorin"));
    QCOMPARE(w()->Info->Text(), shown);
    QCOMPARE(EnabledButtons(), enabled);
    QCOMPARE(w()->Judul->SelectedRow(), RowOf(failing));

    // Clicking the selected title again repeats the attempt; the window carries on.
    ClickTitle(failing);
    QCOMPARE(m_fx->prompts().Errors(), (QStringList{error, error}));
    ClickTitle(before);
    QCOMPARE(m_fx->prompts().Errors().size(), 2);
}

void LookupTest::failedLookupInRealBox()
{
    const RealBoxes real(m_fx->prompts());

    Choose(Pc);
    ClickTitle("Lf Notes");
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    ModalDriver driver;
    driver.Expect([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            icon = box->icon();
            for (QAbstractButton *b : box->buttons())
                buttons.append(b->text().remove(QLatin1Char('&')));
        }
        PressButton(modal, QStringLiteral("OK"));
    });
    ClickRow(w()->Judul, RowOf("Star Quest"));
    QVERIFY2(driver.Wait(), "no error box came");

    QCOMPARE(driver.seenTitle, QStringLiteral("Pelorin"));
    QCOMPARE(driver.seenText, QStringLiteral("Zip: File \"PC\\Star Quest.txt\" not found - Native error: 00015."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QStringList{u"OK"_s});
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(w()->Info->Text(), Shown(UserTextOf("Notes")));
}

void LookupTest::furtherWindowEmptiesUserLists()
{
    Choose(Iphone);
    ClickTitle("Delta");
    QVERIFY(w()->btnDel->isEnabled());

    // The user title lists belong to the process: the further window's start-up replaces
    // them, so this window now looks its user titles up in the archive.
    QTest::mouseDClick(w()->Icon, Qt::LeftButton);
    QCOMPARE(w()->secondaryWindows().size(), size_t(1));
    ClickTitle("Delta");
    QCOMPARE(m_fx->prompts().Errors(),
             QStringList{u"Zip: File \"Apple iPhone\\Delta.txt\" not found - Native error: 00015."_s});
    ClickTitle("BETA");
    QCOMPARE(w()->Info->Text(), Shown(TextOf("beta")));
    QVERIFY(!w()->btnDel->isEnabled());

    // This window's next refresh fills them again.
    QTest::mouseClick(w()->Button2, Qt::LeftButton);
    ClickTitle("BETA");
    QCOMPARE(w()->Info->Text(), Shown(UserTextOf("BETA")));
    QCOMPARE(m_fx->prompts().Errors().size(), 1);
}

void LookupTest::failedLoadLeavesShownText_data()
{
    QTest::addColumn<QByteArray>("failing");
    QTest::addColumn<bool>("outOfMemory");

    QTest::newRow("a long built-in text, out of memory") << QByteArray("Huge Guide") << true;
    QTest::newRow("a long built-in text, an error") << QByteArray("Huge Guide") << false;
    QTest::newRow("a short user text, out of memory") << QByteArray("Crlf Notes") << true;
}

void LookupTest::failedLoadLeavesShownText()
{
    QFETCH(QByteArray, failing);
    QFETCH(bool, outOfMemory);

    Choose(Pc);
    ClickTitle("Star Quest%3A Part 2");
    const QString path = m_fx->folder().userFile(QStringLiteral("PC"), QStringLiteral("Star Quest%3A Part 2.txt"));
    const QString shown = w()->Info->Text();
    const QStringList enabled = EnabledButtons();
    // The load fails once the text is read, where the view would take it.
    w()->Info->SetLoadCheck([outOfMemory] {
        if (outOfMemory)
            throw std::bad_alloc();
        throw PelError(QStringLiteral("Injected failure"));
    });
    ClickTitle(failing);
    w()->Info->SetLoadCheck({});

    QCOMPARE(m_fx->prompts().Errors(),
             QStringList{outOfMemory ? QStringLiteral("std::bad_alloc.") : QStringLiteral("Injected failure.")});
    QVERIFY(!w()->Info->IsLoading());
    QCOMPARE(w()->Info->Text(), shown);
    QCOMPARE(w()->Info->LineCount(), int(shown.count(QLatin1Char('\n'))) + 1);
    QCOMPARE(EnabledButtons(), enabled);
    // Edit and Save write what is shown, the earlier text whole.
    QTest::mouseClick(w()->btnEdit, Qt::LeftButton);
    QTest::mouseClick(w()->btnSave, Qt::LeftButton);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), shown.toUtf8().replace("\n", "\r\n"));
    QCOMPARE(m_fx->prompts().Errors().size(), 1);
}

void LookupTest::longTextIsWholeWhileItComes()
{
    QByteArrayList body = kHugeBody;
    body.append("the very last line");
    const QByteArray bytes = JoinLinesBetween(SplitLines(MakeCheatText("Long Mine", body)));
    QVERIFY(ShowLongMine(bytes));

    // The first screen is in; every reading of the text gives all of it already.
    CheatView *info = w()->Info;
    QVERIFY(info->IsLoading());
    QVERIFY(info->document()->blockCount() < kHugeBody.size());
    QCOMPARE(info->FileBytes(), bytes);
    QVERIFY(info->Text().endsWith(QLatin1String("the very last line")));
    // Copy This Cheat on the first code: the cheat runs on past what is in so far.
    info->setTextCursor(QTextCursor(info->document()->findBlockByNumber(3)));
    w()->CopyThisCheat();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             info->Text().section(QLatin1Char('\n'), 3).replace(u'\n', u"\r\n"_s));
    ClickTitle("Lf Notes");
    ClickTitle("Long Mine");
    QVERIFY(info->IsLoading());
    // Edit and Save straight away write the whole text.
    QTest::mouseClick(w()->btnEdit, Qt::LeftButton);
    QTest::mouseClick(w()->btnSave, Qt::LeftButton);
    QFile file(m_fx->folder().userFile(QStringLiteral("PC"), QStringLiteral("Long Mine.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    QCOMPARE(info->LineCount(), int(SplitLines(bytes).size()));
    QCOMPARE(m_fx->prompts().Errors(), QStringList());
}

void LookupTest::toTheEndWhileItComes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("selects");
    QTest::addColumn<bool>("endInView");

    QTest::newRow("Select All") << int(QKeySequence::SelectAll) << true << false;
    QTest::newRow("Ctrl+End") << int(QKeySequence::MoveToEndOfDocument) << false << true;
    QTest::newRow("Ctrl+Shift+End") << int(QKeySequence::SelectEndOfDocument) << true << true;
}

void LookupTest::toTheEndWhileItComes()
{
    QFETCH(int, key);
    QFETCH(bool, selects);
    QFETCH(bool, endInView);

    QByteArrayList body;
    for (int i = 0; i < 5; ++i)
        body += kHugeBody;
    body.append("the very last line");
    const QByteArray bytes = JoinLinesBetween(SplitLines(MakeCheatText("Long Mine", body)));
    QVERIFY(ShowLongMine(bytes));
    CheatView *info = w()->Info;
    QVERIFY(info->IsLoading());
    info->setFocus();

    // The key takes what is there; the rest still comes in slices.
    QTest::keySequence(info, QKeySequence(QKeySequence::StandardKey(key)));
    QVERIFY(info->IsLoading());
    QVERIFY(info->document()->characterCount() < bytes.size() / 2);
    // A copy meanwhile takes the text to its end, the part still to come too.
    QGuiApplication::clipboard()->setText(u"before"_s);
    QTest::keyClick(info, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), selects ? info->Text() : u"before"_s);

    QTRY_VERIFY_WITH_TIMEOUT(!info->IsLoading(), 30000);
    const QTextCursor cursor = info->textCursor();
    QCOMPARE(cursor.position(), info->document()->characterCount() - 1);
    QCOMPARE(cursor.hasSelection(), selects);
    if (selects)
        QCOMPARE(cursor.selectionStart(), 0);
    QCOMPARE(info->viewport()->rect().contains(info->cursorRect()), endInView);
}

void LookupTest::longTextOfAnyLineEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QByteArrayList lines;
    for (int i = 0; i < 40000; ++i)
        lines.append("Code " + QByteArray::number(i) + ": infinite health");
    QTest::newRow("lone CR line ends") << lines.join('\r');
    QTest::newRow("lone LF line ends") << lines.join('\n');
    QTest::newRow("CR LF and lone CR mixed") << lines.mid(0, 20000).join("\r\n") + "\r" + lines.mid(20000).join('\r');
    // UTF-8 sequences of two and three bytes in long lines, a CR LF on each side of them.
    const QByteArray wide = QByteArray("\xc3\xa9\xe2\x82\xac").repeated(100000);
    QTest::newRow("long lines among short ones")
        << lines.mid(0, 20000).join('\r') + "\r\n" + wide + "\r\n" + wide + "\r" + lines.mid(20000).join('\r');
}

void LookupTest::longTextOfAnyLineEnd()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(ShowLongMine(bytes));

    // Only the first screen is in when the click returns; the rest comes in slices.
    CheatView *info = w()->Info;
    QVERIFY(info->IsLoading());
    QVERIFY2(info->document()->characterCount() < bytes.size() / 4,
             qPrintable(QString::number(info->document()->characterCount())));
    QTRY_VERIFY_WITH_TIMEOUT(!info->IsLoading(), 30000);
    // Every character where it was, every line end one line end.
    QString expected = QString::fromUtf8(bytes);
    expected.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QCOMPARE(info->Text(), expected);
    QCOMPARE(info->LineCount(), int(expected.count(QLatin1Char('\n'))) + 1);
    QCOMPARE(info->FileBytes(), expected.toUtf8().replace("\n", "\r\n"));
}

void LookupTest::longLineInPieces_data()
{
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("ASCII") << QByteArray("Code 0000001: infinite health and ammo; ").repeated(50000);
    // Pairs after one "a": the piece size falls between the two halves of a pair.
    QTest::newRow("surrogate pairs") << "a" + QByteArray("\xf0\x9f\x8e\xae").repeated(400000);
    // Bytes that would continue a UTF-8 sequence.
    QTest::newRow("Windows-1252") << QByteArray("\xbb\xab\x80\xe9").repeated(400000);
    // The document's own breaks, kept as stand-ins.
    QTest::newRow("line and paragraph separators")
        << QByteArray(97, 'x').append("\xe2\x80\xa8\xe2\x80\xa9").repeated(12000);
}

void LookupTest::longLineInPieces()
{
    QFETCH(QByteArray, line);
    // Between a title and a short last line; CR LF, as the view writes its lines.
    const QByteArray bytes = "==========\r\nLong Mine\r\n==========\r\n" + line + "\r\nthe end";
    QVERIFY(ShowLongMine(bytes));

    // The first screen is in when the click returns, the rest comes in slices.
    CheatView *info = w()->Info;
    QVERIFY(info->IsLoading());
    QVERIFY2(info->document()->characterCount() < bytes.size() / 4,
             qPrintable(QString::number(info->document()->characterCount())));
    QTRY_VERIFY_WITH_TIMEOUT(!info->IsLoading(), 30000);
    // The line is in display pieces: none longer than a piece (one more to keep a pair whole),
    // none ending inside a pair.
    QString expected;
    TextCodec::Encoding encoding = TextCodec::Encoding::Utf8;
    expected = TextCodec::Decode(bytes, &encoding).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QVERIFY(info->document()->blockCount() > int(expected.size() / CheatView::PieceChars));
    for (QTextBlock block = info->document()->begin(); block.isValid(); block = block.next()) {
        QVERIFY2(block.length() - 1 <= CheatView::PieceChars + 1, qPrintable(QString::number(block.length())));
        QVERIFY(block.text().isEmpty() || !block.text().back().isHighSurrogate());
    }
    // Read whole wherever the text is read.
    QCOMPARE(info->Text(), expected);
    QCOMPARE(info->LineCount(), 5);
    QCOMPARE(info->LineText(3), expected.section(QLatin1Char('\n'), 3, 3));
    QCOMPARE(info->FileBytes(), bytes);
    // Copy This Cheat with the caret in the line's last piece: the long line and the one after.
    QTextCursor last(info->document());
    last.setPosition(info->DocumentPosition(expected.lastIndexOf(QLatin1Char('\n')) - 1));
    QVERIFY(last.blockNumber() > 4);
    QCOMPARE(info->LineAt(last.position()), 3);
    info->setTextCursor(last);
    w()->CopyThisCheat();
    QCOMPARE(QGuiApplication::clipboard()->text(), expected.section(QLatin1Char('\n'), 3).replace(u'\n', u"\r\n"_s));
    QTest::keyClick(info, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(info, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QVERIFY(!info->HasUnsavedChanges());
    // Saved unchanged, the bytes come back.
    QTest::mouseClick(w()->btnEdit, Qt::LeftButton);
    QTest::mouseClick(w()->btnSave, Qt::LeftButton);
    QFile file(m_fx->folder().userFile(QStringLiteral("PC"), QStringLiteral("Long Mine.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    QCOMPARE(m_fx->prompts().Errors(), QStringList());
}

void LookupTest::newTextWhileOneComes()
{
    Choose(Pc);
    ClickTitle("Huge Guide");
    QVERIFY(w()->Info->IsLoading());
    ClickTitle("Lf Notes");
    QVERIFY(!w()->Info->IsLoading());
    // Nothing of the long text comes after the short one.
    QTest::qWait(50);
    QCOMPARE(w()->Info->Text(), Shown(UserTextOf("Notes", "\n")));
    ClickTitle("Huge Guide");
    QTRY_VERIFY(!w()->Info->IsLoading());
    QCOMPARE(w()->Info->LineCount(), int(SplitLines(MakeCheatText("Huge Guide", kHugeBody, "\n")).size()));
    QCOMPARE(w()->Info->textCursor().position(), 0);
}

int LookupTest::InkWidth() const
{
    const QImage shot = w()->Info->viewport()->grab().toImage();
    int left = shot.width();
    int right = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 0x80) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < left ? 0 : right - left + 1;
}

void LookupTest::zoom_data()
{
    QTest::addColumn<QStringList>("gestures");
    QTest::addColumn<int>("pixels");

    QTest::newRow("Ctrl+wheel up") << QStringList{u"wheel +3"_s} << 15;
    QTest::newRow("Ctrl+wheel down") << QStringList{u"wheel -2"_s} << 10;
    QTest::newRow("touchpad parts of a notch add up") << QStringList{u"wheel 0.5"_s, u"wheel 0.5"_s} << 13;
    QTest::newRow("Ctrl++") << QStringList{u"Ctrl++"_s, u"Ctrl++"_s} << 14;
    QTest::newRow("Ctrl+=") << QStringList{u"Ctrl+="_s} << 13;
    QTest::newRow("Ctrl+-") << QStringList{u"Ctrl+-"_s} << 11;
    QTest::newRow("Ctrl+0 back to 12 px") << QStringList{u"wheel +5"_s, u"Ctrl+-"_s, u"Ctrl+0"_s} << 12;
    QTest::newRow("never below the smallest") << QStringList{u"wheel -20"_s} << CheatView::MinPixelSize;
    QTest::newRow("never above the largest") << QStringList{u"wheel +90"_s} << CheatView::MaxPixelSize;
    QTest::newRow("a wheel without Ctrl scrolls") << QStringList{u"plain wheel -3"_s} << 12;
}

void LookupTest::zoom()
{
    QFETCH(QStringList, gestures);
    QFETCH(int, pixels);

    CheatView *info = w()->Info;
    info->SetText(QByteArray(kInkChars, 'M'));
    const int baseInk = InkWidth();
    QCOMPARE(info->pixelSize(), CheatView::BasePixelSize);
    for (const QString &gesture : gestures) {
        if (gesture.contains(QLatin1String("wheel"))) {
            const int delta = int(gesture.section(QLatin1Char(' '), -1).toDouble() * 120);
            const Qt::KeyboardModifiers mods =
                gesture.startsWith(QLatin1String("plain")) ? Qt::NoModifier : Qt::ControlModifier;
            const QPointF at = info->viewport()->rect().center();
            QWheelEvent wheel(at, info->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(info->viewport(), &wheel);
        } else {
            const QChar key = gesture.back();
            QTest::keyClick(info,
                            key == QLatin1Char('+')   ? Qt::Key_Plus
                            : key == QLatin1Char('=') ? Qt::Key_Equal
                            : key == QLatin1Char('-') ? Qt::Key_Minus
                                                      : Qt::Key_0,
                            Qt::ControlModifier);
        }
    }

    QCOMPARE(info->pixelSize(), pixels);
    QCOMPARE(info->font().family(), FixedFontFamily());
    // What is drawn grows and shrinks with it, and never shrinks to a speck.
    const int ink = InkWidth();
    const QByteArray drawn = QStringLiteral("%1 px wide, %2 px at 12 px").arg(ink).arg(baseInk).toUtf8();
    if (pixels > CheatView::BasePixelSize)
        QVERIFY2(ink > baseInk, drawn.constData());
    else if (pixels < CheatView::BasePixelSize)
        // A monospaced letter is about half as wide as the font is high.
        QVERIFY2(ink < baseInk && ink >= kInkChars * pixels * 4 / 10, drawn.constData());
    else
        QCOMPARE(ink, baseInk);
}

void LookupTest::newListStartsAtItsTop_data()
{
    QTest::addColumn<QString>("refill");

    QTest::newRow("another platform") << "platform";
    QTest::newRow("the same platform again") << "same platform";
    QTest::newRow("show all") << "show all";
    QTest::newRow("a title search") << "search";
}

void LookupTest::newListStartsAtItsTop()
{
    QFETCH(QString, refill);

    // Two platforms with many more titles than the list shows at once, in a window of their own.
    m_fx.reset();
    m_fx = std::make_unique<WindowFixture>();
    CatalogueContent content;
    for (int i = 0; i < 300; ++i) {
        const QByteArray title = "Game " + QByteArray::number(1000 + i);
        content[Iphone].append({title, TextOf(title)});
        content[Pc].append({title, TextOf(title)});
    }
    QVERIFY(m_fx->Open(content));
    TfrmPel *w = m_fx->window();
    m_fx->Choose(Iphone);
    QScrollBar *bar = w->Judul->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum() / 2);
    QTRY_VERIFY(w->Judul->indexAt(QPoint(2, 2)).row() > 0);

    if (refill == u"platform"_s) {
        m_fx->Choose(Pc);
    } else if (refill == u"same platform"_s) {
        m_fx->Choose(Iphone);
    } else if (refill == u"show all"_s) {
        QTest::mouseClick(w->Button2, Qt::LeftButton);
    } else {
        w->txtSearch->setText(u"game"_s);
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
    }
    QCOMPARE(w->Judul->titles()->Count(), 300);
    // Once the list has laid its rows out again.
    QCoreApplication::processEvents();
    QTRY_VERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    // The first row is the one on view.
    QCOMPARE(w->Judul->indexAt(QPoint(2, 2)).row(), 0);
}

QTEST_MAIN(LookupTest)
#include "tst_lookup.moc"
