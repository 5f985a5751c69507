// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// hostile-search: a content search over a small catalogue of 16 highly compressible 250 MB
// texts, with every read-ahead lane the machine has: the time and the peak memory.

#include "BenchSection.h"
#include "PackedZipWriter.h"
#include "catalogue/CatalogueArchive.h"
#include "catalogue/ProgramFolder.h"
#include "search/ContentSearch.h"
#include "search/QueryMirror.h"
#include "search/ReadAhead.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <libdeflate.h>

namespace {

constexpr int kTexts = 16;
constexpr qint64 kTextBytes = 250'000'000;

// kTexts entries "PC\Bomb <i>.txt", each the same Deflate stream of kTextBytes of text.
bool WriteCatalogue(const QString &path, TitleList *titles)
{
    QByteArray text;
    text.reserve(kTextBytes);
    while (text.size() < kTextBytes)
        text += "Infinite health: hold L+R and press Start on the title screen. ";
    text.truncate(kTextBytes);
    const auto crc = quint32(libdeflate_crc32(0, text.constData(), size_t(text.size())));
    libdeflate_compressor *compressor = libdeflate_alloc_compressor(1);
    QByteArray packed(qsizetype(libdeflate_deflate_compress_bound(compressor, size_t(text.size()))), '\0');
    packed.truncate(qsizetype(libdeflate_deflate_compress(compressor, text.constData(), size_t(text.size()),
                                                          packed.data(), size_t(packed.size()))));
    libdeflate_free_compressor(compressor);
    if (packed.isEmpty())
        return false;

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    PackedZipWriter writer(file);
    for (int i = 0; i < kTexts; ++i) {
        const QByteArray title = "Bomb " + QByteArray::number(i);
        titles->append(title);
        if (!writer.Add(ProgramFolder::CheatEntryName("PC", title), 0, 8, crc, quint64(text.size()), packed))
            return false;
    }
    return writer.Finish();
}

bool RunHostileSearch(const BenchContext &)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Cheat.db"));
    TitleList titles;
    if (!WriteCatalogue(path, &titles)) {
        std::printf("  cannot write the catalogue\n");
        return false;
    }
    CatalogueArchive archive;
    archive.Open(path);
    QueryMirror query;
    query.Set("no such words anywhere");
    ContentSearchJob job;
    job.titles = titles;
    job.platform = 0;
    job.folder = ProgramFolder(folder.path());
    job.archive = &archive;
    job.query = &query;
    job.exactPhrase = true;
    job.readAheadThreads = ContentSearch::DefaultReadAheadThreads();
    job.resolve = [](const QByteArray &title) {
        CheatSource source;
        source.entryName = ProgramFolder::CheatEntryName("PC", title);
        return source;
    };
    const qint64 before = StatusKiB("VmRSS:");
    const bool peakKnown = ResetPeak();
    QElapsedTimer clock;
    clock.start();
    ContentSearch search(std::move(job), {}, [](FoundTitles &&) {});
    search.Run();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const double peakMb = double(StatusKiB("VmHWM:") - before) / 1024.0 * 1.048576;
    std::printf("  %d texts of %.0f MB in a %.1f MB catalogue, %d read-ahead lanes\n", kTexts, kTextBytes / 1e6,
                double(QFile(path).size()) / 1e6, ContentSearch::DefaultReadAheadThreads());
    PrintTime(QStringLiteral("the content search"), ms);
    if (!peakKnown)
        return true;
    std::printf("  %-58s %10.1f MB\n", "peak memory above the start", peakMb);
    const double bound = double(InFlightBytes::Bound + 2 * kTextBytes) / 1e6;
    return PrintRatio(QStringLiteral("peak in MB"), peakMb, QStringLiteral("at most %1").arg(bound, 0, 'f', 0),
                      peakMb <= bound);
}

const BenchRegistration kRegistration("hostile-search",
                                      "content search over 16 highly compressible 250 MB texts: time, peak memory",
                                      &RunHostileSearch);

} // namespace
