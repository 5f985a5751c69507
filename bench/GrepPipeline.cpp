// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GrepPipeline.h"

#include "BenchSection.h"

#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

GrepPipeline::GrepPipeline(const QString &catalogue, QByteArrayView displayName)
    : m_unzip(QStandardPaths::findExecutable(QStringLiteral("unzip"))),
      m_grep(QStandardPaths::findExecutable(QStringLiteral("grep")))
{
    if (!isValid())
        std::printf("  unzip and grep are needed for the comparison\n");
    // No platform: the whole archive, as unzip -p <catalogue> alone.
    m_unzipArgs = QStringList{QStringLiteral("-p"), catalogue};
    if (!displayName.isEmpty())
        m_unzipArgs.append(QString::fromUtf8(displayName.toByteArray() + "/*"));
}

int GrepPipeline::Run(const QString &word) const
{
    QProcess extract;
    QProcess count;
    extract.setStandardOutputProcess(&count);
    extract.setStandardErrorFile(QProcess::nullDevice());
    count.start(m_grep, {QStringLiteral("-ciF"), word});
    extract.start(m_unzip, m_unzipArgs);
    if (!extract.waitForFinished(-1) || !count.waitForFinished(-1))
        return -1;
    bool ok = false;
    const int lines = count.readAllStandardOutput().trimmed().toInt(&ok);
    return ok ? lines : -1;
}

double GrepPipeline::Measure(int repeats, const QString &word, bool print) const
{
    int lines = 0;
    const double ms = BestMilliseconds(repeats, [&] { lines = Run(word); });
    if (lines < 0) {
        std::printf("  the unzip | grep pipeline failed\n");
        return -1;
    }
    if (print)
        PrintTime(m_unzipArgs.size() > 2
                      ? QStringLiteral("unzip -p <catalogue> '%1' | grep -ciF %2").arg(m_unzipArgs.last(), word)
                      : QStringLiteral("unzip -p <catalogue> | grep -ciF %1").arg(word),
                  ms, QStringLiteral("%1 lines").arg(lines));
    return ms;
}
