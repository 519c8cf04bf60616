/*
 * Looks up an error code's enum key through Qt's meta-object system.
 */
#include "services/network_error_name.h"

#include <QMetaEnum>

namespace velmora {

QString networkErrorName(QNetworkReply::NetworkError error)
{
    // valueToKey() gives null for a value without a key, hence the fallback text.
    const char *name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return QString::fromLatin1(name ? name : "UnknownError");
}

} // namespace velmora
