// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The platform a system folder of a .cht collection belongs to, or PlatformTable::None. Folder
// names are matched without regard to case; a folder named after a platform's display name
// belongs to that platform too.
int PlatformOfChtFolder(const QString &folderName);
