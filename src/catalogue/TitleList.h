// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// A list of titles as the catalogue and the user's folders spell them, in list order.
using TitleList = QList<QByteArray>;
// Where the files of listed user titles lie, by folded title (FoldTitle).
using UserFiles = QHash<QByteArray, QString>;

// Titles compare without regard to letter case: ASCII directly, anything else through
// the text codec and Unicode case folding.
bool TitlesEqual(QByteArrayView a, QByteArrayView b);
// The index of the first entry equal to title, or -1.
qsizetype FindTitle(const TitleList &list, QByteArrayView title);
// A key that is equal for two titles exactly when TitlesEqual says so, for hash lookups.
QByteArray FoldTitle(QByteArrayView title);
// The merge of a platform choice: for each user title the first equal entry of the
// platform list goes, then the user titles are appended. Linear, whatever the sizes.
void MergeUserTitles(TitleList &platformList, const TitleList &userList);
// The same merge for a user list whose keys are known: userKeys holds the FoldTitle key of
// each of its titles (a listing's keys), so the user titles are not folded again.
void MergeUserTitles(TitleList &platformList, const TitleList &userList, const QSet<QByteArray> &userKeys);
