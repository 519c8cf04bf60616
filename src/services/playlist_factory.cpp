#include "services/playlist_factory.h"

#include "core/console_log.h"
#include "core/failure.h"
#include "services/m3u_service.h"
#include "services/xtream_service.h"

namespace velmora {

std::unique_ptr<IPlaylistService> PlaylistFactory::createService(const QString &kind, const QString &url,
                                                                 const QString &username,
                                                                 const QString &password,
                                                                 ProviderOptions options)
{
    logLine(QStringLiteral("🏭 PlaylistFactory criando serviço:"));
    logLine(QStringLiteral("   - Tipo: ") + kind);
    logLine(QStringLiteral("   - URL: ") + url);
    logLine(QStringLiteral("   - Username: ") + username);
    logLine(QStringLiteral("   - Password: ") + QString(password.size(), u'*'));

    const QString lowered = kind.toLower();
    if (lowered == u"xtream") {
        logLine(QStringLiteral("✅ Criando XtreamPlaylistService"));
        return std::make_unique<XtreamPlaylistService>(url, username, password, XtreamLimits{}, std::move(options));
    }
    if (lowered == u"m3u") {
        logLine(QStringLiteral("✅ Criando M3UService"));
        return std::make_unique<M3UService>(url, M3ULimits{}, std::move(options));
    }
    fail(QStringLiteral("Tipo de playlist não suportado: ") + kind);
}

std::unique_ptr<IPlaylistService> PlaylistFactory::createService(const ProviderConfig &provider,
                                                                 const QString &username, const QString &password)
{
    ProviderOptions options = ProviderOptions::storedFor(provider.storageKey());
    if (provider.authType().compare(localFileKind, Qt::CaseInsensitive) == 0) {
        logLine(QStringLiteral("✅ Criando M3UService (arquivo local)"));
        return M3UService::ofLocalCopy(provider.storageKey(), std::move(options));
    }
    return createService(provider.authType(), provider.dnsUrl(), username, password, std::move(options));
}

bool PlaylistFactory::needsCredentials(const QString &kind)
{
    return kind.compare(QStringLiteral("xtream"), Qt::CaseInsensitive) == 0;
}

bool PlaylistFactory::needsAddress(const QString &kind)
{
    return kind.compare(localFileKind, Qt::CaseInsensitive) != 0;
}

} // namespace velmora
