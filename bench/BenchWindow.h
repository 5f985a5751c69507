// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class TfrmPel;

// The real main window over a temporary program folder whose Cheat.db is a link to the
// benchmark catalogue. While it lives, boxes are recorded instead of shown.
class BenchWindow
{
public:
    explicit BenchWindow(const QString &catalogue);
    ~BenchWindow();
    BenchWindow(const BenchWindow &) = delete;
    BenchWindow &operator=(const BenchWindow &) = delete;

    // Shows the window; false, saying why, when it cannot.
    bool Open();
    TfrmPel &window() const { return *m_window; }

    // As the drop-down reports a pick by the user.
    void Choose(int platform);
    int RowOf(const QByteArray &title) const;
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
    class Boxes;

    QString m_catalogue;
    QTemporaryDir m_folder;
    std::unique_ptr<Boxes> m_boxes;
    std::unique_ptr<TfrmPel> m_window;
    QStringList m_otherBoxes;
    std::function<void(const QString &)> m_onMessage;
};

// The title of the platform's largest cheat entry, and its size in bytes; empty when there is none.
QByteArray LargestTitle(const QString &catalogue, int platform, qint64 *size);
