// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GrepPipeline.h"

#include "BenchSection.h"
#include "catalogue/PlatformTable.h"

#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

namespace {

// An entry name as unzip's pattern: its wildcard characters taken as they are.
QString UnzipPattern(const QString &name)
{
    QString pattern;
    for (QChar c : name) {
        if (c == u'[' || c == u']' || c == u'*' || c == u'?' || c == u'\\')
            pattern += u'\\';
        pattern += c;
    }
    return pattern;
}

} // namespace

GrepPipeline::GrepPipeline(const QString &catalogue, QByteArrayView displayName, const TitleList &titles)
    : m_unzip(QStandardPaths::findExecutable(QStringLiteral("unzip"))),
      m_grep(QStandardPaths::findExecutable(QStringLiteral("grep")))
{
    if (!isValid())
        std::printf("  unzip and grep are needed for the comparison\n");
    m_unzipArgs = QStringList{QStringLiteral("-p"), catalogue};
    for (const QByteArray &title : titles)
        m_unzipArgs.append(
            UnzipPattern(QString::fromUtf8(displayName.toByteArray() + '/' + EscapeTitle(title) + ".txt")));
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

double GrepPipeline::Measure(int repeats, const QString &word) const
{
    int lines = 0;
    const double ms = BestMilliseconds(repeats, [&] { lines = Run(word); });
    if (lines < 0) {
        std::printf("  the unzip | grep pipeline failed\n");
        return -1;
    }
    PrintTime(QStringLiteral("unzip -p <entries> | grep -ciF %1").arg(word), ms, QStringLiteral("%1 lines").arg(lines));
    return ms;
}
