/*
 * Reads a directory's JSON answer into provider records, all or nothing: one refused entry fails
 * the whole answer and no partial list is returned.
 */
#include "services/provider_directory.h"

#include "core/failure.h"
#include "models/json_depth.h"
#include "services/playlist_factory.h"

namespace velmora {

QList<ProviderConfig> readProviderDirectory(const QByteArray &utf8)
{
    using Json = nlohmann::ordered_json;
    const Json answer = parseJsonText(utf8.toStdString());
    // Without this check an array would pass as an empty directory, since find on a non-object
    // gives end().
    if (!answer.is_object())
        fail(QStringLiteral("Resposta do diretório não é um objeto JSON"));
    const auto success = answer.find("success");
    // Only the JSON value true counts: 1 or "true" gives the empty list, and "providers" is then
    // not looked at.
    if (success == answer.end() || *success != Json(true))
        return {};
    const auto providers = answer.find("providers");
    if (providers == answer.end() || !providers->is_array())
        fail(QStringLiteral("Lista de provedores inválida"));
    QList<ProviderConfig> result;
    for (const Json &entry : *providers) {
        ProviderConfig provider = ProviderConfig::fromJson(entry);
        // A directory names providers on the network: a record of the local kind would read a file.
        if (provider.authType().compare(PlaylistFactory::localFileKind, Qt::CaseInsensitive) == 0)
            fail(QStringLiteral("Tipo de provedor recusado: ") + provider.authType());
        result.append(std::move(provider));
    }
    return result;
}

} // namespace velmora
