// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TitleLists.h"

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

std::mutex &SharedTitleLists::Lock()
{
    static std::mutex lock;
    return lock;
}

SharedTitleLists::Set &SharedTitleLists::Current()
{
    static Set set;
    return set;
}

void SharedTitleLists::Reset()
{
    std::lock_guard locker(Lock());
    Current() = Set{};
}

TitleList &SharedTitleLists::BuiltIn(int platform)
{
    return Current().builtIn.at(platform);
}

TitleList &SharedTitleLists::User(int platform)
{
    return Current().user.at(platform);
}

UserFiles &SharedTitleLists::Files(int platform)
{
    return Current().files.at(platform);
}

void SharedTitleLists::ClearUser()
{
    for (TitleList &list : Current().user)
        list.clear();
    for (UserFiles &files : Current().files)
        files.clear();
}

bool SharedTitleLists::UserHolds(int platform, const QByteArray &foldedTitle)
{
    Set &set = Current();
    const TitleList &list = set.user.at(platform);
    UserIndex &index = set.index.at(platform);
    if (!index.built || index.made.constData() != list.constData() || index.made.size() != list.size()) {
        index.keys.clear();
        index.keys.reserve(list.size());
        for (const QByteArray &title : list)
            index.keys.insert(FoldTitle(title));
        index.made = list;
        index.built = true;
    }
    return index.keys.contains(foldedTitle);
}
