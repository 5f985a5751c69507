// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchWindow.h"

#include "UiGapMeter.h"
#include "WindowTestKit.h"
#include "catalogue/PlatformTable.h"
#include "ui/Pel_Main.h"
#include "ui/QuickOpenBox.h"
#include "ui/TitleListModel.h"
#include "ui/TitleListView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <zip.h>

BenchWindow::BenchWindow(const QString &catalogue) : m_catalogue(catalogue)
{
    m_fixture.prompts().OnShow([this](const ScriptedPrompts::Shown &shown) { Shown(shown); });
}

BenchWindow::~BenchWindow() = default;

void BenchWindow::Shown(const ScriptedPrompts::Shown &shown)
{
    if (shown.kind == ScriptedPrompts::Kind::Message && shown.text.startsWith(QLatin1String("Searching process ")) &&
        m_onMessage) {
        m_onMessage(shown.text);
        return;
    }
    m_otherBoxes.append(shown.text);
    std::printf("  box: %s\n", qPrintable(shown.text));
}

bool BenchWindow::Open()
{
    if (!m_fixture.isValid() || !QFile::link(m_catalogue, m_fixture.folder().cataloguePath())) {
        std::printf("  cannot link %s into a temporary program folder\n", qPrintable(m_catalogue));
        return false;
    }
    if (!m_fixture.Start()) {
        std::printf("  the window did not show\n");
        return false;
    }
    Draw();
    return m_otherBoxes.isEmpty();
}

bool BenchWindow::WaitForQuickOpen()
{
    if (QTest::qWaitFor([&] { return window().quickOpen()->IsReady(); }, 60000))
        return true;
    std::printf("  the quick open index was not made\n");
    return false;
}

bool BenchWindow::Restart()
{
    if (!m_fixture.Start())
        return false;
    Draw();
    return true;
}

void BenchWindow::ClickRow(int row)
{
    ::ClickRow(window().Judul, row);
}

void BenchWindow::Draw()
{
    QCoreApplication::processEvents();
    window().repaint();
}

BenchWindow::SearchRun BenchWindow::ContentSearch(const QString &query, bool exact)
{
    TfrmPel &w = window();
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

bool FirstPaintClock::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || m_inside || m_first >= 0 || !m_timer.isValid() || (m_ready && !m_ready()))
        return false;
    m_inside = true;
    QCoreApplication::sendEvent(watched, event);
    m_inside = false;
    m_first = double(m_timer.nsecsElapsed()) / 1e6;
    return true;
}
