// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Builds a ZIP archive in memory. Names are stored byte for byte; an entry marked
// utf8Name gets the language-encoding flag (general purpose bit 11), any other is
// a DOS code page name. Every entry carries the same fixed time, so the same input
// gives the same archive.
class ZipWriter
{
public:
    enum class Method { Stored, Deflate };
    struct Entry
    {
        QByteArray name;
        QByteArray content;
        Method method = Method::Deflate;
        bool utf8Name = false;
    };

    void add(Entry entry) { m_entries.append(std::move(entry)); }
    qsizetype count() const { return m_entries.size(); }
    // The archive's bytes; on failure an empty array and errorString() says why.
    QByteArray write();
    const QString &errorString() const { return m_error; }

private:
    QList<Entry> m_entries;
    QString m_error;
};
