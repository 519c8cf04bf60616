/*
 * Turns a provider kind into a playlist service through one constant table, whose rows hold what
 * the kind requires, the console line and the function that makes the service. Both createService
 * overloads build a request and go through announcedService, which logs it, resolves the kind's
 * text and calls the row's function. makeService starts from a resolved kind and goes straight to
 * the table, as do the two queries on what a kind needs.
 */
#include "services/playlist_factory.h"

#include "core/console_log.h"
#include "core/failure.h"
#include "services/m3u_service.h"
#include "services/xtream_service.h"

#include <algorithm>
#include <iterator>

namespace velmora {

namespace {

struct KindRecipe
{
    ProviderKind kind;
    const char16_t *creatingLine;
    bool needsCredentials;
    bool needsAddress;
    // A plain function pointer rather than a std::function, so the whole table can be constexpr.
    std::unique_ptr<IPlaylistService> (*make)(const ServiceRequest &request);
};

// Only the connection limit is taken from the request; the other limits keep their defaults.
std::unique_ptr<IPlaylistService> makeXtream(const ServiceRequest &request)
{
    return std::make_unique<XtreamPlaylistService>(request.url, request.username, request.password,
                                                   XtreamLimits{.connection = request.connectionLimit},
                                                   request.options);
}

// The playlist address says who the subscriber is, if anyone: no user name or password of its own.
std::unique_ptr<IPlaylistService> makeM3u(const ServiceRequest &request)
{
    return std::make_unique<M3UService>(request.url, M3ULimits{.connection = request.connectionLimit},
                                        request.options);
}

// Reads just the storage key and the options: address, credentials and connection limit play no
// part for a local copy.
std::unique_ptr<IPlaylistService> makeM3uFile(const ServiceRequest &request)
{
    return M3UService::ofLocalCopy(request.storageKey, request.options);
}

constexpr KindRecipe recipes[]{
    {ProviderKind::Xtream, u"✅ Criando XtreamPlaylistService", true, true, makeXtream},
    {ProviderKind::M3u, u"✅ Criando M3UService", false, true, makeM3u},
    {ProviderKind::M3uFile, u"✅ Criando M3UService (arquivo local)", false, false, makeM3uFile},
};

// Every ProviderKind must have a row in the table: the search result is dereferenced without a
// check for the end.
const KindRecipe &recipeOf(ProviderKind kind)
{
    return *std::find_if(std::begin(recipes), std::end(recipes),
                         [kind](const KindRecipe &recipe) { return recipe.kind == kind; });
}

// The request lines are printed before the kind is resolved, so an unknown kind still leaves them
// on the console, followed by the failure instead of a creating line.
std::unique_ptr<IPlaylistService> announcedService(const QString &kind, const ServiceRequest &request)
{
    logLine(QStringLiteral("🏭 PlaylistFactory criando serviço:"));
    logLine(QStringLiteral("   - Tipo: ") + kind);
    logLine(QStringLiteral("   - URL: ") + request.url);
    logLine(QStringLiteral("   - Username: ") + request.username);
    logLine(QStringLiteral("   - Password: ") + QString(request.password.size(), u'*'));

    const std::optional<ProviderKind> known = providerKindOf(kind);
    if (!known)
        fail(QStringLiteral("Tipo de playlist não suportado: ") + kind);
    const KindRecipe &recipe = recipeOf(*known);
    logLine(QString::fromUtf16(recipe.creatingLine));
    return recipe.make(request);
}

} // namespace

std::unique_ptr<IPlaylistService> PlaylistFactory::createService(const QString &kind, const QString &url,
                                                                 const QString &username,
                                                                 const QString &password,
                                                                 ProviderOptions options)
{
    // The fields left out keep their defaults, here a connection limit of 10 s and an empty
    // storage key.
    return announcedService(kind, {.url = url, .username = username, .password = password, .options = std::move(options)});
}

std::unique_ptr<IPlaylistService> PlaylistFactory::createService(const ProviderConfig &provider,
                                                                 const QString &username, const QString &password)
{
    // One key serves twice: it finds the stored options and travels in the request for a playlist
    // file's copy.
    const QString key = provider.storageKey();
    return announcedService(provider.authType(), {.url = provider.dnsUrl(),
                                                  .username = username,
                                                  .password = password,
                                                  .options = ProviderOptions::storedFor(key),
                                                  .storageKey = key});
}

std::unique_ptr<IPlaylistService> PlaylistFactory::makeService(ProviderKind kind, const ServiceRequest &request)
{
    return recipeOf(kind).make(request);
}

bool PlaylistFactory::needsCredentials(std::optional<ProviderKind> kind)
{
    // The test for no kind must come first, since recipeOf needs a value. Xtream gives true, both
    // M3U kinds false, no kind true.
    return !kind || recipeOf(*kind).needsCredentials;
}

bool PlaylistFactory::needsAddress(std::optional<ProviderKind> kind)
{
    return !kind || recipeOf(*kind).needsAddress;
}

} // namespace velmora
