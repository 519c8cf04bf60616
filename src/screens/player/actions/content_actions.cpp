#include "screens/player/actions/content_actions.h"

#include "core/console_log.h"
#include "screens/player/catalogue/content_list_model.h"
#include "screens/player/guide/epg_guide.h"
#include "screens/player/library/personal_lists.h"
#include "screens/player/playback/full_screen.h"
#include "screens/player/playback/playback_flow.h"
#include "screens/player/series/series_flow.h"
#include "widgets/player_key.h"

namespace velmora {

namespace {

// The monostate alternative stands for "no item", as when nothing is focused or selected.
bool isSet(const ContentItem &item)
{
    return !std::holds_alternative<std::monostate>(item);
}

QString typeLabel(ContentType type)
{
    if (type == ContentType::Live)
        return QStringLiteral("Canal Ao Vivo");
    if (type == ContentType::Movie)
        return QStringLiteral("Filme");
    return QStringLiteral("Série");
}

} // namespace

ContentActions::ContentActions(ContentActionsNeighbours neighbours, QObject *parent)
    : QObject(parent), m_neighbours(std::move(neighbours))
{
    // The bars describe what plays and what has the focus. A zap changes several of those at once,
    // so the bars follow once, at the end of the turn, instead of once per input.
    m_inputsChanged.setSingleShot(true);
    // Zero fires as soon as control is back in the event loop. start() on a running timer restarts
    // it, so five signals in a row still give one changed().
    m_inputsChanged.setInterval(0);
    m_inputsChanged.callOnTimeout(this, &ContentActions::changed);
    const auto follow = [this] { followInputs(); };
    const PlaybackFlow *playback = &m_neighbours.playback;
    // The braced list compiles only while these signals share one signature; a signal with other
    // parameters needs its own connect. Focus and favourites are not covered here: a change in
    // them has to come in through followInputs().
    for (const auto signal : {&PlaybackFlow::videoUrlChanged, &PlaybackFlow::titleChanged,
                              &PlaybackFlow::descriptionChanged, &PlaybackFlow::contentTypeChanged,
                              &PlaybackFlow::selectedContentChanged, &PlaybackFlow::playingEpisodeChanged,
                              &PlaybackFlow::failureChanged})
        connect(playback, signal, this, follow);
}

ContentItem ContentActions::focusedItem() const
{
    return m_neighbours.focusedItem();
}

ContentItem ContentActions::selectedItem() const
{
    return m_neighbours.playback.selectedContent();
}

bool ContentActions::isPlaying(const ContentItem &item, ContentType type) const
{
    const PlaybackFlow &playback = m_neighbours.playback;
    // A stream that failed is not playing: choosing it again plays it again.
    if (playback.videoUrl().isEmpty() || playback.hasFailed())
        return false;
    const auto &playingSeries = playback.currentSeries();
    // A series counts as playing whichever of its episodes runs, so the series ids are compared
    // and not the selected content. An item that is no SeriesItem gives false here.
    if (type == ContentType::Series) {
        const auto *series = std::get_if<SeriesItem>(&item);
        return series && playingSeries && series->seriesId == playingSeries->seriesId;
    }
    // Ids are compared, not whole records: two entries that differ elsewhere but yield the same id
    // count as the same item.
    return _getContentId(playback.selectedContent(), playingSeries) == _getContentId(item, playingSeries);
}

ActionBarContent ContentActions::_buildContentActionBarLandscape() const
{
    const ContentItem item = focusedItem();
    if (!isSet(item))
        return {};
    const ContentType type = _getContentType(item);
    const bool playing = isPlaying(item, type);
    // While the focused series plays, the player's title takes the first line and the series name
    // moves to the second. In every other case the item's name comes first, with its type label
    // below, such as "Filme".
    const bool playingSeries = playing && type == ContentType::Series;
    const QString name = _getContentName(item);
    return {
        .hasItem = true,
        .title = playingSeries ? m_neighbours.playback.title() : name,
        .subtitle = playingSeries ? name : typeLabel(type),
        .isPlaying = playing,
        .isFavorite = m_neighbours.personalLists._isFavorite(item),
        .isLive = type == ContentType::Live,
    };
}

ActionBarContent ContentActions::_buildContentActionBarPortrait() const
{
    const PlaybackFlow &playback = m_neighbours.playback;
    // The empty result has hasItem false, which the views read as hasSelectedItem.
    if (!isSet(playback.selectedContent()))
        return {};
    return {
        .hasItem = true,
        .title = playback.title(),
        .subtitle = playback.description(),
        .isPlaying = isPlaying(playback.selectedContent(), playback.contentType()),
        .isFavorite = m_neighbours.personalLists._isFavorite(playback.selectedContent()),
        .isLive = playback.isLive(),
    };
}

void ContentActions::playOrEnterFullScreen(const ContentItem &item, bool byCurrentType)
{
    if (!isSet(item))
        return;
    // The two sources can disagree, for instance when a selected item's own type differs from the
    // type the player reports; the choice affects both the playing test and the branch below.
    const ContentType type = byCurrentType ? m_neighbours.playback.contentType() : _getContentType(item);
    if (isPlaying(item, type)) {
        m_neighbours.fullScreen._enterFullScreen();
        return;
    }
    // Both conditions are needed: an entry typed as a series but not held as a SeriesItem has no
    // record to hand to the series flow, and goes to _playContent() like films and channels.
    const auto *series = std::get_if<SeriesItem>(&item);
    if (series && type == ContentType::Series)
        m_neighbours.series._playSeriesContent(*series);
    else
        m_neighbours.playback._playContent(item);
}

void ContentActions::toggleFocusedFavorite()
{
    // Read once into a local, so the item tested is also the item toggled even if the focus moves
    // meanwhile.
    const ContentItem item = focusedItem();
    if (isSet(item))
        m_neighbours.personalLists._toggleFavorite(item);
}

void ContentActions::toggleSelectedFavorite()
{
    const ContentItem item = selectedItem();
    if (isSet(item))
        m_neighbours.personalLists._toggleFavorite(item);
}

void ContentActions::showInformation(const ContentItem &item, ContentType type)
{
    if (type != ContentType::Live) {
        _showItemDetails(item);
        return;
    }
    // A live entry from a personal list is no channel record: it has no guide to show.
    if (const auto *channel = std::get_if<Channel>(&item))
        m_neighbours.guide._showEpgDialog(*channel);
}

void ContentActions::showFocusedInfo()
{
    const ContentItem item = focusedItem();
    if (isSet(item))
        showInformation(item, _getContentType(item));
}

void ContentActions::showSelectedInfo()
{
    const ContentItem item = selectedItem();
    // Uses the player's type, as the portrait bar does, where showFocusedInfo() goes by the item's
    // own.
    if (isSet(item))
        showInformation(item, m_neighbours.playback.contentType());
}

void ContentActions::showOptions()
{
    if (!m_neighbours.playerKey.currentWidget())
        return;
    logLine(QStringLiteral("📂 showOptions chamado"));
    Q_EMIT optionsRequested();
}

void ContentActions::_showItemDetails(const ContentItem &content)
{
    if (!isSet(content))
        return;
    // A copy, so the dialog keeps its item when the focus or selection moves on. Showing another
    // item while it is open replaces the content.
    m_detailsContent = content;
    Q_EMIT changed();
}

QVariantMap ContentActions::details() const
{
    if (!detailsOpen())
        return {};
    const ContentFacts facts = readContentFacts(m_detailsContent);
    return {
        {QStringLiteral("name"), facts.name},
        {QStringLiteral("cover"), facts.cover},
        {QStringLiteral("description"), facts.description.value_or(QStringLiteral("Sem descrição disponível."))},
        {QStringLiteral("typeText"), QStringLiteral("Tipo: %1").arg(contentTypeKey(facts.type).toUpper())},
    };
}

ContentItem ContentActions::close(ContentItem &shown)
{
    // Emptied before changed() goes out, so the views already find the dialog or menu closed.
    // Closing one that is not open emits nothing and returns an empty item.
    const ContentItem content = std::exchange(shown, std::monostate{});
    if (isSet(content))
        Q_EMIT changed();
    return content;
}

void ContentActions::playDetails()
{
    // Closes first and acts on the returned item, since the member is empty from here on.
    const ContentItem content = close(m_detailsContent);
    if (isSet(content))
        m_neighbours.playback._playContent(content);
}

void ContentActions::_showItemMenu(const ContentItem &content)
{
    // An empty item is stored too, which leaves menuOpen() false.
    m_menuContent = content;
    Q_EMIT changed();
}

void ContentActions::showItemMenu(int row)
{
    const auto &content = m_neighbours.contentList.content();
    // A row outside the list is ignored: with 3 items, 0 to 2 open the menu and -1 or 3 do
    // nothing. The menu keeps the item, not the row, so later list changes cannot make it act on
    // another entry.
    if (row >= 0 && row < content.size())
        _showItemMenu(content.at(row));
}

bool ContentActions::menuFavorite() const
{
    // The open test comes first, so the lists are not asked about an empty item.
    return menuOpen() && m_neighbours.personalLists._isFavorite(m_menuContent);
}

void ContentActions::toggleMenuFavorite()
{
    // A second call finds the menu closed and toggles nothing, so one opening changes the mark at
    // most once.
    const ContentItem content = close(m_menuContent);
    if (isSet(content))
        m_neighbours.personalLists._toggleFavorite(content);
}

} // namespace velmora
