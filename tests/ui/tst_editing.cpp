// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Adding, editing, saving, cancelling and deleting the user's own texts in the real window.

#include "EditorFixture.h"
#include "WindowTestKit.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/TextCodec.h"
#include "ui/CheatView.h"
#include "ui/Pel_Main.h"
#include "ui/TitleListModel.h"
#include "ui/TitleListView.h"
#include "widgets/ClickLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

using PlatformIndex::Pc;
using PlatformIndex::Xbox;
const QString kRow57(57, QLatin1Char('='));

QByteArray UserText(const QByteArray &title)
{
    return MakeCheatText(title, {"The user's text of " + title});
}

// A text as the user lays it out in the view: separator, title, separator, body.
QString Typed(const QString &title, const QString &body = QStringLiteral("Body"))
{
    return QStringList{kRow57, title, kRow57, body}.join(QLatin1Char('\n'));
}
QByteArray Written(const QString &title, const QString &body = QStringLiteral("Body"))
{
    return Typed(title, body).replace(QLatin1Char('\n'), QLatin1String("\r\n")).toUtf8();
}

// "add edit save cancel del readOnly": the names of the flags that are on.
EditFlags On(const QString &names)
{
    const QStringList on = names.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return {on.contains(u"add"_s),    on.contains(u"edit"_s), on.contains(u"save"_s),
            on.contains(u"cancel"_s), on.contains(u"del"_s),  on.contains(u"readOnly"_s)};
}

} // namespace

class EditingTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eventTable_data();
    void eventTable();
    void addPutsTemplate();
    void typedTextIsSaved();

    void save_data();
    void save();
    void saveWithEmptyLine1_data();
    void saveWithEmptyLine1();
    void legacyTextKeepsItsBytes();
    void wordWrapDuringEdit();

    void deleteTitle_data();
    void deleteTitle();
    void deleteWithNothingSelected();
    void deleteWhileResultsArrive();
    void deleteThroughRealBox_data();
    void deleteThroughRealBox();

    void confirmDiscard_data();
    void confirmDiscard();
    void keysInTheListAskOnce_data();
    void keysInTheListAskOnce();
    void discardThroughRealBox_data();
    void discardThroughRealBox();
    void nothingAskedWithoutChanges_data();
    void nothingAskedWithoutChanges();
    void askedWhateverTheButtonsShow_data();
    void askedWhateverTheButtonsShow();
    void closingAsksForOpenedWindows();
    void focusAfterEditing_data();
    void focusAfterEditing();
    void ctrlSSavesWhileEditing();

    void separatorsAreCharacters_data();
    void separatorsAreCharacters();
    void pastedSeparatorsAreCharacters();
    void editsAtSoftJoins_data();
    void editsAtSoftJoins();
    void keysOnLongLine_data();
    void keysOnLongLine();
    void homeAndEndKeepWrappedRows();
    void clicksOnLongLine_data();
    void clicksOnLongLine();
    void dragsAfterClicks_data();
    void dragsAfterClicks();
    void typingCutsLongPiece_data();
    void typingCutsLongPiece();
    void piecesEndAtBlanks_data();
    void piecesEndAtBlanks();

private:
    bool Run(const QStringList &steps);
    // Edit mode on Delta with a word typed at its end.
    bool EditDelta();
    // Takes one of the actions that drop the shown text.
    void Drop(const QString &action);
    TfrmPel *w() const { return m_fx->window(); }
    // Delta holds line between its title and a short last line, shown (in edit mode if edit);
    // the text position where the line starts, or -1.
    int ShowLongLine(const QByteArray &line, bool edit);
    // Words over the soft joins of a line in five pieces: "golden" over the first, "dragon"
    // just before the second, "sword" just after the third.
    static QByteArray WordsOverJoins();
    // Where the document shows the text's character at position, in the view's viewport.
    QPoint PlaceOf(int position) const;

    std::unique_ptr<EditorFixture> m_fx;
};

void EditingTest::init()
{
    m_fx = std::make_unique<EditorFixture>();
    QVERIFY(
        !m_fx->folder().writeUserFile(QStringLiteral("PC"), QStringLiteral("Delta.txt"), UserText("Delta")).isEmpty());
    CatalogueContent catalogue;
    for (const QByteArray title : {"Alpha", "Zeta"})
        catalogue[Pc].append({title, MakeCheatText(title, {"Built-in text of " + title})});
    QVERIFY(m_fx->Open(catalogue));
}

void EditingTest::cleanup()
{
    m_fx.reset();
}

// Steps: "choose", "user" (click Delta), "built-in" (click Alpha), "add", "type title",
// "edit", "save", "cancel", "delete yes", "delete no", "show all".
bool EditingTest::Run(const QStringList &steps)
{
    for (const QString &step : steps) {
        if (step == u"choose"_s)
            m_fx->Choose(Pc);
        else if (step == u"user"_s || step == u"built-in"_s) {
            if (!m_fx->ClickTitle(step == u"user"_s ? "Delta" : "Alpha"))
                return false;
        } else if (step == u"add"_s)
            m_fx->Click(w()->btnAdd);
        else if (step == u"type title"_s) {
            if (!m_fx->PasteText(Typed(QStringLiteral("Typed"))))
                return false;
        } else if (step == u"edit"_s)
            m_fx->Click(w()->btnEdit);
        else if (step == u"save"_s)
            m_fx->Click(w()->btnSave);
        else if (step == u"cancel"_s)
            m_fx->Click(w()->btnCancel);
        else if (step == u"delete yes"_s || step == u"delete no"_s) {
            m_fx->prompts().AnswerNext(step == u"delete yes"_s);
            m_fx->Click(w()->btnDel);
        } else if (step == u"show all"_s)
            m_fx->Click(w()->Button2);
        else if (step == u"type and delete"_s) {
            // A character typed at the end and taken back with Backspace.
            w()->Info->moveCursor(QTextCursor::End);
            QTest::keyClicks(w()->Info, QStringLiteral("x"));
            QTest::keyClick(w()->Info, Qt::Key_Backspace);
        } else if (step == u"type and undo"_s) {
            const QString before = w()->Info->Text();
            w()->Info->moveCursor(QTextCursor::End);
            QTest::keyClicks(w()->Info, QStringLiteral(" typed"));
            QTest::keyClick(w()->Info, Qt::Key_Return);
            QTest::keyClicks(w()->Info, QStringLiteral("more"));
            for (int i = 0; i < 10 && w()->Info->Text() != before; ++i)
                QTest::keyClick(w()->Info, Qt::Key_Z, Qt::ControlModifier);
            if (w()->Info->Text() != before)
                return false;
        } else if (step == u"type"_s) {
            w()->Info->moveCursor(QTextCursor::End);
            QTest::keyClicks(w()->Info, QStringLiteral(" typed"));
        } else
            return false;
    }
    return true;
}

