// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/RegistryStore.h"

#include <QString>

// The program's two registry values: the install path under "Quillet" and the
// show-at-start value of the donation prompt under "Quillet\Support", both named after
// the product number ("05"). The routines raise PelError with the message of the failure.

// The text of a string value; a missing key or value, or data of length 0, reads as
// empty text. Raises "Invalid data type for '<name>'" for a value that is not a string.
QString ReadRegString(const QString &keyPath, const QString &valueName);
// Creates the key with any missing parents under the root; raises "Failed to create key <path>".
void CreateRegPath(RegistryRoot root, const QString &keyPath);
// Sets a string value, creating its key when missing; raises "Failed to set data for '<name>'".
void WriteRegString(const QString &keyPath, const QString &valueName, const QString &text);

// Whether the donation prompt comes up at start-up: the show-at-start value is "1" or empty.
bool ShouldShowDonation(const QString &valueName);
// The product number as a value name: two digits for numbers below 10 ("05").
QString ProductValueName(int productNumber);

// Sets a damaged preferences store aside and starts a fresh one (RegistryStore::SetAsideDamaged);
// the text that tells the user so, or empty when the store was sound.
QString SetAsideDamagedRegistry();

// Writes the running executable's full path under "Quillet", value "05", at every start;
// raises "Error creating system registry entry".
void WriteInstallPath();

namespace RegistryKeys {
inline const QString Product = QStringLiteral("Quillet");
inline const QString Support = QStringLiteral("Quillet\\Support");
inline constexpr int ProductNumber = 5;
} // namespace RegistryKeys
