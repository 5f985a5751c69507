// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// One game's cheat file of the widespread .cht format: "key = value" lines, "cheats = N", then
// cheatK_desc, cheatK_code ("+" between codes) and cheatK_enable for K from 0. Other cheatK_*
// keys (address, value, handler, search size ...) mean nothing to a reader and are passed over.
class ChtFile
{
public:
    struct Cheat
    {
        QByteArray description;
        QList<QByteArray> codes;
    };

    // False with errorString() when the bytes are not a cheat file at all.
    bool parse(QByteArrayView bytes);
    const QString &errorString() const { return m_error; }
    const QList<Cheat> &cheats() const { return m_cheats; }

    // The cheat text of the title: separator, title, separator, then each cheat's description
    // and its codes one per line, indented, an empty line between cheats; CR LF line ends.
    // The text is UTF-8: descriptions that are not are read as Windows-1252, as the program
    // reads legacy texts, so a UTF-8 title and a legacy body still show as one text.
    QByteArray cheatText(QByteArrayView title) const;

private:
    bool fail(const QString &message);

    QList<Cheat> m_cheats;
    QString m_error;
};
