/*
 * Holds the main screen's state and joins the parts that do the work: playback, series, catalogue,
 * guide, personal lists, TV focus and full screen. The constructor connects their signals,
 * initState starts the timers and the start-up coroutine, and dispose closes the parts once.
 * Start-up reads the login, makes the playlist service, hands the same one to the parts, tests the
 * connection and loads the categories. Changes to lists or focus come together in redraw, which
 * refreshes the catalogue before it works out the focused item. The coroutines hold a MountedGuard
 * and ask it after a wait before they touch the screen again.
 */
#include "screens/player/player_screen_state.h"

#include "core/clock.h"

#include "core/console_log.h"
#include "core/failure.h"
#include "screens/player/common/duration_text.h"
#include "screens/player/common/mounted_guard.h"
#include "screens/player/common/notifying_value.h"
#include "screens/player/common/screen_timings.h"
#include "screens/player/playback/last_channel.h"
#include "screens/player/tv/tv_keys.h"
#include "services/local_playlist.h"
#include "services/playlist_factory.h"
#include "services/preferences.h"
#include "services/xtream_auth_service.h"
#include "widgets/video_player_widget.h"

#include <QKeyEvent>
#include <QLoggingCategory>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcScreen, "velmora.playerscreen")

QVariantMap contentView(const ContentItem &item)
{
    // No item gives an empty map, so a view can tell it from an item whose name is empty.
    if (std::holds_alternative<std::monostate>(item))
        return {};
    return {
        {QStringLiteral("id"), _getContentId(item)},
        {QStringLiteral("name"), _getContentName(item)},
        {QStringLiteral("type"), contentTypeKey(_getContentType(item))},
    };
}

// A provider colour or the failure that stops start-up.
QColor providerColorOrFail(const QString &text)
{
    const auto color = readProviderColor(text);
    if (!color)
        fail(QStringLiteral("Cor inválida: %1").arg(text));
    return *color;
}

} // namespace

// The connections are made here and not in initState, so the signals that start-up causes already
// find their listeners.
PlayerScreenState::PlayerScreenState(QObject *parent) : QObject(parent)
{
    followPersonalLists();
    followPlayback();
    followSeries();
    followCatalogue();
    followFullScreen();
    followGuideGrid();
    followZaps();
    followMediaControls();
    // The action bars describe the focused item and its favourite mark.
    connect(this, &PlayerScreenState::focusedContentViewChanged, &m_actions, &ContentActions::followInputs);
    connect(&m_personalLists, &PersonalLists::favoritesChanged, &m_actions, &ContentActions::followInputs);
    connect(&m_episodeChooser, &EpisodeChooser::episodeChosen, this,
            [this](const SeriesItem &series, const Episode &episode) { m_series._playEpisode(series, episode); });
    m_epgCacheTimer.callOnTimeout(this, [this] { m_guide._cleanOldEpgCache(); });
    m_wakeLockTimer.callOnTimeout(this, &PlayerScreenState::refreshWakeLock);
}

void PlayerScreenState::followPersonalLists()
{
    // A shown personal list follows its own list row by row; the favourite marks follow favourites.
    connect(&m_personalLists, &PersonalLists::favoritesChanged, this,
            [this] { m_catalogue.personalListChanged(PersonalList::Favorites); });
    connect(&m_personalLists, &PersonalLists::continueWatchingChanged, this,
            [this] { m_catalogue.personalListChanged(PersonalList::ContinueWatching); });
    connect(&m_personalLists, &PersonalLists::watchedEpisodesChanged, this,
            [this] { m_catalogue.personalListChanged(PersonalList::WatchedEpisodes); });
    connect(&m_personalLists, &PersonalLists::noticeRequested, this, &PlayerScreenState::_showSuccess);
    connect(&m_personalLists, &PersonalLists::errorRequested, this, &PlayerScreenState::_showError);
}

