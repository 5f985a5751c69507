// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The yardstick of the content search: unzip -p of a platform's folder, as a user would type
// it ('Nintendo DS/*'), piped into grep -ciF of one word.
class GrepPipeline
{
public:
    // Finds unzip and grep on the PATH; isValid() is false, and says why, without them. An empty
    // display name extracts the whole archive.
    GrepPipeline(const QString &catalogue, QByteArrayView displayName);

    bool isValid() const { return !m_unzip.isEmpty() && !m_grep.isEmpty(); }
    // The best time of repeats runs for word, printed with grep's count when print is true; says
    // so and returns -1 when the pipeline fails.
    double Measure(int repeats, const QString &word, bool print = true) const;

private:
    // The count grep prints for word, or -1.
    int Run(const QString &word) const;

    QString m_unzip;
    QString m_grep;
    QStringList m_unzipArgs;
};
