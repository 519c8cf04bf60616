// Addresses and answers a provider hands over that decide where the player connects and what a
// log line shows: a stream address through the media address rules, a catch-up source appended to
// it, the account answer of a login, and a line with the password in it through the redaction.
// The input is split at its first two newlines: stream address, catch-up source, the rest.
#include "core/redaction.h"
#include "services/catchup_address.h"
#include "services/media_address_policy.h"
#include "services/xtream_account_answer.h"
#include "services/xtream_login_answer.h"

#include <QTimeZone>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QStringList inputParts(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList parts = text.split(u'\n');
    while (parts.size() < 3)
        parts.append(QString());
    return {parts[0], parts[1], parts.mid(2).join(u'\n')};
}

// An appended catch-up address that leaves the stream's scheme, host or port, as a URL reader
// other than the rule's own sees them, is a finding.
void checkAppendedCatchup(const QString &stream, const QString &source)
{
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());
    const velmora::CatchupWindow window{start, start.addSecs(1800), start.addSecs(3600)};
    const QString address = velmora::m3uCatchupUrl(stream, QStringLiteral("append"), source, window);
    if (address.isEmpty())
        return;
    const QUrl streamUrl(stream, QUrl::StrictMode);
    const QUrl appended(address, QUrl::StrictMode);
    if (!streamUrl.isValid() || !appended.isValid())
        return;
    if (appended.scheme() != streamUrl.scheme() || appended.host() != streamUrl.host()
        || appended.port() != streamUrl.port())
        std::abort();
}

// A password of letters and digits (the one kind the plain-text rule is meant for) never survives.
void checkRedaction(const QString &line)
{
    const QString password = QStringLiteral("s3nhaX9");
    velmora::Redaction::setSecret(password);
    if (velmora::Redaction::apply(line + password + line).contains(password))
        std::abort();
    (void)velmora::Redaction::withoutAddresses(line);
}

// Whatever the account answer holds, the details stay within their bounds.
void checkAccountDetails(const QByteArray &answer)
{
    const std::optional<velmora::AccountDetails> details = velmora::readAccountDetails(answer);
    if (!details)
        return;
    const auto inBounds = [](std::optional<int> count) {
        return !count || (*count >= 0 && *count <= velmora::maxAccountConnections);
    };
    if (details->status().size() > velmora::accountStatusLength || !inBounds(details->activeConnections()) ||
        !inBounds(details->allowedConnections()))
        std::abort();
    (void)details->expiryText();
    (void)details->connectionsText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList parts = inputParts(data, size);
    (void)velmora::mediaAddressRefusal(parts[0]);
    checkAppendedCatchup(parts[0], parts[1]);
    (void)velmora::acceptsLogin(parts[2].toUtf8());
    checkAccountDetails(parts[2].toUtf8());
    checkRedaction(parts[2]);
    return 0;
}
