// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TitleList.h"

#include "AsciiText.h"
#include "TextCodec.h"

bool TitlesEqual(QByteArrayView a, QByteArrayView b)
{
    if (IsAscii(a) && IsAscii(b))
        return AsciiEqualNoCase(a, b);
    return TextCodec::Decode(a).compare(TextCodec::Decode(b), Qt::CaseInsensitive) == 0;
}

qsizetype FindTitle(const TitleList &list, QByteArrayView title)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (TitlesEqual(list[i], title))
            return i;
    return -1;
}

QByteArray FoldTitle(QByteArrayView title)
{
    if (IsAscii(title))
        return AsciiLower(title);
    // Folded as the comparison folds, so an ASCII title and its look-alike agree too.
    return TextCodec::Decode(title).toCaseFolded().toUtf8();
}

void MergeUserTitles(TitleList &platformList, const TitleList &userList)
{
    // No user title: nothing replaced, nothing added, and no key made for the platform's titles.
    if (userList.isEmpty())
        return;
    // Equal titles of the platform list chained in list order, the first at the head.
    const qsizetype n = platformList.size();
    QHash<QByteArray, qsizetype> head;
    head.reserve(n);
    QList<qsizetype> next(n, -1);
    for (qsizetype i = n - 1; i >= 0; --i) {
        qsizetype &first = head[FoldTitle(platformList[i])];
        next[i] = first - 1;
        first = i + 1;
    }
    QList<bool> removed(n, false);
    for (const QByteArray &title : userList) {
        const auto it = head.find(FoldTitle(title));
        if (it == head.end() || it.value() == 0)
            continue;
        const qsizetype at = it.value() - 1;
        removed[at] = true;
        it.value() = next[at] + 1;
    }
    TitleList merged;
    merged.reserve(n + userList.size());
    for (qsizetype i = 0; i < n; ++i)
        if (!removed[i])
            merged.append(platformList[i]);
    merged.append(userList);
    platformList = std::move(merged);
}

void MergeUserTitles(TitleList &platformList, const TitleList &userList, const QSet<QByteArray> &userKeys)
{
    // A list with titles equal to each other takes them one by one.
    if (userKeys.size() != userList.size()) {
        MergeUserTitles(platformList, userList);
        return;
    }
    if (userList.isEmpty())
        return;
    // Each user title takes the first equal entry: the first entry of every key the user list
    // holds goes. Only the platform's titles are folded, not the (often many more) user titles.
    const qsizetype n = platformList.size();
    QSet<QByteArray> taken;
    TitleList merged;
    merged.reserve(n + userList.size());
    for (const QByteArray &title : std::as_const(platformList)) {
        QByteArray key = FoldTitle(title);
        if (userKeys.contains(key) && !taken.contains(key))
            taken.insert(std::move(key));
        else
            merged.append(title);
    }
    merged.append(userList);
    platformList = std::move(merged);
}