void PlayerScreenState::followPlayback()
{
    // The focused item falls back to the selected one in _getFocusedContent, so a new selection
    // can change both views.
    connect(&m_playback, &PlaybackFlow::selectedContentChanged, this, [this] {
        Q_EMIT selectedContentViewChanged();
        announceFocusedContent();
    });
    connect(&m_playback, &PlaybackFlow::playbackStarting, this, &PlayerScreenState::clearErrorMessage);
    // A playback that could not start sets the error view's message. A stream that breaks later
    // goes to errorShown alone, which leaves the lists in place.
    connect(&m_playback, &PlaybackFlow::playbackFailed, this, &PlayerScreenState::setErrorMessage);
    connect(&m_playback, &PlaybackFlow::errorShown, this, &PlayerScreenState::_showError);
    connect(&m_playback, &PlaybackFlow::streamFailed, this, &PlayerScreenState::errorShown);
    connect(&m_playback, &PlaybackFlow::playerStopped, this, &PlayerScreenState::focusListAfterStop);
    connect(&m_playback, &PlaybackFlow::continueQuestionAsked, this, &PlayerScreenState::_showContinueDialog);
    // Stored episode entries are keyed by the series that plays.
    connect(&m_playback, &PlaybackFlow::playingEpisodeChanged, this,
            [this] { m_personalLists.setPlayingSeries(m_playback.currentSeries()); });
    // Some paths set the item's id and type before its address, others after.
    const auto rememberChannel = [this] { LastChannel::remember(m_provider.storageKey(), m_playback); };
    connect(&m_playback, &PlaybackFlow::videoUrlChanged, this, rememberChannel);
    connect(&m_playback, &PlaybackFlow::contentIdChanged, this, rememberChannel);
    connect(&m_playback, &PlaybackFlow::contentTypeChanged, this, rememberChannel);
}

void PlayerScreenState::followSeries()
{
    // Playback needs the series flow before the first item is chosen; until then it would treat a
    // series as a plain stream.
    m_playback.handSeriesTo(m_series);
    connect(&m_series, &SeriesFlow::loadingChanged, &m_catalogue, &Catalogue::setLoadingContent);
    connect(&m_series, &SeriesFlow::noticeShown, this, &PlayerScreenState::_showSuccess);
    connect(&m_series, &SeriesFlow::errorShown, this, &PlayerScreenState::_showError);
    connect(&m_series, &SeriesFlow::continueQuestionAsked, this, &PlayerScreenState::_showContinueDialog);
}

void PlayerScreenState::followCatalogue()
{
    connect(&m_catalogue, &Catalogue::listsChanged, this, &PlayerScreenState::redraw);
    // Loading ends before the last channel starts, so the lists are already on show when
    // focusPlayingChannel looks for its row.
    connect(&m_catalogue, &Catalogue::startupListsLoaded, this, [this] {
        setLoading(false);
        playLastChannel();
    });
    connect(&m_catalogue, &Catalogue::loadFailed, this, &PlayerScreenState::setErrorMessage);
}

void PlayerScreenState::followGuideGrid()
{
    GuideGrid &grid = *m_guide.grid();
    connect(&grid, &GuideGrid::playChannelRequested, this, [this](const Channel &channel) {
        m_playback._playContent(channel);
        focusPlayingChannel();
    });
    connect(&grid, &GuideGrid::catchupRequested, this,
            [this](const Channel &channel, qint64 start, qint64 stop, const QString &title) {
                // The grid gives the programme's times in seconds since the epoch: 1700000000 and
                // 1700003600 make a window of one hour. The current time goes along as the third
                // value.
                const CatchupWindow window{QDateTime::fromSecsSinceEpoch(start), QDateTime::fromSecsSinceEpoch(stop), Clock::now()};
                m_playback.playCatchup(channel, window, title);
                focusPlayingChannel();
            });
}

void PlayerScreenState::followZaps()
{
    connect(&m_zapper, &ChannelZapper::zapped, this, &PlayerScreenState::focusPlayingChannel);
    // A channel outside the list stands in only until the focus moves.
    const auto focusMoved = [this] { m_focusedOutsideList = false; };
    connect(&m_tvFocus, &TvFocus::areaChanged, this, focusMoved);
    connect(&m_tvFocus, &TvFocus::indexChanged, this, focusMoved);
}

