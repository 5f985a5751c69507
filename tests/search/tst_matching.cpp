// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The two matching rules and the forms the content search compiles them into.

#include "catalogue/LineList.h"
#include "search/AllWordsQuery.h"
#include "search/EncodedQuery.h"
#include "search/LoweredText.h"
#include "search/Matching.h"

#include <QTest>
#include <algorithm>

class MatchingTest : public QObject
{
    Q_OBJECT

private slots:
    void allWords_data();
    void allWords();
    void phrase_data();
    void phrase();
    void trimBlanks_data();
    void trimBlanks();
    void matchedNeedles_data();
    void matchedNeedles();
    void lowerCasesEveryByteAtEveryLength();
    void loweredTextReusedForShorterText();
    void adoptLowersInPlace();
    void queryInTheTextsEncoding_data();
    void queryInTheTextsEncoding();
    void foldedFindsWhatLoweredFinds();
};

void MatchingTest::allWords_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("candidate");
    QTest::addColumn<bool>("expected");

    const QByteArray text = "Mario Kart DS: Infinite Health";
    QTest::newRow("one word") << QByteArray("kart") << text << true;
    QTest::newRow("spaces around a word") << QByteArray("   kart  ") << text << true;
    QTest::newRow("control bytes around a word") << QByteArray("\t\x01kart\r\n\x1f") << text << true;
    QTest::newRow("two words, either order") << QByteArray("MARIO kart") << text << true;
    QTest::newRow("reversed order") << QByteArray("kart MARIO") << text << true;
    QTest::newRow("one word missing") << QByteArray("kart luigi") << text << false;
    QTest::newRow("two spaces make an empty word") << QByteArray("mario  kart") << text << false;
    QTest::newRow("tab stays inside a word") << QByteArray("mario\tkart") << text << false;
    QTest::newRow("tab word found with its tab") << QByteArray("mario\tkart") << QByteArray("MARIO\tKART") << true;
    QTest::newRow("word inside a longer word") << QByteArray("art") << text << true;
    QTest::newRow("overlapping words") << QByteArray("infin finite") << text << true;
    QTest::newRow("word given twice") << QByteArray("health health") << text << true;
    QTest::newRow("words across a line break")
        << QByteArray("infinite health") << QByteArray("Infinite\r\nHealth") << true;
    QTest::newRow("case above 0x7F kept") << QByteArray("\xc9t\xc9") << QByteArray("\xe9t\xe9") << false;
    QTest::newRow("same byte above 0x7F") << QByteArray("\xc9t\xc9") << QByteArray("x\xc9T\xc9x") << true;
    QTest::newRow("empty query") << QByteArray() << text << false;
    QTest::newRow("only blanks") << QByteArray("  \t \r\n") << text << false;
    QTest::newRow("empty candidate") << QByteArray("kart") << QByteArray() << false;
    QTest::newRow("LF inside the query splits") << QByteArray("mario\nkart") << text << true;
    QTest::newRow("CR LF inside counts once") << QByteArray("mario\r\nkart") << text << true;
    QTest::newRow("space then LF make one CR LF") << QByteArray("mario \nkart") << text << true;
    QTest::newRow("LF then space is an empty word") << QByteArray("mario\n kart") << text << false;
    QTest::newRow("NUL ends the query") << QByteArray("kart\0luigi", 10) << text << true;
    QTest::newRow("NUL ends the candidate") << QByteArray("health") << QByteArray("Mario\0Health", 12) << false;
    QTest::newRow("word before the NUL") << QByteArray("mario") << QByteArray("Mario\0Health", 12) << true;
    QTest::newRow("longer than the candidate") << QByteArray("mariokartds") << QByteArray("mario") << false;
}

void MatchingTest::allWords()
{
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, candidate);
    QFETCH(bool, expected);
    QCOMPARE(MatchAllWords(query, candidate), expected);

    // The compiled query over a reused buffer gives the same answer.
    LoweredText buffer;
    buffer.Assign(QByteArray(200, 'X'));
    QCOMPARE(AllWordsQuery(query).Matches(buffer.Assign(candidate)), expected);
    // And over the text as it is, not lowered first.
    QCOMPARE(AllWordsQuery(query).MatchesFolded(CutAtNul(candidate)), expected);
}

