// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BuiltInTitles.h"

#include "CatalogueArchive.h"
#include "LineList.h"
#include "PlatformTable.h"
#include "TitleLists.h"

#include <QFileInfo>

void LoadBuiltInTitles(CatalogueArchive &zip, const QString &cataloguePath)
{
    const QFileInfo info(cataloguePath);
    if (!info.exists() && !info.isSymLink())
        return;
    zip.Open(cataloguePath);
    for (int k = 0; k < PlatformTable::Count; ++k) {
        const QByteArray text = zip.ReadEntryText(PlatformTable::IndexEntry(k));
        TitleList titles = SplitLines(UnescapeIndexLine(CutAtNul(text)));
        std::lock_guard locker(SharedTitleLists::Lock());
        SharedTitleLists::BuiltIn(k) = std::move(titles);
    }
}