void EditingTest::eventTable_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<EditFlags>("flags");

    const EditFlags browsingAfterSave = On(u"add edit del readOnly"_s);
    const EditFlags editMode = On(u"save cancel"_s);
    QTest::newRow("start-up") << QStringList{} << On(u"add readOnly"_s);
    QTest::newRow("add with no platform") << QStringList{u"add"_s} << On(u"add readOnly"_s);
    QTest::newRow("platform chosen") << QStringList{u"choose"_s} << On(u"add readOnly"_s);
    QTest::newRow("user title clicked") << QStringList{u"choose"_s, u"user"_s} << On(u"add edit del readOnly"_s);
    QTest::newRow("built-in title clicked")
        << QStringList{u"choose"_s, u"user"_s, u"built-in"_s} << On(u"add readOnly"_s);
    QTest::newRow("add") << QStringList{u"choose"_s, u"add"_s} << editMode;
    QTest::newRow("edit") << QStringList{u"choose"_s, u"user"_s, u"edit"_s} << editMode;
    QTest::newRow("edit is off for a built-in text")
        << QStringList{u"choose"_s, u"built-in"_s, u"edit"_s} << On(u"add readOnly"_s);
    QTest::newRow("save with a title") << QStringList{u"choose"_s, u"add"_s, u"type title"_s, u"save"_s}
                                       << browsingAfterSave;
    QTest::newRow("save with line 1 empty") << QStringList{u"choose"_s, u"add"_s, u"save"_s} << editMode;
    QTest::newRow("cancel") << QStringList{u"choose"_s, u"add"_s, u"cancel"_s} << browsingAfterSave;
    QTest::newRow("cancel after edit") << QStringList{u"choose"_s, u"user"_s, u"edit"_s, u"cancel"_s}
                                       << browsingAfterSave;
    QTest::newRow("user title clicked in edit mode")
        << QStringList{u"choose"_s, u"add"_s, u"user"_s} << On(u"edit save cancel del"_s);
    QTest::newRow("built-in title clicked in edit mode")
        << QStringList{u"choose"_s, u"user"_s, u"edit"_s, u"built-in"_s} << editMode;
    QTest::newRow("platform chosen in edit mode leaves the view editable")
        << QStringList{u"choose"_s, u"add"_s, u"choose"_s} << On(u"add"_s);
    QTest::newRow("show all in edit mode")
        << QStringList{u"choose"_s, u"user"_s, u"edit"_s, u"show all"_s} << On(u"add"_s);
    QTest::newRow("delete answered yes") << QStringList{u"choose"_s, u"user"_s, u"delete yes"_s}
                                         << On(u"add edit del readOnly"_s);
    QTest::newRow("delete answered no") << QStringList{u"choose"_s, u"user"_s, u"delete no"_s}
                                        << On(u"add edit del readOnly"_s);
    QTest::newRow("delete after cancel") << QStringList{u"choose"_s, u"add"_s, u"cancel"_s, u"user"_s, u"delete yes"_s}
                                         << browsingAfterSave;
}

void EditingTest::eventTable()
{
    QFETCH(QStringList, steps);
    QFETCH(EditFlags, flags);

    QVERIFY2(Run(steps), "a step could not be taken");
    QCOMPARE(m_fx->Flags(), flags);
    QCOMPARE(m_fx->prompts().Errors(), QStringList());
}

void EditingTest::addPutsTemplate()
{
    m_fx->Choose(Pc);
    QVERIFY(m_fx->ClickTitle("Delta"));
    m_fx->Click(w()->btnAdd);

    const QByteArray row(57, '=');
    QCOMPARE(w()->Info->FileBytes(), row + "\r\n\r\n" + row + "\r\n\r\n");
    QCOMPARE(w()->Info->Line(1), QByteArray());
    QCOMPARE(w()->Info->textCursor().blockNumber(), 1);
    // The list, its selection and the export buttons stay as they were.
    QCOMPARE(w()->Judul->SelectedRow(), m_fx->RowOf("Delta"));
    QVERIFY(w()->BitBtn1->isEnabled());
    QVERIFY(w()->BitBtn2->isEnabled());
}

void EditingTest::typedTextIsSaved()
{
    m_fx->Choose(Pc);
    QVERIFY(m_fx->ClickTitle("Alpha"));
    const TitleList before = w()->Judul->titles()->Titles();
    m_fx->Click(w()->btnAdd);
    QTest::keyClicks(w()->Info, QStringLiteral("My Game"));
    QTest::keyClick(w()->Info, Qt::Key_Down);
    QTest::keyClick(w()->Info, Qt::Key_Down);
    QTest::keyClicks(w()->Info, QStringLiteral("Body"));
    m_fx->Click(w()->btnSave);

    const QByteArray row(57, '=');
    // The template's line 3 is followed by a line break, so the file ends with one.
    QCOMPARE(ReadTree(m_fx->folder().filePath(u"MyCheat/PC/"_s)).value(u"My Game.txt"_s),
             row + "\r\nMy Game\r\n" + row + "\r\nBody\r\n");
    // The lists show the new title only after the next refresh.
    QCOMPARE(w()->Judul->titles()->Titles(), before);
    QCOMPARE(w()->Judul->SelectedRow(), m_fx->RowOf("Alpha"));
    QCOMPARE(m_fx->prompts().shown().size(), 0);
}

void EditingTest::save_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<FileTree>("existing");
    QTest::addColumn<QString>("title");
    QTest::addColumn<FileTree>("after");

    const FileTree delta{{u"PC/Delta.txt"_s, UserText("Delta")}};
    QTest::newRow("new title") << Pc << FileTree{} << QStringLiteral("New Game")
                               << FileTree{{u"PC/Delta.txt"_s, UserText("Delta")},
                                           {u"PC/New Game.txt"_s, Written(u"New Game"_s)}};
    QTest::newRow("case variant overwrites under the old name")
        << Pc << FileTree{} << QStringLiteral("DELTA") << FileTree{{u"PC/Delta.txt"_s, Written(u"DELTA"_s)}};
    QTest::newRow("escaped title") << Pc << FileTree{} << QStringLiteral("A/B: C*")
                                   << FileTree{{u"PC/Delta.txt"_s, UserText("Delta")},
                                               {u"PC/A%2FB%3A C%2A.txt"_s, Written(u"A/B: C*"_s)}};
    QTest::newRow("title kept exactly as typed")
        << Pc << FileTree{} << QStringLiteral(" Spaced  ")
        << FileTree{{u"PC/Delta.txt"_s, UserText("Delta")}, {u"PC/ Spaced  .txt"_s, Written(u" Spaced  "_s)}};
    QTest::newRow("first save of a platform makes its folder")
        << Xbox << FileTree{} << QStringLiteral("Halo")
        << FileTree{{u"PC/Delta.txt"_s, UserText("Delta")}, {u"Microsoft XBOX/Halo.txt"_s, Written(u"Halo"_s)}};
    QTest::newRow("platform folder of another case")
        << Xbox << FileTree{{u"microsoft xbox/Halo.txt"_s, "old"}} << QStringLiteral("halo")
        << FileTree{{u"PC/Delta.txt"_s, UserText("Delta")}, {u"microsoft xbox/Halo.txt"_s, Written(u"halo"_s)}};
}

void EditingTest::save()
{
    QFETCH(int, platform);
    QFETCH(FileTree, existing);
    QFETCH(QString, title);
    QFETCH(FileTree, after);

    for (auto it = existing.cbegin(); it != existing.cend(); ++it)
        QVERIFY(m_fx->folder().writeFile(u"MyCheat/"_s + it.key(), it.value()));
    m_fx->Choose(platform);
    m_fx->Click(w()->btnAdd);
    QVERIFY(m_fx->PasteText(Typed(title)));
    m_fx->Click(w()->btnSave);

    QCOMPARE(m_fx->prompts().shown().size(), 0);
    QCOMPARE(ReadTree(m_fx->folder().filePath(u"MyCheat/"_s)), after);
    QCOMPARE(m_fx->Flags(), On(u"add edit del readOnly"_s));
    QCOMPARE(w()->Info->Text(), Typed(title));
}

void EditingTest::saveWithEmptyLine1_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("template untouched") << QString();
    QTest::newRow("title typed on line 3") << Typed(QString(), QStringLiteral("Title"));
    QTest::newRow("a single line") << QStringLiteral("Title only");
    QTest::newRow("empty view") << QStringLiteral("");
}

