// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LoweredText.h"

#include "Matching.h"
#include "catalogue/LineList.h"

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
    m_size = CutAtNul(m_buffer).size();
    char *data = m_buffer.data();
    AsciiLower(data, data, m_size);
    return view();
}
