// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchWindow.h"

#include "UiGapMeter.h"
#include "catalogue/PlatformTable.h"
#include "platform/Prompts.h"
#include "ui/Pel_Main.h"
#include "ui/TitleListModel.h"
#include "ui/TitleListView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <zip.h>

// Records every box; the ones a search ends with go to the window's hook.
class BenchWindow::Boxes : public Prompts
{
public:
    explicit Boxes(BenchWindow &owner) : m_owner(owner), m_before(&Prompts::Current()) { Prompts::Install(this); }
    ~Boxes() override { Prompts::Install(m_before); }

    void Error(QWidget *, const QString &, const QString &text) override { Other(text); }
    void Message(QWidget *, const QString &, const QString &text) override
    {
        if (text.startsWith(QLatin1String("Searching process ")) && m_owner.m_onMessage)
            m_owner.m_onMessage(text);
        else
            Other(text);
    }
    bool Confirm(QWidget *, const QString &, const QString &text) override
    {
        Other(text);
        return false;
    }
    void Input(QWidget *, const QString &, const QString &prompt, const QString &) override { Other(prompt); }

private:
    void Other(const QString &text)
    {
        m_owner.m_otherBoxes.append(text);
        std::printf("  box: %s\n", qPrintable(text));
    }
    BenchWindow &m_owner;
    Prompts *m_before;
};

BenchWindow::BenchWindow(const QString &catalogue) : m_catalogue(catalogue), m_boxes(std::make_unique<Boxes>(*this)) {}

BenchWindow::~BenchWindow()
{
    m_window.reset();
}

bool BenchWindow::Open()
{
    if (!m_folder.isValid() || !QFile::link(m_catalogue, m_folder.filePath(QStringLiteral("Cheat.db")))) {
        std::printf("  cannot link %s into a temporary program folder\n", qPrintable(m_catalogue));
        return false;
    }
    m_window = std::make_unique<TfrmPel>(ProgramFolder(m_folder.path()));
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get())) {
        std::printf("  the window did not show\n");
        return false;
    }
    Draw();
    return m_otherBoxes.isEmpty();
}

void BenchWindow::Choose(int platform)
{
    m_window->CmbCat->setCurrentIndex(platform);
    emit m_window->CmbCat->activated(platform);
}

int BenchWindow::RowOf(const QByteArray &title) const
{
    const TitleListModel *titles = m_window->Judul->titles();
    const TitleList all = titles->Titles();
    return int(all.indexOf(title));
}

void BenchWindow::ClickRow(int row)
{
    const QModelIndex index = m_window->Judul->titles()->index(row);
    m_window->Judul->scrollTo(index);
    QTest::mouseClick(m_window->Judul->viewport(), Qt::LeftButton, {}, m_window->Judul->visualRect(index).center());
}

void BenchWindow::Draw()
{
    QCoreApplication::processEvents();
    m_window->repaint();
}

BenchWindow::SearchRun BenchWindow::ContentSearch(const QString &query, bool exact)
{
    TfrmPel &w = *m_window;
    QTest::mouseClick(w.rbLyr, Qt::LeftButton);
    QTest::mouseClick(exact ? w.lrcE : w.lrcR, Qt::LeftButton);
    w.txtSearch->setText(query);
    Draw();

    SearchRun run;
    QEventLoop loop;
    m_onMessage = [&](const QString &text) {
        run.message = text;
        loop.quit();
    };
    UiGapMeter gap;
    QElapsedTimer clock;
    clock.start();
    gap.Start();
    QTest::mouseClick(w.btnSearch, Qt::LeftButton);
    run.clickMs = double(clock.nsecsElapsed()) / 1e6;
    // The completion comes through the event loop, never within the click.
    if (run.message.isEmpty())
        loop.exec();
    run.milliseconds = double(clock.nsecsElapsed()) / 1e6;
    run.longestGap = gap.longest();
    m_onMessage = nullptr;
    run.found = w.Judul->titles()->Count();
    return run;
}

QByteArray LargestTitle(const QString &catalogue, int platform, qint64 *size)
{
    *size = -1;
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(catalogue).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    const QByteArray prefix = PlatformTable::DisplayName(platform) + '/';
    QByteArray largest;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, zip_uint64_t(i), ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            continue;
        const QByteArray name(st.name);
        if (name.startsWith(prefix) && name.endsWith(".txt") && qint64(st.size) > *size) {
            *size = qint64(st.size);
            largest = name.mid(prefix.size()).chopped(4);
        }
    }
    zip_close(archive);
    // The index holds titles escaped as the entry names are.
    return UnescapeIndexLine(largest);
}
