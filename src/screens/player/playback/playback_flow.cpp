/*
 * Takes a chosen item to a playing stream and back to rest. _playContent offers it to the series
 * flow, then to the resume question, and otherwise goes on to startContent, which publishes the
 * item's state and then its address. The player's reports come back through onPlayerInitialized,
 * onPlayerError and _onVideoEnded, while a timer saves the position of what is not live. The
 * address, id, type and selected item are set one after another, each with its own signal, so
 * listeners see the steps between and the order matters. Once m_closed is set, the delayed
 * callbacks change nothing.
 */
#include "screens/player/playback/playback_flow.h"

#include "core/console_log.h"
#include "core/failure.h"
#include "platform/wake_lock.h"
#include "screens/player/common/notifying_value.h"
#include "screens/player/common/screen_timings.h"
#include "screens/player/guide/epg_guide.h"
#include "screens/player/library/personal_lists.h"
#include "screens/player/playback/full_screen.h"
#include "services/i_playlist_service.h"
#include "widgets/player_key.h"
#include "widgets/video_player_widget.h"

#include <QTimer>

#include <cmath>

namespace velmora {

namespace {

using std::chrono::seconds;

// A missing key and an empty text become the same, so the callers test isEmpty alone.
QString idText(const std::optional<QString> &id)
{
    return id.value_or(QString());
}

std::chrono::milliseconds milliseconds(double seconds)
{
    // The cast cuts off fractions of a millisecond instead of rounding: 1.2345 s becomes 1234 ms.
    return std::chrono::milliseconds(qint64(seconds * 1000));
}

void logMovieResume(seconds position)
{
    logLine(QStringLiteral("🎬 Retomando filme da posição: %1 segundos").arg(position.count()));
}

} // namespace

PlaybackFlow::PlaybackFlow(PlaybackNeighbours neighbours, QObject *parent)
    : QObject(parent), m_neighbours(neighbours)
{
}

void PlaybackFlow::close()
{
    // The flag is needed besides stopping the position timer: single-shot timers already running
    // cannot be stopped from here, so they test it when they fire.
    m_closed = true;
    _disposeVideoControllers();
}

void PlaybackFlow::setVideoUrl(const QString &url)
{
    // A new source (or none) has not failed.
    setFailure(QString());
    assignAndNotify(this, m_videoUrl, url, &PlaybackFlow::videoUrlChanged);
}

void PlaybackFlow::setFailure(const QString &failure)
{
    assignAndNotify(this, m_failure, failure, &PlaybackFlow::failureChanged);
}

void PlaybackFlow::saveWhenPlaying(const ContentItem &content, std::optional<seconds> position)
{
    // There is one slot: a new item replaces an entry still waiting, so an item whose stream did
    // not open before the next choice is not saved.
    m_pendingContinueEntry = PendingContinueEntry{content, position};
}

void PlaybackFlow::setStartPosition(seconds position)
{
    assignAndNotify(this, m_startPosition, position, &PlaybackFlow::startPositionChanged);
}

void PlaybackFlow::setPreparing(bool preparing)
{
    assignAndNotify(this, m_isPreparing, preparing, &PlaybackFlow::isPreparingChanged);
}

void PlaybackFlow::setPlayingItem(const QString &id, ContentType type)
{
    assignAndNotify(this, m_contentId, id, &PlaybackFlow::contentIdChanged);
    assignAndNotify(this, m_contentType, type, &PlaybackFlow::contentTypeChanged);
}

void PlaybackFlow::setSelectedContent(const ContentItem &content)
{
    m_selectedContent = content;
    Q_EMIT selectedContentChanged();
}

void PlaybackFlow::setPlayingEpisode(const SeriesItem &series, const std::optional<Episode> &episode)
{
    m_currentSeries = series;
    m_currentEpisode = episode;
    Q_EMIT playingEpisodeChanged();
}

void PlaybackFlow::forgetSeries()
{
    // Without this test, stopping a movie or a channel would announce a change of episode too.
    if (!m_currentSeries && !m_currentEpisode)
        return;
    m_currentSeries.reset();
    m_currentEpisode.reset();
    Q_EMIT playingEpisodeChanged();
}

void PlaybackFlow::showInfo(const QString &title, const QString &description)
{
    assignAndNotify(this, m_title, title, &PlaybackFlow::titleChanged);
    assignAndNotify(this, m_description, description, &PlaybackFlow::descriptionChanged);
}

VideoPlayerWidget *PlaybackFlow::player() const
{
    return m_neighbours.playerKey.currentWidget();
}

bool PlaybackFlow::playThroughSeriesFlow(const ContentItem &content)
{
    // Until handSeriesTo has been called there is no series flow, and the item goes on as a plain
    // stream.
    if (!m_series)
        return false;
    if (const auto *series = std::get_if<SeriesItem>(&content)) {
        m_series->playSeries(*series);
        return true;
    }
    const auto *entry = mapEntry(content);
    if (!entry)
        return false;
    const ContentType type = contentTypeOfKey(idText(firstJsonText(*entry, {"type", "contentType"})));
    // The series id is asked for first, as the series flow needs the series and not the stream. An
    // entry with seriesId 12 and contentId 340 gives 12 here, while _getContentUrl starts with
    // contentId and gets 340.
    const QString id = idText(firstJsonText(*entry, {"seriesId", "id", "contentId"}));
    if (type != ContentType::Series || id.isEmpty())
        return false;
    if (entry->value("isEpisode", false) == true && entry->contains("episodeNumber")) {
        logLine(QStringLiteral("🎬 Retomando episódio da série: %1").arg(id));
        m_series->resumeEpisode(*entry);
        return true;
    }
    logLine(QStringLiteral("📂 Abrindo série: %1").arg(id));
    if (const auto series = m_series->findSeries(id)) {
        m_series->playSeries(*series);
        return true;
    }
    // A series that findSeries does not know is not taken over; _playContent then goes on with the
    // entry as a stream.
    return false;
}

seconds PlaybackFlow::requestedStartPosition(const ContentItem &content)
{
    const auto *entry = mapEntry(content);
    if (!entry || contentTypeOfKey(idText(firstJsonText(*entry, {"type", "contentType"}))) != ContentType::Movie)
        return seconds(0);
    // A missing position counts as 0, and whatever is below 1 starts from the beginning: 754 gives
    // 754 seconds, while 0 and -5 both give 0.
    const auto found = entry->find("position");
    const qint64 position = found == entry->end() ? 0 : jsonWholeNumber(*found);
    if (position < 1)
        return seconds(0);
    logMovieResume(seconds(position));
    return seconds(position);
}

bool PlaybackFlow::askToResumeMovie(const ContentItem &content)
{
    // An entry of the continue-watching list carries its position and resumes there at once.
    const auto *entry = mapEntry(content);
    if (_getContentType(content) != ContentType::Movie || (entry && entry->contains("position")))
        return false;
    const ContentFacts facts = readContentFacts(content, m_currentSeries);
    const auto saved = m_neighbours.personalLists.resumePosition(facts.id);
    // With no saved position, or one below a second, there is nothing to resume and the movie
    // starts without a question.
    if (!saved || *saved < seconds(1))
        return false;
    logLine(QStringLiteral("🎯 Mostrando diálogo de continuar assistindo para filme"));
    // The answers go to startContent, since _playContent would ask again. They hold copies of the
    // item and the position because they run after this method has returned.
    Q_EMIT continueQuestionAsked(ContinueQuestion{
        facts.name, *saved,
        [this, content, saved] {
            logMovieResume(*saved);
            startContent(content, *saved);
        },
        [this, content] { startContent(content, seconds(0)); }});
    return true;
}

void PlaybackFlow::_playContent(const ContentItem &content)
{
    // The order counts: the resume question is reached only when the series flow has declined the
    // item.
    if (playThroughSeriesFlow(content) || askToResumeMovie(content))
        return;
    startContent(content, requestedStartPosition(content));
}

void PlaybackFlow::startContent(const ContentItem &content, seconds startPosition)
{
    // The start position changes before the address, so a listener of videoUrlChanged already
    // reads the position that belongs to the new stream.
    setStartPosition(startPosition);
    // The old address goes before the id and type change. LastChannel::remember wants an address,
    // so on this path a channel is kept only after its own URL has been made.
    setVideoUrl(QString());
    setPreparing(true);
    assignAndNotify(this, m_isCatchup, false, &PlaybackFlow::isCatchupChanged);
    Q_EMIT playbackStarting();
    const ContentFacts facts = readContentFacts(content, m_currentSeries);
    setPlayingItem(facts.id, facts.type);
    setSelectedContent(content);
    assignAndNotify(this, m_title, facts.name, &PlaybackFlow::titleChanged);
    try {
        const QString url = _getContentUrl(content);
        // An empty address leaves through the catch block below: the overlay is lifted and the
        // message sent, while the id and selected item are already those of the new item.
        if (url.isEmpty())
            fail(QStringLiteral("URL do conteúdo não encontrada"));
        logLine(QStringLiteral("▶️ Reproduzindo: %1").arg(facts.name));
        _stopPositionMonitoring();
        setVideoUrl(url);
        assignAndNotify(this, m_description, facts.description.value_or(QString()), &PlaybackFlow::descriptionChanged);
        setPreparing(false);
        m_neighbours.wakeLock.enable();
        // The entry carries no position yet; for what is not live, savePositionTick brings it
        // later.
        saveWhenPlaying(content, std::nullopt);
        // isLive reads the type that setPlayingItem stored above. A channel has no position worth
        // saving and gets the guide's updates instead; for other items it is the reverse.
        if (isLive()) {
            m_neighbours.guide._startEpgAutoUpdate();
        } else {
            m_neighbours.guide._stopEpgAutoUpdate();
            _startPositionMonitoring();
        }
    } catch (const std::exception &error) {
        const QString text = failureText(error);
        logLine(QStringLiteral("❌ Erro ao reproduzir: %1").arg(text));
        setPreparing(false);
        Q_EMIT playbackFailed(QStringLiteral("Erro ao reproduzir: %1").arg(text));
    }
}

QString PlaybackFlow::_getContentUrl(const ContentItem &content) const
{
    IPlaylistService *service = m_service.get();
    if (!service || std::holds_alternative<std::monostate>(content))
        return {};
    // An exception from the service is logged and becomes an empty address, so callers have a
    // single failure to test for.
    try {
        if (const auto *channel = std::get_if<Channel>(&content))
            return service->channelStreamUrl(*channel);
        if (const auto *movie = std::get_if<VodItem>(&content))
            return service->generateMovieStreamUrl(movie->streamId);
        if (const auto *episode = std::get_if<Episode>(&content))
            return service->generateSeriesStreamUrl(episode->streamId);
        const auto *entry = mapEntry(content);
        if (!entry)
            return {};
        const QString id = idText(firstJsonText(*entry, {"contentId", "id", "streamId", "seriesId"}));
        if (id.isEmpty())
            return {};
        switch (_getContentType(content)) {
        case ContentType::Live: return service->generateLiveStreamUrl(id);
        case ContentType::Movie: return service->generateMovieStreamUrl(id);
        case ContentType::Series: return service->generateSeriesStreamUrl(id);
        case ContentType::None:
        case ContentType::Unknown: break;
        }
        return {};
    } catch (const std::exception &error) {
        logLine(QStringLiteral("Erro ao gerar URL: %1").arg(failureText(error)));
        return {};
    }
}

void PlaybackFlow::_startPlaybackWithPosition(const Episode &episode, seconds startPosition)
{
    setPreparing(true);
    // Lifts the loading overlay after a set time even if the player has reported nothing by then.
    QTimer::singleShot(ScreenTimings::current().preparationSafety, this, [this] {
        if (!m_closed)
            setPreparing(false);
    });
    const ContentItem content = episode;
    const ContentFacts facts = readContentFacts(content, m_currentSeries);
    const QString url = _getContentUrl(content);
    // Tested before the item's state is touched, so when no URL can be made the title, address and
    // id stay those of the earlier item.
    if (url.isEmpty()) {
        Q_EMIT errorShown(QStringLiteral("Stream não disponível"));
        setPreparing(false);
        return;
    }
    _updateContentInfo(facts);
    // The position goes along with the entry: an episode resumed at 300 s is handed to continue
    // watching with 300 s as soon as it opens, not first at the next tick.
    saveWhenPlaying(content, startPosition);
    logLine(QStringLiteral("🎬 Episódio: %1").arg(facts.name));
    logLine(QStringLiteral("🆔 ID do episódio: %1").arg(facts.id));
    setStartPosition(startPosition);
    setVideoUrl(url);
    assignAndNotify(this, m_title, facts.name, &PlaybackFlow::titleChanged);
    setPlayingItem(facts.id, ContentType::Series);
    setSelectedContent(content);
    m_neighbours.wakeLock.enable();
    _startPositionMonitoring();
}

void PlaybackFlow::_updateContentInfo(const ContentFacts &facts)
{
    if (m_closed)
        return;
    showInfo(facts.name, facts.description.value_or(QString()));
}

void PlaybackFlow::_startPositionMonitoring()
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(ScreenTimings::current().positionSaving);
    connect(timer.get(), &QTimer::timeout, this, &PlaybackFlow::savePositionTick);
    timer->start();
    // Taking over the new timer destroys the old one, so a second call restarts the interval and
    // does not add a second timer.
    m_positionTimer = std::move(timer);
}

