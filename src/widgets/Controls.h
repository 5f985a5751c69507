// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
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

// Colours. A colour of the design is set for the active and inactive window alike; what a
// control shows while disabled is said by the routine that sets it.
// A colour in every state: drawing that is never disabled (the header band, a fill).
void SetColorAllStates(QWidget *control, QPalette::ColorRole role, const QColor &color);
// A caption colour while enabled; disabled, the control shows the style's own disabled colour.
void SetEnabledColor(QWidget *control, QPalette::ColorRole role, const QColor &color);
// Text on a fixed fill (black on white lists): disabled, the text is dimmed toward the fill.
void SetFixedColors(QWidget *control, QPalette::ColorRole fillRole, const QColor &fill, QPalette::ColorRole textRole,
                    const QColor &text);
// Keeps a caption in its design hue, in a shade readable on the background it is drawn on
// (at least MinimumContrast), also after the palette or the style changes. Enabled states only.
void KeepReadable(QWidget *control, QPalette::ColorRole role, const QColor &design);

inline constexpr double MinimumContrast = 4.5;
// The contrast ratio of two colours as accessibility guidelines measure it (1 to 21).
double ContrastRatio(const QColor &a, const QColor &b);
// The design colour itself when it reaches the contrast on background (and on the slightly
// lighter or darker face a style paints from it), else the nearest shade of its hue that does.
QColor ReadableShade(const QColor &design, const QColor &background);
