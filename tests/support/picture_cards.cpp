/*
 * Builds a set of thumbnails from inline QML and reports how their pictures ended up. showAndLeave
 * creates the cards, hands them to waitForPictures, which polls the pictures' status while the
 * event loop runs, and destroys them on return. A failed creation gives a null pointer, which
 * showAndLeave turns into -1, the same result as a timeout.
 */
#include "picture_cards.h"

#include "qml_item_finder.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <algorithm>

namespace {

constexpr int imageReady = 1;
constexpr int imageLoading = 2;

const char *cardsSource = "import QtQuick\n"
                          "import Velmora\n"
                          "Item {\n"
                          "    property var addresses: []\n"
                          "    Repeater {\n"
                          "        model: addresses\n"
                          "        ContentThumbnail { width: 128; height: 192; source: modelData }\n"
                          "    }\n"
                          "}\n";

} // namespace

std::unique_ptr<QObject> showPictureCards(QQmlEngine &engine, const QStringList &urls)
{
    QQmlComponent component(&engine);
    component.setData(cardsSource, QUrl());
    return std::unique_ptr<QObject>(component.createWithInitialProperties({{"addresses", urls}}));
}

int waitForPictures(const QObject &cards, int timeoutMs)
{
    QList<QObject *> images;
    for (QQuickItem *card : qobject_cast<const QQuickItem *>(&cards)->childItems()) {
        if (QObject *image = findFirst(card, [](QObject *object) { return object->inherits("QQuickImage"); }))
            images.append(image);
    }
    const auto withStatus = [&images](int status) {
        return std::count_if(images.begin(), images.end(), [status](QObject *image) {
            return image->property("status").toInt() == status;
        });
    };
    // A picture that failed is neither loading nor ready, so it ends the wait but is left out of
    // the count: of 10 pictures with 2 failed the result is 8.
    if (!QTest::qWaitFor([&] { return withStatus(imageLoading) == 0; }, timeoutMs))
        return -1;
    return int(withStatus(imageReady));
}

int showAndLeave(QQmlEngine &engine, const QStringList &urls)
{
    const std::unique_ptr<QObject> cards = showPictureCards(engine, urls);
    return cards ? waitForPictures(*cards) : -1;
}
