// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AsciiText.h"

void AsciiLower(const char *in, char *out, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i)
        out[i] = AsciiLower(in[i]);
}

QByteArray AsciiLower(QByteArrayView text)
{
    QByteArray lowered(text.size(), Qt::Uninitialized);
    AsciiLower(text.data(), lowered.data(), text.size());
    return lowered;
}

bool IsAscii(QByteArrayView text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool AsciiEqualNoCase(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}
