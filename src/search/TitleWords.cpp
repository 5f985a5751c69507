// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TitleWords.h"

#include <QList>
#include <algorithm>

namespace {

bool IsAsciiText(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool IsMark(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

// Letters that no decomposition turns into plain ones, as a reader would spell them plainly.
const char16_t *WrittenOut(char32_t c)
{
    switch (c) {
    case U'ß':
        return u"ss";
    case U'æ':
        return u"ae";
    case U'œ':
        return u"oe";
    case U'þ':
        return u"th";
    case U'ø':
        return u"o";
    case U'đ':
    case U'ð':
        return u"d";
    case U'ł':
        return u"l";
    case U'ħ':
        return u"h";
    case U'ı':
        return u"i";
    case U'ŧ':
        return u"t";
    default:
        return nullptr;
    }
}

// The character at i; i moves on to the second half of a surrogate pair.
char32_t CodePointAt(const QString &text, qsizetype &i)
{
    const char32_t c = text[i].unicode();
    if (!QChar::isHighSurrogate(c) || i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
        return c;
    ++i;
    return QChar::surrogateToUcs4(text[i - 1], text[i]);
}

void AppendCodePoint(QString &out, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        out.append(QChar(QChar::highSurrogate(c)));
        out.append(QChar(QChar::lowSurrogate(c)));
    } else {
        out.append(QChar(char16_t(c)));
    }
}

// Japanese and Chinese are written without blanks; a change between their scripts (kanji,
// hiragana, katakana, or to and from another script) is where a reader sees a word begin, so
// "ポケモン不思議のダンジョン" is found by "ダンジョン". Marks and digits belong to no script
// and keep the run going.
int ScriptOfRun(char32_t c)
{
    switch (const QChar::Script script = QChar::script(c)) {
    case QChar::Script_Common:
    case QChar::Script_Inherited:
        return -1;
    default:
        return script;
    }
}

bool IsWrittenWithoutBlanks(int script)
{
    return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana;
}

// One blank-separated word of a text as it was written.
struct RawWord
{
    QByteArrayList parts;
    bool startsWithMark = false;
    bool endsWithMark = false;
    bool endsWithComma = false;
};

QList<RawWord> RawWords(const QString &folded)
{
    QList<RawWord> words;
    RawWord word;
    QString run;
    bool inWord = false;
    bool lastWasMark = false;
    char32_t last = 0;
    int runScript = -1;
    const auto endRun = [&] {
        if (!run.isEmpty())
            word.parts.append(run.toUtf8());
        run.clear();
        runScript = -1;
    };
    const auto endWord = [&] {
        endRun();
        if (!inWord)
            return;
        word.endsWithMark = lastWasMark;
        word.endsWithComma = lastWasMark && last == U',';
        words.append(std::move(word));
        word = RawWord();
        inWord = false;
    };
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const char32_t c = CodePointAt(folded, i);
        if (QChar::isSpace(c)) {
            endWord();
            continue;
        }
        const bool letter = QChar::isLetterOrNumber(c);
        if (!inWord) {
            inWord = true;
            word.startsWithMark = !letter;
        }
        if (letter) {
            if (const int script = ScriptOfRun(c); script >= 0) {
                if (runScript >= 0 && script != runScript &&
                    (IsWrittenWithoutBlanks(script) || IsWrittenWithoutBlanks(runScript)))
                    endRun();
                runScript = script;
            }
            AppendCodePoint(run, c);
        } else {
            endRun();
            last = c;
        }
        lastWasMark = !letter;
    }
    endWord();
    return words;
}

bool IsArticle(const RawWord &word)
{
    return word.parts.size() == 1 && (word.parts[0] == "the" || word.parts[0] == "a" || word.parts[0] == "an");
}

// The word that is the text's article, or -1.
qsizetype ArticleAt(const QList<RawWord> &words)
{
    const auto hasParts = [](const RawWord &w) { return !w.parts.isEmpty(); };
    const qsizetype n = words.size();
    if (n > 1 && IsArticle(words[0]) && std::any_of(words.begin() + 1, words.end(), hasParts))
        return 0;
    // "Name, The", at the end or before what follows the name ("- Subtitle", "(USA)", "The: ...").
    for (qsizetype i = 1; i < n; ++i) {
        if (!IsArticle(words[i]) || !words[i - 1].endsWithComma)
            continue;
        if (!std::any_of(words.begin(), words.begin() + i, hasParts))
            continue;
        if (i == n - 1 || words[i].endsWithMark || words[i + 1].startsWithMark)
            return i;
    }
    return -1;
}

void Collect(const QList<RawWord> &words, qsizetype skip, QByteArrayList &parts, QByteArrayList &joined)
{
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i == skip || words[i].parts.isEmpty())
            continue;
        parts.append(words[i].parts);
        joined.append(words[i].parts.size() == 1 ? words[i].parts[0] : words[i].parts.join());
    }
}

} // namespace

QString FoldForMatching(QStringView text)
{
    if (IsAsciiText(text))
        return text.toString().toLower();
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        char32_t c = CodePointAt(decomposed, i);
        if (IsMark(c))
            continue;
        c = QChar::toCaseFolded(c);
        if (const char16_t *plain = WrittenOut(c))
            folded.append(QStringView(plain));
        else
            AppendCodePoint(folded, c);
    }
    return folded;
}

TitleWords TitleWords::Of(QStringView text)
{
    const QList<RawWord> words = RawWords(FoldForMatching(text));
    TitleWords result;
    Collect(words, -1, result.parts, result.joined);
    if (const qsizetype article = ArticleAt(words); article >= 0)
        Collect(words, article, result.bareParts, result.bareJoined);
    return result;
}
