// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

// The rows of a list model in one vector, kept in sorted order, with batches of new rows merged
// in one pass over the rows, however many land apart. While a batch goes in, the vector holds a
// gap where the rows still to come go: the rows before the gap and those after it are what the
// model shows, so each run of new rows that lands in one place is announced to the views as an
// insertion of its own (last place first), and the views keep their selection and their scroll
// position. Row access sees through the gap at any time.
template <class T>
class SortedRows
{
public:
    std::size_t size() const { return m_items.size() - m_gap; }
    bool empty() const { return size() == 0; }
    const T &operator[](std::size_t row) const { return m_items[row < m_gapAt ? row : row + m_gap]; }
    T &operator[](std::size_t row) { return m_items[row < m_gapAt ? row : row + m_gap]; }

    void clear()
    {
        m_items.clear();
        m_gapAt = m_gap = 0;
    }
    void assign(std::vector<T> &&items)
    {
        m_items = std::move(items);
        m_gapAt = m_gap = 0;
    }
    void append(std::vector<T> &&items)
    {
        m_items.insert(m_items.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    }
    void erase(std::size_t row) { m_items.erase(m_items.begin() + std::ptrdiff_t(row)); }
    template <class Less>
    std::size_t UpperBound(std::size_t from, const T &item, Less less) const
    {
        return std::size_t(std::upper_bound(m_items.begin() + std::ptrdiff_t(from), m_items.end(), item, less) -
                           m_items.begin());
    }

    // Puts added, sorted by less, at their places among the rows from row from on, each after
    // the rows equal to it. Every run of them that lands in one place is announced:
    // begin(first, last) before the rows [first, last] are there, end() after.
    template <class Less, class Begin, class End>
    void Merge(std::size_t from, std::vector<T> &&added, Less less, Begin begin, End end)
    {
        if (added.empty())
            return;
        // Where each run lands: the rows before it that were there already.
        struct Run
        {
            std::size_t at;
            std::size_t first;
            std::size_t count;
        };
        std::vector<Run> runs;
        std::size_t at = from;
        for (std::size_t i = 0; i < added.size(); ++i) {
            at = UpperBound(at, added[i], less);
            if (!runs.empty() && runs.back().at == at)
                ++runs.back().count;
            else
                runs.push_back({at, i, 1});
        }
        const std::size_t shown = m_items.size();
        m_items.resize(shown + added.size());
        m_gapAt = shown;
        m_gap = added.size();
        for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
            begin(run->at, run->at + run->count - 1);
            // The rows from the run's place up to the gap go behind it; the run fills its end.
            std::move_backward(m_items.begin() + std::ptrdiff_t(run->at), m_items.begin() + std::ptrdiff_t(m_gapAt),
                               m_items.begin() + std::ptrdiff_t(m_gapAt + m_gap));
            m_gap -= run->count;
            m_gapAt = run->at;
            std::move(added.begin() + std::ptrdiff_t(run->first),
                      added.begin() + std::ptrdiff_t(run->first + run->count),
                      m_items.begin() + std::ptrdiff_t(m_gapAt + m_gap));
            end();
        }
        m_gapAt = 0;
    }

    // The other way in, for a batch that spreads over many rows: appended first, the batch (its
    // rows [tail, size()) sorted by less) goes to its places among the rows [from, tail) in one
    // pass, each after the rows equal to it. The views are told of one insertion at the end and
    // then one reordering, whatever the number of places.
    template <class Less>
    void MergeTail(std::size_t from, std::size_t tail, Less less)
    {
        std::inplace_merge(m_items.begin() + std::ptrdiff_t(from), m_items.begin() + std::ptrdiff_t(tail),
                           m_items.end(), less);
    }
    // Where row, as the rows stand before MergeTail(from, tail, less), is after it.
    template <class Less>
    std::size_t RowAfterMerge(std::size_t row, std::size_t from, std::size_t tail, Less less) const
    {
        if (row < from)
            return row;
        const auto first = m_items.begin() + std::ptrdiff_t(from);
        const auto tailAt = m_items.begin() + std::ptrdiff_t(tail);
        // A row that was there: after the batch's rows before it.
        if (row < tail)
            return row + std::size_t(std::lower_bound(tailAt, m_items.end(), m_items[row], less) - tailAt);
        // A batch's row: after the batch's rows before it and the rows not after it.
        return std::size_t(std::upper_bound(first, tailAt, m_items[row], less) - m_items.begin()) + (row - tail);
    }

private:
    std::vector<T> m_items;
    // Rows [m_gapAt, m_gapAt + m_gap) of the vector are no rows (only while a batch goes in).
    std::size_t m_gapAt = 0;
    std::size_t m_gap = 0;
};