void PlayerScreenState::followMediaControls()
{
    connect(&m_mediaHost, &ScreenMediaHost::changed, &m_mediaControls, &MediaControls::follow);
    connect(&m_mediaHost, &ScreenMediaHost::seeked, &m_mediaControls, &MediaControls::announceSeek);
}

void PlayerScreenState::followFullScreen()
{
    // Full screen takes the TV focus and the keyboard to the player; leaving it returns them to the list.
    connect(&m_fullScreen, &FullScreenMode::entered, this, [this] {
        // The area changes before redraw, which reads it: with the focus on the player,
        // rememberFocusedEntry keeps the list entry it had.
        m_tvFocus.setArea(FocusArea::Player);
        redraw();
        Q_EMIT playerFocusRequested();
    });
    connect(&m_fullScreen, &FullScreenMode::left, this, [this] {
        m_tvFocus.setArea(FocusArea::Content);
        redraw();
        Q_EMIT screenFocusRequested();
    });
}

PlayerScreenState::~PlayerScreenState()
{
    dispose();
}

void PlayerScreenState::setProvider(const ProviderConfig &provider)
{
    // Setting the same provider again announces nothing. Setting another one does not start
    // anything either: initState reads the provider for the preferences and the login, so it has
    // to be set before that.
    if (provider == m_provider)
        return;
    m_provider = provider;
    Q_EMIT providerChanged();
}

void PlayerScreenState::initState()
{
    // The preferences come first: they are opened under the provider's storage key, and the
    // personal lists should be there before the catalogue loads.
    _initializePreferences();
    _setupInitialOrientation();
    m_epgCacheTimer.start(ScreenTimings::current().epgCacheCleaning);
    m_wakeLockTimer.start(ScreenTimings::current().wakeLockRefresh);
    m_mediaHost.usePicturesOf(*this);
    m_mediaControls.open();
    // The task is not awaited. It runs up to its first real wait, then initState returns and the
    // rest follows from the event loop; failures end in the coroutine's own catch block.
    _initializeFromConfig();
}

void PlayerScreenState::useService(std::shared_ptr<IPlaylistService> service)
{
    // The parts share ownership of one service. Replacing it here does not destroy it under a
    // coroutine that still holds its own pointer.
    m_service = service;
    m_playback.useService(service);
    m_catalogue.useService(service);
    m_series.useService(std::move(service));
}

ChannelList PlayerScreenState::liveChannels() const
{
    // Before the lists are loaded the map has no live entry, and value then gives an empty
    // default, so the result is an empty list.
    return m_catalogue.lists().allContentByType.value(ContentType::Live).channels();
}

ChannelList PlayerScreenState::gridChannels() const
{
    // On the live tab the grid shows the same channels as the list beside it; on other tabs the
    // list holds no channels, so all the live ones are taken.
    if (m_catalogue._getCurrentType() == ContentType::Live)
        return m_catalogue.currentSource().channels();
    return liveChannels();
}

void PlayerScreenState::handleFirstFrame()
{
    // Further frames change nothing, and neither does a first frame that comes after dispose.
    if (m_firstFrameHandled || m_disposed)
        return;
    m_firstFrameHandled = true;
    _setupImmersiveMode();
    m_tvNavigation._initializeTVNavigation();
}

bool PlayerScreenState::handleKey(int qtKey, bool isAutoRepeat, const QString &text)
{
    // The key is wrapped in a press event without modifiers, so it takes the same path through
    // tvKeyEventFrom as a real one. The result tells the caller whether the navigation used the
    // key.
    const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier, text, isAutoRepeat);
    return m_tvNavigation._handleTvKeyEvent(tvKeyEventFrom(event)) == TvNavigation::KeyResult::Handled;
}

