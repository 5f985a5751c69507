// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// pelorin-bench-window: the figures of the window section, in a GUI application of its own.
//   pelorin-bench-window --catalogue PATH [--repeat N]
// The real main window starts over a temporary program folder whose Cheat.db is a link to the
// catalogue. Timed: choosing "Nintendo DS" until the list is filled and drawn, and a click on
// its largest text until the text is shown and drawn, each beside the archive read behind it.

#include "BenchSection.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/LineList.h"
#include "base/PelError.h"
#include "catalogue/PlatformTable.h"
#include "catalogue/ProgramFolder.h"
#include "catalogue/TitleLists.h"
#include "dialogs/RegistryRoutines.h"
#include "platform/Prompts.h"
#include "ui/CheatView.h"
#include "widgets/Controls.h"
#include "ui/Pel_Main.h"
#include "ui/TitleListModel.h"
#include "ui/TitleListView.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int kPlatform = PlatformIndex::Ds; // the longest list
constexpr int kOther = PlatformIndex::Panasonic3do; // a short list to come from

// Boxes are counted and printed, never shown: a box would stop the run.
class PrintedPrompts : public Prompts
{
public:
    void Error(QWidget *, const QString &, const QString &text) override { Print(text); }
    void Message(QWidget *, const QString &, const QString &text) override { Print(text); }
    bool Confirm(QWidget *, const QString &, const QString &text) override
    {
        Print(text);
        return false;
    }
    void Input(QWidget *, const QString &, const QString &prompt, const QString &) override { Print(prompt); }
    int shown = 0;

private:
    void Print(const QString &text)
    {
        ++shown;
        std::printf("  box: %s\n", qPrintable(text));
    }
};

void PrintMemory(const QString &label, qint64 kib)
{
    std::printf("  %-58s %10.1f MB\n", qPrintable(label), double(kib) / 1024.0);
}

// When the view's first paint after Start() has been drawn, in ms: the paint is drawn
// inside the filter, so the time includes it.
class PaintClock : public QObject
{
public:
    void Start()
    {
        m_first = -1;
        m_timer.start();
    }
    double first() const { return m_first; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_inside || m_first >= 0 || !m_timer.isValid())
            return false;
        m_inside = true;
        QCoreApplication::sendEvent(watched, event);
        m_inside = false;
        m_first = double(m_timer.nsecsElapsed()) / 1e6;
        return true;
    }

private:
    QElapsedTimer m_timer;
    double m_first = -1;
    bool m_inside = false;
};

struct Timing
{
    double first = 0;
    double best = std::numeric_limits<double>::max();
};

// Runs prepare untimed, then work timed, repeats times.
Timing Measure(int repeats, const std::function<void()> &prepare, const std::function<void()> &work)
{
    Timing timing;
    for (int i = 0; i < std::max(1, repeats); ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (i == 0)
            timing.first = ms;
        timing.best = std::min(timing.best, ms);
    }
    return timing;
}

class WindowRun
{
public:
    WindowRun(const QString &cataloguePath, int repeats) : m_catalogue(cataloguePath), m_repeats(repeats) {}
    bool Run();
    double startUp() const { return m_startUpMs; }

private:
    void Choose(int platform);
    // Lays out and paints the whole window now, as the next screen update would.
    void Draw();
    int RowOf(const QByteArray &title) const;
    void ClickRow(int row);
    QByteArray LargestTitle(CatalogueArchive &zip, qint64 *size) const;

    QString m_catalogue;
    int m_repeats;
    double m_startUpMs = 0;
    std::unique_ptr<TfrmPel> m_window;
};

void WindowRun::Choose(int platform)
{
    m_window->CmbCat->setCurrentIndex(platform);
    emit m_window->CmbCat->activated(platform);
}

void WindowRun::Draw()
{
    QCoreApplication::processEvents();
    m_window->repaint();
}

int WindowRun::RowOf(const QByteArray &title) const
{
    const TitleListModel *titles = m_window->Judul->titles();
    for (int row = 0; row < titles->Count(); ++row)
        if (titles->TitleAt(row) == title)
            return row;
    return -1;
}

void WindowRun::ClickRow(int row)
{
    const QRect rect = m_window->Judul->visualRect(m_window->Judul->titles()->index(row));
    QTest::mouseClick(m_window->Judul->viewport(), Qt::LeftButton, {}, rect.center());
}

QByteArray WindowRun::LargestTitle(CatalogueArchive &zip, qint64 *size) const
{
    TitleList titles;
    {
        QMutexLocker locker(&SharedTitleLists::Lock());
        titles = SharedTitleLists::BuiltIn(kPlatform);
    }
    QByteArray largest;
    *size = -1;
    const QByteArray display = PlatformTable::DisplayName(kPlatform);
    for (const QByteArray &title : std::as_const(titles)) {
        const qint64 bytes = zip.ReadEntryText(ProgramFolder::CheatEntryName(display, title)).size();
        if (bytes > *size) {
            *size = bytes;
            largest = title;
        }
    }
    return largest;
}

