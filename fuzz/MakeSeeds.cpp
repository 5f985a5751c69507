// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the fuzz target's seed corpus: small catalogues, whole and damaged in each way the
// archive builder knows. Run: pel_fuzz_seeds <folder>; the files there are kept in the
// repository, so run it again only when the set changes.
#include "ArchiveBuilder.h"
#include "CatalogueFixture.h"
#include "DamagedCatalogues.h"
#include "DeflateBomb.h"
#include "ZipLayout.h"
#include "catalogue/PlatformTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <functional>

namespace {

using Method = ArchiveBuilder::Method;

CatalogueContent Content()
{
    return {
        {0, {{"Star Quest: Part 2", MakeCheatText("Star Quest: Part 2", {"Code 1", "Code 2"})}}},
        {1, {{"Zoo", MakeCheatText("Zoo", {"Infinite lives"}, "\n")}, {"", "empty title\r\n"}}},
        {5, {{"Caf\xc3\xa9 \xc3\x9c", MakeCheatText("Caf\xc3\xa9", {"a\0b"}, "\r")}}},
    };
}

ArchiveBuilder Catalogue(Method method = Method::Deflate)
{
    return MakeCatalogue(Content(), method);
}

// The first entry after the 21 indexes: a cheat text.
constexpr int kCheat = PlatformTable::Count;

ArchiveBuilder UpperCaseBackslash()
{
    ArchiveBuilder archive;
    for (int k = 0; k < PlatformTable::Count; ++k)
        archive.add(PlatformTable::IndexEntry(k).toUpper(), k == 2 ? "GAME\r\n" : "");
    archive.add(PlatformTable::DisplayName(PlatformIndex::Xbox360).toUpper() + "\\GAME.TXT", "text", Method::Stored);
    return archive;
}

ArchiveBuilder Bomb()
{
    ArchiveBuilder archive = Catalogue();
    const int bomb = archive.add("Apple iPhone/Bomb.txt", DeflateBomb(1 << 20), Method::Stored);
    return archive.setMethod(bomb, ZipLayout::MethodDeflated).declareSize(bomb, 4096);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: pel_fuzz_seeds <folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;

    // The damaged catalogues the tests know, each with its damage to the first cheat text, and a few more.
    QList<std::pair<const char *, std::function<ArchiveBuilder()>>> seeds;
    for (const DamagedCatalogues::Row &row : DamagedCatalogues::Rows()) {
        if (row.seed)
            seeds.append({row.seed, [&row] {
                              ArchiveBuilder archive = Catalogue(row.method);
                              row.damage(archive, kCheat);
                              return archive;
                          }});
    }
    seeds += {
        {"whole-deflate", [] { return Catalogue(); }},
        {"whole-stored", [] { return Catalogue(Method::Stored); }},
        {"no-titles", [] { return MakeCatalogue({}); }},
        {"upper-case-backslash", UpperCaseBackslash},
        {"declares-300mib", [] { return Catalogue().declareSize(kCheat, 300u << 20); }},
        {"size-overruns-file", [] { return Catalogue().overrunCompressedSize(kCheat, 100); }},
        {"bomb", Bomb},
        {"duplicate-names",
         [] {
             ArchiveBuilder archive = Catalogue();
             archive.add(PlatformTable::IndexEntry(PlatformIndex::Iphone), "Other\r\n");
             return archive;
         }},
        {"nul-in-name",
         [] {
             ArchiveBuilder archive = Catalogue();
             archive.add(QByteArray("PC/A\0B.txt", 10), "text");
             return archive;
         }},
    };
    int failed = 0;
    for (const auto &[name, make] : seeds) {
        if (!make().write(folder.filePath(QString::fromLatin1(name) + QStringLiteral(".zip"))))
            ++failed;
    }
    return failed ? 1 : 0;
}
