// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// Keeps controls at their distance to the edges of their parent while it is resized:
// anchored left and right stretches, right only moves with the right edge, and likewise
// for top and bottom. Positions are taken from the parent's first size.
class Anchors : public QObject
{
    Q_OBJECT
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };

    explicit Anchors(QWidget *parent, QSize designSize);
    void Add(QWidget *control, int edges);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Apply();

    struct Item
    {
        QWidget *control;
        QRect design;
        int edges;
    };
    QWidget *m_parent;
    QSize m_design;
    QList<Item> m_items;
};
