#pragma once

#include "models/provider_config.h"
#include "services/provider_options.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <chrono>
#include <optional>

namespace velmora {

// The saved login as handed over: keys "username" and "password".
using Credentials = QMap<QString, QString>;

// The login store operations over the encrypted store, the provider directory request and the
// credential check against a provider. Static members only. The password of a login that is read,
// checked or saved is registered with Redaction until the next one or the logout, so no output
// shows it.
class XtreamAuthService
{
public:
    // Whole-request limit of the directory request and the login checks.
    static constexpr std::chrono::milliseconds requestLimit{10000};

    // True only when both a readable provider record and both credentials are stored.
    static QCoro::Task<bool> isLoggedIn();
    static QCoro::Task<std::optional<Credentials>> getUserCredentials();
    // None when the record is missing or unreadable (the bad value stays stored). Store failures
    // reach the caller.
    static QCoro::Task<std::optional<ProviderConfig>> loadProviderConfig();
    // Writes the record, then the user name, then the password, each write done before the next.
    static QCoro::Task<void> saveLoginData(ProviderConfig provider, QString username, QString password);
    static QCoro::Task<void> logout();

    // The directory's providers in display order; empty on any failure (logged), never throws.
    static QCoro::Task<QList<ProviderConfig>> fetchProviders(QString directoryBaseUrl,
                                                             std::chrono::milliseconds limit = requestLimit);
    // The player-API credential check, the Xtream service's connection test: true for status 200
    // with an answer that accepts the login (acceptsLogin). Never throws.
    static QCoro::Task<bool> testXtreamConnection(QString serverUrl, QString username, QString password,
                                                  std::chrono::milliseconds limit = requestLimit);
    // The login check of the provider's kind, its service's connection test: a player-API request
    // can never pass for a playlist URL. The options' user agent goes with its requests.
    static QCoro::Task<bool> testProviderLogin(ProviderConfig provider, QString username, QString password,
                                               std::chrono::milliseconds limit = requestLimit,
                                               ProviderOptions options = {});
};

} // namespace velmora
