// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DialogChecks.h"
#include "RecordingShell.h"
#include "ScriptedPrompts.h"
#include "StoreFile.h"
#include "WindowTestKit.h"
#include "base/PelError.h"
#include "dialogs/DialogParts.h"
#include "dialogs/Donate_Main.h"
#include "dialogs/RegistryRoutines.h"
#include "widgets/ClickLabel.h"
#include "widgets/ProgramInfo.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QTimer>
#include <memory>

namespace {

// What a label shows of its (rich) text.
QString Shown(const QLabel *label)
{
    return QTextDocumentFragment::fromHtml(label->text()).toPlainText();
}

} // namespace

class TestDonateDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<RecordingShell> m_shell;
    std::unique_ptr<TfrmDonate> m_dialog;

    // A fresh dialog as the Donate button opens it, shown without blocking.
    TfrmDonate *Open(const QString &subject = QStringLiteral("Pelorin"), int product = 5)
    {
        m_dialog = std::make_unique<TfrmDonate>();
        m_dialog->SetDonationSubject(subject);
        m_dialog->SetProductNumber(product);
        m_dialog->show();
        return m_dialog.get();
    }

    void Close(TfrmDonate *dialog, const QString &by)
    {
        if (by == QLatin1String("close box"))
            dialog->close();
        else
            QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    }

