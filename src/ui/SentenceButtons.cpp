// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SentenceButtons.h"

#include <QButtonGroup>
#include <QToolButton>

QButtonGroup *SetUpSentenceButtons(QObject *owner, QToolButton *exact, QToolButton *random)
{
    exact->setText(QStringLiteral("E"));
    exact->setToolTip(QStringLiteral("Exact sentence"));
    random->setText(QStringLiteral("R"));
    random->setToolTip(QStringLiteral("Random sentence"));
    auto *group = new QButtonGroup(owner);
    group->setExclusive(true);
    for (QToolButton *b : {exact, random}) {
        b->setCheckable(true);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setAccessibleName(b->text());
        b->setAccessibleDescription(b->toolTip());
        group->addButton(b);
    }
    exact->setChecked(true);
    return group;
}
