// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>

// The limit of the content search: the stored bytes of a platform's cheat entries, read into
// memory beforehand, inflated with libdeflate on threads threads; no matching, no window.
class InflateLimit
{
public:
    // Reads the entries of the folder displayName of catalogue; isValid() is false, and says
    // why, when it cannot.
    InflateLimit(const QString &catalogue, QByteArrayView displayName);
    ~InflateLimit();
    InflateLimit(const InflateLimit &) = delete;
    InflateLimit &operator=(const InflateLimit &) = delete;

    bool isValid() const { return m_valid; }
    qsizetype entries() const;
    // The best time of repeats runs in milliseconds; -1 when an entry does not inflate.
    double Measure(int repeats, int threads) const;

private:
    struct Entries;
    Entries *m_entries;
    bool m_valid = false;
};