private slots:
    void initTestCase() { StoreFile::EnableTestMode(); }
    void init()
    {
        StoreFile::Reset();
        m_prompts = std::make_unique<ScriptedPrompts>();
        m_shell = std::make_unique<RecordingShell>();
    }
    void cleanup()
    {
        m_dialog.reset();
        m_shell.reset();
        m_prompts.reset();
        StoreFile::Reset();
    }

    // The show-at-start value decides the prompt at start-up and the box in the dialog.
    void showAtStart_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("error");

        const QString invalid = QStringLiteral("Invalid data type for '05'");
        QTest::newRow("no key") << QByteArray() << true << true << QString();
        QTest::newRow("key without the value") << QByteArray("12=0") << true << true << QString();
        QTest::newRow("0") << QByteArray("05=0") << false << false << QString();
        QTest::newRow("1") << QByteArray("05=1") << true << true << QString();
        QTest::newRow("1 with a blank") << QByteArray("05=\"1 \"") << false << false << QString();
        QTest::newRow("yes") << QByteArray("05=yes") << false << false << QString();
        QTest::newRow("empty text") << QByteArray("05=") << true << true << QString();
        QTest::newRow("no bytes") << QByteArray("05=@ByteArray()") << true << true << QString();
        QTest::newRow("integer") << QByteArray("05=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)") << false << true << invalid;
        QTest::newRow("bytes") << QByteArray("05=@ByteArray(1)") << false << true << invalid;
        QTest::newRow("list") << QByteArray("05=1, 1") << false << true << invalid;
    }

    void showAtStart()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, shows);
        QFETCH(QString, error);
        if (!line.isEmpty())
            QVERIFY(StoreFile::Write(StoreFile::SupportValue(line)));

        if (error.isEmpty()) {
            QCOMPARE(ShouldShowDonation(QStringLiteral("05")), shows);
        } else {
            try {
                ShouldShowDonation(QStringLiteral("05"));
                QFAIL("a value that is no text was read as text");
            } catch (const PelError &e) {
                QCOMPARE(e.message(), error);
            }
        }

        // The dialog opens all the same; its texts are filled in before the value is read.
        TfrmDonate *dialog = Open();
        QVERIFY(dialog->isVisible());
        QTEST(dialog->chkShow->isChecked(), "checked");
        QCOMPARE(dialog->chkShow->text(), QStringLiteral("Show this dialog when \"Pelorin\" starts"));
        // The message has no full stop added: its last character sorts below ".".
        QCOMPARE(m_prompts->Errors(), error.isEmpty() ? QStringList() : QStringList{error});
    }

    // The value is written at every close, named after the product number; 0 stores nothing.
    void closeStores_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("by");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");

        const auto row = [](const char *tag, int product, const QByteArray &before, bool checked, const char *action,
                            const char *by, const char *name, const char *stored) {
            QTest::newRow(tag) << product << before << checked << QString::fromLatin1(action) << QString::fromLatin1(by)
                               << QString::fromLatin1(name) << QString::fromLatin1(stored);
        };
        row("untouched, no key", 5, {}, true, "untouched", "button", "05", "1");
        row("unchecked, no key", 5, {}, true, "uncheck", "button", "05", "0");
        row("checked again", 5, "05=0", false, "check", "close box", "05", "1");
        row("untouched 0", 5, "05=0", false, "untouched", "close box", "05", "0");
        row("product 12", 12, "05=0", true, "uncheck", "button", "12", "0");
        row("product 0", 0, "00=0", false, "check", "button", "", "");
    }

    void closeStores()
    {
        QFETCH(int, product);
        QFETCH(QByteArray, before);
        QFETCH(QString, action);
        QFETCH(QString, by);
        QFETCH(QString, name);
        QFETCH(QString, stored);
        if (!before.isEmpty())
            QVERIFY(StoreFile::Write(StoreFile::SupportValue(before)));
        const QByteArray fileBefore = StoreFile::Read();

        TfrmDonate *dialog = Open(QStringLiteral("Pelorin"), product);
        QTEST(dialog->chkShow->isChecked(), "checked");
        if (action != QLatin1String("untouched"))
            QTest::mouseClick(dialog->chkShow, Qt::LeftButton);
        Close(dialog, by);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(m_prompts->Errors(), QStringList());

        if (name.isEmpty()) {
            QCOMPARE(StoreFile::Read(), fileBefore);
            return;
        }
        QCOMPARE(ReadRegString(RegistryKeys::Support, name), stored);
        QVERIFY(RegistryStore::KeyExists(QStringLiteral("Quillet")));
        if (name != QLatin1String("05") && !before.isEmpty())
            QCOMPARE(ReadRegString(RegistryKeys::Support, QStringLiteral("05")), QStringLiteral("0"));
    }

    // Shown as the Donate button shows it: the modal loop ends after the close handler ran.
    void modalShowing()
    {
        TfrmDonate dialog;
        dialog.SetDonationSubject(QStringLiteral("Pelorin"));
        dialog.SetProductNumber(5);
        QTimer::singleShot(0, &dialog, [&] {
            dialog.chkShow->setChecked(false);
            dialog.Button1->click();
        });
        dialog.exec();
        QCOMPARE(ReadRegString(RegistryKeys::Support, QStringLiteral("05")), QStringLiteral("0"));
        QVERIFY(!ShouldShowDonation(QStringLiteral("05")));
    }

    // Every control shows the subject's ampersands once; replaced text is not scanned again.
    void subjectTexts_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QStringLiteral("Pelorin") << QStringLiteral("Pelorin");
        QTest::newRow("one ampersand") << QStringLiteral("Tom & Jerry") << QStringLiteral("Tom & Jerry");
        QTest::newRow("two ampersands") << QStringLiteral("A&&B") << QStringLiteral("A&&B");
        QTest::newRow("placeholder") << QStringLiteral("%s") << QStringLiteral("%s");
    }

    void subjectTexts()
    {
        QFETCH(QString, subject);
        QFETCH(QString, shown);
        TfrmDonate *dialog = Open(subject);

        QCOMPARE(dialog->windowTitle(), QStringLiteral("Support \"%1\"").arg(shown));
        const QString label1 = Shown(dialog->Label1);
        QVERIFY2(label1.contains(QStringLiteral("make \"%1\" and other").arg(shown)), qPrintable(label1));
        QVERIFY2(label1.contains(QStringLiteral("useful & valuable")), qPrintable(label1));
        QCOMPARE(Shown(dialog->Label11), QString());
        // A check box takes "&&" as one shown "&" and marks no key with it.
        const QString check = dialog->chkShow->text();
        QCOMPARE(DialogParts::ShownText(check), QStringLiteral("Show this dialog when \"%1\" starts").arg(shown));
        QVERIFY(QKeySequence::mnemonic(check).isEmpty());
        QCOMPARE(dialog->chkShow->accessibleName(), DialogParts::ShownText(check));
        QCOMPARE(dialog->Label1->accessibleName(), label1);
    }

    void shownText_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("underlined");
        const auto row = [](const char *tag, const char *caption, const char *shown, const char *underlined) {
            QTest::newRow(tag) << QString::fromLatin1(caption) << QString::fromLatin1(shown)
                               << QString::fromLatin1(underlined);
        };
        row("plain", "Thanks", "Thanks", "");
        row("doubled", "useful && valuable", "useful & valuable", "");
        row("accelerator", "&Close", "Close", "C");
        row("trailing ampersand", "Close&", "Close", "");
        row("markup characters", "<b>&&</b>", "<b>&</b>", "");
    }

    // A label shows its caption as a check box would: "&&" once, "&" underlining the next.
    void shownText()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        QFETCH(QString, underlined);
        QLabel label;
        DialogParts::SetCaption(&label, caption);
        QCOMPARE(DialogParts::ShownText(caption), shown);
        QCOMPARE(Shown(&label), shown);
        QCOMPARE(DialogParts::Caption(&label), caption);
        QCOMPARE(label.text().contains(QStringLiteral("<u>%1</u>").arg(underlined)), !underlined.isEmpty());
    }

    // Any button moves a picture 2 down and 2 left of its home and back; only a left
    // click opens its link.
    void pressEffect_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("home");
        QTest::addColumn<QString>("link");

        const QPoint image2(344, 192);
        QTest::newRow("Image2 left") << QStringLiteral("Image2") << Qt::LeftButton << image2 << ProgramInfo::ShareLink1;
        QTest::newRow("Image2 right") << QStringLiteral("Image2") << Qt::RightButton << image2 << QString();
        QTest::newRow("Image2 middle") << QStringLiteral("Image2") << Qt::MiddleButton << image2 << QString();
        QTest::newRow("FB28 left") << QStringLiteral("FB28") << Qt::LeftButton << QPoint(344, 163)
                                   << ProgramInfo::FanpageAddress;
        QTest::newRow("Image3 left") << QStringLiteral("Image3") << Qt::LeftButton << QPoint(344, 216)
                                     << ProgramInfo::ShareLink2;
    }

    void pressEffect()
    {
        QFETCH(QString, name);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, home);
        QFETCH(QString, link);
        TfrmDonate *dialog = Open();
        PEL_FIND_NAMED(picture, ClickLabel, dialog, name);
        QCOMPARE(picture->pos(), home);

        QTest::mousePress(picture, button);
        QCOMPARE(picture->pos(), home + QPoint(-2, 2));
        QTest::mouseRelease(picture, button);
        QCOMPARE(picture->pos(), home);
        QCOMPARE(m_shell->opened, link.isEmpty() ? QStringList() : QStringList{link});
    }

    // The home position comes from the picture's own properties, not from where it was.
    void pressEffectReturnsHome()
    {
        TfrmDonate *dialog = Open();
        dialog->Image2->move(10, 10);
        QTest::mousePress(dialog->Image2, Qt::LeftButton);
        QCOMPARE(dialog->Image2->pos(), QPoint(342, 194));
        QTest::mouseRelease(dialog->Image2, Qt::LeftButton);
        QCOMPARE(dialog->Image2->pos(), QPoint(344, 192));
    }

    void donateButtonOpensPage()
    {
        TfrmDonate *dialog = Open();
        QTest::mouseClick(dialog->Button2, Qt::LeftButton);
        QCOMPARE(m_shell->opened, QStringList{ProgramInfo::DonatePage});
        QVERIFY(dialog->isVisible());
    }

    void donationAddress()
    {
        TfrmDonate *dialog = Open();
        QTest::mouseClick(dialog->Image4, Qt::LeftButton);
        VerifyDonationBox(
            *m_prompts,
            QStringLiteral(
                "If you want to Support Our Software Development, you can Send a Donation to Our BitCoin Address"));
        QVERIFY(m_shell->opened.isEmpty());
    }

    void storeFailureOnClose_data() { StoreFile::AddFailureRows(); }

    // The message is shown and the dialog stays open; a second try closes it.
    void storeFailureOnClose()
    {
        QFETCH(StoreFile::Failure, failure);
        if (!StoreFile::Make(failure))
            QSKIP("this user can write into a read-only folder");
        QVERIFY(ShouldShowDonation(QStringLiteral("05")));
        TfrmDonate *dialog = Open();
        QVERIFY(dialog->chkShow->isChecked());

        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
        QCOMPARE(m_prompts->Errors(), QStringList{QStringLiteral("Failed to create key Quillet.")});
        QVERIFY(dialog->isVisible());

        dialog->close();
        QCOMPARE(m_prompts->Errors().size(), 2);
        QVERIFY(!dialog->isVisible());
    }
};

QTEST_MAIN(TestDonateDialog)
#include "tst_DonateDialog.moc"
