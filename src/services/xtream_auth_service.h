#pragma once

#include "models/provider_config.h"
#include "services/provider_options.h"
#include "services/login_store.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace velmora {

// The login store operations of the current provider (the saved provider in use) over the encrypted
// store, switching and removing saved providers, the provider directory request and the credential
// check against a provider. Static members only. The password of every saved provider is registered
// with Redaction from the start on, and of a login being checked until the next one, so no output
// shows it.
class XtreamAuthService
{
public:
    // Whole-request limit of the directory request and the login checks.
    static constexpr std::chrono::milliseconds requestLimit{10000};

    // True only when a provider is current and both its readable record and both credentials are stored.
    static QCoro::Task<bool> isLoggedIn();
    static QCoro::Task<std::optional<Credentials>> getUserCredentials();
    // None when the record is missing or unreadable (the bad value stays stored). Store failures
    // reach the caller.
    static QCoro::Task<std::optional<ProviderConfig>> loadProviderConfig();
    // Writes the provider's secret, keeps it among the saved providers and makes it current.
    static QCoro::Task<void> saveLoginData(ProviderConfig provider, QString username, QString password);
    // "Sair": the current provider's credentials go (its record, tile and lists stay); no provider
    // is current afterwards.
    static QCoro::Task<void> logout();

    // Makes a saved, logged-in provider current and gives its record; none (nothing changed) when
    // its login is not complete.
    static QCoro::Task<std::optional<ProviderConfig>> switchProvider(QString storageKey);
    // "Remover": its secret, tile, personal lists, settings and guide cache folder.
    static QCoro::Task<void> removeProvider(QString storageKey);
    // What the keyring holds for one saved provider.
    static QCoro::Task<StoredLogin> savedLogin(QString storageKey);
    // Registers the password of every saved provider with Redaction; an unreadable one is skipped.
    static QCoro::Task<void> registerSavedSecrets();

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
