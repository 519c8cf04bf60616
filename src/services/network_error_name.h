#pragma once

#include <QNetworkReply>
#include <QString>

namespace velmora {

// The name of a reply's error ("ContentNotFoundError"), for texts that reach a log or a view:
// QNetworkReply::errorString() quotes the request's address, which may carry credentials.
[[nodiscard]] QString networkErrorName(QNetworkReply::NetworkError error);

} // namespace velmora
