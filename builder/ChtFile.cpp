// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChtFile.h"

#include "catalogue/LineList.h"
#include "catalogue/TextCodec.h"

#include <QHash>
#include <algorithm>

namespace {

constexpr char kSeparator[] = "==================================================";
// More cheats than this in one game is not a cheat file but damage or a hostile count.
constexpr qsizetype kMaxCheats = 100000;

bool IsKeyCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A value as written: within double quotes (up to the last quote, so a quote inside a
// description survives) or bare, blanks around it dropped.
QByteArray Value(QByteArrayView raw)
{
    raw = raw.trimmed();
    if (raw.startsWith('"')) {
        const qsizetype close = raw.lastIndexOf('"');
        return close > 0 ? raw.sliced(1, close - 1).toByteArray() : raw.sliced(1).toByteArray();
    }
    return raw.toByteArray();
}

// cheatK_<field> as K and field; false for any other key.
bool CheatKey(QByteArrayView key, qsizetype *number, QByteArrayView *field)
{
    if (!key.startsWith("cheat") || key.size() < 7)
        return false;
    qsizetype i = 5;
    qsizetype k = 0;
    while (i < key.size() && key[i] >= '0' && key[i] <= '9') {
        k = k * 10 + (key[i] - '0');
        if (k > kMaxCheats)
            return false;
        ++i;
    }
    if (i == 5 || i >= key.size() || key[i] != '_')
        return false;
    *number = k;
    *field = key.sliced(i + 1);
    return true;
}

QByteArray AsUtf8(QByteArrayView bytes)
{
    return TextCodec::Detect(bytes) == TextCodec::Encoding::Utf8
               ? bytes.toByteArray()
               : TextCodec::Encode(TextCodec::DecodeAs(bytes, TextCodec::Encoding::Windows1252));
}

} // namespace

bool ChtFile::fail(const QString &message)
{
    m_error = message;
    m_cheats.clear();
    return false;
}

bool ChtFile::parse(QByteArrayView bytes)
{
    m_cheats.clear();
    m_error.clear();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (bytes.contains('\0'))
        return fail(QStringLiteral("it holds NUL bytes: not a text file"));

    qsizetype count = -1;
    QHash<qsizetype, QByteArray> descriptions;
    QHash<qsizetype, QByteArray> codes;
    qsizetype lineNumber = 0;
    for (const QByteArray &line : SplitLines(bytes)) {
        ++lineNumber;
        const QByteArrayView text = QByteArrayView(line).trimmed();
        if (text.isEmpty() || text.startsWith('#'))
            continue;
        const qsizetype eq = text.indexOf('=');
        const QByteArrayView key = eq > 0 ? text.first(eq).trimmed() : QByteArrayView();
        if (key.isEmpty() || !std::all_of(key.begin(), key.end(), IsKeyCharacter))
            return fail(QStringLiteral("line %1 is not a \"key = value\" line").arg(lineNumber));
        const QByteArray value = Value(text.sliced(eq + 1));
        qsizetype k = 0;
        QByteArrayView field;
        if (key == "cheats") {
            bool ok = false;
            count = value.toLongLong(&ok);
            if (!ok || count < 0 || count > kMaxCheats)
                return fail(QStringLiteral("line %1: \"cheats\" is not a count of cheats").arg(lineNumber));
        } else if (CheatKey(key, &k, &field)) {
            if (field == "desc")
                descriptions.insert(k, value);
            else if (field == "code")
                codes.insert(k, value);
        }
    }
    if (count < 0)
        return fail(QStringLiteral("it has no \"cheats = N\" line"));

    for (qsizetype k = 0; k < count; ++k) {
        const auto description = descriptions.constFind(k);
        const auto code = codes.constFind(k);
        if (description == descriptions.cend() && code == codes.cend())
            continue;
        Cheat cheat;
        if (description != descriptions.cend())
            cheat.description = description->trimmed();
        if (cheat.description.isEmpty())
            cheat.description = "Cheat " + QByteArray::number(k + 1);
        if (code != codes.cend())
            for (const QByteArray &part : code->split('+'))
                if (const QByteArray trimmed = part.trimmed(); !trimmed.isEmpty())
                    cheat.codes.append(trimmed);
        m_cheats.append(std::move(cheat));
    }
    return true;
}

QByteArray ChtFile::cheatText(QByteArrayView title) const
{
    LineList lines{kSeparator, title.toByteArray(), kSeparator};
    for (qsizetype i = 0; i < m_cheats.size(); ++i) {
        if (i > 0)
            lines.append(QByteArray());
        lines.append(AsUtf8(m_cheats[i].description));
        for (const QByteArray &code : m_cheats[i].codes)
            lines.append("    " + AsUtf8(code));
    }
    return JoinLines(lines);
}