void EditingTest::saveWithEmptyLine1()
{
    QFETCH(QString, text);

    QVERIFY(QDir(m_fx->folder().filePath(u"MyCheat"_s)).removeRecursively());
    m_fx->Choose(Pc);
    m_fx->Click(w()->btnAdd);
    if (!text.isNull())
        QVERIFY(m_fx->PasteText(text));
    const QString shown = w()->Info->Text();
    m_fx->Click(w()->btnSave);

    QVERIFY(!QFileInfo::exists(m_fx->folder().filePath(u"MyCheat"_s)));
    QCOMPARE(m_fx->prompts().shown().size(), 0);
    QCOMPARE(m_fx->Flags(), On(u"save cancel"_s));
    QCOMPARE(w()->Info->Text(), shown);
}

void EditingTest::legacyTextKeepsItsBytes()
{
    const QByteArray legacy = "=====\r\nCaf\xe9 \x93Racer\x94\r\n=====\r\nna\xefve \x80 5";
    QVERIFY(TextCodec::Detect(legacy) == TextCodec::Encoding::Windows1252);
    const QString name = QStringLiteral("Caf\u00e9 \u201cRacer\u201d");
    QVERIFY(!m_fx->folder().writeUserFile(QStringLiteral("PC"), name + u".txt"_s, legacy).isEmpty());
    m_fx->Choose(Pc);
    QVERIFY(m_fx->ClickTitle(name.toUtf8()));
    QVERIFY(w()->Info->Text().contains(name));

    m_fx->Click(w()->btnEdit);
    m_fx->Click(w()->btnSave);

    QCOMPARE(m_fx->prompts().Errors(), QStringList());
    // Line 1, read in the text's own encoding, names the file the text came from.
    const FileTree tree = ReadTree(m_fx->folder().filePath(u"MyCheat/PC/"_s));
    QCOMPARE(tree.keys(), (QStringList{u"Caf\u00e9 \u201cRacer\u201d.txt"_s, u"Delta.txt"_s}));
    QCOMPARE(tree.value(name + u".txt"_s), legacy);
}

void EditingTest::wordWrapDuringEdit()
{
    const QString longFirst = QStringLiteral("Wide ").repeated(80);
    const QString text = longFirst + u"\nWrapped Title\n"_s + kRow57 + u"\nBody"_s;
    m_fx->Choose(Pc);
    m_fx->Click(w()->btnAdd);
    QVERIFY(m_fx->PasteText(text));
    QTest::mouseClick(w()->WW, Qt::LeftButton);

    QVERIFY(w()->WW->isChecked());
    QCOMPARE(w()->Info->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(w()->Info->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(m_fx->Flags(), On(u"save cancel"_s));
    QCOMPARE(w()->Info->Text(), text);
    // The first line now takes several display lines; the title is still the text's line 1.
    QVERIFY(w()->Info->document()->firstBlock().layout()->lineCount() > 1);
    m_fx->Click(w()->btnSave);

    const FileTree tree = ReadTree(m_fx->folder().filePath(u"MyCheat/PC/"_s));
    QCOMPARE(tree.value(u"Wrapped Title.txt"_s), QString(text).replace(u"\n"_s, u"\r\n"_s).toUtf8());
    QCOMPARE(tree.size(), 2);
}

void EditingTest::deleteTitle_data()
{
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("fileGone");

    QTest::newRow("user title, yes") << QByteArray("Delta") << true << true;
    QTest::newRow("user title, no") << QByteArray("Delta") << false << false;
    QTest::newRow("built-in title, yes") << QByteArray("Alpha") << true << false;
}

void EditingTest::deleteTitle()
{
    QFETCH(QByteArray, title);
    QFETCH(bool, yes);
    QFETCH(bool, fileGone);

    m_fx->Choose(Pc);
    // Cancel leaves Delete enabled whatever the title selected in edit mode.
    QVERIFY(m_fx->ClickTitle("Delta"));
    m_fx->Click(w()->btnEdit);
    QVERIFY(m_fx->ClickTitle(title));
    m_fx->Click(w()->btnCancel);
    const QString shown = w()->Info->Text();
    const EditFlags flags = m_fx->Flags();
    const TitleList before = w()->Judul->titles()->Titles();
    const QString count = w()->JJ->text();
    const QString deltaPath = m_fx->folder().userFile(u"PC"_s, u"Delta.txt"_s);

    m_fx->prompts().AnswerNext(yes);
    m_fx->Click(w()->btnDel);

    QCOMPARE(m_fx->prompts().shown().size(), 1);
    const ScriptedPrompts::Shown question = m_fx->prompts().shown().constFirst();
    QVERIFY(question.kind == ScriptedPrompts::Kind::Confirm);
    QCOMPARE(question.caption, QStringLiteral("Confirm"));
    QCOMPARE(question.text, QStringLiteral("Are you sure you want to Delete this Game \"Cheat Codes or Guides\" ?"));
    QCOMPARE(QFileInfo::exists(deltaPath), !fileGone);
    TitleList expected = before;
    if (yes)
        expected.removeOne(title);
    QCOMPARE(w()->Judul->titles()->Titles(), expected);
    QCOMPARE(w()->Judul->SelectedRow(), yes ? -1 : m_fx->RowOf(title));
    // Nothing else changes: the text stays on view, the buttons and the count as they were.
    QCOMPARE(w()->Info->Text(), shown);
    QCOMPARE(m_fx->Flags(), flags);
    QCOMPARE(w()->JJ->text(), count);
}

void EditingTest::deleteWithNothingSelected()
{
    m_fx->Choose(Pc);
    m_fx->Click(w()->btnAdd);
    m_fx->Click(w()->btnCancel);
    QVERIFY(w()->btnDel->isEnabled());
    m_fx->prompts().AnswerNext(true);
    m_fx->Click(w()->btnDel);

    QCOMPARE(m_fx->prompts().shown().size(), 0);
    QCOMPARE(w()->Judul->titles()->Count(), 3);
    QVERIFY(QFileInfo::exists(m_fx->folder().userFile(u"PC"_s, u"Delta.txt"_s)));
}

void EditingTest::deleteWhileResultsArrive()
{
    QVERIFY(!m_fx->folder().writeUserFile(u"PC"_s, u"Beta.txt"_s, UserText("Beta")).isEmpty());
    m_fx->Choose(Pc);
    QVERIFY(m_fx->ClickTitle("Delta"));
    // A running search adds a title in front of the selected one while the question is open.
    m_fx->prompts().OnShow([this](const ScriptedPrompts::Shown &) {
        TitleListView::ProgramChange change(w()->Judul);
        w()->Judul->titles()->Insert("Aardvark");
    });
    m_fx->prompts().AnswerNext(true);
    m_fx->Click(w()->btnDel);

    QVERIFY(!QFileInfo::exists(m_fx->folder().userFile(u"PC"_s, u"Delta.txt"_s)));
    QVERIFY(QFileInfo::exists(m_fx->folder().userFile(u"PC"_s, u"Beta.txt"_s)));
    QCOMPARE(w()->Judul->titles()->Titles(), (TitleList{"Aardvark", "Alpha", "Beta", "Zeta"}));
}

void EditingTest::deleteThroughRealBox_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("deleted");

    QTest::newRow("Yes") << QStringLiteral("Yes") << true;
    QTest::newRow("No") << QStringLiteral("No") << false;
    QTest::newRow("Esc answers No") << QStringLiteral("Esc") << false;
    QTest::newRow("Enter takes the default Yes") << QStringLiteral("Enter") << true;
}

void EditingTest::deleteThroughRealBox()
{
    QFETCH(QString, answer);
    QFETCH(bool, deleted);

    const RealBoxes real(m_fx->prompts());
    m_fx->Choose(Pc);
    QVERIFY(m_fx->ClickTitle("Delta"));

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool pressed = false;
    ModalDriver driver;
    driver.Expect([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        icon = box->icon();
        if (answer == u"Esc"_s)
            QTest::keyClick(box, Qt::Key_Escape), pressed = true;
        else if (answer == u"Enter"_s)
            QTest::keyClick(box, Qt::Key_Return), pressed = true;
        else
            pressed = PressButton(box, answer);
    });
    m_fx->Click(w()->btnDel);
    QVERIFY2(driver.Wait(), "no confirmation box came");

    QVERIFY(pressed);
    QCOMPARE(driver.seenTitle, QStringLiteral("Confirm"));
    QCOMPARE(driver.seenText, QStringLiteral("Are you sure you want to Delete this Game \"Cheat Codes or Guides\" ?"));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(QFileInfo::exists(m_fx->folder().userFile(u"PC"_s, u"Delta.txt"_s)), !deleted);
    QCOMPARE(m_fx->RowOf("Delta") == -1, deleted);
}

bool EditingTest::EditDelta()
{
    m_fx->Choose(Pc);
    if (!m_fx->ClickTitle("Delta"))
        return false;
    m_fx->Click(w()->btnEdit);
    w()->Info->moveCursor(QTextCursor::End);
    QTest::keyClicks(w()->Info, QStringLiteral(" typed"));
    return w()->Info->Text().endsWith(QLatin1String(" typed"));
}

void EditingTest::Drop(const QString &action)
{
    if (action == u"close"_s)
        w()->close();
    else if (action == u"platform"_s)
        m_fx->Choose(Xbox);
    else if (action == u"title"_s)
        m_fx->ClickTitle("Alpha");
    else if (action == u"show all"_s)
        m_fx->Click(w()->Button2);
    else if (action == u"search"_s) {
        w()->txtSearch->setText(QStringLiteral("a"));
        m_fx->Click(w()->btnSearch);
    } else if (action == u"Enter in the search box"_s) {
        w()->txtSearch->setText(QStringLiteral("a"));
        QTest::keyClick(w()->txtSearch, Qt::Key_Return);
    } else {
        QFAIL(qPrintable(u"no such action: "_s + action));
    }
}

void EditingTest::confirmDiscard_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("yes");

    for (const char *action : {"platform", "title", "show all", "search", "Enter in the search box"}) {
        QTest::addRow("%s, Yes", action) << QString::fromLatin1(action) << true;
        QTest::addRow("%s, No", action) << QString::fromLatin1(action) << false;
    }
    // Yes to closing ends the program; only No can be seen here.
    QTest::newRow("close, No") << QStringLiteral("close") << false;
}

