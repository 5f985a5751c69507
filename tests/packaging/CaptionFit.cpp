// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CaptionFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

namespace {

QString Describe(const QWidget *w, const QString &text, QSize needed, QSize room)
{
    return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
        .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

void Check(QStringList &clipped, const QWidget *w, const QString &text, QSize needed, QSize room)
{
    if (needed.width() > room.width() || needed.height() > room.height())
        clipped.append(Describe(w, text, needed, room));
}

// Room for the caption of a push button, check box or radio button, as the style lays it out.
QRect ButtonTextRoom(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        element = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(element, &option, button);
}

void CheckButton(QStringList &clipped, const QAbstractButton *button)
{
    if (button->text().isEmpty())
        return;
    const QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (qobject_cast<const QToolButton *>(button)) {
        // A text-only tool button draws its caption inside its frame.
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        Check(clipped, button, button->text(), needed, button->size() - QSize(2 * frame, 2 * frame));
        return;
    }
    Check(clipped, button, button->text(), needed, ButtonTextRoom(button).size());
}

void CheckLabel(QStringList &clipped, const QLabel *label)
{
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return;
    const QRect room =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    if (label->wordWrap()) {
        // The lines it breaks into have to fit its height.
        Check(clipped, label, label->text(), QSize(label->width(), label->heightForWidth(label->width())),
              label->size());
        return;
    }
    Check(clipped, label, label->text(), label->fontMetrics().size(Qt::TextShowMnemonic, label->text()), room.size());
}

// Every platform of the list, not only the chosen one, has to fit the closed list.
void CheckCombo(QStringList &clipped, const QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect room =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        Check(clipped, combo, text, combo->fontMetrics().size(Qt::TextSingleLine, text), room.size());
    }
}

void CheckCueText(QStringList &clipped, const QLineEdit *edit)
{
    if (edit->placeholderText().isEmpty())
        return;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // The edit keeps a small margin of its own on each side of its text.
    const QSize margins(2 * 2, 0);
    Check(clipped, edit, edit->placeholderText(),
          edit->fontMetrics().size(Qt::TextSingleLine, edit->placeholderText()) + margins, room.size());
}

} // namespace

QStringList ClippedCaptions(QWidget *root)
{
    QStringList clipped;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(root))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            CheckButton(clipped, button);
        else if (auto *label = qobject_cast<QLabel *>(w))
            CheckLabel(clipped, label);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            CheckCombo(clipped, combo);
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            CheckCueText(clipped, edit);
    }
    return clipped;
}
