// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuickOpenIndex.h"

#include "TitleWords.h"
#include "base/InParts.h"
#include "catalogue/Catalogue.h"
#include "catalogue/TextCodec.h"

#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A title's key: a byte saying which word lists follow, then the lists, each starting with
// kSection and each word in it with a blank, so " zel" occurs in a key exactly when a word of
// it begins with "zel". The runs come first, then the joined words when they differ, then the
// same without the article when there is one. Keys lie one after the other in one buffer; a
// word never reaches into the next key.
struct QuickOpenIndex::Segment
{
    TitleList titles;
    QByteArray keys;
    // Key i ends where key i + 1 begins.
    QList<qsizetype> ends;
    QSet<QByteArray> folded;
};

// What one platform's search found: how many, and the first places of each rank.
struct QuickOpenIndex::Found
{
    qsizetype total = 0;
    std::array<QList<qsizetype>, 4> ranked;
    // Near matches: how many typed words only a typo matched, and the title's place.
    QList<std::pair<qsizetype, qsizetype>> near;
};

struct QuickOpenIndex::Query
{
    struct Term
    {
        // With a blank before each, as they occur in a key.
        QByteArray joined;
        QByteArrayList parts;
        // Of the joined word, for the typo rule.
        qsizetype letters = 0;
    };
    TitleWords words;
    QList<Term> terms;
    // What every matching key holds: the longest of the typed words' first runs, with its blank.
    QByteArray scan;
};

namespace {

using Term = QuickOpenIndex::Query::Term;
using Rank = QuickOpenIndex::Rank;

constexpr char kSection = '\x01';
// The key's first byte: kKeyStart plus these flags.
constexpr char kKeyStart = '\x10';
constexpr int kJoinedList = 1;
constexpr int kBareLists = 2;
// A typed word of this many letters may be a typo away from the title's.
constexpr qsizetype kTypoLetters = 5;

struct ShortNameRow
{
    int platform;
    const char16_t *name;
};

constexpr ShortNameRow kShortNames[] = {
    {PlatformIndex::Iphone, u"iphone"},    {PlatformIndex::Xbox, u"xbox"},
    {PlatformIndex::Xbox360, u"x360"},     {PlatformIndex::Ds3, u"3ds"},
    {PlatformIndex::N64, u"n64"},          {PlatformIndex::Ds, u"ds"},
    {PlatformIndex::GameBoy, u"gb"},       {PlatformIndex::GameBoyAdvance, u"gba"},
    {PlatformIndex::GameCube, u"gc"},      {PlatformIndex::Nes, u"nes"},
    {PlatformIndex::Snes, u"snes"},        {PlatformIndex::Wii, u"wii"},
    {PlatformIndex::WiiU, u"wiiu"},        {PlatformIndex::NGage, u"ngage"},
    {PlatformIndex::Panasonic3do, u"3do"}, {PlatformIndex::Pc, u"pc"},
    {PlatformIndex::Dreamcast, u"dc"},     {PlatformIndex::MegaDrive, u"md"},
    {PlatformIndex::Ps2, u"ps2"},          {PlatformIndex::Ps3, u"ps3"},
    {PlatformIndex::Psp, u"psp"},
};
static_assert(std::size(kShortNames) == PlatformTable::Count);

std::string_view View(const QByteArray &bytes)
{
    return {bytes.constData(), size_t(bytes.size())};
}

void AppendList(QByteArray &key, const QByteArrayList &words)
{
    key.append(kSection);
    for (const QByteArray &word : words) {
        key.append(' ');
        key.append(word);
    }
}

void AppendKey(QByteArray &keys, const TitleWords &words)
{
    const int flags = (words.joinedDiffers() ? kJoinedList : 0) | (words.hasBare() ? kBareLists : 0);
    keys.append(char(kKeyStart + flags));
    AppendList(keys, words.parts);
    if (flags & kJoinedList)
        AppendList(keys, words.joined);
    if (flags & kBareLists) {
        AppendList(keys, words.bareParts);
        if (flags & kJoinedList)
            AppendList(keys, words.bareJoined);
    }
}

bool Holds(std::string_view key, std::string_view needle)
{
    return key.find(needle) != std::string_view::npos;
}

bool TermMatches(std::string_view key, const Term &term)
{
    if (Holds(key, View(term.joined)))
        return true;
    if (term.parts.size() < 2)
        return false;
    return std::all_of(term.parts.begin(), term.parts.end(),
                       [&](const QByteArray &part) { return Holds(key, View(part)); });
}

// The words of one list, without their blanks.
QList<std::string_view> ListWords(std::string_view list)
{
    QList<std::string_view> words;
    size_t at = 0;
    while (at < list.size()) {
        const size_t begin = at + 1;
        size_t end = list.find(' ', begin);
        if (end == std::string_view::npos)
            end = list.size();
        words.append(list.substr(begin, end - begin));
        at = end;
    }
    return words;
}

// A key's lists: runs, joined words, the runs and joined words without the article. A list the
// key leaves out is the one it equals; without an article the last two are empty.
std::array<QList<std::string_view>, 4> KeyLists(std::string_view key)
{
    const int flags = key[0] - kKeyStart;
    QList<std::string_view> lists;
    size_t at = 1;
    while (at < key.size()) {
        size_t next = key.find(kSection, at + 1);
        if (next == std::string_view::npos)
            next = key.size();
        lists.append(key.substr(at + 1, next - at - 1));
        at = next;
    }
    std::array<QList<std::string_view>, 4> words;
    qsizetype i = 0;
    words[0] = ListWords(lists.value(i++));
    words[1] = (flags & kJoinedList) ? ListWords(lists.value(i++)) : words[0];
    if (flags & kBareLists) {
        words[2] = ListWords(lists.value(i++));
        words[3] = (flags & kJoinedList) ? ListWords(lists.value(i++)) : words[2];
    }
    return words;
}

// The typed words begin the title's, in order, from its first word.
bool StartsInOrder(const QByteArrayList &typed, const QList<std::string_view> &title)
{
    if (typed.isEmpty() || typed.size() > title.size())
        return false;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const std::string_view word = View(typed[i]);
        if (title[i].substr(0, word.size()) != word)
            return false;
    }
    return true;
}