void PlaybackFlow::savePositionTick()
{
    if (m_closed) {
        m_positionTimer.reset();
        return;
    }
    VideoPlayerWidget *widget = player();
    // With nothing selected or no component shown, this tick is skipped and the timer goes on for
    // the next.
    if (std::holds_alternative<std::monostate>(m_selectedContent) || !widget)
        return;
    try {
        const double position = widget->currentPosition();
        // Whole seconds are compared, so 10.9 s counts as 10 and is not saved, while 11.0 s is.
        // _stopPlayer has no such threshold and saves any position above 0.
        if (std::floor(position) > 10)
            m_neighbours.personalLists._saveToContinueWatching(m_selectedContent, milliseconds(position),
                                                            milliseconds(widget->duration()));
    } catch (const std::exception &error) {
        logLine(QStringLiteral("⚠️ Erro ao salvar posição (pode ser normal em transições): %1").arg(failureText(error)));
    }
}

void PlaybackFlow::_stopPositionMonitoring()
{
    logLine(QStringLiteral("⏱️ Parando monitoramento de posição"));
    m_positionTimer.reset();
}

void PlaybackFlow::_onVideoEnded()
{
    logLine(QStringLiteral("🎬 Vídeo finalizado! Preparando transição..."));
    _stopPositionMonitoring();
    // What follows depends on what ended. An episode is marked as watched and, after a delay
    // behind the overlay, gives way to the next one; without an episode, a movie closes the player
    // and a live channel keeps its address and state.
    if (m_currentEpisode && m_currentSeries) {
        setPreparing(true);
        m_neighbours.personalLists._markAsWatched(_getEpisodeUniqueId(*m_currentSeries, *m_currentEpisode));
        QTimer::singleShot(ScreenTimings::current().nextEpisodeDelay, this, [this] {
            if (!m_closed && m_series)
                m_series->playNextEpisode();
        });
        return;
    }
    if (m_contentType == ContentType::Movie)
        _stopPlayer();
}