bool WindowRun::Run()
{
    QTemporaryDir folder;
    if (!folder.isValid() || !QFile::link(m_catalogue, folder.filePath(QStringLiteral("Cheat.db")))) {
        std::printf("  cannot link %s into a temporary program folder\n", qPrintable(m_catalogue));
        return false;
    }
    const qint64 idle = ResidentKiB();
    // The first window of a process also pays for loading fonts and styles, which no
    // catalogue changes: the figure compared is the best of the runs, each a fresh window.
    Timing startUp;
    qint64 loaded = 0;
    for (int i = 0; i < m_repeats; ++i) {
        m_window.reset();
        QElapsedTimer timer;
        timer.start();
        m_window = std::make_unique<TfrmPel>(ProgramFolder(folder.path()));
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return false;
        Draw();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (i == 0) {
            startUp.first = ms;
            loaded = ResidentKiB();
        }
        startUp.best = std::min(startUp.best, ms);
    }
    const double startUpMs = startUp.best;
    m_startUpMs = startUpMs;

    CatalogueArchive zip;
    zip.Open(m_catalogue);
    const QByteArray indexEntry = PlatformTable::IndexEntry(kPlatform);
    const double index = BestMilliseconds(m_repeats, [&] { zip.ReadEntryText(indexEntry); });
    const double indexSplit =
        BestMilliseconds(m_repeats, [&] { SplitLines(UnescapeIndexLine(CutAtNul(zip.ReadEntryText(indexEntry)))); });

    const Timing refresh = Measure(
        m_repeats,
        [&] {
            Choose(kOther);
            Draw();
        },
        [&] {
            Choose(kPlatform);
            Draw();
        });
    const int listed = m_window->Judul->titles()->Count();
    // A title search in Game Title mode over the whole platform, until the list is drawn.
    QTest::mouseClick(m_window->rbAT, Qt::LeftButton);
    m_window->txtSearch->setText(QStringLiteral("mario"));
    int titleHits = 0;
    const Timing titleSearch = Measure(
        m_repeats, [&] { Draw(); },
        [&] {
            QTest::mouseClick(m_window->btnSearch, Qt::LeftButton);
            Draw();
            titleHits = m_window->Judul->titles()->Count();
        });
    m_window->txtSearch->clear();
    Choose(kOther);
    Choose(kPlatform);
    Draw();

    qint64 largestSize = 0;
    const QByteArray largest = LargestTitle(zip, &largestSize);
    const QByteArray largestEntry = ProgramFolder::CheatEntryName(PlatformTable::DisplayName(kPlatform), largest);
    const int row = RowOf(largest);
    if (row < 0) {
        std::printf("  the largest text's title is not listed\n");
        return false;
    }
    const int neighbour = row > 0 ? row - 1 : row + 1;
    m_window->Judul->scrollTo(m_window->Judul->titles()->index(row));
    PaintClock clock;
    m_window->Info->viewport()->installEventFilter(&clock);
    Timing firstScreen;
    const Timing text = Measure(
        m_repeats,
        [&] {
            ClickRow(neighbour);
            Draw();
        },
        [&] {
            clock.Start();
            ClickRow(row);
            Draw();
            // A long text takes its rest in between events.
            while (m_window->Info->IsLoading())
                QCoreApplication::processEvents();
            Draw();
            if (firstScreen.first == 0)
                firstScreen.first = clock.first();
            firstScreen.best = std::min(firstScreen.best, clock.first());
        });
    m_window->Info->viewport()->removeEventFilter(&clock);
    const int lines = m_window->Info->LineCount();
    const qsizetype expectedLines = SplitLines(CutAtNul(zip.ReadEntryText(largestEntry))).size();
    const double entry = BestMilliseconds(m_repeats, [&] { zip.ReadEntryText(largestEntry); });
    const qint64 shown = ResidentKiB();

    std::printf("  catalogue %s, best of %d runs (first run in brackets)\n", qPrintable(m_catalogue), m_repeats);
    PrintTime(QStringLiteral("start-up of the window, shown and drawn"), startUpMs,
              QStringLiteral("(%1 ms)").arg(startUp.first, 0, 'f', 2));
    PrintTime(QStringLiteral("(a) ReadEntryText of \"%1\" alone").arg(QString::fromUtf8(indexEntry)), index);
    PrintTime(QStringLiteral("    the same, unescaped and split into titles"), indexSplit);
    PrintTime(QStringLiteral("(b) choose \"Nintendo DS\" until Judul is filled and drawn"), refresh.best,
              QStringLiteral("(%1 ms) %2").arg(refresh.first, 0, 'f', 2).arg(m_window->JJ->text()));
    PrintTime(QStringLiteral("(t) title search \"mario\" until Judul is drawn"), titleSearch.best,
              QStringLiteral("(%1 ms) %2 titles").arg(titleSearch.first, 0, 'f', 2).arg(titleHits));
    PrintTime(QStringLiteral("(c) ReadEntryText of the largest text alone"), entry,
              QStringLiteral("%1 KB, \"%2\"").arg(largestSize / 1e3, 0, 'f', 1).arg(QString::fromUtf8(largest)));
    PrintTime(QStringLiteral("(d) click on it until its first screen is drawn"), firstScreen.best,
              QStringLiteral("(%1 ms)").arg(firstScreen.first, 0, 'f', 2));
    PrintTime(QStringLiteral("(e) click on it until the whole text is in the view, drawn"), text.best,
              QStringLiteral("(%1 ms) %2 lines").arg(text.first, 0, 'f', 2).arg(lines));
    PrintMemory(QStringLiteral("resident memory before the window"), idle);
    PrintMemory(QStringLiteral("resident memory after start-up (catalogue loaded)"), loaded);
    PrintMemory(QStringLiteral("resident memory with the list and the text shown"), shown);
    PrintTime(QStringLiteral("(b) - (a): the window's own part of the refresh"), refresh.best - index);
    PrintTime(QStringLiteral("(e) - (c): the window's own part of showing the text"), text.best - entry);

    bool met = PrintRatio(QStringLiteral("start-up in ms"), startUpMs, QStringLiteral("under 150"), startUpMs < 150);
    met = PrintRatio(QStringLiteral("(b) in ms"), refresh.best, QStringLiteral("under 50"), refresh.best < 50) && met;
    met =
        PrintRatio(QStringLiteral("(t) in ms"), titleSearch.best, QStringLiteral("under 20"), titleSearch.best < 20) &&
        met;
    met = PrintRatio(QStringLiteral("(d) in ms"), firstScreen.best, QStringLiteral("under 30"),
                     firstScreen.best >= 0 && firstScreen.best < 30) &&
          met;
    if (listed != m_window->Judul->titles()->Count() || lines != expectedLines) {
        std::printf("  the window did not show what it read: %d titles, %d of %lld lines\n", listed, lines,
                    static_cast<long long>(expectedLines));
        return false;
    }
    m_window.reset();
    return met;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QString catalogue;
    int repeats = 5;
    const QStringList args = app.arguments().mid(1);
    QString scaled;
    int scale = 1;
    QStringList parts;
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--catalogue"))
            catalogue = QFileInfo(args[i + 1]).absoluteFilePath();
        else if (args[i] == QLatin1String("--repeat"))
            repeats = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--scaled"))
            scaled = QFileInfo(args[i + 1]).absoluteFilePath();
        else if (args[i] == QLatin1String("--scale"))
            scale = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--parts"))
            parts = args[i + 1].split(QLatin1Char(','));
    }
    if (!QFileInfo(catalogue).isFile()) {
        std::printf("  no catalogue at %s (give one with --catalogue)\n", qPrintable(catalogue));
        return 1;
    }

    // A registry of its own, away from the user's, with the donation prompt turned off.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    PrintedPrompts prompts;
    Prompts::Install(&prompts);
    InstallFontSubstitutes();

    try {
        WriteRegString(RegistryKeys::Support, ProductValueName(RegistryKeys::ProductNumber), QStringLiteral("0"));
        bool met = true;
        if (parts.isEmpty()) {
            WindowRun run(catalogue, repeats);
            met = run.Run();
            if (!scaled.isEmpty()) {
                std::printf("  -- the same over the %dx catalogue\n", scale);
                WindowRun scaledRun(scaled, repeats);
                met = scaledRun.Run() && met;
                const double growth = scaledRun.startUp() / run.startUp();
                met = PrintRatio(QStringLiteral("%1x start-up / 1x start-up").arg(scale), growth,
                                 QStringLiteral("at most 2"), growth <= 2) &&
                      met;
            }
        }
        // The further parts of the section, each over a window of its own.
        for (const BenchSection &part : BenchSection::All()) {
            if (!parts.isEmpty() && !parts.contains(part.name))
                continue;
            std::printf("  -- %s: %s\n", qPrintable(part.name), qPrintable(part.about));
            std::fflush(stdout);
            met = part.run({catalogue, repeats, scale, scaled}) && met;
        }
        return met && prompts.shown == 0 ? 0 : 1;
    } catch (const PelError &error) {
        std::printf("  %s\n", qPrintable(error.message()));
        return 1;
    }
}