void PlayerScreenState::dispose()
{
    // Both the owner and the destructor may call this, so the second call has to do nothing.
    if (m_disposed)
        return;
    // Set before the parts are closed, so that an error reported while they close is dropped by
    // _showError.
    m_disposed = true;
    m_mediaControls.close();
    m_playback.close();
    m_series.close();
    m_catalogue.close();
    m_zapper.close();
    m_fullScreen.close();
    m_episodeChooser.close();
    // The open question goes too: its answers hold the item and a pointer to the flow that asked,
    // and must not run after this.
    m_continueQuestion.reset();
    m_wakeLock.disable();
    m_epgCacheTimer.stop();
    m_wakeLockTimer.stop();
    m_tvNavigation.dispose();
}

QCoro::Task<void> PlayerScreenState::_initializeFromConfig()
{
    // The screen can go away during any co_await below. After each one the guard is asked first,
    // and if the screen is gone the coroutine ends without touching a member.
    const MountedGuard guard(*this);
    try {
        setLoading(true);
        clearErrorMessage();
        const QColor primary = providerColorOrFail(m_provider.primaryColor());
        assignAndNotify(this, m_primaryColor, primary, &PlayerScreenState::primaryColorChanged);
        // Read for the check alone: a secondary colour that cannot be parsed stops start-up just
        // like the primary one, but its value is not stored here.
        providerColorOrFail(m_provider.secondaryColor());

        const auto credentials = co_await XtreamAuthService::getUserCredentials();
        if (!guard.mounted())
            co_return;
        if (!credentials)
            fail(QStringLiteral("Credenciais não encontradas"));
        const QString serverUrl = m_provider.dnsUrl();
        const QString username = credentials->value(QStringLiteral("username"));
        const QString password = credentials->value(QStringLiteral("password"));
        // A playlist added by hand has no account, a playlist file no address.
        const auto kind = m_provider.kind();
        // What is required depends on the kind of playlist. Where credentials are needed, a user
        // name with an empty password fails; where no address is needed, an empty one passes.
        if ((PlaylistFactory::needsAddress(kind) && serverUrl.isEmpty())
            || (PlaylistFactory::needsCredentials(kind) && (username.isEmpty() || password.isEmpty())))
            fail(QStringLiteral("Configurações do servidor incompletas"));

        std::shared_ptr<IPlaylistService> service = PlaylistFactory::createService(m_provider, username, password);
        // Handed out before the connection test, so the parts already hold the new service while
        // the test is running.
        useService(service);
        logLine(QStringLiteral("✅ Serviço criado: %1").arg(service->getServiceType()));

        const bool connected = co_await service->testConnection();
        if (!guard.mounted())
            co_return;
        // The header says whether the provider answers now, not whether it once did.
        assignAndNotify(this, m_isConnected, connected, &PlayerScreenState::isConnectedChanged);
        // The account is set before a failed connection leaves through fail. A service without
        // details gives an empty account, which replaces the one of an earlier run.
        assignAndNotify(this, m_account, service->accountDetails().value_or(AccountDetails()),
                        &PlayerScreenState::accountChanged);
        if (!connected)
            fail(QStringLiteral("Falha na conexão com o servidor"));

        co_await m_catalogue._loadCategories();
        if (!guard.mounted())
            co_return;
        setLoading(false);
    } catch (const std::exception &error) {
        // The failure may have arrived after the screen went, so the guard is asked here as well.
        if (!guard.mounted())
            co_return;
        logLine(QStringLiteral("❌ Erro ao inicializar player: %1").arg(failureText(error)));
        setLoading(false);
        setErrorMessage(failureText(error));
    }
}

QCoro::Task<void> PlayerScreenState::_refresh()
{
    const MountedGuard guard(*this);
    // The local copy is renewed first, as the start-up run that follows reads the playlist anew.
    // The personal lists are not loaded again.
    co_await LocalPlaylist::refreshCopy(m_provider.storageKey());
    if (guard.mounted())
        co_await _initializeFromConfig();
}

void PlayerScreenState::_initializePreferences()
{
    // The store has to be in place before the three loads below, which read from it.
    m_personalLists.usePreferences(std::make_unique<Preferences>(m_provider.storageKey()));
    m_personalLists._loadAllContinueWatching();
    m_personalLists._loadAllFavorites();
    m_personalLists._loadWatchedEpisodes();
}

