// The network half of XtreamAuthService: the provider directory and the login checks.
#include "services/xtream_auth_service.h"

#include "core/console_log.h"
#include "core/failure.h"
#include "core/redaction.h"
#include "services/http_client.h"
#include "services/playlist_factory.h"
#include "services/provider_directory.h"

#include <QUrl>

namespace velmora {

namespace {

// The login check of a kind is its service's connection test.
QCoro::Task<bool> loginAccepted(ProviderKind kind, ServiceRequest request)
{
    const std::unique_ptr<IPlaylistService> service = PlaylistFactory::makeService(kind, request);
    co_return co_await service->testConnection();
}

} // namespace

// The parameters are taken by value because the coroutine suspends at the request; references
// could outlive the caller's strings.
QCoro::Task<QList<ProviderConfig>> XtreamAuthService::fetchProviders(QString directoryBaseUrl,
                                                                     std::chrono::milliseconds limit)
{
    try {
        const HttpResponse response = co_await HttpClient::get(
            QUrl(directoryBaseUrl + QStringLiteral("/api/providers")), HttpLimits{.whole = limit});
        // The body is read as a directory only for status 200. Whatever readProviderDirectory
        // throws is caught below as well, and ends in the same empty list.
        if (response.status != 200)
            co_return QList<ProviderConfig>{};
        co_return readProviderDirectory(response.utf8());
    } catch (const std::exception &error) {
        logLine(QStringLiteral("❌ Erro ao buscar provedores: %1").arg(failureText(error)));
    }
    co_return QList<ProviderConfig>{};
}

QCoro::Task<bool> XtreamAuthService::testXtreamConnection(QString serverUrl, QString username,
                                                          QString password, std::chrono::milliseconds limit)
{
    return loginAccepted(ProviderKind::Xtream, {serverUrl, username, password, limit});
}

QCoro::Task<bool> XtreamAuthService::testProviderLogin(ProviderConfig provider, QString username,
                                                       QString password, std::chrono::milliseconds limit,
                                                       ProviderOptions options)
{
    Redaction::setSecret(password);
    // A kind the program does not speak is checked as every kind once was, by the player API; its
    // start-up then names it as unsupported.
    return loginAccepted(provider.kind().value_or(ProviderKind::Xtream),
                         {provider.dnsUrl(), username, password, limit, std::move(options), provider.storageKey()});
}

} // namespace velmora
