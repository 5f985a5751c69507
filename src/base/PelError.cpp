// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PelError.h"

QString TrimSystemText(QString text)
{
    while (!text.isEmpty() && (text.back() == QLatin1Char('.') || text.back().isSpace()))
        text.chop(1);
    return text;
}

QString FileErrorMessage(const char *format, const QString &path, const QString &systemText)
{
    return QString::fromLatin1(format).arg(path, TrimSystemText(systemText));
}