// A desktop window has neither system bars nor orientations: both steps succeed at once and the
// window keeps its size (it does not go full screen at start).
void PlayerScreenState::_setupInitialOrientation()
{
    logLine(QStringLiteral("✅ Modo inicial do app configurado: immersiveSticky"));
}

void PlayerScreenState::_setupImmersiveMode()
{
    logLine(QStringLiteral("✅ Modo imersivo do app restaurado"));
}

QCoro::Task<void> PlayerScreenState::_logout()
{
    const MountedGuard guard(*this);
    try {
        co_await XtreamAuthService::logout();
    } catch (const std::exception &error) {
        // The login screen follows anyway; a store that could not be cleared shows up at the next
        // start, which is where the user can act on it.
        qCWarning(lcScreen) << "clearing the saved login failed:" << failureText(error);
    }
    // The order of the tests matters: with the screen gone, the first one ends it and
    // _releasePlayer, which uses members, is not called.
    if (!guard.mounted() || !co_await _releasePlayer())
        co_return;
    Q_EMIT logoutRequested();
}

QCoro::Task<void> PlayerScreenState::_switchProvider(QString storageKey)
{
    // The storage key is taken by value because the coroutine outlives the call; a reference could
    // dangle after the first wait.
    const MountedGuard guard(*this);
    std::optional<ProviderConfig> provider;
    try {
        provider = co_await XtreamAuthService::switchProvider(storageKey);
    } catch (const std::exception &error) {
        if (guard.mounted())
            setErrorMessage(failureText(error));
        co_return;
    }
    // The player is released only once a new provider is known. A switch that fails or finds none
    // leaves the current playback running.
    if (!guard.mounted() || !provider || !co_await _releasePlayer())
        co_return;
    Q_EMIT providerSwitched(*provider);
}

QCoro::Task<void> PlayerScreenState::_chooseFromDirectory()
{
    if (co_await _releasePlayer())
        Q_EMIT directoryRequested();
}

// The screen's end frees the player's render context on the render thread: quick once mpv has
// stopped, while a stream still playing would hold the frames up until mpv lets go of it. False
// when the screen went meanwhile.
QCoro::Task<bool> PlayerScreenState::_releasePlayer()
{
    const MountedGuard guard(*this);
    // The timers stop before the wait, so no position tick asks a player that is shutting down.
    m_playback._disposeVideoControllers();
    if (VideoPlayerWidget *player = m_playerKey.component())
        co_await player->stopAndWaitIdle(ScreenTimings::current().playerRelease);
    // Asked again after the wait, since the screen may have gone while the player was stopping.
    // The callers send their signal only on true.
    co_return guard.mounted();
}

void PlayerScreenState::refreshWakeLock()
{
    // Called by a timer. With no address nothing plays, so the lock is not renewed.
    if (m_playback.videoUrl().isEmpty())
        return;
    const VideoPlayerWidget *player = m_playerKey.currentWidget();
    // A stream that has ended does not renew the lock. While the component is not shown there is
    // no telling, and the lock is renewed.
    if (!player || !player->hasEnded())
        m_wakeLock.enable();
}

void PlayerScreenState::_showSuccess(const QString &message)
{
    Q_EMIT successShown(message);
}

void PlayerScreenState::_showError(const QString &message)
{
    if (m_disposed)
        return;
    setErrorMessage(message);
    // An error can come in the middle of loading or preparing, so both states are ended here;
    // otherwise their overlays would stay in front of the message.
    setLoading(false);
    m_playback.setPreparing(false);
    Q_EMIT errorShown(message);
}

void PlayerScreenState::setErrorMessage(const QString &message)
{
    assignAndNotify(this, m_errorMessage, message, &PlayerScreenState::errorMessageChanged);
}

void PlayerScreenState::setLoading(bool loading)
{
    assignAndNotify(this, m_isLoading, loading, &PlayerScreenState::isLoadingChanged);
}

void PlayerScreenState::focusListAfterStop()
{
    // Without TV mode there is no focus to bring back to the list, and a redraw is enough.
    if (m_tvFocus.isTvMode()) {
        m_tvFocus.setArea(FocusArea::Content);
        // The entry that now holds the focus may be scrolled away: the action bar shows it, so
        // the list shows it too.
        m_tvNavigation._scrollToFocusedIndex();
    }
    redraw();
}