template <typename List>
std::string Concatenated(const List &words)
{
    std::string all;
    for (const auto &word : words)
        all.append(word.data(), size_t(word.size()));
    return all;
}

// The first byte of the title's first word, with and without the article (0 for none).
std::array<char, 2> FirstBytes(std::string_view key)
{
    std::array<char, 2> first{key.size() > 3 ? key[3] : '\0', '\0'};
    const int flags = key[0] - kKeyStart;
    if (flags & kBareLists) {
        size_t at = 1;
        for (int list = (flags & kJoinedList) ? 2 : 1; list > 0 && at != std::string_view::npos; --list)
            at = key.find(kSection, at + 1);
        if (at != std::string_view::npos && at + 2 < key.size())
            first[1] = key[at + 2];
    }
    return first;
}

Rank RankOf(std::string_view key, const TitleWords &typed)
{
    // Most titles that match do not begin with the typed word's letter: no more to look at.
    const std::array<char, 2> first = FirstBytes(key);
    const char typedFirst[] = {typed.parts.first().front(), typed.hasBare() ? typed.bareParts.first().front() : '\0'};
    bool begins = false;
    for (const char t : typedFirst)
        for (const char f : first)
            begins = begins || (t != '\0' && t == f);
    if (!begins)
        return Rank::AllWords;

    const std::array<QList<std::string_view>, 4> title = KeyLists(key);
    // With or without the article on either side. Blanks and marks aside the same letters are
    // the exact title ("Spider-Man" typed as "spider man", "A/B" as "a b"); beginning the title
    // is word by word, runs against runs and joined words against joined words, or letters.
    const QByteArrayList *typedRuns[] = {&typed.parts, &typed.bareParts};
    const QByteArrayList *typedJoined[] = {&typed.joined, &typed.bareJoined};
    bool starts = false;
    for (int t = 0; t < 2; ++t) {
        if (typedRuns[t]->isEmpty())
            continue;
        const std::string typedLetters = Concatenated(*typedRuns[t]);
        for (size_t a = 0; a < 2; ++a) {
            const QList<std::string_view> &runs = title[2 * a];
            if (runs.isEmpty())
                continue;
            const std::string titleLetters = Concatenated(runs);
            if (titleLetters == typedLetters)
                return Rank::Exact;
            starts = starts || titleLetters.starts_with(typedLetters) || StartsInOrder(*typedRuns[t], runs) ||
                     StartsInOrder(*typedJoined[t], title[2 * a + 1]);
        }
    }
    return starts ? Rank::StartsWith : Rank::AllWords;
}

