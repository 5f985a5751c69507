// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving the shown text into SavedCheat, copying it to the clipboard, and word wrap.

#include "EditorFixture.h"
#include "catalogue/PlatformTable.h"
#include "ui/CheatView.h"
#include "ui/Pel_Main.h"
#include "ui/TitleListModel.h"
#include "ui/TitleListView.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

using PlatformIndex::Pc;

QByteArray UserText(const QByteArray &title)
{
    return MakeCheatText(title, {"The user's text of " + title});
}

} // namespace

class ExportTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exportText_data();
    void exportText();
    void exportDoesNothing_data();
    void exportDoesNothing();
    void exportFailure_data();
    void exportFailure();

    void copy_data();
    void copy();
    void copyOfEmptyView();

    void wordWrap();

private:
    // Brings the view to a state: "title" (the title's text), "line breaks" (only line
    // breaks typed over it), "template" (Add over the selected title), "cleared" (everything
    // deleted in edit mode), "deleted" (the title deleted, its text still on view).
    bool Prepare(const QByteArray &title, const QString &state);
    TfrmPel *w() const { return m_fx->window(); }

    std::unique_ptr<EditorFixture> m_fx;
};

void ExportTest::init()
{
    m_fx = std::make_unique<EditorFixture>();
    QVERIFY(
        !m_fx->folder().writeUserFile(QStringLiteral("PC"), QStringLiteral("Delta.txt"), UserText("Delta")).isEmpty());
    QVERIFY(m_fx->folder().makeFolder(QStringLiteral("SavedCheat")));
    CatalogueContent catalogue;
    for (const QByteArray title : {"Alpha", "Star Quest: Episode 2"})
        catalogue[Pc].append({title, MakeCheatText(title, {"Built-in text of " + title}, "\n")});
    QVERIFY(m_fx->Open(catalogue));
    m_fx->Choose(Pc);
}

void ExportTest::cleanup()
{
    m_fx.reset();
}

bool ExportTest::Prepare(const QByteArray &title, const QString &state)
{
    if (!m_fx->ClickTitle(title))
        return false;
    if (state == u"title"_s)
        return true;
    if (state == u"template"_s) {
        m_fx->Click(w()->btnAdd);
        return true;
    }
    if (state == u"deleted"_s) {
        m_fx->prompts().AnswerNext(true);
        m_fx->Click(w()->btnDel);
        return w()->Judul->SelectedRow() == -1;
    }
    // Edit a user text; "Delta" is the one.
    m_fx->Click(w()->btnEdit);
    if (state == u"line breaks"_s)
        return m_fx->PasteText(QStringLiteral("\n\n"));
    if (state == u"cleared"_s)
        return m_fx->PasteText(QString()) && w()->Info->IsEmpty();
    return false;
}

void ExportTest::exportText_data()
{
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QString>("state");
    QTest::addColumn<FileTree>("existing");
    QTest::addColumn<FileTree>("after");

    const QByteArray row(57, '=');
    QTest::newRow("user text") << QByteArray("Delta") << "title" << FileTree{}
                               << FileTree{{u"Delta.txt"_s, UserText("Delta").chopped(2)}};
    QTest::newRow("built-in text with LF ends is written with CR LF")
        << QByteArray("Alpha") << "title" << FileTree{}
        << FileTree{{u"Alpha.txt"_s, MakeCheatText("Alpha", {"Built-in text of Alpha"}).chopped(2)}};
    QTest::newRow("escaped name")
        << QByteArray("Star Quest: Episode 2") << "title" << FileTree{}
        << FileTree{{u"Star Quest%3A Episode 2.txt"_s,
                     MakeCheatText("Star Quest: Episode 2", {"Built-in text of Star Quest: Episode 2"}).chopped(2)}};
    QTest::newRow("overwrites an earlier export of another case")
        << QByteArray("Delta") << "title" << FileTree{{u"DELTA.txt"_s, "earlier"}}
        << FileTree{{u"DELTA.txt"_s, UserText("Delta").chopped(2)}};
    QTest::newRow("only line breaks") << QByteArray("Delta") << "line breaks" << FileTree{}
                                      << FileTree{{u"Delta.txt"_s, "\r\n\r\n"}};
    QTest::newRow("the template under the selected title")
        << QByteArray("Alpha") << "template" << FileTree{}
        << FileTree{{u"Alpha.txt"_s, row + "\r\n\r\n" + row + "\r\n\r\n"}};
}

void ExportTest::exportText()
{
    QFETCH(QByteArray, title);
    QFETCH(QString, state);
    QFETCH(FileTree, existing);
    QFETCH(FileTree, after);

    for (auto it = existing.cbegin(); it != existing.cend(); ++it)
        QVERIFY(m_fx->folder().writeFile(u"SavedCheat/"_s + it.key(), it.value()));
    QVERIFY(Prepare(title, state));
    const EditFlags flags = m_fx->Flags();
    m_fx->Click(w()->BitBtn1);

    QCOMPARE(m_fx->prompts().shown().size(), 0);
    QCOMPARE(ReadTree(m_fx->folder().filePath(u"SavedCheat/"_s)), after);
    QCOMPARE(m_fx->Flags(), flags);
}

