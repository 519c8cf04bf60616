#pragma once

#include <QString>
#include <exception>

namespace velmora {

// A failure that carries the text shown to the user or written to the log.
class Failure : public std::exception
{
public:
    explicit Failure(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}

    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

// A failure raised with a message reads "Exception: " followed by the message; error views show
// exactly that text.
[[noreturn]] inline void fail(const QString &message)
{
    throw Failure(QStringLiteral("Exception: ") + message);
}

// The text form of any caught failure, for log lines and error views.
inline QString failureText(const std::exception &error)
{
    if (const auto *failure = dynamic_cast<const Failure *>(&error))
        return failure->text();
    return QString::fromUtf8(error.what());
}

} // namespace velmora
