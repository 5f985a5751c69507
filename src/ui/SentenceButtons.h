// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QButtonGroup;
class QObject;
class QToolButton;

// The E and R buttons beside a search box: exact sentence or random words, one of them
// checked (E to start with), each reachable by keyboard and named for screen readers.
// The group belongs to owner.
QButtonGroup *SetUpSentenceButtons(QObject *owner, QToolButton *exact, QToolButton *random);
