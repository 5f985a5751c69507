// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ScriptedPrompts.h"
#include "WindowTestKit.h"
#include "widgets/ProgramInfo.h"

#include <QTest>
#include <QWidget>

// The one box a click on a donation picture shows: the address to copy, under the prompt.
inline void VerifyDonationBox(const ScriptedPrompts &prompts, const QString &prompt)
{
    QCOMPARE(prompts.shown().size(), 1);
    const ScriptedPrompts::Shown &box = prompts.shown().first();
    QCOMPARE(box.kind, ScriptedPrompts::Kind::Input);
    QCOMPARE(box.caption, QStringLiteral("Support Us"));
    QCOMPARE(box.text, prompt + QStringLiteral("\r\rThanks!"));
    QCOMPARE(box.value, ProgramInfo::DonationAddress);
}
