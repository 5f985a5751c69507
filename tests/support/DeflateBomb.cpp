// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DeflateBomb.h"

namespace {

// Deflate packs bits from the least significant end; Huffman codes go in from their top bit.
class BitWriter
{
public:
    void bits(quint32 value, int count)
    {
        for (int i = 0; i < count; ++i)
            bit((value >> i) & 1);
    }
    void code(quint32 value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            bit((value >> i) & 1);
    }
    QByteArray finish()
    {
        if (m_used)
            m_bytes.append(char(m_current));
        return m_bytes;
    }

private:
    void bit(quint32 b)
    {
        m_current |= quint8(b << m_used);
        if (++m_used == 8) {
            m_bytes.append(char(m_current));
            m_current = 0;
            m_used = 0;
        }
    }
    QByteArray m_bytes;
    quint8 m_current = 0;
    int m_used = 0;
};

} // namespace

QByteArray DeflateBomb(qint64 inflatedSize)
{
    BitWriter out;
    out.bits(1, 1);        // last block
    out.bits(1, 2);        // fixed Huffman codes
    out.code(0x30 + 0, 8); // literal 0
    for (qint64 written = 1; written < inflatedSize; written += 258) {
        out.code(0xC0 + (285 - 280), 8); // length 258
        out.code(0, 5);                  // distance 1
    }
    out.code(0, 7); // end of block
    return out.finish();
}
