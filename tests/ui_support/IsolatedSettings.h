// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dialogs/RegistryRoutines.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

// Window tests turn the donation prompt off, or every start-up would wait for it.
inline void NoDonationPrompt()
{
    WriteRegString(RegistryKeys::Support, ProductValueName(RegistryKeys::ProductNumber), QStringLiteral("0"));
}

// A registry of the test program's own: test mode under a home folder that lives as long
// as this object, so test programs running side by side never see each other's values.
class IsolatedSettings
{
public:
    IsolatedSettings() : m_oldHome(qgetenv("HOME"))
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("HOME", QFile::encodeName(m_home.path()));
    }
    ~IsolatedSettings() { qputenv("HOME", m_oldHome); }
    IsolatedSettings(const IsolatedSettings &) = delete;
    IsolatedSettings &operator=(const IsolatedSettings &) = delete;

    bool isValid() const { return m_home.isValid(); }
    void NoDonationPrompt() const { ::NoDonationPrompt(); }

private:
    QByteArray m_oldHome;
    QTemporaryDir m_home;
};