void EditingTest::confirmDiscard()
{
    QFETCH(QString, action);
    QFETCH(bool, yes);

    QVERIFY(EditDelta());
    const QString typed = w()->Info->Text();
    const int deltaRow = m_fx->RowOf("Delta");
    m_fx->prompts().AnswerNext(yes);
    Drop(action);

    QCOMPARE(m_fx->prompts().shown().size(), 1);
    const ScriptedPrompts::Shown box = m_fx->prompts().shown().first();
    QVERIFY(box.kind == ScriptedPrompts::Kind::Confirm);
    QCOMPARE(box.caption, QStringLiteral("Confirm"));
    QCOMPARE(box.text, QStringLiteral("Discard the changes to the shown text?"));
    // Enter keeps the typed text.
    QVERIFY(box.byDefault == Prompts::Default::No);
    if (yes) {
        QVERIFY(w()->Info->Text() != typed);
        return;
    }
    // No leaves everything as it was.
    QVERIFY(w()->isVisible());
    QCOMPARE(w()->CmbCat->currentIndex(), Pc);
    QCOMPARE(w()->Judul->SelectedRow(), deltaRow);
    QCOMPARE(w()->Judul->titles()->Count(), 3);
    QCOMPARE(m_fx->Flags(), On(u"save cancel"_s));
    QCOMPARE(w()->Info->Text(), typed);
    // Saved now, the typed text is what goes to the file.
    m_fx->Click(w()->btnSave);
    QCOMPARE(ReadTree(m_fx->folder().filePath(u"MyCheat/PC/"_s)).value(u"Delta.txt"_s),
             typed.toUtf8().replace("\n", "\r\n"));
}

void EditingTest::keysInTheListAskOnce_data()
{
    QTest::addColumn<int>("key");

    QTest::newRow("Down") << int(Qt::Key_Down);
    QTest::newRow("Up") << int(Qt::Key_Up);
    QTest::newRow("End") << int(Qt::Key_End);
    QTest::newRow("Home") << int(Qt::Key_Home);
}

void EditingTest::keysInTheListAskOnce()
{
    QFETCH(int, key);

    // Delta stands between Alpha and Zeta.
    QVERIFY(EditDelta());
    const QString typed = w()->Info->Text();
    const int deltaRow = m_fx->RowOf("Delta");
    w()->Judul->setFocus();
    for (int round = 1; round <= 2; ++round) {
        m_fx->prompts().AnswerNext(false);
        QTest::keyClick(w()->Judul, Qt::Key(key));
        QCOMPARE(m_fx->prompts().shown().size(), round);
        QCOMPARE(w()->Judul->SelectedRow(), deltaRow);
        QCOMPARE(w()->Judul->currentIndex().row(), deltaRow);
        QCOMPARE(w()->Info->Text(), typed);
    }
    // Yes goes on to the title the key moves to.
    m_fx->prompts().AnswerNext(true);
    QTest::keyClick(w()->Judul, Qt::Key(key));
    QCOMPARE(m_fx->prompts().shown().size(), 3);
    QVERIFY(w()->Judul->SelectedRow() != deltaRow);
    QVERIFY(w()->Info->Text() != typed);
}

void EditingTest::discardThroughRealBox_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("discarded");

    QTest::newRow("Yes") << QStringLiteral("Yes") << true;
    QTest::newRow("Enter takes the default No") << QStringLiteral("Enter") << false;
    QTest::newRow("Esc answers No") << QStringLiteral("Esc") << false;
}

void EditingTest::discardThroughRealBox()
{
    QFETCH(QString, answer);
    QFETCH(bool, discarded);

    QVERIFY(EditDelta());
    const QString typed = w()->Info->Text();
    const RealBoxes real(m_fx->prompts());
    ModalDriver driver;
    driver.Expect([&](QWidget *modal) {
        if (answer == u"Enter"_s)
            QTest::keyClick(modal, Qt::Key_Return);
        else if (answer == u"Esc"_s)
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            PressButton(modal, answer);
    });
    m_fx->ClickTitle("Alpha");
    QVERIFY2(driver.Wait(), "no question came");
    QCOMPARE(driver.seenText, QStringLiteral("Discard the changes to the shown text?"));
    QCOMPARE(w()->Info->Text() != typed, discarded);
}

void EditingTest::nothingAskedWithoutChanges_data()
{
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("edit, nothing typed") << QStringList{u"choose"_s, u"user"_s, u"edit"_s};
    QTest::newRow("add, nothing typed") << QStringList{u"choose"_s, u"add"_s};
    QTest::newRow("typed and saved, then edit")
        << QStringList{u"choose"_s, u"add"_s, u"type title"_s, u"save"_s, u"edit"_s};
    QTest::newRow("browsing") << QStringList{u"choose"_s, u"user"_s};
    QTest::newRow("typed and deleted again") << QStringList{u"choose"_s, u"user"_s, u"edit"_s, u"type and delete"_s};
    QTest::newRow("typed and undone") << QStringList{u"choose"_s, u"user"_s, u"edit"_s, u"type and undo"_s};
    QTest::newRow("template, typed and deleted again") << QStringList{u"choose"_s, u"add"_s, u"type and delete"_s};
    QTest::newRow("typed, saved, typed and undone")
        << QStringList{u"choose"_s, u"user"_s, u"edit"_s, u"type"_s, u"save"_s, u"edit"_s, u"type and undo"_s};
}

