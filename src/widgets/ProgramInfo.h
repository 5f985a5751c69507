// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>

// Pelorin's configured texts and addresses, kept in this one place so that a release can
// replace them without touching code elsewhere. The addresses are placeholders under
// example.org; the donation address is a placeholder too.
namespace ProgramInfo {

inline const QString Title = QStringLiteral("Pelorin");
// The About box's line, not a notice about this file: licence checkers pass over it.
// REUSE-IgnoreStart
inline const QString Copyright = QStringLiteral("Copyright (c) 2012-2014 Quillet Software");
// REUSE-IgnoreEnd
inline const QString LastUpdated = QStringLiteral("Last Updated : December 2014");

inline const std::array<QString, 3> Homepages{
    QStringLiteral("http://www.example.org/pelorin"),
    QStringLiteral("http://pelorin.example.org"),
    QStringLiteral("http://www.example.org/quillet"),
};
// Status panel 3 before start-up picks one of the homepages.
inline const QString DesignHomepage = QStringLiteral("http://www.example.org");

inline const QString HomepageAddress = QStringLiteral("http://www.example.org/quillet");
inline const QString FanpageAddress = QStringLiteral("http://social.example.org/quillet");
inline const QString ForumAddress = QStringLiteral("http://forum.example.org/quillet");
inline const QString DonatePage = QStringLiteral("http://www.example.org/quillet/donate");
inline const QString ShareLink1 = QStringLiteral(
    "http://social.example.org/share?u=http%3A%2F%2Fdl.example.org%2Fpelorin&t=Download%20free%20software");
inline const QString ShareLink2 = QStringLiteral(
    "http://micro.example.org/post?status=Download%20free%20software%20http%3A%2F%2Fdl.example.org%2Fpelorin");
inline const QString DonationAddress = QStringLiteral("PLACEHOLDER-DONATION-ADDRESS-0000000000");

inline const QString Credit1Name = QStringLiteral("Cheat Archive :");
inline const QString Credit1Address = QStringLiteral("http://cheats.example.org");
inline const QString Credit2Name = QStringLiteral("Code Collectors :");
inline const QString Credit2Address = QStringLiteral("http://codes.example.org");

} // namespace ProgramInfo