void MatchingTest::phrase_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("candidate");
    QTest::addColumn<bool>("expected");

    const QByteArray text = "Infinite Health\r\nMax Money";
    QTest::newRow("whole phrase, any case of A to Z") << QByteArray("INFINITE health") << text << true;
    QTest::newRow("words apart are not the phrase") << QByteArray("infinite money") << text << false;
    QTest::newRow("leading space needs a space") << QByteArray(" infinite") << text << false;
    QTest::newRow("leading space present") << QByteArray(" health") << text << true;
    QTest::newRow("trailing space kept") << QByteArray("health ") << text << false;
    QTest::newRow("two spaces are two spaces") << QByteArray("infinite  health") << text << false;
    QTest::newRow("never across a line break") << QByteArray("health max") << text << false;
    QTest::newRow("not across a lone LF") << QByteArray("health max") << QByteArray("Health\nMax") << false;
    QTest::newRow("inside a longer word") << QByteArray("finite heal") << text << true;
    QTest::newRow("case above 0x7F kept") << QByteArray("\xc9t\xc9") << QByteArray("\xe9t\xe9") << false;
    QTest::newRow("empty phrase") << QByteArray() << text << false;
    QTest::newRow("NUL ends the phrase") << QByteArray("max\0zzz", 7) << text << true;
    QTest::newRow("NUL ends the candidate") << QByteArray("max") << QByteArray("Health\0Max", 10) << false;
    QTest::newRow("only a space") << QByteArray(" ") << text << true;
}

void MatchingTest::phrase()
{
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, candidate);
    QFETCH(bool, expected);
    QCOMPARE(MatchPhrase(query, candidate), expected);
    QCOMPARE(OccursFolded(AsciiLower(CutAtNul(query)), CutAtNul(candidate)), expected);
}

void MatchingTest::trimBlanks_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("nothing to trim") << QByteArray("a b") << QByteArray("a b");
    QTest::newRow("every byte to 0x20") << QByteArray("\0\x01\t \x20x\x1f\x20", 8) << QByteArray("x");
    QTest::newRow("0x21 stays") << QByteArray("!x!") << QByteArray("!x!");
    QTest::newRow("0x7F and 0xA0 stay") << QByteArray("\x7fx\xa0") << QByteArray("\x7fx\xa0");
    QTest::newRow("only blanks") << QByteArray(" \r\n\t") << QByteArray();
}

void MatchingTest::trimBlanks()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(TrimBlanks(text).toByteArray(), expected);
}

void MatchingTest::matchedNeedles_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<bool>("byPhrase");
    QTest::addColumn<QList<QByteArray>>("expected");
    using Needles = QList<QByteArray>;
    QTest::newRow("words lower-cased") << QByteArray("Mario KART") << false << Needles{"mario", "kart"};
    // The search trims every byte to 0x20, so the highlight does too.
    QTest::newRow("control byte before a word") << QByteArray("\x01kart") << false << Needles{"kart"};
    QTest::newRow("double space gives no empty word") << QByteArray("a  b") << false << Needles{"a", "b"};
    QTest::newRow("words end at a NUL") << QByteArray("kart\0hidden", 11) << false << Needles{"kart"};
    QTest::newRow("phrase as one needle") << QByteArray(" Mario Kart") << true << Needles{" mario kart"};
    QTest::newRow("phrase ends at a NUL") << QByteArray("kart\0hidden", 11) << true << Needles{"kart"};
    QTest::newRow("empty phrase") << QByteArray() << true << Needles{};
    QTest::newRow("only blanks") << QByteArray(" 	") << false << Needles{};
}

void MatchingTest::matchedNeedles()
{
    QFETCH(QByteArray, query);
    QFETCH(bool, byPhrase);
    QFETCH(QList<QByteArray>, expected);
    QCOMPARE(MatchedNeedles(query, byPhrase), expected);
}

void MatchingTest::lowerCasesEveryByteAtEveryLength()
{
    // Every byte value, at lengths and offsets that cover the vector body and its tails.
    QByteArray all(256 * 3 + 7, Qt::Uninitialized);
    for (qsizetype i = 0; i < all.size(); ++i)
        all[i] = char(i * 7 + 3);
    for (qsizetype start : {0, 1, 13}) {
        for (qsizetype size = 0; start + size <= all.size(); size += size < 70 ? 1 : 97) {
            const QByteArrayView in = QByteArrayView(all).sliced(start, size);
            const QByteArray out = AsciiLower(in);
            for (qsizetype i = 0; i < size; ++i) {
                const unsigned char c = static_cast<unsigned char>(in[i]);
                const char want = (c >= 'A' && c <= 'Z') ? char(c + 0x20) : char(c);
                if (out[i] != want)
                    QFAIL(qPrintable(QStringLiteral("byte 0x%1 at %2 of %3").arg(c, 2, 16).arg(i).arg(size)));
            }
        }
    }
}

void MatchingTest::loweredTextReusedForShorterText()
{
    LoweredText text;
    QCOMPARE(text.Assign("HEALTH AND MONEY").toByteArray(), QByteArray("health and money"));
    // What the longer text left behind is not part of the shorter one.
    QCOMPARE(text.Assign("KART").toByteArray(), QByteArray("kart"));
    QVERIFY(!AllWordsQuery("money").Matches(text.view()));
    QCOMPARE(text.Assign(QByteArray("AB\0CD", 5)).toByteArray(), QByteArray("ab"));
}

