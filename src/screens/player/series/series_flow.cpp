#include "screens/player/series/series_flow.h"

#include "core/console_log.h"
#include "core/failure.h"
#include "screens/player/series/episode_grouping.h"
#include "screens/player/common/mounted_guard.h"
#include "screens/player/catalogue/catalogue.h"
#include "screens/player/library/personal_lists.h"
#include "screens/player/playback/playback_flow.h"
#include "screens/player/series/episode_chooser.h"
#include "services/i_playlist_service.h"

#include <QLoggingCategory>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcSeries, "velmora.series")

using std::chrono::seconds;

QString textAt(const nlohmann::ordered_json &entry, const char *key)
{
    return jsonTextAt(entry, key).value_or(QString());
}

// The episode `step` places from current in playback order, if the list holds one there.
std::optional<Episode> episodeAfter(const QList<Episode> &episodes, const Episode &current, int step)
{
    const QList<Episode> ordered = playbackOrder(episodes);
    const auto at = std::find_if(ordered.cbegin(), ordered.cend(), [&current](const Episode &episode) {
        return episode.id == current.id || (episode.episodeNum == current.episodeNum && episode.season == current.season);
    });
    const qsizetype index = at == ordered.cend() ? -1 : (at - ordered.cbegin()) + step;
    if (at == ordered.cend() || index < 0 || index >= ordered.size())
        return std::nullopt;
    return ordered.at(index);
}

} // namespace

SeriesFlow::SeriesFlow(SeriesNeighbours neighbours, QObject *parent) : QObject(parent), m_neighbours(neighbours) {}

void SeriesFlow::askToContinue(const QString &label, seconds position, std::function<void()> onContinue,
                               std::function<void()> onRestart)
{
    Q_EMIT continueQuestionAsked(ContinueQuestion{label, position, std::move(onContinue), std::move(onRestart)});
}

std::optional<SeriesItem> SeriesFlow::_findSeriesById(const QString &id) const
{
    logLine(QStringLiteral("🔍 Buscando série por ID: %1").arg(id));
    try {
        const SeriesList all = m_neighbours.catalogue.allContentByType.value(ContentType::Series).itemsOf<SeriesItem>();
        const SeriesList category = m_neighbours.catalogue.categoryContent.value(ContentType::Series).itemsOf<SeriesItem>();
        const std::array<const SeriesList *, 2> candidates{&all, &category};
        for (const auto *list : candidates) {
            for (const SeriesItem series : *list) {
                // One line per candidate would flood the console on large catalogues.
                qCDebug(lcSeries) << "comparing" << series.seriesId << "with" << id;
                if (series.seriesId == id) {
                    logLine(QStringLiteral("   ✅ Série encontrada: %1").arg(series.name));
                    return series;
                }
            }
        }
        logLine(QStringLiteral("🔄 Tentando busca por nome..."));
        const QString lowerId = id.toLower();
        for (const auto *list : candidates) {
            for (const SeriesItem series : *list) {
                if (series.name.toLower().contains(lowerId)) {
                    logLine(QStringLiteral("   ✅ Série encontrada por nome: %1").arg(series.name));
                    return series;
                }
            }
        }
        logLine(QStringLiteral("❌ Série não encontrada: %1").arg(id));
    } catch (const std::exception &error) {
        logLine(QStringLiteral("❌ Erro ao buscar série por ID: %1").arg(failureText(error)));
    }
    return std::nullopt;
}

QCoro::Task<void> SeriesFlow::_playSeriesContent(SeriesItem series)
{
    const MountedGuard guard(*this);
    try {
        Q_EMIT loadingChanged(true);
        logLine(QStringLiteral("📺 Carregando informações da série: %1").arg(series.name));
        const auto service = m_service;
        if (!service)
            fail(QStringLiteral("Serviço indisponível"));
        const QList<Episode> episodes = co_await service->getSeriesEpisodes(series.seriesId);
        if (!guard.mounted())
            co_return;
        m_episodesBySeries.insert(series.seriesId, episodes);
        logLine(QStringLiteral("✅ %1 episódios brutos encontrados para: %2").arg(episodes.size()).arg(series.name));
        const SeasonMap seasons = groupEpisodesBySeason(episodes);
        if (seasons.isEmpty()) {
            Q_EMIT errorShown(QStringLiteral("Nenhum episódio válido encontrado para esta série"));
            Q_EMIT loadingChanged(false);
            co_return;
        }
        showChooser(series, seasons);
    } catch (const std::exception &error) {
        if (!guard.mounted())
            co_return;
        const QString text = failureText(error);
        logLine(QStringLiteral("❌ Erro ao carregar série: %1").arg(text));
        Q_EMIT loadingChanged(false);
        Q_EMIT errorShown(QStringLiteral("Erro ao carregar série: %1").arg(text));
    }
}

