// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// pelorin-bench: timings measured side by side in one run, printed with their ratios.
//   pelorin-bench [--catalogue PATH] [--repeat N] [--scale N] [section ...]
// Without section names every section runs; --list names them. --scale N builds, in a
// temporary folder, a catalogue with N copies of every platform's texts, and the search
// sections print their figures on it beside the 1x ones; --write-scaled PATH only writes it.

#include "BenchSection.h"
#include "ScaledCatalogue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchContext context;
    context.cataloguePath = QStringLiteral(PELORIN_SOURCE_DIR "/../shared/bench/Cheat.db");
    QStringList wanted;
    // With --write-scaled PATH: only the scaled catalogue is written, to try the program on.
    QString writeScaled;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("--catalogue") && i + 1 < args.size()) {
            context.cataloguePath = args[++i];
        } else if (arg == QLatin1String("--repeat") && i + 1 < args.size()) {
            context.repeats = std::max(1, args[++i].toInt());
        } else if (arg == QLatin1String("--scale") && i + 1 < args.size()) {
            context.scale = std::max(1, args[++i].toInt());
        } else if (arg == QLatin1String("--write-scaled") && i + 1 < args.size()) {
            writeScaled = args[++i];
        } else if (arg == QLatin1String("--list")) {
            for (const BenchSection &section : BenchSection::All())
                std::printf("%-10s %s\n", qPrintable(section.name), qPrintable(section.about));
            return 0;
        } else if (arg.startsWith(QLatin1String("--"))) {
            std::fprintf(stderr, "usage: pelorin-bench [--catalogue PATH] [--repeat N] [--scale N] [--write-scaled "
                                 "PATH] [--list] [section ...]\n");
            return 2;
        } else {
            wanted.append(arg);
        }
    }
    for (const QString &name : wanted) {
        const auto &all = BenchSection::All();
        if (std::none_of(all.begin(), all.end(), [&](const BenchSection &s) { return s.name == name; })) {
            std::fprintf(stderr, "pelorin-bench: no section \"%s\" (--list names them)\n", qPrintable(name));
            return 2;
        }
    }
    context.cataloguePath = QFileInfo(context.cataloguePath).absoluteFilePath();
    if (!writeScaled.isEmpty()) {
        const QString error = WriteScaledCatalogue(context.cataloguePath, context.scale, writeScaled);
        if (!error.isEmpty())
            std::fprintf(stderr, "pelorin-bench: %s\n", qPrintable(error));
        return error.isEmpty() ? 0 : 2;
    }
    QTemporaryDir scaledFolder;
    if (context.scale > 1) {
        context.scaledPath = scaledFolder.filePath(QStringLiteral("Cheat.db"));
        QElapsedTimer timer;
        timer.start();
        const QString error = WriteScaledCatalogue(context.cataloguePath, context.scale, context.scaledPath);
        if (!scaledFolder.isValid() || !error.isEmpty()) {
            std::fprintf(stderr, "pelorin-bench: no scaled catalogue: %s\n", qPrintable(error));
            return 2;
        }
        std::printf("%dx catalogue: %.1f MB, written in %.1f s\n\n", context.scale,
                    QFileInfo(context.scaledPath).size() / 1e6, timer.nsecsElapsed() / 1e9);
    }

    bool allMet = true;
    for (const BenchSection &section : BenchSection::All()) {
        if (!wanted.isEmpty() && !wanted.contains(section.name))
            continue;
        std::printf("== %s: %s\n", qPrintable(section.name), qPrintable(section.about));
        std::fflush(stdout);
        allMet = section.run(context) && allMet;
        std::printf("\n");
    }
    return allMet ? 0 : 1;
}