void EditingTest::askedWhateverTheButtonsShow_data()
{
    QTest::addColumn<QStringList>("steps");

    // The typed text is still only in the view, though Save is off.
    QTest::newRow("typed, then cancel") << QStringList{u"choose"_s, u"user"_s, u"edit"_s, u"type"_s, u"cancel"_s};
    QTest::newRow("added, typed, then cancel") << QStringList{u"choose"_s, u"add"_s, u"type title"_s, u"cancel"_s};
    QTest::newRow("typed after the platform changed in edit mode")
        << QStringList{u"choose"_s, u"add"_s, u"choose"_s, u"type"_s};
    QTest::newRow("saved, typed on, cancel")
        << QStringList{u"choose"_s, u"user"_s, u"edit"_s, u"type"_s, u"save"_s, u"edit"_s, u"type"_s, u"cancel"_s};
}

void EditingTest::askedWhateverTheButtonsShow()
{
    QFETCH(QStringList, steps);

    QVERIFY(Run(steps));
    QVERIFY(!w()->btnSave->isEnabled());
    const QString typed = w()->Info->Text();
    m_fx->prompts().Clear();
    m_fx->prompts().AnswerNext(false);
    Drop(u"title"_s);
    QCOMPARE(m_fx->prompts().Texts(ScriptedPrompts::Kind::Confirm),
             QStringList{QStringLiteral("Discard the changes to the shown text?")});
    QCOMPARE(w()->Info->Text(), typed);
    m_fx->prompts().AnswerNext(true);
    Drop(u"platform"_s);
    QCOMPARE(m_fx->prompts().shown().size(), 2);
    QCOMPARE(w()->CmbCat->currentIndex(), Xbox);
}

void EditingTest::nothingAskedWithoutChanges()
{
    QFETCH(QStringList, steps);

    QVERIFY(Run(steps));
    for (const QString &action : {u"title"_s, u"platform"_s})
        Drop(action);
    QCOMPARE(m_fx->prompts().shown().size(), 0);
    QCOMPARE(w()->CmbCat->currentIndex(), Xbox);
}

void EditingTest::closingAsksForOpenedWindows()
{
    QTest::mouseDClick(w()->Icon, Qt::LeftButton);
    QCOMPARE(w()->secondaryWindows().size(), size_t(1));
    TfrmPel *second = w()->secondaryWindows().front().get();
    ChoosePlatform(second, Pc);
    QTest::mouseClick(second->btnAdd, Qt::LeftButton);
    QTest::keyClicks(second->Info, QStringLiteral("Typed in the second window"));

    // Closing the first window would end the program and the second window with it.
    m_fx->prompts().AnswerNext(false);
    QVERIFY(!w()->close());
    QCOMPARE(m_fx->prompts().Texts(ScriptedPrompts::Kind::Confirm),
             QStringList{QStringLiteral("Discard the changes to the shown text?")});
    QVERIFY(w()->isVisible());
    QVERIFY(second->Info->Text().contains(QLatin1String("Typed in the second window")));
}

void EditingTest::focusAfterEditing_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("focus");

    QTest::newRow("save") << QStringList{u"choose"_s, u"add"_s, u"type title"_s, u"save"_s} << u"Judul"_s;
    QTest::newRow("cancel after add") << QStringList{u"choose"_s, u"add"_s, u"cancel"_s} << u"Judul"_s;
    QTest::newRow("cancel after edit") << QStringList{u"choose"_s, u"user"_s, u"edit"_s, u"cancel"_s} << u"Judul"_s;
    QTest::newRow("add") << QStringList{u"choose"_s, u"add"_s} << u"Info"_s;
}

void EditingTest::focusAfterEditing()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, focus);

    w()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w()));
    QVERIFY(Run(steps.mid(0, steps.size() - 1)));
    // The button clicked last has the focus, as a click or Space on it would give it.
    QAbstractButton *last = steps.last() == u"save"_s     ? w()->btnSave
                            : steps.last() == u"cancel"_s ? w()->btnCancel
                                                          : w()->btnAdd;
    last->setFocus(Qt::TabFocusReason);
    QTest::keyClick(last, Qt::Key_Space);

    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(QApplication::focusWidget() != w()->chkDS);
}

void EditingTest::separatorsAreCharacters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lines");

    const QByteArray head = "=====\r\nSep\r\n=====\r\n";
    QTest::newRow("U+2028") << head + "keep\xE2\x80\xA8this line" << 4;
    QTest::newRow("U+2029") << head + "keep\xE2\x80\xA9this line" << 4;
    QTest::newRow("U+FDD0 and U+FDD1") << head + "a\xEF\xB7\x90"
                                                 "b\xEF\xB7\x91"
                                                 "c"
                                       << 4;
    QTest::newRow("both, at line ends and in a row")
        << head + "\xE2\x80\xA8\r\n\xE2\x80\xA9\xE2\x80\xA8x\xE2\x80\xA9\r\nend" << 6;
    QTest::newRow("LF and lone CR beside them") << head + "a\xE2\x80\xA8\nb\rc\xE2\x80\xA9" << 6;
}

void EditingTest::separatorsAreCharacters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lines);

    QVERIFY(m_fx->folder().makeFolder(QStringLiteral("SavedCheat")));
    QVERIFY(!m_fx->folder().writeUserFile(QStringLiteral("PC"), QStringLiteral("Sep.txt"), bytes).isEmpty());
    m_fx->Choose(Pc);
    QVERIFY(m_fx->ClickTitle("Sep"));

    // Shown as characters: no line of their own, none broken on screen.
    QCOMPARE(w()->Info->LineCount(), lines);
    for (QTextBlock block = w()->Info->document()->firstBlock(); block.isValid(); block = block.next())
        QCOMPARE(block.layout()->lineCount(), 1);
    const QString text =
        QString::fromUtf8(bytes).replace(QLatin1String("\r\n"), u"\n"_s).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QCOMPARE(w()->Info->Text(), text);

    // Copy, export and save give the bytes back; line ends are written as CR LF.
    const QByteArray written = text.toUtf8().replace("\n", "\r\n");
    m_fx->Click(w()->BitBtn2);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(written));
    m_fx->Click(w()->BitBtn1);
    QCOMPARE(ReadTree(m_fx->folder().filePath(u"SavedCheat/"_s)).value(u"Sep.txt"_s), written);
    m_fx->Click(w()->btnEdit);
    m_fx->Click(w()->btnSave);
    QCOMPARE(ReadTree(m_fx->folder().filePath(u"MyCheat/PC/"_s)).value(u"Sep.txt"_s), written);
    // A selection copied with Ctrl+C holds them too.
    w()->Info->selectAll();
    w()->Info->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QCOMPARE(m_fx->prompts().Errors(), QStringList());
}

void EditingTest::pastedSeparatorsAreCharacters()
{
    m_fx->Choose(Pc);
    m_fx->Click(w()->btnAdd);
    QVERIFY(m_fx->PasteText(Typed(QStringLiteral("Pasted"), QString())));
    w()->Info->moveCursor(QTextCursor::End);
    auto *data = new QMimeData;
    data->setText(QStringLiteral("one\u2029two\u2028three\r\nfour"));
    QGuiApplication::clipboard()->setMimeData(data);
    w()->Info->paste();
    // Typing beside a pasted one is plain text.
    QTest::keyClicks(w()->Info, QStringLiteral("\u00b6"));
    m_fx->Click(w()->btnSave);

    QCOMPARE(ReadTree(m_fx->folder().filePath(u"MyCheat/PC/"_s)).value(u"Pasted.txt"_s),
             Written(QStringLiteral("Pasted"), QString()) + "one\xE2\x80\xA9two\xE2\x80\xA8three\r\nfour\xC2\xB6");
}

