// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TitleLists.h"

#include "TextCodec.h"

namespace {

inline char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 0x20) : c;
}

bool HasHighByte(QByteArrayView s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

} // namespace

bool TitlesEqual(QByteArrayView a, QByteArrayView b)
{
    if (!HasHighByte(a) && !HasHighByte(b)) {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (AsciiLower(a[i]) != AsciiLower(b[i]))
                return false;
        return true;
    }
    return TextCodec::Decode(a).compare(TextCodec::Decode(b), Qt::CaseInsensitive) == 0;
}

qsizetype FindTitle(const TitleList &list, QByteArrayView title)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (TitlesEqual(list[i], title))
            return i;
    return -1;
}

QMutex &SharedTitleLists::Lock()
{
    static QMutex lock;
    return lock;
}

SharedTitleLists::Set &SharedTitleLists::Current()
{
    static Set set;
    return set;
}

void SharedTitleLists::Reset()
{
    QMutexLocker locker(&Lock());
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

void SharedTitleLists::ClearUser()
{
    for (TitleList &list : Current().user)
        list.clear();
}
