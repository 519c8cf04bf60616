// The network half of XtreamAuthService: the provider directory and the login checks.
#include "services/xtream_auth_service.h"

#include "core/console_log.h"
#include "core/failure.h"
#include "core/redaction.h"
#include "services/http_client.h"
#include "services/m3u_service.h"
#include "services/playlist_factory.h"
#include "services/provider_directory.h"
#include "services/xtream_login_answer.h"

#include <QUrl>

namespace velmora {

namespace {

// Credentials travel as query values: percent-encoded so a character such as '&' or '#' in a
// password cannot change which request is made.
QString queryValue(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

QCoro::Task<QList<ProviderConfig>> XtreamAuthService::fetchProviders(QString directoryBaseUrl,
                                                                     std::chrono::milliseconds limit)
{
    try {
        const HttpResponse response = co_await HttpClient::get(
            QUrl(directoryBaseUrl + QStringLiteral("/api/providers")), HttpLimits{.whole = limit});
        if (response.status != 200)
            co_return QList<ProviderConfig>{};
        co_return readProviderDirectory(response.utf8());
    } catch (const std::exception &error) {
        logLine(QStringLiteral("❌ Erro ao buscar provedores: %1").arg(failureText(error)));
    }
    co_return QList<ProviderConfig>{};
}

QCoro::Task<bool> XtreamAuthService::testXtreamConnection(QString serverUrl, QString username,
                                                          QString password, std::chrono::milliseconds limit,
                                                          HttpHeaders headers)
{
    const QUrl url(serverUrl + QStringLiteral("/player_api.php?username=") + queryValue(username) +
                   QStringLiteral("&password=") + queryValue(password));
    try {
        const HttpResponse response = co_await HttpClient::get(url, HttpLimits{.whole = limit}, headers);
        co_return response.status == 200 && acceptsLogin(response.utf8());
    } catch (const std::exception &) {
        co_return false;
    }
}

QCoro::Task<bool> XtreamAuthService::testProviderLogin(ProviderConfig provider, QString username,
                                                       QString password, std::chrono::milliseconds limit,
                                                       ProviderOptions options)
{
    Redaction::setSecret(password);
    if (provider.authType().compare(PlaylistFactory::localFileKind, Qt::CaseInsensitive) == 0)
        co_return co_await M3UService::ofLocalCopy(provider.storageKey(), options)->testConnection();
    if (provider.authType().compare(QStringLiteral("m3u"), Qt::CaseInsensitive) == 0)
    {
        // An M3U provider has no player API: its login check is the playlist service's own test.
        M3UService service(provider.dnsUrl(), M3ULimits{.connection = limit}, options);
        co_return co_await service.testConnection();
    }
    co_return co_await testXtreamConnection(provider.dnsUrl(), username, password, limit, options.headers());
}

} // namespace velmora
