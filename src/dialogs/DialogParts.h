// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QString>

class ClickLabel;
class QLabel;
class QObject;
class QPixmap;
class QSize;
class QWidget;

// Pieces both support dialogs are built from.
namespace DialogParts {

// The properties a picture control carries: its link address (help keyword) and, for
// the pictures with a press effect, its home top (tag) and home left (help context).
inline constexpr char HelpKeyword[] = "helpKeyword";
inline constexpr char Tag[] = "tag";
inline constexpr char HelpContext[] = "helpContext";

void EnsurePictures();
// One of the dialogs' pictures drawn at a size, stretched or keeping its proportions.
QPixmap Picture(const QString &name, QSize size, bool keepAspect = false);

// A clickable picture at its design place, with a hand cursor; purpose is what a screen
// reader announces, link its address (may be empty).
ClickLabel *LinkPicture(QWidget *parent, const char *name, const QRect &geometry, const QString &picture,
                        const QString &purpose, const QString &link = QString(), bool keepAspect = false);
// The link address stored on a control.
QString LinkOf(const QObject *control);

// A label's caption as labels show it: "&&" is one "&", a single "&" underlines the next
// character. The caption itself stays readable through Caption().
void SetCaption(QLabel *label, const QString &caption);
QString Caption(const QLabel *label);
QString ShownText(const QString &caption);

// The donation address in an input box, so that the user can copy it.
void ShowDonationAddress(QWidget *parent, const QString &prompt);

} // namespace DialogParts
