// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// builder: pelorin-catalogue --from-cht on a generated collection of 20,000 .cht files, as a
// user runs it, against the 10 s it may take.

#include "BenchSection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kFiles = 20000;
constexpr double kTargetSeconds = 10.0;

// Systems of very different sizes, as real collections have them.
constexpr struct
{
    const char *folder;
    int share; // of 100
} kSystems[] = {
    {"Nintendo - Nintendo DS", 22},
    {"Nintendo - Game Boy Advance", 16},
    {"Nintendo - Super Nintendo Entertainment System", 14},
    {"Nintendo - Nintendo Entertainment System", 12},
    {"Sega - Mega Drive - Genesis", 10},
    {"Sony - PlayStation Portable", 9},
    {"Nintendo - Nintendo 64", 7},
    {"Nintendo - Game Boy", 5},
    {"Sega - Dreamcast", 3},
    {"DOS", 2},
};

// One game's file: 5 to 40 cheats with one to four codes each and the keys a reader passes over.
QByteArray ChtFileText(QRandomGenerator &random)
{
    const int cheats = random.bounded(5, 41);
    QByteArray text = "cheats = " + QByteArray::number(cheats) + "\n\n";
    for (int k = 0; k < cheats; ++k) {
        const QByteArray key = "cheat" + QByteArray::number(k);
        QByteArray code;
        for (int c = random.bounded(1, 5); c > 0; --c) {
            if (!code.isEmpty())
                code += '+';
            code += QByteArray::number(random.generate(), 16).rightJustified(8, '0') + ' ' +
                    QByteArray::number(random.bounded(1u << 16), 16).rightJustified(8, '0');
        }
        text += key + "_desc = \"Infinite item " + QByteArray::number(k) + " (press L+R to refill)\"\n";
        text += key + "_code = \"" + code + "\"\n";
        text += key + "_enable = false\n";
        if (k % 3 == 0)
            text += key + "_address = \"" + QByteArray::number(random.generate() % 0xFFFFFF) + "\"\n" + key +
                    "_value = \"99\"\n" + key + "_handler = \"1\"\n" + key + "_memory_search_size = \"3\"\n";
        text += '\n';
    }
    return text;
}

bool WriteCollection(const QString &root, qint64 *bytes)
{
    QRandomGenerator random(20261224);
    int written = 0;
    for (const auto &system : kSystems) {
        const QString folder = root + QLatin1Char('/') + QString::fromLatin1(system.folder);
        if (!QDir().mkpath(folder))
            return false;
        const int count =
            &system == &kSystems[std::size(kSystems) - 1] ? kFiles - written : kFiles * system.share / 100;
        for (int i = 0; i < count; ++i, ++written) {
            QFile file(folder + QStringLiteral("/Game %1 - Part %2 (Europe) (En,Fr,De).cht").arg(written).arg(i % 7));
            const QByteArray text = ChtFileText(random);
            if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
                return false;
            *bytes += text.size();
        }
    }
    return written == kFiles;
}

// The best time of a few runs of pelorin-catalogue with the arguments, or -1 and why.
double BestBuild(const BenchContext &context, const QStringList &arguments, QString *failure)
{
    bool built = true;
    const double best = BestMilliseconds(std::min(context.repeats, 3), [&] {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral(PELORIN_CATALOGUE_TOOL), arguments);
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            built = false;
            *failure = QString::fromUtf8(process.readAllStandardError());
        }
    });
    return built ? best : -1;
}

bool RunBuilder(const BenchContext &context)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    const QString collection = dir.filePath(QStringLiteral("cht"));
    const QString output = dir.filePath(QStringLiteral("Cheat.db"));
    qint64 bytes = 0;
    QElapsedTimer timer;
    timer.start();
    if (!WriteCollection(collection, &bytes)) {
        std::printf("  cannot write the collection in %s\n", qPrintable(dir.path()));
        return false;
    }
    PrintTime(QStringLiteral("writing %1 .cht files, %2 MB (not measured)").arg(kFiles).arg(bytes / 1e6, 0, 'f', 1),
              double(timer.nsecsElapsed()) / 1e6);

    QString failure;
    const double best = BestBuild(context, {QStringLiteral("--from-cht"), collection, output}, &failure);
    if (best < 0) {
        std::printf("  pelorin-catalogue failed: %s\n", qPrintable(failure));
        return false;
    }
    PrintTime(QStringLiteral("pelorin-catalogue --from-cht, %1 files").arg(kFiles), best,
              QStringLiteral("%1 MB catalogue").arg(QFileInfo(output).size() / 1e6, 0, 'f', 1));
    // The same collection over the real-world catalogue: every text of it read and packed again.
    if (QFileInfo(context.cataloguePath).isFile()) {
        const QString combined = dir.filePath(QStringLiteral("Combined.db"));
        const double add = BestBuild(
            context,
            {QStringLiteral("--add"), context.cataloguePath, QStringLiteral("--from-cht"), collection, combined},
            &failure);
        if (add < 0) {
            std::printf("  pelorin-catalogue --add failed: %s\n", qPrintable(failure));
            return false;
        }
        PrintTime(QStringLiteral("  the same --add over %1").arg(QFileInfo(context.cataloguePath).fileName()), add,
                  QStringLiteral("%1 MB catalogue").arg(QFileInfo(combined).size() / 1e6, 0, 'f', 1));
    }
    const double seconds = best / 1000;
    return PrintRatio(QStringLiteral("build time, s"), seconds, QStringLiteral("< %1 s").arg(kTargetSeconds),
                      seconds < kTargetSeconds);
}

const BenchRegistration kRegistration("builder", "catalogue from a generated collection of 20,000 .cht files",
                                      &RunBuilder);

} // namespace
