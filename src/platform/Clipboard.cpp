// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Clipboard.h"

#include "base/PelError.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void PutTextOnClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        throw PelError(QStringLiteral("Cannot open clipboard"));
    auto *data = new QMimeData;
    data->setText(text);
    clipboard->setMimeData(data, QClipboard::Clipboard);
}
