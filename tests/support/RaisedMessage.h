// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>

// The message of the program error that call raises, or "(no error)" when it raises none.
// Other exceptions pass through and fail the test.
QString RaisedMessage(const std::function<void()> &call);
