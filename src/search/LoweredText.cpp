// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LoweredText.h"

#include "Matching.h"
#include "catalogue/LineList.h"

QByteArrayView LowerInPlace(QByteArray &text)
{
    const qsizetype size = CutAtNul(text).size();
    char *data = text.data();
    AsciiLower(data, data, size);
    return QByteArrayView(data, size);
}

QByteArrayView LoweredText::Assign(QByteArrayView text)
{
    text = CutAtNul(text);
    if (m_buffer.size() < text.size())
        m_buffer.resize(text.size());
    AsciiLower(text.data(), m_buffer.data(), text.size());
    m_size = text.size();
    return view();
}

QByteArrayView LoweredText::Adopt(QByteArray text)
{
    m_buffer = std::move(text);
    m_size = LowerInPlace(m_buffer).size();
    return view();
}