// Equal but for one letter added, dropped, changed, or two neighbours swapped.
template <typename Char>
bool WithinOneTypo(const Char *a, qsizetype na, const Char *b, qsizetype nb)
{
    if (na > nb)
        return WithinOneTypo(b, nb, a, na);
    if (nb - na > 1)
        return false;
    qsizetype i = 0;
    while (i < na && a[i] == b[i])
        ++i;
    if (i == na)
        return true;
    const auto same = [](const Char *x, const Char *y, qsizetype n) { return std::equal(x, x + n, y); };
    if (na < nb)
        return same(a + i, b + i + 1, na - i);
    if (same(a + i + 1, b + i + 1, na - i - 1))
        return true;
    return i + 1 < na && a[i] == b[i + 1] && a[i + 1] == b[i] && same(a + i + 2, b + i + 2, na - i - 2);
}

// A typed word for the typo rule, as bytes and as letters.
struct TypoWord
{
    std::string bytes;
    std::u32string letters;
    bool ascii = true;
};

// Whether the start of word is within one typo of typed (letters, not bytes).
bool NearStart(const TypoWord &typed, std::string_view word, std::u32string &scratch)
{
    // One typo leaves one of the first two letters where it was, or swaps them.
    if (typed.ascii && word.size() >= 2 && uchar(word[0]) < 0x80 && uchar(word[1]) < 0x80 &&
        word[0] != typed.bytes[0] && word[0] != typed.bytes[1] && word[1] != typed.bytes[0] &&
        word[1] != typed.bytes[1])
        return false;
    const bool ascii = typed.ascii && std::all_of(word.begin(), word.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii) {
        const std::string_view q = typed.bytes;
        if (word.size() < 2)
            return false;
        const qsizetype n = qsizetype(q.size());
        const qsizetype m = qsizetype(word.size());
        for (qsizetype length = n - 1; length <= std::min(m, n + 1); ++length)
            if (WithinOneTypo(q.data(), n, word.data(), length))
                return true;
        return false;
    }
    const QList<uint> points = QString::fromUtf8(word.data(), qsizetype(word.size())).toUcs4();
    scratch.assign(points.begin(), points.end());
    const qsizetype n = qsizetype(typed.letters.size());
    const qsizetype m = qsizetype(scratch.size());
    for (qsizetype length = n - 1; length <= std::min(m, n + 1); ++length)
        if (WithinOneTypo(typed.letters.data(), n, scratch.data(), length))
            return true;
    return false;
}

// The typed word is a typo away from the start of one of the key's words.
bool NearInKey(std::string_view key, const TypoWord &typed, std::u32string &scratch)
{
    // The runs and the joined words hold every word; the lists without the article repeat them.
    const int flags = key[0] - kKeyStart;
    size_t limit = key.find(kSection, 2);
    if (limit != std::string_view::npos && (flags & kJoinedList))
        limit = key.find(kSection, limit + 1);
    const std::string_view words = key.substr(0, limit);
    for (size_t blank = words.find(' '); blank != std::string_view::npos;) {
        const size_t begin = blank + 1;
        blank = words.find(' ', begin);
        std::string_view word = words.substr(begin, (blank == std::string_view::npos ? words.size() : blank) - begin);
        if (!word.empty() && word.back() == kSection)
            word.remove_suffix(1);
        if (NearStart(typed, word, scratch))
            return true;
    }
    return false;
}

// Runs work for every platform, on this thread and a few others taking platforms in turn:
// each platform's search is its own, so the figures come out the same on any number of them.
void SideBySide(const std::function<void(int)> &work)
{
    static const int threads = std::clamp(QThread::idealThreadCount(), 1, 4);
    TakeInTurn(PlatformTable::Count, threads, work);
}

} // namespace

QuickOpenIndex::QuickOpenIndex()
{
    static const std::shared_ptr<const Segment> empty = MakeSegment({});
    m_segments.fill(empty);
}

std::shared_ptr<const QuickOpenIndex::Segment> QuickOpenIndex::MakeSegment(const TitleList &titles)
{
    auto segment = std::make_shared<Segment>();
    segment->titles = titles;
    segment->ends.reserve(titles.size());
    segment->folded.reserve(titles.size());
    for (const QByteArray &title : titles) {
        // A user title is a file's name: its escapes read as what they stand for.
        AppendKey(segment->keys, TitleWords::Of(TextCodec::Decode(UnescapeIndexLine(title))));
        segment->ends.append(segment->keys.size());
        segment->folded.insert(FoldTitle(title));
    }
    segment->keys.squeeze();
    return segment;
}

QuickOpenIndex QuickOpenIndex::Build(const Catalogue &catalogue)
{
    QuickOpenIndex index;
    for (int k = 0; k < PlatformTable::Count; ++k)
        index.m_segments[size_t(k)] = MakeSegment(catalogue.ListPlatform(k).titles);
    return index;
}