void EditingTest::ctrlSSavesWhileEditing()
{
    const QString folder = m_fx->folder().filePath(u"MyCheat/PC/"_s);
    const FileTree before = ReadTree(folder);
    // Browsing, Ctrl+S has nothing to save.
    m_fx->Choose(Pc);
    QVERIFY(m_fx->ClickTitle("Delta"));
    QTest::keyClick(w()->Info, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(ReadTree(folder), before);

    QVERIFY(EditDelta());
    QTest::keyClick(w()->Info, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(ReadTree(folder).value(u"Delta.txt"_s), w()->Info->FileBytes());
    QVERIFY(w()->Info->FileBytes().endsWith(" typed"));
    QCOMPARE(m_fx->Flags(), On(u"add edit del readOnly"_s));
    QVERIFY(m_fx->prompts().shown().isEmpty());
}

QTEST_MAIN(EditingTest)
void EditingTest::editsAtSoftJoins_data()
{
    // The caret or selection in the document (its line 3 starts at 0 here, its first join
    // lies at piece), the keys typed, and what they make of the line: replacement of the
    // text's from to to.
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("replacement");

    const int piece = CheatView::PieceChars;
    QTest::newRow("typing in a piece") << 10 << 10 << u"ab"_s << 10 << 10 << u"ab"_s;
    QTest::newRow("typing over a join") << piece - 2 << piece + 3 << u"Z"_s << piece - 2 << piece + 2 << u"Z"_s;
    QTest::newRow("backspace after a join") << piece + 1 << piece + 1 << u"\b"_s << piece - 1 << piece << QString();
    QTest::newRow("delete before a join") << piece << piece << u"\x7f"_s << piece << piece + 1 << QString();
    QTest::newRow("enter in a piece") << 100 << 100 << u"\r"_s << 100 << 100 << u"\n"_s;
    QTest::newRow("enter after a join") << piece + 1 << piece + 1 << u"\r"_s << piece << piece << u"\n"_s;
    QTest::newRow("enter before a join") << piece << piece << u"\r"_s << piece << piece << u"\n"_s;
}

void EditingTest::editsAtSoftJoins()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, keys);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, replacement);

    // A line of ten pieces, each character telling where it stands.
    QByteArray line;
    for (int i = 0; line.size() < 10 * CheatView::PieceChars; ++i)
        line += QByteArray::number(i % 1000).rightJustified(4, '.');
    const QByteArray bytes = JoinLinesBetween(SplitLines(MakeCheatText("Delta", {line})));
    QVERIFY(!m_fx->folder().writeUserFile(QStringLiteral("PC"), QStringLiteral("Delta.txt"), bytes).isEmpty());
    m_fx->Choose(Pc);
    QVERIFY(m_fx->ClickTitle("Delta"));
    m_fx->Click(w()->btnEdit);
    CheatView *info = w()->Info;
    const QString original = info->Text();
    const int lineStart = int(original.indexOf(QString::fromLatin1(line)));
    const int lineBlock = info->document()->findBlock(lineStart).position();
    QVERIFY(info->document()->blockCount() > 10);

    QTextCursor cursor(info->document());
    cursor.setPosition(lineBlock + anchor);
    cursor.setPosition(lineBlock + position, QTextCursor::KeepAnchor);
    info->setTextCursor(cursor);
    for (const QChar key : keys) {
        if (key == u'\b')
            QTest::keyClick(info, Qt::Key_Backspace);
        else if (key == QChar(0x7f))
            QTest::keyClick(info, Qt::Key_Delete);
        else if (key == u'\r')
            QTest::keyClick(info, Qt::Key_Return);
        else
            QTest::keyClicks(info, key);
    }
    QString expected = original;
    expected.replace(lineStart + from, to - from, replacement);
    QCOMPARE(info->Text(), expected);
    QCOMPARE(info->LineCount(), int(expected.count(u'\n')) + 1);
    m_fx->Click(w()->btnSave);
    QCOMPARE(ReadTree(m_fx->folder().filePath(u"MyCheat/PC/"_s)).value(u"Delta.txt"_s),
             expected.toUtf8().replace("\n", "\r\n"));
    // Undone, the line comes back whole: the joins are joins again.
    m_fx->Click(w()->btnEdit);
    while (info->document()->isUndoAvailable())
        info->undo();
    QCOMPARE(info->Text(), original);
    QCOMPARE(info->LineCount(), int(original.count(u'\n')) + 1);
}

int EditingTest::ShowLongLine(const QByteArray &line, bool edit)
{
    const QByteArray bytes = JoinLinesBetween(SplitLines(MakeCheatText("Delta", {line, "the last line"})));
    if (m_fx->folder().writeUserFile(QStringLiteral("PC"), QStringLiteral("Delta.txt"), bytes).isEmpty())
        return -1;
    m_fx->Choose(Pc);
    if (!m_fx->ClickTitle("Delta"))
        return -1;
    if (edit)
        m_fx->Click(w()->btnEdit);
    CheatView *info = w()->Info;
    info->FinishLoading();
    if (info->document()->blockCount() <= line.size() / CheatView::PieceChars)
        return -1;
    return int(info->Text().indexOf(QString::fromLatin1(line)));
}

QByteArray EditingTest::WordsOverJoins()
{
    const int piece = CheatView::PieceChars;
    // No blank in a piece's final quarter but where it ends, so the joins fall at piece sizes.
    QByteArray line = QByteArray("ab ").repeated(4 * piece / 3 + 200);
    for (qsizetype at = 0; at < line.size(); ++at)
        if (at % piece >= piece - piece / 4 && line[at] == ' ')
            line[at] = ',';
    line.replace(piece - 4, 8, ",golden ");
    line.replace(2 * piece - 7, 9, ",dragon  ");
    line.replace(3 * piece - 3, 10, "   sword  ");
    return line;
}

QPoint EditingTest::PlaceOf(int position) const
{
    const CheatView *info = w()->Info;
    QTextCursor at(info->document());
    at.setPosition(info->DocumentPosition(position));
    const QRect caret = info->cursorRect(at);
    return {caret.left() + 2, caret.center().y()};
}

