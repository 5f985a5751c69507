// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

// Creates a control with its design name as object name, at its design place.
template <typename W, typename... Args>
W *MakeControl(QWidget *parent, const char *name, const QRect &geometry, Args &&...args)
{
    W *control = new W(std::forward<Args>(args)..., parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

// The design's fonts, by the names the layout uses; font substitution maps them onto
// metric-compatible free fonts.
QFont DesignFont(const QString &family, int pixelSize, bool bold = false);
QFont DefaultFont(bool bold = false);
QFont FixedFont();
QFont DecorativeFont(int pixelSize, bool bold);
void InstallFontSubstitutes();
// The pictures live in a resource of this static library; link them in.
void EnsureResources();
