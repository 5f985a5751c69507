// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TitleListText.h"

TitleList Titles(const char *spaceSeparated)
{
    TitleList titles;
    for (const QByteArray &title : QByteArray(spaceSeparated).split(' '))
        if (!title.isEmpty())
            titles.append(title);
    return titles;
}