void EditingTest::keysOnLongLine_data()
{
    // Keys from the caret at start in the line (before the soft join there when beforeJoin),
    // in edit mode or browsing; they do what they do in an editor of the same text.
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("beforeJoin");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("edit");

    const int piece = CheatView::PieceChars;
    QTest::newRow("Home from the third piece") << 2 * piece + 300 << false << u"Home"_s << true;
    QTest::newRow("Home at a piece's end") << piece << true << u"Home"_s << true;
    QTest::newRow("End from the first piece") << 10 << false << u"End"_s << true;
    QTest::newRow("End at a piece's start") << 3 * piece << false << u"End"_s << true;
    QTest::newRow("Shift+Home") << 3 * piece + 40 << false << u"Shift+Home"_s << true;
    QTest::newRow("Shift+End") << piece + 500 << false << u"Shift+End"_s << true;
    QTest::newRow("Home, Shift+End: the whole line") << 2000 << false << u"Home Shift+End"_s << true;
    QTest::newRow("Shift+End browsing") << 700 << false << u"Shift+End"_s << false;
    QTest::newRow("Ctrl+Right over a word across a join") << piece - 3 << false << u"Ctrl+Right"_s << true;
    QTest::newRow("Ctrl+Right inside that word") << piece - 2 << false << u"Ctrl+Right"_s << true;
    QTest::newRow("Ctrl+Right at the join in the word") << piece << true << u"Ctrl+Right"_s << true;
    QTest::newRow("Ctrl+Right to a join after a word") << 2 * piece - 6 << false << u"Ctrl+Right"_s << true;
    QTest::newRow("Ctrl+Right to a word after a join") << 3 * piece - 8 << false << u"Ctrl+Right Ctrl+Right"_s << true;
    QTest::newRow("Ctrl+Right browsing") << piece - 3 << false << u"Ctrl+Right"_s << false;
    QTest::newRow("Ctrl+Left into a word across a join") << piece + 2 << false << u"Ctrl+Left"_s << true;
    QTest::newRow("Ctrl+Left from just after the join") << piece << false << u"Ctrl+Left"_s << true;
    QTest::newRow("Ctrl+Left over a word after a join") << 3 * piece + 3 << false << u"Ctrl+Left Ctrl+Left"_s << true;
    QTest::newRow("Ctrl+Shift+Right") << piece - 4 << false << u"Ctrl+Shift+Right Ctrl+Shift+Right"_s << true;
    QTest::newRow("Ctrl+Shift+Left") << piece + 3 << false << u"Ctrl+Shift+Left"_s << true;
    QTest::newRow("Ctrl+Backspace") << piece + 3 << false << u"Ctrl+Backspace"_s << true;
    QTest::newRow("Ctrl+Delete") << piece - 3 << false << u"Ctrl+Del"_s << true;
    // A key of the X11 key scheme only.
    QTest::newRow("delete to the line's end") << piece - 300 << false << u"Ctrl+K"_s << true;
    QTest::newRow("delete to it at a join") << 2 * piece << true << u"Ctrl+K"_s << true;
    QTest::newRow("Ctrl+Right at the line's end goes on")
        << int(WordsOverJoins().size()) << false << u"Ctrl+Right"_s << true;
    QTest::newRow("Ctrl+Left at the line's start goes back") << 0 << false << u"Ctrl+Left"_s << true;
}

void EditingTest::keysOnLongLine()
{
    QFETCH(int, start);
    QFETCH(bool, beforeJoin);
    QFETCH(QString, keys);
    QFETCH(bool, edit);

    if (keys == u"Ctrl+K"_s && QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).isEmpty())
        QSKIP("not a key of this platform's key scheme");
    const int lineStart = ShowLongLine(WordsOverJoins(), edit);
    QVERIFY(lineStart > 0);
    CheatView *info = w()->Info;
    info->setFocus();
    // An editor of the same text, without pieces.
    QPlainTextEdit plain;
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    plain.setPlainText(info->Text());
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    const QString original = info->Text();

    QTextCursor caret(info->document());
    caret.setPosition(info->DocumentPosition(lineStart + start, beforeJoin));
    info->setTextCursor(caret);
    QTextCursor plainCaret(plain.document());
    plainCaret.setPosition(lineStart + start);
    plain.setTextCursor(plainCaret);
    for (const QString &key : keys.split(u' ')) {
        QTest::keySequence(info, QKeySequence(key));
        QTest::keySequence(&plain, QKeySequence(key));
    }
    const QTextCursor moved = info->textCursor();
    QCOMPARE(info->TextPosition(moved.position()) - lineStart, plain.textCursor().position() - lineStart);
    QCOMPARE(info->TextPosition(moved.anchor()) - lineStart, plain.textCursor().anchor() - lineStart);
    QCOMPARE(info->Text(), plain.toPlainText());
    if (!keys.startsWith(u"Ctrl+Backspace"_s) && !keys.startsWith(u"Ctrl+Del"_s) && !keys.startsWith(u"Ctrl+K"_s))
        QCOMPARE(info->Text(), original);
    // What is selected is copied whole.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(info, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), plain.textCursor().selectedText());
    // The caret stands in view.
    QVERIFY(info->viewport()->rect().intersects(info->cursorRect()));
}

void EditingTest::homeAndEndKeepWrappedRows()
{
    // Wrapped, a piece's end is one more row end: Home and End keep to the caret's row on
    // screen, as on any wrapped line.
    const int lineStart = ShowLongLine(WordsOverJoins(), true);
    QVERIFY(lineStart > 0);
    QTest::mouseClick(w()->WW, Qt::LeftButton);
    CheatView *info = w()->Info;
    QVERIFY(info->lineWrapMode() != QPlainTextEdit::NoWrap);
    info->setFocus();
    const int piece = CheatView::PieceChars;
    QTextCursor caret(info->document());
    caret.setPosition(info->DocumentPosition(lineStart + piece + 5));
    info->setTextCursor(caret);
    const int row = info->cursorRect().top();
    QTest::keyClick(info, Qt::Key_End);
    QCOMPARE(info->cursorRect().top(), row);
    const qsizetype end = info->TextPosition(info->textCursor().position()) - lineStart;
    QVERIFY2(end > piece + 5 && end <= 2 * piece, qPrintable(QString::number(end)));
    QTest::keyClick(info, Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(info->cursorRect().top(), row);
    QCOMPARE(info->TextPosition(info->textCursor().position()) - lineStart, piece);
    QTest::keyClick(info, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(WordsOverJoins().mid(piece, end - piece)));
}

void EditingTest::clicksOnLongLine_data()
{
    // Where in the line the pointer clicks, how often, and what is selected then.
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QString>("selected");

    const int piece = CheatView::PieceChars;
    const QString line = QString::fromLatin1(WordsOverJoins());
    QTest::newRow("double-click on a word's part after a join") << piece + 1 << 2 << false << u"golden"_s;
    QTest::newRow("double-click on it wrapped") << piece + 1 << 2 << true << u"golden"_s;
    QTest::newRow("double-click on a word after a join") << 3 * piece + 1 << 2 << false << u"sword"_s;
    QTest::newRow("double-click inside a piece") << 1 << 2 << false << u"ab"_s;
    QTest::newRow("triple-click in the second piece") << piece + 1 << 3 << false << line + u'\n';
    QTest::newRow("triple-click in the last piece wrapped") << 4 * piece + 1 << 3 << true << line + u'\n';
}

void EditingTest::clicksOnLongLine()
{
    QFETCH(int, at);
    QFETCH(int, clicks);
    QFETCH(bool, wrap);
    QFETCH(QString, selected);

    const int lineStart = ShowLongLine(WordsOverJoins(), false);
    QVERIFY(lineStart > 0);
    if (wrap)
        QTest::mouseClick(w()->WW, Qt::LeftButton);
    CheatView *info = w()->Info;
    QTest::qWait(0);
    info->ScrollToShow(lineStart + at);
    const QPoint place = PlaceOf(lineStart + at);
    QVERIFY(info->viewport()->rect().contains(place));
    QTest::mouseDClick(info->viewport(), Qt::LeftButton, {}, place);
    if (clicks == 3)
        QTest::mouseClick(info->viewport(), Qt::LeftButton, {}, place);
    QTest::keyClick(info, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), selected);
}

void EditingTest::dragsAfterClicks_data()
{
    // Clicks at a place in the line, held on the last, then a drag to another place (from the
    // line's start; beyond its end is the next line); an editor of the same text is clicked
    // at its own place in the same word or line.
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("plainAt");
    QTest::addColumn<int>("to");

    const int piece = CheatView::PieceChars;
    const int end = int(WordsOverJoins().size());
    QTest::newRow("a word on to a later word") << 2 << piece + 1 << piece + 1 << piece + 30;
    QTest::newRow("a word back to one over a join") << 2 << 2 * piece + 4 << 2 * piece + 4 << piece + 1;
    QTest::newRow("a line on to the next") << 3 << piece + 1 << end - 5 << end + 4;
}

