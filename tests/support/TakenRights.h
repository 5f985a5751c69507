// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <linux/capability.h>
#include <sys/types.h>

// Takes the right to change a file or folder away for as long as it lives, and gives it back
// as it was. Where the way asked for cannot be had here (root, no right to mount), ok() is
// false, nothing was changed, and the caller skips.
class Unwritable
{
public:
    enum class Way {
        // What stops this user: the write bits cleared, or for root, whom they do not stop,
        // the immutable attribute. A write fails with EACCES, root's with EPERM.
        AnyUser,
        // The write bits cleared, for every user and root too: they stop the ordinary user
        // and whatever honours a file's read-only mark.
        Bits,
        // The path bound read-only over itself: a write fails with EROFS ("Read-only file
        // system"), root's too. Only root may mount.
        ReadOnlyMount,
    };
    enum class Depth {
        Path, // the file or folder itself
        Tree, // and everything below it
    };

    explicit Unwritable(const QString &path, Way way = Way::AnyUser, Depth depth = Depth::Path);
    ~Unwritable();
    Unwritable(const Unwritable &) = delete;
    Unwritable &operator=(const Unwritable &) = delete;

    bool ok() const { return m_ok; }
    // The error a write below the path gets: EACCES, EPERM or EROFS.
    int error() const { return m_error; }

private:
    struct Mode
    {
        QByteArray path;
        mode_t mode;
    };
    QString m_path;
    Way m_way;
    Depth m_depth;
    bool m_ok = false;
    int m_error = 0;
    bool m_immutable = false;
    QList<Mode> m_modes; // as they were, to give back
};

// Takes the right to read a file away for as long as it lives: its read bits cleared and,
// for root, this thread's power to read past them. ok() says whether the file cannot be
// read now; where it can, the caller skips.
class Unreadable
{
public:
    explicit Unreadable(const QString &path);
    ~Unreadable();
    Unreadable(const Unreadable &) = delete;
    Unreadable &operator=(const Unreadable &) = delete;

    bool ok() const { return m_ok; }

private:
    QByteArray m_path;
    mode_t m_mode = 0;
    bool m_modeChanged = false;
    bool m_lowered = false;
    bool m_ok = false;
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
};
