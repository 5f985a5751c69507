// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How the windows look on this system: the design's fonts come out as their metric-compatible
// substitutes, and no caption is cut off. CTest runs it at scale factors 1 and 2.

#include "CaptionFit.h"
#include "SampleWindows.h"
#include "WindowTestKit.h"
#include "dialogs/Pel_About.h"
#include "ui/Pel_Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

class LookTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void fonts_data();
    void fonts();
    void captionsFit_data();
    void captionsFit();
    // The check itself sees a caption cut off, and passes one that has room.
    void clippingSeen_data();
    void clippingSeen();

private:
    std::unique_ptr<SampleWindows> m_windows;
};

void LookTest::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    m_windows = std::make_unique<SampleWindows>();
    QVERIFY(m_windows->OpenSample());
    QVERIFY2(m_windows->prompts().shown().isEmpty(), qPrintable(m_windows->prompts().Errors().join(u'\n')));
}

void LookTest::cleanupTestCase()
{
    m_windows.reset();
}

void LookTest::fonts_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    const QString sans = QStringLiteral("Liberation Sans");
    QTest::newRow("header title") << "main"
                                  << "Title" << sans << 11 << true;
    QTest::newRow("header button") << "main"
                                   << "Button6" << sans << 11 << false;
    QTest::newRow("title list") << "main"
                                << "Judul" << sans << 11 << false;
    QTest::newRow("search button") << "main"
                                   << "btnSearch" << sans << 11 << true;
    QTest::newRow("check box") << "main"
                               << "chkDS" << sans << 11 << false;
    QTest::newRow("status panel") << "main"
                                  << "SBPanel2" << sans << 11 << false;
    QTest::newRow("cheat view") << "main"
                                << "Info" << QStringLiteral("Liberation Mono") << 12 << false;
    QTest::newRow("donation text") << "donate"
                                   << "Label1" << sans << 11 << false;
    QTest::newRow("donation check box") << "donate"
                                        << "chkShow" << sans << 11 << false;
    QTest::newRow("about name") << "about"
                                << "Label1" << QStringLiteral("Comic Neue") << 24 << true;
    QTest::newRow("about link") << "about"
                                << "Label12" << sans << 11 << false;
    QTest::newRow("about close") << "about"
                                 << "Button1" << sans << 11 << false;
}

void LookTest::fonts()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    QWidget *root = m_windows->Window(window);
    QVERIFY(root);
    auto *widget = root->findChild<QWidget *>(control);
    QVERIFY2(widget, qPrintable(QStringLiteral("missing control ") + control));
    // What the font system really chose, not what was asked for.
    const QFontInfo chosen(widget->font());
    QCOMPARE(chosen.family(), family);
    QCOMPARE(chosen.pixelSize(), pixelSize);
    QCOMPARE(chosen.bold(), bold);
}

void LookTest::captionsFit_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("state");

    QTest::newRow("main window") << "main"
                                 << "";
    QTest::newRow("main window, cheat search") << "main"
                                               << "cheat";
    QTest::newRow("donation dialog") << "donate"
                                     << "";
    QTest::newRow("about dialog, developers") << "about"
                                              << "";
    QTest::newRow("about dialog, thanks") << "about"
                                          << "thanks";
}

void LookTest::captionsFit()
{
    QFETCH(QString, window);
    QFETCH(QString, state);

    QWidget *root = m_windows->Window(window);
    QVERIFY(root);
    TfrmPel *main = m_windows->main();
    TfrmTamoAbout *about = m_windows->about();
    // The other cue text, the E and R buttons enabled.
    if (state == QLatin1String("cheat"))
        main->rbLyr->click();
    if (state == QLatin1String("thanks"))
        about->PageControl1->setCurrentIndex(1);
    const QStringList clipped = ClippedCaptions(root);
    main->rbAT->click();
    about->PageControl1->setCurrentIndex(0);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
}

void LookTest::clippingSeen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("clipped");

    QTest::newRow("button, narrow") << "button" << QSize(40, 19) << true;
    QTest::newRow("button, low") << "button" << QSize(129, 8) << true;
    QTest::newRow("button, roomy") << "button" << QSize(129, 25) << false;
    QTest::newRow("check box, narrow") << "check" << QSize(60, 17) << true;
    QTest::newRow("check box, roomy") << "check" << QSize(217, 17) << false;
    QTest::newRow("label, narrow") << "label" << QSize(50, 13) << true;
    QTest::newRow("label, roomy") << "label" << QSize(238, 13) << false;
    QTest::newRow("wrapped label, low") << "wrapped" << QSize(120, 13) << true;
    QTest::newRow("wrapped label, roomy") << "wrapped" << QSize(120, 80) << false;
    QTest::newRow("cue text, narrow") << "cue" << QSize(60, 21) << true;
    QTest::newRow("cue text, roomy") << "cue" << QSize(241, 21) << false;
    QTest::newRow("list item, narrow") << "combo" << QSize(80, 21) << true;
    QTest::newRow("list item, roomy") << "combo" << QSize(241, 21) << false;
}

void LookTest::clippingSeen()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QFETCH(bool, clipped);

    const QString text = QStringLiteral("Don't Show Game until I Search It");
    QWidget root;
    root.setFont(m_windows->main()->font());
    QWidget *control = nullptr;
    if (kind == QLatin1String("button"))
        control = new QPushButton(QStringLiteral("SHOW ALL"), &root);
    else if (kind == QLatin1String("check"))
        control = new QCheckBox(text, &root);
    else if (kind == QLatin1String("label"))
        control = new QLabel(QStringLiteral("Last Updated : December 2014"), &root);
    if (kind == QLatin1String("wrapped")) {
        auto *label = new QLabel(text, &root);
        label->setWordWrap(true);
        control = label;
    } else if (kind == QLatin1String("cue")) {
        auto *edit = new QLineEdit(&root);
        edit->setPlaceholderText(QStringLiteral("Type Game Title here!"));
        control = edit;
    } else if (kind == QLatin1String("combo")) {
        auto *combo = new QComboBox(&root);
        combo->addItems({QStringLiteral("PC"), QStringLiteral("Sony PlayStation Portable")});
        control = combo;
    }
    QVERIFY(control);
    control->setGeometry(QRect(QPoint(0, 0), size));
    QCOMPARE(ClippedCaptions(&root).size(), clipped ? 1 : 0);
}

QTEST_MAIN(LookTest)
#include "tst_look.moc"