void EditingTest::dragsAfterClicks()
{
    QFETCH(int, clicks);
    QFETCH(int, at);
    QFETCH(int, plainAt);
    QFETCH(int, to);

    const int lineStart = ShowLongLine(WordsOverJoins(), false);
    QVERIFY(lineStart > 0);
    CheatView *info = w()->Info;
    // Wrapped, so that both places are in its view.
    QPlainTextEdit plain;
    plain.setPlainText(info->Text());
    plain.resize(info->size());
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    // Where the plain editor shows a text position.
    const auto placeIn = [](QPlainTextEdit *view, int position) {
        QTextCursor c(view->document());
        c.setPosition(position);
        const QRect caret = view->cursorRect(c);
        return QPoint(caret.left() + 2, caret.center().y());
    };
    const auto drag = [clicks](QWidget *viewport, QPoint from, QPoint where) {
        const auto send = [viewport](QEvent::Type type, QPoint place, Qt::MouseButtons held) {
            QMouseEvent event(type, place, viewport->mapToGlobal(place),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from, Qt::NoButton);
        send(QEvent::MouseButtonDblClick, from, Qt::LeftButton);
        if (clicks == 3) {
            send(QEvent::MouseButtonRelease, from, Qt::NoButton);
            send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        }
        send(QEvent::MouseMove, where, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, where, Qt::NoButton);
    };
    info->ScrollToShow(lineStart + at);
    const QPoint from = PlaceOf(lineStart + at);
    const QPoint where = PlaceOf(lineStart + to);
    QVERIFY(info->viewport()->rect().contains(from) && info->viewport()->rect().contains(where));
    drag(info->viewport(), from, where);
    QTextCursor plainCaret(plain.document());
    plainCaret.setPosition(lineStart + (plainAt + to) / 2);
    plain.setTextCursor(plainCaret);
    plain.centerCursor();
    const QPoint plainFrom = placeIn(&plain, lineStart + plainAt);
    const QPoint plainWhere = placeIn(&plain, lineStart + to);
    QVERIFY(plain.viewport()->rect().contains(plainFrom) && plain.viewport()->rect().contains(plainWhere));
    drag(plain.viewport(), plainFrom, plainWhere);
    QVERIFY(plain.textCursor().hasSelection());

    QTest::keyClick(&plain, Qt::Key_C, Qt::ControlModifier);
    const QString expected = QGuiApplication::clipboard()->text();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(info, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

void EditingTest::typingCutsLongPiece_data()
{
    // Typed at the caret (its place in the line), count characters.
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("count");

    QTest::newRow("in a piece's middle") << CheatView::PieceChars + 100 << 5000;
    QTest::newRow("at the line's end") << 5 * CheatView::PieceChars << 3000;
    // The last key typed makes the piece too long.
    QTest::newRow("the last key cutting") << 5 * CheatView::PieceChars << CheatView::PieceChars + 1;
}

void EditingTest::typingCutsLongPiece()
{
    QFETCH(int, at);
    QFETCH(int, count);

    const QByteArray line = QByteArray("0123456789").repeated(5 * CheatView::PieceChars / 10);
    const int lineStart = ShowLongLine(line, true);
    QVERIFY(lineStart > 0);
    CheatView *info = w()->Info;
    info->setFocus();
    const QString original = info->Text();
    QTextCursor caret(info->document());
    caret.setPosition(info->DocumentPosition(lineStart + at));
    info->setTextCursor(caret);
    QString typed;
    for (int i = 0; i < count; ++i)
        typed += QChar(u'a' + i % 26);
    QTest::keyClicks(info, typed);
    // No piece grew far past its size; the caret is where the typing ended.
    QString expected = original;
    expected.insert(lineStart + at, typed);
    QCOMPARE(info->Text(), expected);
    QCOMPARE(info->TextPosition(info->textCursor().position()), lineStart + at + count);
    QVERIFY(info->viewport()->rect().intersects(info->cursorRect()));
    for (QTextBlock block = info->document()->begin(); block.isValid(); block = block.next())
        QVERIFY2(block.length() - 1 <= 2 * CheatView::PieceChars, qPrintable(QString::number(block.length())));
    QCOMPARE(info->LineCount(), 5);
    m_fx->Click(w()->btnSave);
    QCOMPARE(ReadTree(m_fx->folder().filePath(u"MyCheat/PC/"_s)).value(u"Delta.txt"_s),
             expected.toUtf8().replace("\n", "\r\n"));
    // Undo takes the typing back in steps that each change the text, to the text as it was.
    m_fx->Click(w()->btnEdit);
    QString before = info->Text();
    while (info->document()->isUndoAvailable()) {
        QTest::keyClick(info, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(info->Text() != before);
        before = info->Text();
    }
    QCOMPARE(info->Text(), original);
    QCOMPARE(info->LineCount(), 5);
}

void EditingTest::piecesEndAtBlanks_data()
{
    // The blank between the line's words; typed: words typed into the line before looking.
    QTest::addColumn<QByteArray>("blank");
    QTest::addColumn<bool>("typed");

    QTest::newRow("spaces") << QByteArray(" ") << false;
    QTest::newRow("tabs") << QByteArray("\t") << false;
    QTest::newRow("spaces, typed into") << QByteArray(" ") << true;
}

void EditingTest::piecesEndAtBlanks()
{
    QFETCH(QByteArray, blank);
    QFETCH(bool, typed);

    // Words of a long one-line text, as "word2592430 word2592431".
    QByteArray line;
    for (int i = 2592000; line.size() < 40 * CheatView::PieceChars; ++i)
        line += "word" + QByteArray::number(i) + blank;
    const int lineStart = ShowLongLine(line, typed);
    QVERIFY(lineStart > 0);
    CheatView *info = w()->Info;
    QString expected = info->Text();
    QVERIFY(expected.contains(QString::fromLatin1(line)));
    const int typedAt = 10 * CheatView::PieceChars + 3;
    if (typed) {
        info->setFocus();
        QTextCursor caret(info->document());
        caret.setPosition(info->DocumentPosition(lineStart + typedAt));
        info->setTextCursor(caret);
        const QString words = u"new words "_s.repeated(300);
        QTest::keyClicks(info, words);
        expected.insert(lineStart + typedAt, words);
        QCOMPARE(info->Text(), expected);
    }
    const int lineEnd = lineStart + int(line.size()) + (typed ? 3000 : 0);

    // Each piece but the line's last ends after a blank, none longer than a piece.
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    int pieces = 0;
    for (QTextBlock block = info->document()->findBlock(info->DocumentPosition(lineStart));
         info->TextPosition(block.position()) < lineEnd; block = block.next()) {
        QVERIFY2(block.length() - 1 <= (typed ? 2 : 1) * CheatView::PieceChars,
                 qPrintable(QString::number(block.length())));
        const int end = block.position() + block.length() - 1;
        if (info->TextPosition(end) == lineEnd)
            break;
        QVERIFY2(isBlank(block.text().back()), qPrintable(block.text().right(20)));
        ++pieces;
    }
    QVERIFY(pieces >= 39);

    // Wrapped, the rows on screen end between words there too.
    QTest::mouseClick(w()->WW, Qt::LeftButton);
    info->ScrollToShow(lineStart + typedAt);
    QTest::qWait(0);
    int rows = 0;
    for (QTextBlock block = info->cursorForPosition({0, 0}).block(); block.isValid() && block.layout()->lineCount() > 0;
         block = block.next()) {
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine row = block.layout()->lineAt(i);
            const QString shown = block.text().mid(row.textStart(), row.textLength());
            QVERIFY2(isBlank(shown.back()), qPrintable(shown));
            ++rows;
        }
        if (rows > 20)
            break;
    }
    QVERIFY(rows > 20);
}

#include "tst_editing.moc"
