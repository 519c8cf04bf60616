#pragma once

#include <QStringList>

#include <memory>

class QObject;
class QQmlEngine;

// The catalogue's thumbnails, one per address, all made at once as a grid that opens makes them.
// The engine must have the program's QML module (prepareEngine).
std::unique_ptr<QObject> showPictureCards(QQmlEngine &engine, const QStringList &urls);

// Waits until no picture of the cards is loading; how many of them show, or -1 if they did not
// settle in time.
int waitForPictures(const QObject &cards, int timeoutMs = 120000);

// Shows the cards until their pictures have settled, then lets them go; what waitForPictures says.
int showAndLeave(QQmlEngine &engine, const QStringList &urls);
