/*
 * Turns key presses and calls from the view into a change of the live channel. A step or a typed
 * number first locates the playing channel in a list, picks a row from there and hands that entry
 * to the playback. The playback's change signal then leads to followPlayback(), which updates the
 * channel to recall and shows the banner, so channels started outside zapping are treated the same
 * way. The last known position is shared by all of this: it must be set before playback starts,
 * and it keeps zapping on its list while the screen shows something else.
 */
#include "screens/player/zapping/channel_zapper.h"

#include "core/console_log.h"
#include "screens/player/catalogue/content_list_model.h"
#include "screens/player/playback/playback_flow.h"
#include "screens/player/zapping/zap_keys.h"

namespace velmora {

namespace {

// Same source and the same indices in the same order, so a row remembered for one list means the
// same entry in the other.
bool sameList(const CurrentContent &a, const CurrentContent &b)
{
    return a.source.identity() == b.source.identity() && a.indices == b.indices;
}

} // namespace

ChannelZapper::ChannelZapper(ZapperNeighbours neighbours, QObject *parent)
    : QObject(parent), m_neighbours(neighbours)
{
    connect(&m_neighbours.playback, &PlaybackFlow::selectedContentChanged, this, &ChannelZapper::followPlayback);
    // A past programme is no zap: the player shows its own badge instead.
    connect(&m_neighbours.playback, &PlaybackFlow::isCatchupChanged, this, [this] {
        if (m_neighbours.playback.isCatchup())
            m_banner.hide();
    });
    connect(&m_neighbours.playback, &PlaybackFlow::playerStopped, &m_banner, &ChannelBanner::hide);
    connect(&m_numberEntry, &ChannelNumberEntry::numberEntered, this, &ChannelZapper::playNumber);
}

void ChannelZapper::close()
{
    // playsLive() is false from here on, which turns off steps, numbers, recall and the banner,
    // also for playback signals that still arrive.
    m_closed = true;
    m_numberEntry.cancel();
    m_banner.hide();
}

bool ChannelZapper::handleKey(int qtKey, bool isAutoRepeat)
{
    // A held key acts once; its repeats are reported as not taken.
    if (isAutoRepeat)
        return false;
    const ZapKey key = zapKeyFromQt(qtKey);
    using Action = ZapKey::Action;
    // Tested before playsLive(), so a number begun while a channel played can still be finished or
    // dropped after it stopped. playNumber() checks the playback again itself.
    if (m_numberEntry.isTyping() && (key.action == Action::Commit || key.action == Action::Cancel)) {
        key.action == Action::Commit ? m_numberEntry.commit() : m_numberEntry.cancel();
        return true;
    }
    if (!playsLive())
        return false;
    // A zap key is taken even where it finds no channel, so it never moves the list as well.
    switch (key.action) {
    case Action::Next: next(); return true;
    case Action::Previous: previous(); return true;
    case Action::Recall: recall(); return true;
    case Action::Info: return showBanner();
    case Action::Digit: m_numberEntry.typeDigit(key.digit); return true;
    case Action::Commit:
    case Action::Cancel:
    case Action::None: break;
    }
    return false;
}

bool ChannelZapper::playsLive() const
{
    const PlaybackFlow &playback = m_neighbours.playback;
    return !m_closed && playback.isLive() && !playback.contentId().isEmpty();
}

bool ChannelZapper::isPlayingAt(const CurrentContent &list, qsizetype row) const
{
    // The bounds test lets callers pass a remembered row that is -1 or past the end of a list.
    if (row < 0 || row >= list.size())
        return false;
    const ContentItem item = list.at(row);
    return _getContentType(item) == ContentType::Live && _getContentId(item) == m_neighbours.playback.contentId();
}

qsizetype ChannelZapper::rowOfPlaying(const CurrentContent &list) const
{
    if (!list.source.mayHoldChannels())
        return -1;
    // A channel list is searched by the stored ids, without building each channel.
    if (const ChannelList channels = list.source.channels(); !channels.isEmpty()) {
        // Kept in a named variable because the view below only points into its bytes.
        const QByteArray id = m_neighbours.playback.contentId().toUtf8();
        const std::string_view wanted(id.constData(), size_t(id.size()));
        for (qsizetype row = 0; row < list.size(); ++row) {
            if (channels.view(channels.record(list.indices[size_t(row)]).id) == wanted)
                return row;
        }
        return -1;
    }
    for (qsizetype row = 0; row < list.size(); ++row) {
        if (isPlayingAt(list, row))
            return row;
    }
    return -1;
}

qsizetype ChannelZapper::shownRowOfPlaying() const
{
    return rowOfPlaying(m_neighbours.shownList.content());
}

// The remembered row is tried before any search, because a search returns the first match. If a
// channel stands at rows 3 and 8 and was started from row 8, searching would give 3, and the next
// step would go to 4 instead of 9. After that the shown list is searched, then the list used last.
ChannelZapper::Position ChannelZapper::locatePlaying()
{
    const CurrentContent &shown = m_neighbours.shownList.content();
    if (sameList(m_last.list, shown) && isPlayingAt(shown, m_last.row))
        return m_last;
    if (const qsizetype row = rowOfPlaying(shown); row >= 0)
        return m_last = {shown, row};
    if (!isPlayingAt(m_last.list, m_last.row))
        m_last.row = rowOfPlaying(m_last.list);
    // With row -1 the last list is still returned when the shown one cannot hold channels, so a
    // step starts at an end of that list.
    if (m_last.row >= 0 || !shown.source.mayHoldChannels())
        return m_last;
    // Not stored in m_last, so the earlier list stays available for a later search.
    return {shown, -1};
}

bool ChannelZapper::canZap()
{
    if (!playsLive())
        return false;
    const Position at = locatePlaying();
    // The playing channel itself is no target: a list of one is enough only when that channel is
    // not in it.
    return at.list.size() > (at.row >= 0 ? 1 : 0);
}

bool ChannelZapper::step(int direction)
{
    if (!playsLive())
        return false;
    const Position at = locatePlaying();
    const qsizetype count = at.list.size();
    for (qsizetype distance = 1; distance <= count; ++distance) {
        // The second modulo brings a negative remainder back into range. With 5 entries, row 4
        // going forward gives 5 % 5 = 0, and row 0 going back gives (-1 + 5) % 5 = 4. Without a
        // known row, forward starts at 0 and back at 4.
        const qsizetype row = at.row < 0 ? (direction > 0 ? distance - 1 : count - distance)
                                         : ((at.row + direction * distance) % count + count) % count;
        // A full circle came back to the playing channel: no other live entry exists.
        if (row == at.row)
            break;
        if (_getContentType(at.list.at(row)) == ContentType::Live) {
            play(at.list, row);
            return true;
        }
    }
    return false;
}

bool ChannelZapper::playNumber(int number)
{
    if (!playsLive())
        return false;
    const Position at = locatePlaying();
    const qsizetype row = qsizetype(number) - 1;
    // The bounds come first since at() needs a valid row; typing 0 gives row -1 and ends in the
    // notice.
    if (row < 0 || row >= at.list.size() || _getContentType(at.list.at(row)) != ContentType::Live) {
        const QString notice = QStringLiteral("Canal %1 não existe").arg(number);
        logLine(QStringLiteral("📺 %1").arg(notice));
        m_numberEntry.showNotice(notice);
        return false;
    }
    // The number of the channel already playing only shows its banner and does not restart it.
    if (row != at.row)
        play(at.list, row);
    else
        showBannerAt(at);
    return true;
}

bool ChannelZapper::recall()
{
    if (!playsLive() || std::holds_alternative<std::monostate>(m_previous))
        return false;
    logLine(QStringLiteral("📺 Voltando ao canal anterior: %1").arg(_getContentName(m_previous)));
    // Passes a copy, because followPlayback() overwrites m_previous when the channel changes. The
    // two channels trade places there, so repeated recalls alternate between them.
    m_neighbours.playback._playContent(ContentItem(m_previous));
    Q_EMIT zapped();
    return true;
}

void ChannelZapper::play(const CurrentContent &list, qsizetype row)
{
    const ContentItem item = list.at(row);
    logLine(QStringLiteral("📺 Zap para o canal %1: %2").arg(row + 1).arg(_getContentName(item)));
    // Known before playback announces the channel, so its banner finds the number at once.
    m_last = {list, row};
    m_neighbours.playback._playContent(item);
    Q_EMIT zapped();
}

bool ChannelZapper::showBanner()
{
    if (!playsLive())
        return false;
    showBannerAt(locatePlaying());
    return true;
}

void ChannelZapper::followPlayback()
{
    const ContentItem &item = m_neighbours.playback.selectedContent();
    if (!playsLive() || _getContentType(item) != ContentType::Live)
        return;
    // A restart of the same channel leaves m_previous alone; otherwise recall would lead back to
    // the channel already playing.
    if (_getContentId(item) != _getContentId(m_current))
        m_previous = std::exchange(m_current, item);
    // The banner now says which channel plays; an earlier notice no longer applies.
    m_numberEntry.cancel();
    showBannerAt(locatePlaying());
}

void ChannelZapper::showBannerAt(const Position &position)
{
    const ContentItem &item = m_neighbours.playback.selectedContent();
    // Row 0 shows as number 1, and row -1 becomes 0, the banner's value for a channel in no list.
    m_banner.show({int(position.row + 1), _getContentName(item), _getContentCover(item),
                   m_neighbours.playback.contentId()});
}

} // namespace velmora
