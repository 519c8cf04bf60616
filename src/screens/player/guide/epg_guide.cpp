/*
 * Fetches channel guides one at a time, keeps them for an hour and works out what is on air. On
 * the main path an answer is filtered, cached, published by showPrograms and then announced by a
 * repaint that is queued, so several changes in one turn reach the views together. The fetching
 * methods are coroutines: the guide may be destroyed while they wait, so they hold a QPointer to
 * it and test that before using members again. The list-wide load serves the playing channel first
 * and hands the rest to a queued, throttled pass.
 */
#include "screens/player/guide/epg_guide.h"

#include "core/clock.h"
#include "core/console_log.h"
#include "core/failure.h"
#include "core/pause.h"
#include "services/i_playlist_service.h"

#include <QJSEngine>

namespace velmora {

namespace {

// Placeholder titles say nothing about the channel; a guide holding only these is not kept.
bool hasRealTitle(const EpgProgram &program)
{
    return !program.title.isEmpty() && program.title != QStringLiteral("Programa") &&
           program.title != QStringLiteral("Programa sem título");
}

// Keeps the order of the answer, which matters because the selection methods take the first match.
// A list of placeholders alone comes back empty, and _loadEpgForChannel then neither caches nor
// shows it.
QList<EpgProgram> withRealTitles(const QList<EpgProgram> &programs)
{
    QList<EpgProgram> kept;
    std::copy_if(programs.begin(), programs.end(), std::back_inserter(kept), hasRealTitle);
    return kept;
}

} // namespace

EpgGuide::EpgGuide(EpgGuideHost &host, GuideTimings timings, QObject *parent)
    : QObject(parent), m_host(host), m_timings(timings)
{
    // With a zero interval the timer fires when control is back in the event loop, so ten channels
    // shown in one turn cause one repaint, not ten.
    m_repaint.setSingleShot(true);
    m_repaint.setInterval(0);
    m_repaint.callOnTimeout(this, &EpgGuide::repaint);
    // A new full guide can alter what any channel shows, so all of them are repainted.
    connect(&m_fullGuide, &FullGuideLink::changed, this, &EpgGuide::repaintAll);
    connect(this, &EpgGuide::changed, &m_grid, &GuideGrid::followShortGuides);
}

// The task is not awaited: loading goes on by itself and its result arrives through
// FullGuideLink::changed.
void EpgGuide::loadFullGuide()
{
    m_fullGuide.load();
}

EpgGuide::~EpgGuide() = default;

// The pointer is tested first because m_host can be reached only through a living guide.
bool EpgGuide::stillShown(const QPointer<EpgGuide> &guide)
{
    return guide && guide->m_host.isMounted();
}

// Both callers use this inside a try block, so an exception ends the fetch of one channel and not
// the loop over the others.
IPlaylistService &EpgGuide::service() const
{
    IPlaylistService *service = m_host.playlistService().get();
    if (!service)
        fail(QStringLiteral("Serviço de playlist não disponível"));
    return *service;
}

bool EpgGuide::offersShortGuides() const
{
    const std::shared_ptr<IPlaylistService> service = m_host.playlistService();
    return service && service->offersShortGuides();
}

// Fresh means strictly younger than 3600 s: a guide stored at 10:00:00 still counts at 10:59:59
// but no longer at 11:00:00. A channel missing from either hash is not fresh.
bool EpgGuide::isFresh(const QString &channelId, const QDateTime &now) const
{
    const auto stored = m_epgCacheTimes.constFind(channelId);
    return m_epgCache.contains(channelId) && stored != m_epgCacheTimes.constEnd() &&
           std::chrono::milliseconds(stored->msecsTo(now)) < m_epgCacheValidity;
}

ChannelGuide *EpgGuide::channel(const QString &channelId)
{
    // For a new id operator[] inserts a null pointer, and the reference lets the new object be
    // stored in that slot without a second lookup.
    ChannelGuide *&guide = m_channels[channelId];
    if (!guide) {
        guide = new ChannelGuide(*this, channelId, this);
        // Returned to QML, which would otherwise take it over.
        QJSEngine::setObjectOwnership(guide, QJSEngine::CppOwnership);
    }
    return guide;
}

// Only notes the channel and starts the timer if it is idle. The set absorbs repeated calls for
// the same channel.
void EpgGuide::redraw(const QString &channelId)
{
    m_changedChannels.insert(channelId);
    if (!m_repaint.isActive())
        m_repaint.start();
}

// Channels for which no view has asked have no ChannelGuide and are passed over. The general
// changed() comes last and also drives the grid through the connection made in the constructor.
void EpgGuide::repaint()
{
    if (!m_host.isMounted())
        return;
    if (m_allChanged) {
        for (ChannelGuide *guide : std::as_const(m_channels))
            Q_EMIT guide->changed();
    } else {
        for (const QString &id : std::as_const(m_changedChannels)) {
            if (ChannelGuide *guide = m_channels.value(id))
                Q_EMIT guide->changed();
        }
    }
    m_changedChannels.clear();
    m_allChanged = false;
    Q_EMIT changed();
}

// Replaces the channel's guide and its programme on air together, so views never read one without
// the other. The cache is not touched; storeInCache does that.
void EpgGuide::showPrograms(const QString &channelId, const QList<EpgProgram> &programs)
{
    m_programsByChannel.insert(channelId, programs);
    // Every view of the channel tells what is on air as soon as its guide is known, not only the
    // playing channel's.
    m_currentProgramByChannel.insert(channelId, _getCurrentProgram(programs));
    redraw(channelId);
}

// Only channels with a short guide have a stored programme on air to renew. The others work it out
// from the full guide when read, so repainting everything is enough for them.
void EpgGuide::refreshOnAir()
{
    for (auto guide = m_programsByChannel.cbegin(); guide != m_programsByChannel.cend(); ++guide)
        m_currentProgramByChannel.insert(guide.key(), _getCurrentProgram(guide.value()));
    repaintAll();
}

void EpgGuide::repaintAll()
{
    m_allChanged = true;
    if (!m_repaint.isActive())
        m_repaint.start();
}

void EpgGuide::storeInCache(const QString &channelId, const QList<EpgProgram> &programs)
{
    m_epgCache.insert(channelId, programs);
    m_epgCacheTimes.insert(channelId, Clock::now());
}

// Fresh channels are shown from the cache at once, and only the others are queued for fetching.
// With 100 channels of which 30 are fresh, the log says 70/100.
QCoro::Task<void> EpgGuide::_loadEpgForAllChannels()
{
    if (!offersShortGuides())
        co_return;
    const QPointer<EpgGuide> self(this);
    try {
        logLine(QStringLiteral("📡 Iniciando carregamento do EPG..."));
        const ChannelList channels = m_host.liveChannels();
        const QDateTime now = Clock::now();
        QList<Channel> toFetch;
        for (const Channel channel : channels) {
            if (!isFresh(channel.id, now)) {
                toFetch.append(channel);
            } else if (m_host.isMounted()) {
                showPrograms(channel.id, m_epgCache.value(channel.id));
                _updateCurrentEpg(channel.id);
            }
        }
        logLine(QStringLiteral("📡 Carregando EPG para %1/%2 canais").arg(toFetch.size()).arg(channels.size()));

        // The channel being played gets its guide before the background batches.
        const QString playingId = m_host.currentContentId();
        if (m_host.currentContentType() == ContentType::Live && !playingId.isEmpty()) {
            // Only channels of the list are queued, so a queued one is the playing channel of the list.
            const auto queued = std::find_if(toFetch.begin(), toFetch.end(),
                                             [&](const Channel &channel) { return channel.id == playingId; });
            if (queued != toFetch.end()) {
                const Channel playing = *queued;
                toFetch.erase(queued);
                co_await _loadEpgForChannel(playing);
                if (!stillShown(self))
                    co_return;
            }
        }
        if (!toFetch.isEmpty())
            _loadRemainingEpgInBackground(toFetch);
    } catch (const std::exception &error) {
        logLine(QStringLiteral("❌ Erro no carregamento do EPG: ") + failureText(error));
    }
}

// fetchInBackground takes its list by value, so its coroutine frame keeps a copy after the queued
// lambda is gone.
void EpgGuide::_loadRemainingEpgInBackground(QList<Channel> channels)
{
    // Starts once the current work yields; the queued call dies with the guide.
    QMetaObject::invokeMethod(
        this, [this, channels = std::move(channels)] { fetchInBackground(channels); }, Qt::QueuedConnection);
}

QCoro::Task<void> EpgGuide::fetchInBackground(QList<Channel> channels)
{
    const QPointer<EpgGuide> self(this);
    // Copied because the loop reads the batch size and pause after a wait, when the guide and its
    // m_timings may no longer exist.
    const GuideTimings timings = m_timings;
    int count = 0;
    // first() must not be asked for more than the list holds, hence the minimum: a limit of 50
    // takes 50 of 120 channels, but all of 30.
    for (const Channel &channel : channels.first(qMin<qsizetype>(channels.size(), timings.backgroundLimit))) {
        if (!stillShown(self))
            co_return;
        co_await _loadEpgForChannel(channel);
        ++count;
        // With a batch size of 5 the pause follows the 5th, 10th and 15th channel. The batch size
        // must not be zero.
        if (count % timings.batchSize == 0)
            co_await pauseFor(timings.batchPause);
    }
    if (stillShown(self))
        logLine(QStringLiteral("🎯 EPG carregado em background para %1 canais").arg(count));
}

// Serves a fresh guide from the cache and otherwise asks the service. The channel is taken by
// value because the caller's object may be gone before the answer arrives.
QCoro::Task<void> EpgGuide::_loadEpgForChannel(Channel channel)
{
    const QString id = channel.id;
    // A second call during a running fetch returns at once, so awaiting it does not mean that the
    // guide has arrived.
    if (m_epgRequestsInFlight.value(id))
        co_return;
    m_epgRequestsInFlight.insert(id, true);
    const QPointer<EpgGuide> self(this);
    try {
        if (isFresh(id, Clock::now())) {
            if (m_host.isMounted()) {
                showPrograms(id, m_epgCache.value(id));
                if (id == m_host.currentContentId())
                    _updateCurrentEpg(id);
            }
        } else {
            logLine(QStringLiteral("📡 Carregando EPG para: ") + channel.name);
            const QList<EpgProgram> answer = co_await service().getEpgForChannel(id);
            if (!self)
                co_return;
            const QList<EpgProgram> programs = withRealTitles(answer);
            // An empty result leaves the cache as it was, so the next call asks the service again,
            // and a guide already on show stays.
            if (!programs.isEmpty() && m_host.isMounted()) {
                storeInCache(id, programs);
                showPrograms(id, programs);
                if (id == m_host.currentContentId())
                    _updateCurrentEpg(id);
                if (const auto onAir = _getCurrentProgram(programs))
                    logLine(QStringLiteral("   🎯 Agora: ") + onAir->title);
            }
        }
    } catch (const std::exception &error) {
        logLine(QStringLiteral("❌ Erro EPG %1: %2").arg(channel.name, failureText(error)));
    }
    // Reached after errors too, so a failed channel can be requested again. The guide may have
    // been destroyed during the wait, hence the test.
    if (self)
        m_epgRequestsInFlight.insert(id, false);
}

// Fetches the given channels one after another, pausing after each request, failed ones included.
// Unlike _loadEpgForChannel it shows the answer as it came and does not write the cache.
QCoro::Task<void> EpgGuide::_loadEpgForChannels(ChannelList channels)
{
    const QPointer<EpgGuide> self(this);
    const auto spacing = m_timings.categorySpacing;
    for (const Channel channel : channels) {
        if (!stillShown(self))
            co_return;
        // Any guide already held is enough here, whatever its age, and skipping it costs no pause.
        if (m_programsByChannel.contains(channel.id))
            continue;
        try {
            const QList<EpgProgram> programs = co_await service().getEpgForChannel(channel.id);
            // An answer that arrives after the screen is gone is dropped.
            if (!stillShown(self))
                co_return;
            if (!programs.isEmpty()) {
                showPrograms(channel.id, programs);
                _updateCurrentEpg(channel.id);
            }
        } catch (const std::exception &error) {
            logLine(QStringLiteral("❌ Erro ao carregar EPG para %1: %2").arg(channel.name, failureText(error)));
        }
        co_await pauseFor(spacing);
    }
}

// Both bounds are strict: with programmes 19:00-20:00 and 20:00-21:00, neither is on air at
// exactly 20:00:00.000.
std::optional<EpgProgram> EpgGuide::_getCurrentProgram(const QList<EpgProgram> &programs)
{
    const QDateTime now = Clock::now();
    const auto onAir = std::find_if(programs.begin(), programs.end(), [&](const EpgProgram &program) {
        return program.start < now && program.end > now;
    });
    return onAir == programs.end() ? std::nullopt : std::optional(*onAir);
}

// Takes the first later start in list order, so the list should be sorted by time. When nothing
// starts later it gives the last entry; only an empty list gives none.
std::optional<EpgProgram> EpgGuide::_getNextProgram(const QList<EpgProgram> &programs,
                                                    const std::optional<EpgProgram> &onAir)
{
    const QDateTime now = Clock::now();
    // Records have no identity here; the programme on air is the one with its title and times.
    const auto isOnAir = [&](const EpgProgram &program) {
        return onAir && program.title == onAir->title && program.start == onAir->start &&
               program.end == onAir->end;
    };
    const auto next = std::find_if(programs.begin(), programs.end(), [&](const EpgProgram &program) {
        return program.start > now && !isOnAir(program);
    });
    if (next != programs.end())
        return *next;
    return programs.isEmpty() ? std::nullopt : std::optional(programs.last());
}

// Differs from _getNextProgram in its fallback: once 18:00, 19:00 and 20:00 have all started, this
// gives the 18:00 programme and the other gives the 20:00 one.
std::optional<EpgProgram> EpgGuide::nextProgramInfo(const QList<EpgProgram> &programs)
{
    const QDateTime now = Clock::now();
    const auto next = std::find_if(programs.begin(), programs.end(),
                                   [&](const EpgProgram &program) { return program.start > now; });
    if (next != programs.end())
        return *next;
    return programs.isEmpty() ? std::nullopt : std::optional(programs.first());
}

// Renews the stored programme on air for any channel, but asks for a repaint only for the one
// being played.
void EpgGuide::_updateCurrentEpg(const QString &channelId)
{
    const QList<EpgProgram> programs = m_programsByChannel.value(channelId);
    if (programs.isEmpty()) {
        m_currentProgramByChannel.insert(channelId, std::nullopt);
        return;
    }
    m_currentProgramByChannel.insert(channelId, _getCurrentProgram(programs));
    if (m_host.isMounted() && channelId == m_host.currentContentId())
        redraw(channelId);
}

void EpgGuide::_cleanOldEpgCache()
{
    const QDateTime now = Clock::now();
    // Keys are collected first because removing entries from a QHash while iterating over it would
    // invalidate the iterator.
    QStringList expired;
    for (auto stored = m_epgCacheTimes.cbegin(); stored != m_epgCacheTimes.cend(); ++stored) {
        if (std::chrono::milliseconds(stored.value().msecsTo(now)) > m_epgCacheValidity)
            expired << stored.key();
    }
    for (const QString &channelId : expired) {
        m_epgCache.remove(channelId);
        m_epgCacheTimes.remove(channelId);
        m_programsByChannel.remove(channelId);
        m_currentProgramByChannel.remove(channelId);
        logLine(QStringLiteral("🧹 Cache EPG limpo para canal: ") + channelId);
    }
}

void EpgGuide::_startEpgAutoUpdate()
{
    // Any earlier timer is dropped first, so repeated starts leave one timer running, counting
    // from the latest start.
    _stopEpgAutoUpdate();
    m_epgUpdateTimer = std::make_unique<QTimer>();
    m_epgUpdateTimer->setInterval(m_timings.autoUpdateInterval);
    m_epgUpdateTimer->callOnTimeout(this, &EpgGuide::onAutoUpdateTick);
    m_epgUpdateTimer->start();
}

void EpgGuide::_stopEpgAutoUpdate()
{
    m_epgUpdateTimer.reset();
}

void EpgGuide::onAutoUpdateTick()
{
    if (!m_host.isMounted()) {
        // Stopped and not reset, since this runs inside the timer's own signal and a reset would
        // delete the sender.
        m_epgUpdateTimer->stop();
        return;
    }
    // Every programme shown moves on with the time (its progress, what is on air), the playing
    // channel's included.
    refreshOnAir();
}

// The fetch is not awaited, so the dialog is requested at once and a guide that arrives later
// reaches it through the repaint.
void EpgGuide::_showEpgDialog(const Channel &channel)
{
    if (!m_programsByChannel.contains(channel.id))
        _loadEpgForChannel(channel);
    Q_EMIT epgDialogRequested(channel.id, channel.name);
}

void EpgGuide::showEpgDialog(const QString &channelId, const QString &channelName)
{
    Channel channel;
    channel.id = channelId;
    channel.name = channelName;
    _showEpgDialog(channel);
}

} // namespace velmora
