/*
 * Records each media operation as a line of text and reports a status and position that the test
 * sets directly. Operations go into one list in arrival order, so a test can check both what was
 * asked and in which sequence. Play, pause and seek leave the reported state alone; a test that
 * wants their effect to show must change the fields itself.
 */
#pragma once

#include "platform/media_host.h"

#include <QStringList>

// The screen as the media controls see it, with what plays set by the test and every operation
// written down as it comes ("seekTo 15000000", "setVolume 0.25", ...).
class FakeMediaHost : public velmora::MediaHost
{
public:
    velmora::MediaStatus current;
    qint64 position{0};
    QStringList calls;

    [[nodiscard]] velmora::MediaStatus status() override { return current; }
    [[nodiscard]] qint64 positionUs() override { return position; }
    void play() override { calls << QStringLiteral("play"); }
    void pause() override { calls << QStringLiteral("pause"); }
    void playPause() override { calls << QStringLiteral("playPause"); }
    void stop() override { calls << QStringLiteral("stop"); }
    void next() override { calls << QStringLiteral("next"); }
    void previous() override { calls << QStringLiteral("previous"); }
    void seekTo(qint64 positionUs) override { calls << QStringLiteral("seekTo %1").arg(positionUs); }
    void setVolume(double volume) override
    {
        calls << QStringLiteral("setVolume %1").arg(volume);
        // Unlike the other operations this one feeds back into the status, so a later read sees
        // the new volume, stored without a range check.
        current.volume = volume;
    }
    void setFullScreen(bool fullScreen) override { calls << (fullScreen ? QStringLiteral("fullScreen on") : QStringLiteral("fullScreen off")); }
    void raise() override { calls << QStringLiteral("raise"); }
    void quit() override { calls << QStringLiteral("quit"); }
};
