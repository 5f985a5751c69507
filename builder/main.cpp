// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// pelorin-catalogue: packs a folder tree <display name>/<file title>.txt, or a tree of cheat files
// of any emulator's format, into a catalogue archive, alone or over an existing catalogue.

#include "CatalogueTree.h"
#include "CheatFileFormat.h"
#include "ChtSystems.h"
#include "GameTitleList.h"
#include "OrderedWork.h"
#include "base/Version.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr char kUsage[] = "usage: pelorin-catalogue [options] <tree folder> <output.db>\n"
                          "       pelorin-catalogue [options] --from <cheat folder> <output.db>\n"
                          "       pelorin-catalogue [options] --add <catalogue.db> [--from] <folder> <output.db>\n";

constexpr char kOptions[] =
    "\n"
    "  --from              the folder holds cheat files of any emulator, mixed, each told by its\n"
    "                      name and content: .cht files in a folder per system, a file per game\n"
    "                      and cheat device; PS2 .pnach files; GameCube/Wii game settings .ini;\n"
    "                      the PSP cheat.db; the SNES cheats.bml; the DS usrcheat.dat. Files of\n"
    "                      one game join into one text. --from-cht is another name for it\n"
    "  --titles <list>     GameCube/Wii titles by game ID, a list of \"ID = Title\" lines\n"
    "  --add <catalogue>   pack the texts over those of an existing catalogue\n"
    "  --map FOLDER=PLATFORM\n"
    "                      file a system folder under a platform (display name), replacing the\n"
    "                      folder's row; --map FOLDER= drops the row. Repeatable.\n"
    "  --threads N         read on N threads (default: every core); the catalogue is the same\n"
    "  --verbose           list every file skipped or read in part and every text replaced,\n"
    "                      not only the first twenty\n"
    "  --help              this text\n"
    "  --version           the version\n"
    "\n"
    "System folders and their platforms (a folder named after a platform's display name maps to\n"
    "it too; names are matched without regard to case):\n";

int Fail(const QString &message)
{
    std::fprintf(stderr, "pelorin-catalogue: %s\n", qPrintable(message));
    return 1;
}

// One line on the terminal, rewritten in place a few times a second; nothing when the
// output goes to a file or a pipe.
class ProgressLine
{
public:
    ProgressLine() : m_shown(isatty(STDERR_FILENO) != 0) { m_clock.start(); }
    ~ProgressLine() { clear(); }

    void show(const QString &text, bool now = false)
    {
        if (!m_shown || (!now && m_clock.elapsed() < m_last + 200))
            return;
        m_last = m_clock.elapsed();
        const QByteArray line = text.toUtf8();
        std::fprintf(stderr, "\r%s%*s", line.constData(), int(std::max<qsizetype>(0, m_width - line.size())), "");
        m_width = line.size();
        std::fflush(stderr);
    }
    void clear()
    {
        if (m_shown && m_width > 0)
            std::fprintf(stderr, "\r%*s\r", int(m_width), "");
        m_width = 0;
    }

private:
    bool m_shown;
    QElapsedTimer m_clock;
    qint64 m_last = -1000;
    qsizetype m_width = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool fromCht = false;
    bool verbose = false;
    int threads = DefaultThreads();
    QString base;
    GameTitleList titles;
    ChtSystems systems;
    bool usage = false;
    while (!usage && !args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--version")) {
            std::printf("pelorin-catalogue " PELORIN_VERSION "\n");
            return 0;
        }
        if (option == QLatin1String("--help")) {
            std::printf("%s%s%s", kUsage, kOptions, qPrintable(systems.table()));
            return 0;
        }
        if ((option == QLatin1String("--from") || option == QLatin1String("--from-cht")) && !fromCht) {
            fromCht = true;
        } else if (option == QLatin1String("--titles") && !args.isEmpty()) {
            if (!titles.load(args.takeFirst()))
                return Fail(titles.errorString());
        } else if (option == QLatin1String("--verbose")) {
            verbose = true;
        } else if (option == QLatin1String("--add") && base.isEmpty() && !args.isEmpty()) {
            base = args.takeFirst();
        } else if (option == QLatin1String("--map") && !args.isEmpty()) {
            QString error;
            if (!systems.apply(args.takeFirst(), &error))
                return Fail(error);
        } else if (option == QLatin1String("--threads") && !args.isEmpty()) {
            bool ok = false;
            threads = args.takeFirst().toInt(&ok);
            usage = !ok || threads < 1;
        } else {
            usage = true;
        }
    }
    if (usage || args.size() != 2) {
        std::fprintf(stderr, "%s(--help for the options)\n", kUsage);
        return 2;
    }
    const QString &treeFolder = args[0];
    const QString &output = args[1];

    ProgressLine progress;
    CatalogueTree tree;
    const auto showProgress = [&](qsizetype texts, int platform) {
        progress.show(QStringLiteral("%1, %2").arg(Counted(texts, QStringLiteral("text"), QStringLiteral("texts")),
                                                   QString::fromLatin1(PlatformTable::DisplayName(platform))));
    };
    tree.setProgress(showProgress);
    tree.setThreads(threads);
    if (!(fromCht ? tree.loadCollection(treeFolder, systems, titles) : tree.load(treeFolder)))
        return Fail(tree.errorString());
    CatalogueTree *result = &tree;
    CatalogueTree combined;
    if (!base.isEmpty()) {
        combined.setProgress(showProgress);
        combined.setThreads(threads);
        if (!combined.loadCatalogue(base))
            return Fail(combined.errorString());
        combined.overlay(tree);
        result = &combined;
    }
    const QString texts = Counted(result->textCount(), QStringLiteral("text"), QStringLiteral("texts"));
    progress.show(QStringLiteral("packing %1").arg(texts), true);
    // Written beside the target and renamed over it: the catalogue appears only when complete,
    // and a failed build leaves the old one whole.
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("Cannot write \"%1\": %2").arg(output, file.errorString()));
    if (!result->write(&file))
        return Fail(QStringLiteral("Cannot write \"%1\": %2").arg(output, result->errorString()));
    const qint64 size = file.size();
    if (!file.commit())
        return Fail(QStringLiteral("Cannot write \"%1\": %2").arg(output, file.errorString()));
    progress.clear();

    std::printf("%s", result->report().summary(result->textCounts(), verbose).toUtf8().constData());
    std::printf("%s\n",
                QStringLiteral("%1: %2 of %3, %4")
                    .arg(output, texts,
                         Counted(result->platformCount(), QStringLiteral("platform"), QStringLiteral("platforms")),
                         Counted(size, QStringLiteral("byte"), QStringLiteral("bytes")))
                    .toUtf8()
                    .constData());
    return 0;
}