QuickOpenIndex QuickOpenIndex::WithPlatform(int platform, const TitleList &titles) const
{
    QuickOpenIndex index = *this;
    if (PlatformTable::IsValid(platform))
        index.m_segments[size_t(platform)] = MakeSegment(titles);
    return index;
}

QuickOpenIndex QuickOpenIndex::WithPlatformFrom(const Catalogue &catalogue, int platform) const
{
    if (!PlatformTable::IsValid(platform))
        return *this;
    return WithPlatform(platform, catalogue.ListPlatform(platform).titles);
}

bool QuickOpenIndex::Holds(int platform, QByteArrayView title) const
{
    return PlatformTable::IsValid(platform) && m_segments[size_t(platform)]->folded.contains(FoldTitle(title));
}

qsizetype QuickOpenIndex::Count() const
{
    qsizetype count = 0;
    for (const auto &segment : m_segments)
        count += segment->titles.size();
    return count;
}

const TitleList &QuickOpenIndex::Titles(int platform) const
{
    static const TitleList none;
    return PlatformTable::IsValid(platform) ? m_segments[size_t(platform)]->titles : none;
}

QString QuickOpenIndex::ShortName(int platform)
{
    for (const ShortNameRow &row : kShortNames)
        if (row.platform == platform)
            return QString::fromUtf16(row.name);
    return {};
}

int QuickOpenIndex::PlatformOfShortName(QStringView name)
{
    for (const ShortNameRow &row : kShortNames)
        if (name.compare(QStringView(row.name), Qt::CaseInsensitive) == 0)
            return row.platform;
    return PlatformTable::None;
}

QuickOpenIndex::Result QuickOpenIndex::Find(QStringView typed, qsizetype maxRows) const
{
    Result result = FindAsTyped(typed, maxRows);
    // A title may hold a colon ("Star Quest: Part 2"): an unknown word before one is searched
    // as typed, and named only when that finds nothing.
    const qsizetype colon = typed.indexOf(u':');
    if (result.total == 0 && !result.listsPlatforms && result.platform == PlatformTable::None && colon > 0) {
        const QStringView before = typed.first(colon).trimmed();
        if (!before.isEmpty() && std::none_of(before.begin(), before.end(), [](QChar c) { return c.isSpace(); }))
            result.unknownShortName = before.toString();
    }
    return result;
}

QuickOpenIndex::Result QuickOpenIndex::FindAsTyped(QStringView typed, qsizetype maxRows) const
{
    Result result;
    if (typed.trimmed() == u":") {
        result.listsPlatforms = true;
        return result;
    }
    QStringView text = typed;
    if (const qsizetype colon = text.indexOf(u':'); colon > 0) {
        result.platform = PlatformOfShortName(text.first(colon).trimmed());
        if (result.platform != PlatformTable::None)
            text = text.sliced(colon + 1);
    }

    Query query;
    query.words = TitleWords::Of(text);
    qsizetype part = 0;
    for (const QByteArray &joined : std::as_const(query.words.joined)) {
        Term term;
        term.joined = ' ' + joined;
        term.letters = QString::fromUtf8(joined).toUcs4().size();
        // A word's runs make up its joined form.
        for (qsizetype length = 0; length < joined.size(); length += query.words.parts[part++].size())
            term.parts.append(' ' + query.words.parts[part]);
        if (term.parts.first().size() > query.scan.size())
            query.scan = term.parts.first();
        query.terms.append(std::move(term));
    }

    if (query.terms.isEmpty()) {
        // "ds:" alone lists that platform's titles.
        if (result.platform == PlatformTable::None)
            return result;
        const TitleList &titles = m_segments[size_t(result.platform)]->titles;
        result.total = titles.size();
        for (qsizetype i = 0; i < std::min(titles.size(), maxRows); ++i)
            result.rows.append(Row{result.platform, titles[i], Rank::AllWords});
        return result;
    }

    std::array<Found, PlatformTable::Count> found;
    const auto searched = [&](int k) { return result.platform == PlatformTable::None || result.platform == k; };
    SideBySide([&](int k) {
        if (searched(k))
            FindIn(*m_segments[size_t(k)], query, maxRows, found[size_t(k)]);
    });
    for (const Found &platform : found)
        result.total += platform.total;
    // Typos count only in long words.
    const bool near = result.total == 0 && std::any_of(query.terms.begin(), query.terms.end(),
                                                       [](const Term &t) { return t.letters >= kTypoLetters; });
    if (near) {
        SideBySide([&](int k) {
            if (searched(k))
                FindNear(*m_segments[size_t(k)], query, maxRows, found[size_t(k)]);
        });
        for (const Found &platform : found)
            result.total += platform.total;
    }
    // Best rank first, then platform order, then list order.
    if (near) {
        // Fewer typos first.
        for (qsizetype typos = 1; typos <= query.terms.size(); ++typos)
            for (int k = 0; k < PlatformTable::Count; ++k)
                for (const auto &[count, title] : found[size_t(k)].near) {
                    if (result.rows.size() == maxRows)
                        return result;
                    if (count == typos)
                        result.rows.append(Row{k, m_segments[size_t(k)]->titles[title], Rank::Near});
                }
        return result;
    }
    for (size_t r = 0; r <= size_t(Rank::AllWords); ++r)
        for (int k = 0; k < PlatformTable::Count; ++k)
            for (const qsizetype title : found[size_t(k)].ranked[r]) {
                if (result.rows.size() == maxRows)
                    return result;
                result.rows.append(Row{k, m_segments[size_t(k)]->titles[title], Rank(r)});
            }
    return result;
}

