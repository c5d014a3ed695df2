#pragma once

#include <QString>
#include <exception>

// The one exception type of the program: a malformed number, colour or font in a structure
// file, an expression that cannot be read. It travels to the application-wide handler.
class TError : public std::exception
{
public:
    explicit TError(const QString& message) : m_message(message), m_utf8(message.toUtf8()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