void SeriesFlow::showChooser(const SeriesItem &series, const SeasonMap &seasons)
{
    EpisodeChooser *chooser = &m_neighbours.chooser;
    // The list stays loading until the chooser closes. A queued one-shot call, not a coroutine
    // waiting for the signal: when the screen goes first the call is simply dropped, where the
    // waiting coroutine would never end and its frame would leak.
    QObject::connect(
        chooser, &EpisodeChooser::closed, this,
        [this] {
            if (isMounted())
                Q_EMIT loadingChanged(false);
        },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    chooser->open(series, seasons);
}

void SeriesFlow::_playEpisode(const SeriesItem &series, const Episode &episode, bool isAutoPlay,
                              seconds startPosition)
{
    try {
        m_neighbours.playback.setPreparing(true);
        logLine(QStringLiteral("🎬 Reproduzindo episódio: %1").arg(episode.title));
        m_neighbours.playback.setPlayingEpisode(series, episode);
        const auto saved = m_neighbours.personalLists.resumePosition(_getEpisodeUniqueId(series, episode));
        if (saved && startPosition == seconds(0) && !isAutoPlay) {
            logLine(QStringLiteral("🎯 Mostrando diálogo de continuar assistindo para episódio"));
            askToContinue(
                series.name + QStringLiteral(" - ") + episode.title, *saved,
                [this, episode, saved] { m_neighbours.playback._startPlaybackWithPosition(episode, *saved); },
                [this, episode] { m_neighbours.playback._startPlaybackWithPosition(episode, seconds(0)); });
            return;
        }
        m_neighbours.playback._startPlaybackWithPosition(episode, startPosition);
    } catch (const std::exception &error) {
        const QString text = failureText(error);
        logLine(QStringLiteral("❌ Erro ao reproduzir episódio: %1").arg(text));
        m_neighbours.playback.setPreparing(false);
        Q_EMIT errorShown(QStringLiteral("Erro ao reproduzir episódio: %1").arg(text));
    }
}

QCoro::Task<void> SeriesFlow::_playSeriesFromContinueWatching(nlohmann::ordered_json entry)
{
    const MountedGuard guard(*this);
    try {
        const QString seriesId = textAt(entry, "seriesId");
        const QString season = textAt(entry, "season");
        const QString episodeNumber = textAt(entry, "episodeNumber");
        const auto found = entry.find("savedPosition");
        const seconds saved(found == entry.end() ? 0 : jsonWholeNumber(*found));
        logLine(QStringLiteral("📺 Série: %1 (%2)").arg(textAt(entry, "seriesName"), seriesId));
        logLine(QStringLiteral("🎬 Episódio: %1 - T%2E%3").arg(textAt(entry, "episodeTitle"), season, episodeNumber));
        logLine(QStringLiteral("⏱️ Posição salva: %1 segundos").arg(saved.count()));

        const auto series = _findSeriesById(seriesId);
        if (!series) {
            Q_EMIT errorShown(QStringLiteral("Série não encontrada"));
            co_return;
        }
        const auto service = m_service;
        if (!service)
            fail(QStringLiteral("Serviço indisponível"));
        const QList<Episode> episodes = co_await service->getSeriesEpisodes(series->seriesId);
        if (!guard.mounted())
            co_return;
        m_episodesBySeries.insert(series->seriesId, episodes);
        if (episodes.isEmpty())
            Q_EMIT errorShown(QStringLiteral("Nenhum episódio encontrado (API retornou 0)"));

        const QList<Episode> seasonEpisodes = groupEpisodesBySeason(episodes).episodesOf(season);
        const auto target = std::find_if(seasonEpisodes.cbegin(), seasonEpisodes.cend(),
                                         [&](const Episode &episode) { return episode.episodeNum == episodeNumber; });
        if (target == seasonEpisodes.cend()) {
            co_await _playSeriesContent(*series);
            co_return;
        }
        // An episode left in its last seconds plays from its start without asking.
        if (saved <= seconds(30) || m_neighbours.personalLists.isWatchedToTheEnd(_getEpisodeUniqueId(*series, *target))) {
            _playEpisode(*series, *target);
            co_return;
        }
        const Episode episode = *target;
        const SeriesItem chosen = *series;
        askToContinue(
            chosen.name + QStringLiteral(" - ") + episode.title, saved,
            [this, chosen, episode, saved] { _playEpisode(chosen, episode, false, saved); },
            [this, chosen, episode] {
                // The episode plays outside _playEpisode here, so the series it belongs to is set
                // first: without it the episode would be stored under its bare id and auto-play
                // would not follow it.
                m_neighbours.playback.setPlayingEpisode(chosen, episode);
                m_neighbours.playback._startPlaybackWithPosition(episode, seconds(0));
            });
    } catch (const std::exception &error) {
        if (!guard.mounted())
            co_return;
        const QString text = failureText(error);
        logLine(QStringLiteral("❌ Erro ao continuar série: %1").arg(text));
        Q_EMIT errorShown(QStringLiteral("Erro ao carregar série: %1").arg(text));
    }
}

QCoro::Task<void> SeriesFlow::_handleAutoPlayNextEpisode()
{
    const PlaybackFlow &playback = m_neighbours.playback;
    if (!playback.currentSeries() || !playback.currentEpisode() || !isMounted())
        co_return;
    const MountedGuard guard(*this);
    const SeriesItem series = *playback.currentSeries();
    const Episode current = *playback.currentEpisode();
    try {
        QList<Episode> list = m_episodesBySeries.value(series.seriesId);
        if (list.isEmpty()) {
            Q_EMIT noticeShown(QStringLiteral("Buscando informações da série..."));
            const auto service = m_service;
            if (!service)
                fail(QStringLiteral("Serviço indisponível"));
            list = co_await service->getSeriesEpisodes(series.seriesId);
            if (!guard.mounted())
                co_return;
            m_episodesBySeries.insert(series.seriesId, list);
        }
        const std::optional<Episode> next = episodeAfter(list, current, 1);
        if (!next) {
            logLine(QStringLiteral("🏁 Fim da série ou último episódio alcançado."));
            Q_EMIT noticeShown(QStringLiteral("Fim da série"));
            m_neighbours.playback.setPreparing(false);
            m_neighbours.playback._stopPlayer();
            co_return;
        }
        logLine(QStringLiteral("➡️ Auto-play: Iniciando PRÓXIMO episódio: %1").arg(next->title));
        _playEpisode(series, *next, true);
    } catch (const std::exception &error) {
        logLine(QStringLiteral("❌ Erro no auto-play: %1").arg(failureText(error)));
        if (!guard.mounted())
            co_return;
        m_neighbours.playback.setPreparing(false);
        Q_EMIT errorShown(QStringLiteral("Erro ao carregar próximo episódio"));
        m_neighbours.playback._stopPlayer();
    }
}

std::optional<Episode> SeriesFlow::episodeBeside(int step) const
{
    const PlaybackFlow &playback = m_neighbours.playback;
    if (!playback.currentSeries() || !playback.currentEpisode())
        return std::nullopt;
    return episodeAfter(m_episodesBySeries.value(playback.currentSeries()->seriesId), *playback.currentEpisode(), step);
}

bool SeriesFlow::playEpisodeBeside(int step)
{
    const std::optional<Episode> episode = episodeBeside(step);
    if (!episode || !isMounted())
        return false;
    _playEpisode(*m_neighbours.playback.currentSeries(), *episode, true);
    return true;
}

} // namespace velmora
