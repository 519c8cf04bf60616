#pragma once

#include "screens/player/catalogue/content_filter.h"
#include "screens/player/common/content_item.h"
#include "screens/player/zapping/channel_banner.h"
#include "screens/player/zapping/channel_number_entry.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class ContentListModel;
class PlaybackFlow;

// What zapping works on: the list the screen shows and the playback it drives.
struct ZapperNeighbours
{
    const ContentListModel &shownList;
    PlaybackFlow &playback;
};

// Zapping like a television while a live channel plays: the previous or next channel of the list
// (wrapping at its ends), a channel by its number in the list, and back to the channel played
// before. Every channel that starts shows its banner. The list is the one shown while the playing
// channel is in it, else the one it was last found in, so browsing movies does not change what
// zapping steps through. Each zap is announced, so the screen's focus can follow the channel.
class ChannelZapper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the player screen")
    Q_PROPERTY(velmora::ChannelBanner *banner READ banner CONSTANT)
    Q_PROPERTY(velmora::ChannelNumberEntry *numberEntry READ numberEntry CONSTANT)

public:
    explicit ChannelZapper(ZapperNeighbours neighbours, QObject *parent = nullptr);

    // The screen went away: a number still being typed is dropped and keys mean nothing.
    void close();

    [[nodiscard]] ChannelBanner *banner() { return &m_banner; }
    [[nodiscard]] ChannelNumberEntry *numberEntry() { return &m_numberEntry; }

    // A key press no text field took; true when zapping acted on it. Keys mean nothing to zapping
    // while no live channel plays (Enter and Escape only while a number is typed).
    Q_INVOKABLE bool handleKey(int qtKey, bool isAutoRepeat);
    // Each is false, and plays nothing, while no live channel plays or the list has no other.
    Q_INVOKABLE bool next() { return step(1); }
    Q_INVOKABLE bool previous() { return step(-1); }
    Q_INVOKABLE bool recall();
    // Counted from 1; a number past the list shows "Canal {n} não existe".
    Q_INVOKABLE bool playNumber(int number);
    Q_INVOKABLE bool showBanner();
    // A live channel plays and next() and previous() have another entry of a list to step to.
    [[nodiscard]] bool canZap();
    // The row of the playing channel in the list shown, or -1 when that list does not hold it.
    [[nodiscard]] qsizetype shownRowOfPlaying() const;

Q_SIGNALS:
    // A zap started another channel.
    void zapped();

private:
    // Where the playing channel stands; row -1 when it is in no list (a step then starts at an end).
    struct Position
    {
        CurrentContent list;
        qsizetype row{-1};
    };

    [[nodiscard]] bool playsLive() const;
    [[nodiscard]] bool isPlayingAt(const CurrentContent &list, qsizetype row) const;
    [[nodiscard]] qsizetype rowOfPlaying(const CurrentContent &list) const;
    [[nodiscard]] Position locatePlaying();
    bool step(int direction);
    void play(const CurrentContent &list, qsizetype row);
    // A channel started: it becomes the one to come back to after the next, and shows its banner.
    void followPlayback();
    void showBannerAt(const Position &position);

    ZapperNeighbours m_neighbours;
    bool m_closed{false};
    ChannelBanner m_banner;
    ChannelNumberEntry m_numberEntry;
    Position m_last;
    ContentItem m_current;
    ContentItem m_previous;
};

} // namespace velmora