void PlayerScreenState::_handleItemTap(int index)
{
    const CurrentContent &content = m_catalogue.contentModel()->content();
    // The index comes from a view and may be older than the list, so one outside it is ignored.
    if (index < 0 || index >= content.size())
        return;
    m_focusedOutsideList = false;
    m_tvFocus.moveTo(FocusArea::Content, index);
    redraw();
    // The item is a copy, as the calls below may change the list it comes from.
    const ContentItem item = content.at(index);
    // The series that plays is passed in because playback makes its id with it as well; without
    // it, the id of an episode might not match the playing one.
    const QString id = _getContentId(item, m_playback.currentSeries());
    const ContentType type = _getContentType(item);
    const QString &playingId = m_playback.contentId();
    logLine(QStringLiteral("🎯 Clicado: %1 (%2)").arg(id, contentTypeKey(type)));
    logLine(QStringLiteral("📺 Atual no player: %1 (%2)").arg(playingId, contentTypeKey(m_playback.contentType())));
    // A failed stream chosen again is played again, not taken to full screen.
    if (!playingId.isEmpty() && playingId == id && m_playback.contentType() == type && !m_playback.hasFailed()) {
        // Id and type must both match, since a channel and a movie can share a number: channel 101
        // tapped while movie 101 plays is loaded as new content.
        logLine(QStringLiteral("✅ Mesmo conteúdo selecionado - Alternando tela cheia"));
        if (m_fullScreen.isFullScreen())
            m_fullScreen._exitFullScreen();
        else
            m_fullScreen._enterFullScreen();
        return;
    }
    logLine(QStringLiteral("🔄 Conteúdo diferente (%1) - Carregando novo").arg(id));
    m_catalogue._selectContent(index);
}

void PlayerScreenState::_showContinueDialog(const ContinueQuestion &question)
{
    m_continueQuestion = question;
    Q_EMIT continueQuestionChanged();
}

void PlayerScreenState::answerContinueQuestion(bool resume)
{
    if (!m_continueQuestion)
        return;
    // The question is taken out before its answer runs. An answer may lead to another question,
    // and clearing the slot afterwards would delete that one; the local copy also keeps the
    // callback alive while it runs.
    const ContinueQuestion question = std::exchange(m_continueQuestion, std::nullopt).value();
    Q_EMIT continueQuestionChanged();
    if (resume)
        question.onContinue();
    else
        question.onRestart();
}

// Closing without an answer must not leave the loading overlay of the episode that asked.
void PlayerScreenState::dismissContinueQuestion()
{
    if (!m_continueQuestion)
        return;
    m_continueQuestion.reset();
    Q_EMIT continueQuestionChanged();
    m_playback.setPreparing(false);
}

QString PlayerScreenState::continueQuestionLabel() const
{
    return m_continueQuestion ? m_continueQuestion->label : QString();
}

QString PlayerScreenState::continueQuestionPosition() const
{
    return m_continueQuestion ? _formatDuration(m_continueQuestion->position) : QString();
}

QQuickWindow *PlayerScreenState::window() const
{
    return qobject_cast<QQuickWindow *>(m_fullScreen.window());
}

void PlayerScreenState::setWindow(QQuickWindow *window)
{
    if (window == m_fullScreen.window())
        return;
    m_fullScreen.setWindow(window);
    Q_EMIT windowChanged();
}

// A tapped tab also takes the focus position, so its focused mark follows the last tab tapped.
void PlayerScreenState::selectTab(int index)
{
    if (index < 0 || index >= m_catalogue.tabTitles().size())
        return;
    m_tvFocus.moveTo(FocusArea::TopBar, index);
    // Tapping the tab already shown does not load it again; the redraw is there for the moved
    // focus.
    if (index == m_catalogue.currentTab())
        redraw();
    else
        m_catalogue.changeTab(index);
}

