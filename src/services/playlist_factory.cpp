/*
 * Logs the request, compares the provider kind in lower case and hands the caller sole ownership
 * of the matching service.
 */
#include "services/playlist_factory.h"

#include "core/console_log.h"
#include "core/failure.h"
#include "services/m3u_service.h"
#include "services/xtream_service.h"

namespace velmora {

std::unique_ptr<IPlaylistService> PlaylistFactory::createService(const QString &kind, const QString &url,
                                                                 const QString &username,
                                                                 const QString &password)
{
    logLine(QStringLiteral("🏭 PlaylistFactory criando serviço:"));
    logLine(QStringLiteral("   - Tipo: ") + kind);
    logLine(QStringLiteral("   - URL: ") + url);
    logLine(QStringLiteral("   - Username: ") + username);
    logLine(QStringLiteral("   - Password: ") + QString(password.size(), u'*'));

    const QString lowered = kind.toLower();
    if (lowered == u"xtream") {
        logLine(QStringLiteral("✅ Criando XtreamPlaylistService"));
        return std::make_unique<XtreamPlaylistService>(url, username, password);
    }
    if (lowered == u"m3u") {
        logLine(QStringLiteral("✅ Criando M3UService"));
        // The playlist URL is all this service takes; the user name and password are left unused,
        // and the limits keep their defaults.
        return std::make_unique<M3UService>(url);
    }
    // fail() throws, which is why no return follows. The message quotes the kind as it was given,
    // not the lowered form.
    fail(QStringLiteral("Tipo de playlist não suportado: ") + kind);
}

} // namespace velmora