void MatchingTest::adoptLowersInPlace()
{
    const QByteArray shared("Max MONEY\0Tail", 14);
    LoweredText text;
    QCOMPARE(text.Adopt(shared).toByteArray(), QByteArray("max money"));
    // A text shared with someone else is copied first, never changed under them.
    QCOMPARE(shared, QByteArray("Max MONEY\0Tail", 14));
}

void MatchingTest::queryInTheTextsEncoding_data()
{
    // The query as the search box gives it (UTF-8); the text as stored.
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("expected");

    QTest::newRow("Windows-1252 text") << QByteArray("caf\xc3\xa9") << QByteArray("Caf\xe9 cheat") << true;
    QTest::newRow("UTF-8 text") << QByteArray("caf\xc3\xa9") << QByteArray("Caf\xc3\xa9 cheat") << true;
    QTest::newRow("1252 text with bytes from 0x80 to 0x9F") << QByteArray("\xe2\x80\x9cquoted\xe2\x80\x9d \xe2\x82\xac"
                                                                          "5")
                                                            << QByteArray("\x93Quoted\x94 \x80"
                                                                          "5")
                                                            << true;
    // Shown as "CafÃ©" because another byte makes the text Windows-1252.
    QTest::newRow("UTF-8 bytes inside a 1252 text")
        << QByteArray("caf\xc3\xa9") << QByteArray("Caf\xc3\xa9 \xff") << false;
    // A UTF-8 "Café" read as Windows-1252 would be "CafÃ©", which is not what is shown.
    QTest::newRow("1252 reading of a UTF-8 text")
        << QByteArray("caf\xc3\x83\xc2\xa9") << QByteArray("Caf\xc3\xa9") << false;
    QTest::newRow("query with a character 1252 lacks")
        << QByteArray("caf\xc3\xa9 \xce\xa9") << QByteArray("Caf\xe9 \xd9") << false;
    QTest::newRow("ASCII query in a 1252 text") << QByteArray("cheat") << QByteArray("Caf\xe9 CHEAT") << true;
    QTest::newRow("only A to Z change case") << QByteArray("CAF\xc3\x89") << QByteArray("caf\xe9") << false;
}

void MatchingTest::queryInTheTextsEncoding()
{
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, text);
    QFETCH(bool, expected);
    LoweredText lowered;
    const QByteArrayView candidate = lowered.Assign(text);
    QCOMPARE(EncodedQuery(query, EncodedQuery::Rule::AllWords).Matches(candidate), expected);
    QCOMPARE(EncodedQuery(query, EncodedQuery::Rule::Phrase).Matches(candidate), expected);
    QCOMPARE(EncodedQuery(query, EncodedQuery::Rule::AllWords).MatchesFolded(CutAtNul(text)), expected);
    QCOMPARE(EncodedQuery(query, EncodedQuery::Rule::Phrase).MatchesFolded(CutAtNul(text)), expected);
}

void MatchingTest::foldedFindsWhatLoweredFinds()
{
    // Texts of letters in both cases and of the bytes one case bit away from them or from '='
    // ('@' '`' '[' '{' 0x1D 0xC1 0xE1), every length up to past two blocks of sixteen, with
    // needles taken from them (so found) and changed in one byte (mostly not): reading the text
    // as it is finds what lowering it first finds, wherever the needle starts or ends.
    const QByteArray alphabet("aAbB=@`[{\x1d\xc1\xe1");
    quint32 seed = 12345;
    const auto next = [&seed](quint32 below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    int wrong = 0;
    int found = 0;
    for (int length = 0; length <= 40; ++length) {
        for (int round = 0; round < 60; ++round) {
            QByteArray text(length, Qt::Uninitialized);
            for (char &c : text)
                c = alphabet[qsizetype(next(quint32(alphabet.size())))];
            const QByteArray lowered = AsciiLower(text);
            for (int n = 1; n <= std::min(length + 1, 20); ++n) {
                QByteArray needle =
                    n <= length ? lowered.mid(qsizetype(next(quint32(length - n + 1))), n) : QByteArray(n, 'a');
                if (round % 2)
                    needle[qsizetype(next(quint32(n)))] = alphabet[qsizetype(next(quint32(alphabet.size())))];
                needle = AsciiLower(needle);
                const bool expected = OccursCut(needle, lowered);
                found += expected ? 1 : 0;
                wrong += OccursFolded(needle, text) == expected ? 0 : 1;
            }
        }
    }
    QCOMPARE(wrong, 0);
    QVERIFY(found > 1000);
    QVERIFY(!OccursFolded(QByteArray(), "text"));
    const QByteArray late = QByteArray(100, 'x') + "\r\n=====\r\n";
    QVERIFY(OccursFolded("=====", late));
}

QTEST_GUILESS_MAIN(MatchingTest)
#include "tst_matching.moc"
