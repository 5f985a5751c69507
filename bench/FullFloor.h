// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <memory>

// The floor of the content search: what any search of a platform's texts must do, on every
// core and without a window: each entry read from the file (its local header checked), inflated
// with libdeflate, its CRC checked, lower-cased and searched for the words. No title list, no
// source rule, no batches.
class FullFloor
{
public:
    // Takes the entries of the folder displayName of catalogue, of every folder when it is
    // empty; isValid() is false, and says why, when it cannot.
    FullFloor(const QString &catalogue, QByteArrayView displayName);
    ~FullFloor();
    FullFloor(const FullFloor &) = delete;
    FullFloor &operator=(const FullFloor &) = delete;

    bool isValid() const { return m_valid; }
    // The best time of repeats runs in milliseconds on threads threads, with the number of texts
    // holding every word; -1 when an entry does not read.
    double Measure(int repeats, int threads, const QList<QByteArray> &words, qsizetype *matches = nullptr) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
    bool m_valid = false;
};
