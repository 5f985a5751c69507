// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>

// text cut at its first NUL and ASCII lower-cased where it lies.
QByteArrayView LowerInPlace(QByteArray &text);

// A text cut at its first NUL and ASCII lower-cased, ready for the substring test. The
// buffer is kept between texts, so testing many texts allocates only as they grow.
class LoweredText
{
public:
    // Copies text into the buffer, lower-cased.
    QByteArrayView Assign(QByteArrayView text);
    // Takes over a text and lower-cases it where it lies (no copy when not shared).
    QByteArrayView Adopt(QByteArray text);

    QByteArrayView view() const { return QByteArrayView(m_buffer.constData(), m_size); }

private:
    QByteArray m_buffer;
    qsizetype m_size = 0;
};
