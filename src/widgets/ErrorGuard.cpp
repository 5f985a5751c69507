// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorGuard.h"

#include "ProgramInfo.h"
#include "base/PelError.h"
#include "platform/Prompts.h"

QString WithFullStop(QString message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        message += QLatin1Char('.');
    return message;
}

QString MessageOf(const std::exception &error)
{
    if (const auto *pel = dynamic_cast<const PelError *>(&error))
        return pel->message();
    return QString::fromUtf8(error.what());
}

void ShowApplicationError(QWidget *parent, const QString &message)
{
    Prompts::Current().Error(parent, ProgramInfo::Title, WithFullStop(message));
}
