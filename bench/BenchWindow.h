// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "WindowFixture.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// The window fixture's main window over a program folder whose Cheat.db is a link to the
// benchmark catalogue. While it lives, boxes are recorded and printed instead of shown.
class BenchWindow
{
public:
    explicit BenchWindow(const QString &catalogue);
    ~BenchWindow();
    BenchWindow(const BenchWindow &) = delete;
    BenchWindow &operator=(const BenchWindow &) = delete;

    // Shows the window; false, saying why, when it cannot.
    bool Open();
    // Waits for the quick open index the window makes on a thread of its own after the start,
    // so a timed part does not share the cores with it; false, saying why, when it is not made.
    bool WaitForQuickOpen();
    // A fresh window over the same folder, drawn; true when it shows.
    bool Restart();
    TfrmPel &window() const { return *m_fixture.window(); }

    void Choose(int platform) { m_fixture.Choose(platform); }
    int RowOf(const QByteArray &title) const { return m_fixture.RowOf(title); }
    void ClickRow(int row);
    // Lays out and paints the whole window now, as the next screen update would.
    void Draw();

    struct SearchRun
    {
        double milliseconds = 0;
        // The longest time the window handled no event, from the click to the completion.
        double longestGap = 0;
        // The click alone: emptying the list and starting the worker.
        double clickMs = 0;
        int found = 0;
        QString message;
    };
    // A content search over the chosen platform, timed from the click on SEARCH until the
    // completion has run.
    SearchRun ContentSearch(const QString &query, bool exact);

    // Boxes other than a search's completion.
    const QStringList &otherBoxes() const { return m_otherBoxes; }

private:
    // A search's completion goes to m_onMessage while a search runs; every other box is kept.
    void Shown(const ScriptedPrompts::Shown &shown);

    QString m_catalogue;
    QStringList m_otherBoxes;
    std::function<void(const QString &)> m_onMessage;
    // Last, so the window closes while what its boxes reach still lives.
    WindowFixture m_fixture;
};

// When the watched viewport's first paint after Start() has been drawn, in ms; with ready, the
// first paint once ready() holds. The paint is drawn inside the filter, so the time includes it.
class FirstPaintClock : public QObject
{
public:
    explicit FirstPaintClock(std::function<bool()> ready = {}) : m_ready(std::move(ready)) {}
    void Start()
    {
        m_first = -1;
        m_timer.start();
    }
    // -1 until that paint.
    double first() const { return m_first; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> m_ready;
    QElapsedTimer m_timer;
    double m_first = -1;
    bool m_inside = false;
};

// The title of the platform's largest cheat entry, and its size in bytes; empty when there is none.
QByteArray LargestTitle(const QString &catalogue, int platform, qint64 *size);
