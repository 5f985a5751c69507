// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Controls.h"

QFont DesignFont(const QString &family, int pixelSize, bool bold)
{
    // Before the first font of a design family is resolved, whoever builds the window.
    InstallFontSubstitutes();
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont DefaultFont(bool bold)
{
    return DesignFont(QStringLiteral("MS Sans Serif"), 11, bold);
}

QFont FixedFont()
{
    return DesignFont(QStringLiteral("Courier New"), 12);
}

QFont DecorativeFont(int pixelSize, bool bold)
{
    return DesignFont(QStringLiteral("Comic Sans MS"), pixelSize, bold);
}

void InstallFontSubstitutes()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                                                               QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("Liberation Sans")});
}

static void InitPelorinResources()
{
    Q_INIT_RESOURCE(pelorin);
}

void EnsureResources()
{
    static const bool done = (InitPelorinResources(), true);
    Q_UNUSED(done);
}
