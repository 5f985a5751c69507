// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Anchors.h"

#include <QEvent>
#include <QWidget>

Anchors::Anchors(QWidget *parent, QSize designSize) : QObject(parent), m_parent(parent), m_design(designSize)
{
    parent->installEventFilter(this);
}

void Anchors::Add(QWidget *control, int edges)
{
    m_items.append({control, control->geometry(), edges});
}

bool Anchors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_parent && event->type() == QEvent::Resize)
        Apply();
    return QObject::eventFilter(watched, event);
}

void Anchors::Apply()
{
    const int dx = m_parent->width() - m_design.width();
    const int dy = m_parent->height() - m_design.height();
    for (const Item &item : std::as_const(m_items)) {
        QRect r = item.design;
        if ((item.edges & Left) && (item.edges & Right))
            r.setWidth(r.width() + dx);
        else if (item.edges & Right)
            r.moveLeft(r.left() + dx);
        if ((item.edges & Top) && (item.edges & Bottom))
            r.setHeight(r.height() + dy);
        else if (item.edges & Bottom)
            r.moveTop(r.top() + dy);
        item.control->setGeometry(r);
    }
}
