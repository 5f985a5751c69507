// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

// A raw Deflate stream that inflates to at least inflatedSize zero bytes while staying about
// 600 times smaller: one literal, then copies of 258 bytes at distance 1 in a fixed-Huffman
// block. Added as a stored entry and then marked as Deflate, it is a zip bomb.
QByteArray DeflateBomb(qint64 inflatedSize);
