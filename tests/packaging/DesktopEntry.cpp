// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesktopEntry.h"

#include <QFile>

namespace {

// \s \n \t \r \\ as the string type of desktop entries has them.
QString UnescapeString(const QString &raw)
{
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != QLatin1Char('\\') || i + 1 == raw.size()) {
            out.append(raw[i]);
            continue;
        }
        const QChar c = raw[++i];
        if (c == QLatin1Char('s'))
            out.append(QLatin1Char(' '));
        else if (c == QLatin1Char('n'))
            out.append(QLatin1Char('\n'));
        else if (c == QLatin1Char('t'))
            out.append(QLatin1Char('\t'));
        else if (c == QLatin1Char('r'))
            out.append(QLatin1Char('\r'));
        else
            out.append(c);
    }
    return out;
}

} // namespace

bool DesktopEntry::Read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    m_values.clear();
    bool inGroup = false;
    bool seenGroup = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            seenGroup = seenGroup || inGroup;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (inGroup && eq > 0)
            m_values.insert(line.left(eq).trimmed(), UnescapeString(line.mid(eq + 1)));
    }
    return seenGroup;
}

QString DesktopEntry::ExecProgram() const
{
    const QString exec = value(QStringLiteral("Exec"));
    QString program;
    qsizetype i = 0;
    if (exec.startsWith(QLatin1Char('"'))) {
        // Inside quotes a backslash takes the next character literally.
        for (i = 1; i < exec.size() && exec[i] != QLatin1Char('"'); ++i) {
            if (exec[i] == QLatin1Char('\\') && i + 1 < exec.size())
                ++i;
            program.append(exec[i]);
        }
    } else {
        program = exec.section(QLatin1Char(' '), 0, 0);
    }
    return program.replace(QLatin1String("%%"), QLatin1String("%"));
}