void PlaybackFlow::_stopPlayer()
{
    logLine(QStringLiteral("🛑 Parando player e fechando..."));
    m_neighbours.wakeLock.disable();
    VideoPlayerWidget *widget = player();
    // The position is saved first because it needs the selected item and the shown component, and
    // the item is cleared further down.
    if (!std::holds_alternative<std::monostate>(m_selectedContent) && widget) {
        const double position = widget->currentPosition();
        if (position > 0)
            m_neighbours.personalLists._saveToContinueWatching(m_selectedContent, milliseconds(position),
                                                            milliseconds(widget->duration()));
    }
    m_neighbours.guide._stopEpgAutoUpdate();
    _stopPositionMonitoring();
    // Dropping the pending entry keeps a late report of the player from adding an item that has
    // been stopped.
    m_pendingContinueEntry.reset();
    setPlayingItem(QString(), ContentType::None);
    setSelectedContent(std::monostate());
    assignAndNotify(this, m_isCatchup, false, &PlaybackFlow::isCatchupChanged);
    forgetSeries();
    setVideoUrl(QString());
    // Releasing the player's controllers is local and cannot fail, so the error path of a
    // platform player has no counterpart here.
    _disposeVideoControllers();
    // After close the state is cleared as usual, but the texts, the window and the screen's
    // listeners are left alone.
    if (m_closed)
        return;
    resetTexts();
    // A desktop window left in full screen showing the normal layout would have no way back (Escape
    // only leaves the player's full screen), so the window is restored with the state.
    m_neighbours.fullScreen.leaveWithPlayer();
    Q_EMIT playerStopped();
    logLine(QStringLiteral("✅ Player parado e interface resetada"));
}