void PlayerScreenState::searchFocusChanged(bool hasFocus)
{
    constexpr int searchBoxIndex = 3;  // its place in the top bar
    if ((hasFocus && m_tvFocus.area() != FocusArea::TopBar) || m_tvFocus.index() != searchBoxIndex) {
        m_tvFocus.moveTo(FocusArea::TopBar, searchBoxIndex);
        redraw();
    }
}

void PlayerScreenState::leaveErrorView()
{
    // The message and the loading state go first, so the lists are visible again when the focus
    // lands on the categories.
    clearErrorMessage();
    setLoading(false);
    m_tvFocus.setArea(FocusArea::Categories);
    redraw();
}

QVariantMap PlayerScreenState::selectedContentView() const
{
    return contentView(m_playback.selectedContent());
}

QVariantMap PlayerScreenState::focusedContentView() const
{
    return contentView(_getFocusedContent());
}

ContentItem PlayerScreenState::_getFocusedContent() const
{
    const bool focusedSet = !std::holds_alternative<std::monostate>(m_focusedContent);
    // With nothing focused so far, the item that plays stands in, so the action bars have
    // something to describe.
    return focusedSet ? m_focusedContent : m_playback.selectedContent();
}

void PlayerScreenState::setFocusedContent(const ContentItem &item)
{
    m_focusedContent = item;
    announceFocusedContent();
}

void PlayerScreenState::announceFocusedContent()
{
    // m_announcedFocusedView holds the view announced last, which the new one is set against. This
    // lets redraw call here freely, even when the focused item is the same.
    assignAndNotify(this, m_announcedFocusedView, focusedContentView(), &PlayerScreenState::focusedContentViewChanged);
}

void PlayerScreenState::rememberFocusedEntry()
{
    const int index = m_tvFocus.index();
    const ContentListModel &model = *m_catalogue.contentModel();
    // The entry is taken over only while the focus is in the list and on an existing row. With 5
    // rows, index 4 is read and index 5 keeps the earlier entry, as does a channel that stands in
    // from outside the list.
    if (!m_focusedOutsideList && m_tvFocus.area() == FocusArea::Content && index >= 0 &&
        index < model.rowCount())
        m_focusedContent = model.content().at(index);
}

void PlayerScreenState::playLastChannel()
{
    // The channel is looked up among all live channels, not just those of the category shown. With
    // no channel to resume, neither playback nor focus changes.
    if (const auto channel = LastChannel::toResume(m_provider.storageKey(), liveChannels())) {
        m_playback._playContent(*channel);
        focusPlayingChannel();
    }
}

void PlayerScreenState::focusPlayingChannel()
{
    // A negative row means the playing channel is not in the list on show. It then becomes the
    // focused item without moving the focus, and the flag keeps redraw from replacing it with the
    // entry under the focus.
    const qsizetype row = m_zapper.shownRowOfPlaying();
    if (row < 0) {
        m_focusedOutsideList = true;
        setFocusedContent(m_playback.selectedContent());
        return;
    }
    m_focusedOutsideList = false;
    // Remembered in every case, so a focus that is elsewhere stays there and finds the channel
    // when it comes back to the list. If row 7 plays while the categories have the focus, the list
    // is entered at 7.
    m_tvFocus.rememberIndex(FocusArea::Content, int(row));
    // Full screen keeps the index for the list it goes back to.
    if (m_tvFocus.area() == FocusArea::Content || m_fullScreen.isFullScreen())
        m_tvFocus.setIndex(int(row));
    // Set directly and not through setFocusedContent, because the redraw below announces it.
    m_focusedContent = m_catalogue.contentModel()->content().at(row);
    m_tvNavigation._scrollToIndex(TvFocus::ScrollList::Content, int(row), TvNavigation::contentEntryHeight);
    redraw();
}

void PlayerScreenState::redraw()
{
    // The order is fixed: the catalogue is refreshed first, then the focused entry is read from
    // the new rows, then it is announced. Read earlier, the entry could be one the refresh has
    // just moved or removed.
    m_catalogue.refresh();
    rememberFocusedEntry();
    announceFocusedContent();
}

} // namespace velmora
