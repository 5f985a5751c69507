// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names on disk are bytes, and a user's folder may hold names that are not UTF-8
// ("Pok\xE9mon.txt" from an old disk). The program's paths are QStrings: a name that is
// not valid UTF-8 rides in them with each byte of 0x80 and above as U+DC80..U+DCFF, which
// no valid name decodes to, and every file operation turns the path back into the very
// same bytes. Qt's own file classes would replace such bytes, so the user store opens,
// lists, writes and deletes through these bytes itself.
namespace NativeName {

// A name or path as the system gave it.
QString FromBytes(QByteArrayView bytes);
// The bytes to hand the system for a path made of FromBytes names and program text.
QByteArray ToBytes(QStringView path);
// A path for a message: every name that came as bytes shown through the text codec,
// as its text would be.
QString Display(QStringView path);

} // namespace NativeName
