// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <exception>

// The one error type the program raises. Handlers let it travel to the top-level
// handler, which shows its message.
class PelError : public std::exception
{
public:
    explicit PelError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// "Cannot open file "%s". %s" / "Cannot create file "%s". %s" with the system's text
// for the cause, trailing full stops and blanks removed.
QString FileErrorMessage(const char *format, const QString &path, const QString &systemText);
QString TrimSystemText(QString text);
