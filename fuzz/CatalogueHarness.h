// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What one pass over a catalogue did.
struct HarnessResult
{
    bool opened = false;
    int entries = 0; // entries libzip lists
    int reads = 0;   // reads asked for: two per entry (as stored, as the program asks)
    int readsOk = 0; // reads that returned a text
};

// Opens the file at path as the catalogue, the way the program does: the start-up load of
// the 21 indexes, then every entry by its own name and by a mixed-case, "\"-separated form
// of it. A broken archive answers with error messages, which are counted; anything else (a
// crash, a leak, undefined behaviour, another exception) is a fault.
HarnessResult ExerciseCatalogue(const QString &path);