void ExportTest::exportDoesNothing_data()
{
    QTest::addColumn<QString>("state");

    QTest::newRow("empty view") << "cleared";
    QTest::newRow("no title selected after a delete") << "deleted";
}

void ExportTest::exportDoesNothing()
{
    QFETCH(QString, state);

    QVERIFY(Prepare("Delta", state));
    QVERIFY(w()->BitBtn1->isEnabled());
    m_fx->Click(w()->BitBtn1);

    QCOMPARE(m_fx->prompts().Errors(), QStringList());
    QCOMPARE(ReadTree(m_fx->folder().filePath(u"SavedCheat/"_s)), FileTree());
}

void ExportTest::exportFailure_data()
{
    // How SavedCheat is spoilt: "missing", "a file", "read-only file", "folder in the way".
    QTest::addColumn<QString>("spoilt");
    QTest::addColumn<QString>("reason");

    QTest::newRow("SavedCheat missing is never created") << "missing"
                                                         << "No such file or directory";
    QTest::newRow("SavedCheat is a file") << "a file"
                                          << "Not a directory";
    QTest::newRow("read-only export file") << "read-only file" << QString();
    QTest::newRow("a folder of the file's name") << "folder in the way"
                                                 << "Is a directory";
}

void ExportTest::exportFailure()
{
    QFETCH(QString, spoilt);
    QFETCH(QString, reason);

    const QString saved = m_fx->folder().filePath(u"SavedCheat"_s);
    QString path = saved + u"/Delta.txt"_s;
    std::unique_ptr<Unwritable> locked;
    if (spoilt == u"missing"_s) {
        QVERIFY(QDir(saved).removeRecursively());
    } else if (spoilt == u"a file"_s) {
        QVERIFY(QDir(saved).removeRecursively());
        QVERIFY(m_fx->folder().writeFile(u"SavedCheat"_s, "a file"));
    } else if (spoilt == u"read-only file"_s) {
        QVERIFY(m_fx->folder().writeFile(u"SavedCheat/Delta.txt"_s, "earlier"));
        locked = std::make_unique<Unwritable>(path);
        if (!locked->ok())
            QSKIP("cannot take the right to write away here");
    } else {
        QVERIFY(m_fx->folder().makeFolder(u"SavedCheat/Delta.txt"_s));
    }
    const FileTree before = ReadTree(m_fx->folder().path());
    QVERIFY(Prepare("Delta", u"title"_s));
    const EditFlags flags = m_fx->Flags();
    const QString shown = w()->Info->Text();
    m_fx->Click(w()->BitBtn1);

    const QStringList errors = m_fx->prompts().Errors();
    QCOMPARE(errors.size(), 1);
    const QString start = QStringLiteral("Cannot create file \"%1\". ").arg(path);
    QVERIFY2(errors[0].startsWith(start) && errors[0].size() > start.size() + 1, qPrintable(errors[0]));
    QVERIFY(errors[0].endsWith(QLatin1Char('.')));
    if (!reason.isEmpty())
        QCOMPARE(errors[0], start + reason + u"."_s);
    QCOMPARE(ReadTree(m_fx->folder().path()), before);
    QCOMPARE(QFileInfo(saved).exists(), spoilt != u"missing"_s);
    QCOMPARE(m_fx->Flags(), flags);
    QCOMPARE(w()->Info->Text(), shown);
}

void ExportTest::copy_data()
{
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("clipboard");

    const QString delta = QString::fromUtf8(UserText("Delta").chopped(2));
    QTest::newRow("user text with CR LF") << QByteArray("Delta") << "title" << delta;
    QTest::newRow("built-in text read with LF")
        << QByteArray("Alpha") << "title"
        << QString::fromUtf8(MakeCheatText("Alpha", {"Built-in text of Alpha"}).chopped(2));
    QTest::newRow("only line breaks") << QByteArray("Delta") << "line breaks" << QStringLiteral("\r\n\r\n");
    QTest::newRow("no title selected after a delete") << QByteArray("Delta") << "deleted" << delta;
}

void ExportTest::copy()
{
    QFETCH(QByteArray, title);
    QFETCH(QString, state);
    QFETCH(QString, clipboard);

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QVERIFY(Prepare(title, state));
    m_fx->Click(w()->BitBtn2);

    QCOMPARE(m_fx->prompts().Errors(), QStringList());
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void ExportTest::copyOfEmptyView()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QVERIFY(Prepare("Delta", u"cleared"_s));
    QVERIFY(w()->BitBtn2->isEnabled());
    m_fx->Click(w()->BitBtn2);

    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QCOMPARE(m_fx->prompts().shown().size(), 0);
}

void ExportTest::wordWrap()
{
    QVERIFY(Prepare("Delta", u"title"_s));
    const QString shown = w()->Info->Text();
    const EditFlags flags = m_fx->Flags();
    CheatView *info = w()->Info;
    QCOMPARE(info->lineWrapMode(), QPlainTextEdit::NoWrap);

    QTest::mouseClick(w()->WW, Qt::LeftButton);
    QCOMPARE(info->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(info->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(info->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    QTest::mouseClick(w()->WW, Qt::LeftButton);
    QCOMPARE(info->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(info->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(info->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    QCOMPARE(info->Text(), shown);
    QCOMPARE(m_fx->Flags(), flags);
}

QTEST_MAIN(ExportTest)
#include "tst_export.moc"