void PlaybackFlow::resetTexts()
{
    showInfo(QStringLiteral("Nenhum conteúdo selecionado"), QStringLiteral("Selecione um conteúdo para reproduzir"));
}

void PlaybackFlow::_disposeVideoControllers()
{
    // Silences the periodic work and nothing else: the address, the selected item and the wake
    // lock stay. That is why the screen can call it before it waits for the player to stop.
    _stopPositionMonitoring();
    m_neighbours.guide._stopEpgAutoUpdate();
}

void PlaybackFlow::_togglePlayPause()
{
    if (VideoPlayerWidget *widget = player()) {
        widget->togglePlayPause();
        if (m_neighbours.fullScreen.isFullScreen())
            m_neighbours.fullScreen._toggleFullScreenControls();
    }
    logLine(QStringLiteral("⏯️ Play/pause alternado"));
}

void PlaybackFlow::onPlayerInitialized()
{
    if (m_closed)
        return;
    setPreparing(false);
    // The slot is emptied as it is read, so a second report for the same item, as after a reload,
    // does not save it again.
    if (const auto pending = std::exchange(m_pendingContinueEntry, std::nullopt))
        m_neighbours.personalLists._saveToContinueWatching(pending->content, pending->position);
}

void PlaybackFlow::onPlayerError(const QString &message)
{
    logLine(QStringLiteral("❌ Erro no player: %1").arg(message));
    Q_EMIT streamFailed(QStringLiteral("Erro de reprodução: %1").arg(message));
    if (m_closed)
        return;
    // The pending entry is kept on an error, so a retry that does open the stream still brings the
    // item into continue watching.
    setPreparing(false);
    // The screen stays usable; the player area tells what went wrong and offers to retry.
    if (!m_videoUrl.isEmpty())
        setFailure(message);
}

void PlaybackFlow::retry()
{
    VideoPlayerWidget *widget = player();
    if (!hasFailed() || !widget)
        return;
    // The old failure goes before the reload; cleared afterwards, it could wipe out an error the
    // reload itself reports.
    setFailure(QString());
    setPreparing(true);
    widget->reload();
}

} // namespace velmora
