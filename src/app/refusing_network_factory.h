#pragma once

#include <QQmlNetworkAccessManagerFactory>

namespace velmora {

// The network of the QML engine, closed: every request an engine would make by itself (a picture
// or a style sheet named by a URL, a remote QML file, XMLHttpRequest) fails at once and nothing is
// sent. The program's own QML loads from its resources and files without it, and pictures come
// through the picture cache, which makes its own downloads within its limits. Anything else would
// let provider text (an <img> in a name) make the engine fetch from any host, without a limit.
class RefusingNetworkFactory : public QQmlNetworkAccessManagerFactory
{
public:
    // Called on any of the engine's threads; keeps no state.
    QNetworkAccessManager *create(QObject *parent) override;
};

} // namespace velmora
