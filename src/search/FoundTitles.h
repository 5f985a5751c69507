// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/TitleList.h"

#include <QList>
#include <utility>

// A batch of a search's matches in list order, each title with where its text lay when it was
// tested: the user's file (tested by all words) or a catalogue entry. The handlers take the
// source from here: by the time a batch arrives the user lists may have changed.
struct FoundTitles
{
    FoundTitles() = default;
    // Titles all from one kind of source.
    explicit FoundTitles(TitleList from, bool user = false) : titles(std::move(from)), userFile(titles.size(), user) {}

    TitleList titles;
    QList<bool> userFile;
    // Each title's place in its platform's visible list (TitleOrder), when the search was asked
    // for them.
    QList<int> places;

    qsizetype size() const { return titles.size(); }
    bool isEmpty() const { return titles.isEmpty(); }
    void Add(const QByteArray &title, bool user)
    {
        titles.append(title);
        userFile.append(user);
    }
    // The batch that came after this one.
    void Append(FoundTitles &&later)
    {
        if (isEmpty()) {
            *this = std::move(later);
            return;
        }
        titles.append(std::move(later.titles));
        userFile.append(std::move(later.userFile));
        places.append(std::move(later.places));
    }
    // Titles [from, from + count) with what belongs to them.
    FoundTitles Mid(qsizetype from, qsizetype count) const
    {
        FoundTitles part;
        part.titles = titles.mid(from, count);
        part.userFile = userFile.mid(from, count);
        part.places = places.mid(from, count);
        return part;
    }
    void clear() { *this = FoundTitles(); }
};