void QuickOpenIndex::FindIn(const Segment &segment, const Query &query, qsizetype maxRows, Found &found)
{
    const char *keys = segment.keys.constData();
    const size_t size = size_t(segment.keys.size());
    const std::string_view scan = View(query.scan);
    size_t at = 0;
    qsizetype title = 0;
    // Only keys that hold the scanned run are looked at.
    while (at < size) {
        const void *hit = memmem(keys + at, size - at, scan.data(), scan.size());
        if (!hit)
            break;
        const auto offset = qsizetype(static_cast<const char *>(hit) - keys);
        title = std::upper_bound(segment.ends.begin() + title, segment.ends.end(), offset) - segment.ends.begin();
        const qsizetype begin = title == 0 ? 0 : segment.ends[title - 1];
        const qsizetype end = segment.ends[title];
        const std::string_view key(keys + begin, size_t(end - begin));
        at = size_t(end);
        if (!std::all_of(query.terms.begin(), query.terms.end(), [&](const Term &t) { return TermMatches(key, t); }))
            continue;
        ++found.total;
        // The rank decides which rows show: only a better one than those already full is wanted.
        if (found.ranked[size_t(Rank::Exact)].size() < maxRows) {
            QList<qsizetype> &rows = found.ranked[size_t(RankOf(key, query.words))];
            if (rows.size() < maxRows)
                rows.append(title);
        }
        ++title;
    }
}

void QuickOpenIndex::FindNear(const Segment &segment, const Query &query, qsizetype maxRows, Found &found)
{
    std::vector<TypoWord> typed;
    for (const Term &term : query.terms) {
        TypoWord word;
        word.bytes = term.joined.sliced(1).toStdString();
        const QList<uint> points = QString::fromUtf8(term.joined.sliced(1)).toUcs4();
        word.letters.assign(points.begin(), points.end());
        word.ascii = word.letters.size() == word.bytes.size();
        typed.push_back(std::move(word));
    }
    std::u32string scratch;
    const std::string_view keys = View(segment.keys);
    // Enough rows for any count of typos to fill the shown ones.
    const qsizetype kept = maxRows * query.terms.size();
    qsizetype begin = 0;
    for (qsizetype title = 0; title < segment.titles.size(); ++title) {
        const qsizetype end = segment.ends[title];
        const std::string_view key = keys.substr(size_t(begin), size_t(end - begin));
        begin = end;
        // Short words must match as typed: they are the cheaper test, so they go first.
        bool near = std::all_of(query.terms.begin(), query.terms.end(), [&](const Term &term) {
            return term.letters >= kTypoLetters || TermMatches(key, term);
        });
        for (qsizetype t = 0; t < query.terms.size() && near; ++t) {
            const Term &term = query.terms[t];
            // A word's own start is within one typo of it too: only a word of several runs needs the
            // full test besides.
            near = term.letters < kTypoLetters || NearInKey(key, typed[size_t(t)], scratch) ||
                   (term.parts.size() > 1 && TermMatches(key, term));
        }
        if (!near)
            continue;
        ++found.total;
        if (found.near.size() < kept) {
            const auto typos = std::count_if(query.terms.begin(), query.terms.end(),
                                             [&](const Term &term) { return !TermMatches(key, term); });
            found.near.append({qsizetype(typos), title});
        }
    }
}
