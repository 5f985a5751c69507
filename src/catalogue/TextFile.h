// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>

class QFileInfo;

// Writes bytes to path through a temporary file and a rename, so a failed or
// interrupted write leaves the old file whole. Raises "Cannot create file ..." with the
// system's own text for the cause ("No space left on device").
void WriteTextFile(const QString &path, QByteArrayView bytes);

// A file the user has marked read-only: its owner may not write it. Checked by mode, not
// only by access rights, so the mark holds for a user who could write it anyway (root).
bool IsReadOnlyFile(const QFileInfo &info);

// The system's text for an errno value.
QString SystemErrorText(int error);
// "Cannot open file "<path>". <reason>" and "Cannot create file "<path>". <reason>", the
// path shown as the user reads it (NativeName::Display).
[[noreturn]] void RaiseOpenError(const QString &path, const QString &reason);
[[noreturn]] void RaiseCreateError(const QString &path, const QString &reason);
