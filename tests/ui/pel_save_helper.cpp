// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes cheat texts through the program's own save, to be killed part-way by the fault tests.
//   pel_save_helper PATH SIZE rounds FIRST   writes rounds FIRST, FIRST+1, ... without end,
//                                            printing each round's number once it is saved
//   pel_save_helper PATH SIZE limit BYTES    writes round 1 with the file size limited to
//                                            BYTES, so the system ends it at that byte

#include "SaveRounds.h"
#include "base/PelError.h"
#include "catalogue/TextFile.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

int main(int argc, char **argv)
{
    if (argc != 5)
        return 64;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const qsizetype size = QByteArray(argv[2]).toLongLong();
    const long long value = QByteArray(argv[4]).toLongLong();
    const bool limited = std::strcmp(argv[3], "limit") == 0;
    if (limited) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        const rlimit fileSize{rlim_t(value), rlim_t(value)};
        std::signal(SIGXFSZ, SIG_DFL);
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            return 65;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    try {
        if (limited) {
            WriteTextFile(path, RoundText(1, size));
            return 0;
        }
        for (int round = int(value);; ++round) {
            WriteTextFile(path, RoundText(round, size));
            std::printf("%d\n", round);
            std::fflush(stdout);
        }
    } catch (const PelError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
