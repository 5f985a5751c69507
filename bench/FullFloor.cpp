// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FullFloor.h"

#include "BenchSection.h"
#include "catalogue/AsciiText.h"
#include "catalogue/CentralDirectory.h"

#include <QFile>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <libdeflate.h>
#include <optional>
#include <vector>

struct FullFloor::State
{
    QFile file;
    std::optional<CentralDirectory> directory;
    std::vector<qint64> entries;
};

FullFloor::FullFloor(const QString &catalogue, QByteArrayView displayName) : m_state(std::make_unique<State>())
{
    m_state->file.setFileName(catalogue);
    CentralDirectory::Fault fault;
    if (m_state->file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        m_state->directory = CentralDirectory::Read(m_state->file, &fault);
    if (!m_state->directory) {
        std::printf("  cannot read the directory of %s\n", qPrintable(catalogue));
        return;
    }
    // No folder named: the texts of every platform.
    const QByteArray folder = displayName.isEmpty() ? QByteArray() : displayName.toByteArray() + '/';
    for (qint64 i = 0; i < m_state->directory->count(); ++i) {
        const QByteArrayView name = m_state->directory->name(i);
        if (name.startsWith(folder) && name.endsWith(".txt"))
            m_state->entries.push_back(i);
    }
    m_valid = true;
}

FullFloor::~FullFloor() = default;

double FullFloor::Measure(int repeats, int threads, const QList<QByteArray> &words, qsizetype *matches) const
{
    bool ok = true;
    std::atomic<qsizetype> found{0};
    const double ms = BestMilliseconds(repeats, [&] {
        std::atomic<size_t> next{0};
        std::atomic<bool> failed{false};
        found = 0;
        const auto lane = [&] {
            libdeflate_decompressor *d = libdeflate_alloc_decompressor();
            QByteArray buffer;
            QByteArray text;
            qsizetype holding = 0;
            for (size_t i = next++; i < m_state->entries.size(); i = next++) {
                const CentralDirectory::Record record = m_state->directory->record(m_state->entries[i]);
                const std::optional<QByteArrayView> stored =
                    CentralDirectory::ReadStored(m_state->file, record, buffer);
                if (!stored || (record.method != 0 && record.method != 8)) {
                    failed = true;
                    continue;
                }
                text.resize(qsizetype(record.size));
                if (record.method == 0)
                    std::memcpy(text.data(), stored->data(), size_t(stored->size()));
                else if (libdeflate_deflate_decompress(d, stored->data(), size_t(stored->size()), text.data(),
                                                       size_t(text.size()), nullptr) != LIBDEFLATE_SUCCESS)
                    failed = true;
                if (quint32(libdeflate_crc32(0, text.constData(), size_t(text.size()))) != record.crc)
                    failed = true;
                AsciiLower(text.constData(), text.data(), text.size());
                bool all = true;
                for (const QByteArray &word : words)
                    all = all && ::memmem(text.constData(), size_t(text.size()), word.constData(),
                                          size_t(word.size())) != nullptr;
                holding += all ? 1 : 0;
            }
            found += holding;
            libdeflate_free_decompressor(d);
        };
        RunLanes(threads, lane);
        ok = ok && !failed;
    });
    if (matches)
        *matches = found;
    return ok ? ms : -1;
}
