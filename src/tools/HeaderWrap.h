// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/ProgramFolder.h"
#include "catalogue/TitleLists.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The file work of the header-wrapping action over the LINE folder.

// Appends the name (with its extension) of every file of folder, hidden ones included,
// in the order the system lists them; folders are skipped, and a missing folder adds
// nothing. Names are appended whether or not the list holds them already.
void AppendFileNames(const QString &folder, TitleList &list);

// A first line between two rows of 50 "=": row, CR LF, line, CR LF, row.
QByteArray WrapHeaderLine(QByteArrayView line);

// The LINE file an item of the work list names, found without regard to case. An item
// that could name something outside LINE ("/" in it, ".", "..", empty) names no file there:
// it raises the open-file error as a missing file does.
QString MaintenanceFileOf(const ProgramFolder &folder, QByteArrayView item);
