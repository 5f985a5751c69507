// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ArchiveBuilder.h"

#include <QList>
#include <QString>
#include <functional>

// The ways a catalogue comes damaged, one table for the archive's tests, the window's start-up
// and the fuzz seeds: each row damages one entry of an archive made by ArchiveBuilder (or the
// whole archive through it), and says what reading it must give.
namespace DamagedCatalogues {

enum class Effect {
    Damaged,           // the entry fails as damaged; the archive and its other entries read
    Encrypted,         // the entry fails as encrypted
    UnsupportedMethod, // the entry fails: its method is none we inflate
    NotZip,            // the archive does not open: no ZIP archive is found
    Inconsistent,      // the archive does not open: its records disagree
};

struct Row
{
    const char *name; // the test row's name
    const char *seed; // the fuzz seed's file name, or nullptr where the row has no seed
    ArchiveBuilder::Method method;
    // Damages entry; the archive's other entries stay whole.
    std::function<void(ArchiveBuilder &archive, int entry)> damage;
    Effect effect;
    quint16 methodNumber = 0; // the method an UnsupportedMethod row sets
};

const QList<Row> &Rows();

// Whether the archive opens, and only that entry fails.
bool OnlyEntryFails(const Row &row);

// The text of the catalogue's message on reading the damaged entry entryName (in its archive's
// spelling), or on opening the archive at path, and the message's code.
QString Text(const Row &row, const QString &entryName, const QString &path);
int Code(const Row &row);
// What the catalogue says on reading the damaged entry entryName (in its archive's spelling),
// or on opening the archive at path: the whole message, as it raises it.
QString Message(const Row &row, const QString &entryName, const QString &path);

} // namespace DamagedCatalogues
