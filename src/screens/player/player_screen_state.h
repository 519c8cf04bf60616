#pragma once

#include "models/account_details.h"
#include "models/provider_config.h"
#include "platform/media_controls.h"
#include "platform/wake_lock.h"
#include "screens/player/catalogue/catalogue.h"
#include "screens/player/catalogue/category_list_model.h"
#include "screens/player/actions/content_actions.h"
#include "screens/player/catalogue/content_list_model.h"
#include "screens/player/playback/continue_question.h"
#include "screens/player/series/episode_chooser.h"
#include "screens/player/playback/full_screen.h"
#include "screens/player/guide/epg_guide.h"
#include "screens/player/guide/epg_guide_host.h"
#include "screens/player/library/personal_lists.h"
#include "screens/player/media/screen_media_host.h"
#include "screens/player/playback/playback_flow.h"
#include "screens/player/tv/screen_tv_host.h"
#include "screens/player/series/series_flow.h"
#include "screens/player/tv/tv_navigation.h"
#include "screens/player/zapping/channel_zapper.h"
#include "widgets/player_key.h"

#include <QCoroTask>
#include <QObject>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace velmora {

// The main screen: it makes its parts (catalogue, personal lists, guide, playback, series, actions,
// TV focus and navigation), hands each the neighbours it works on, and wires what each announces to
// the parts and views that follow it. It keeps only what belongs to the screen as a whole: the
// service, start-up and error state, messages, the resume question and the focused item. The views
// bind to the parts and call its invokable operations.
class PlayerScreenState : public QObject, public EpgGuideHost
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::ProviderConfig provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)
    // The provider's account as its last connection test reported it; nothing for M3U playlists.
    Q_PROPERTY(velmora::AccountDetails account READ account NOTIFY accountChanged)
    Q_PROPERTY(QColor primaryColor READ primaryColor NOTIFY primaryColorChanged)
    Q_PROPERTY(bool continueQuestionOpen READ continueQuestionOpen NOTIFY continueQuestionChanged)
    Q_PROPERTY(QString continueQuestionLabel READ continueQuestionLabel NOTIFY continueQuestionChanged)
    Q_PROPERTY(QString continueQuestionPosition READ continueQuestionPosition NOTIFY continueQuestionChanged)
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(QVariantMap selectedContentView READ selectedContentView NOTIFY selectedContentViewChanged)
    Q_PROPERTY(QVariantMap focusedContentView READ focusedContentView NOTIFY focusedContentViewChanged)
    Q_PROPERTY(velmora::Catalogue *catalogue READ cataloguePart CONSTANT)
    Q_PROPERTY(velmora::PlayerKey *playerKey READ playerKey CONSTANT)
    Q_PROPERTY(velmora::PlaybackFlow *playback READ playbackPart CONSTANT)
    Q_PROPERTY(velmora::FullScreenMode *fullScreen READ fullScreenPart CONSTANT)
    Q_PROPERTY(velmora::TvFocus *tvFocus READ tvFocusPart CONSTANT)
    Q_PROPERTY(velmora::EpgGuide *guide READ guide CONSTANT)
    Q_PROPERTY(velmora::EpisodeChooser *episodeChooser READ episodeChooser CONSTANT)
    Q_PROPERTY(velmora::ContentActions *actions READ actions CONSTANT)
    Q_PROPERTY(velmora::ChannelZapper *zapper READ zapperPart CONSTANT)

public:
    explicit PlayerScreenState(QObject *parent = nullptr);
    ~PlayerScreenState() override;

    [[nodiscard]] const ProviderConfig &provider() const { return m_provider; }
    void setProvider(const ProviderConfig &provider);

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const QString &errorMessage() const { return m_errorMessage; }
    [[nodiscard]] bool isConnected() const { return m_isConnected; }
    [[nodiscard]] const AccountDetails &account() const { return m_account; }
    [[nodiscard]] QColor primaryColor() const { return m_primaryColor; }
    [[nodiscard]] bool continueQuestionOpen() const { return m_continueQuestion.has_value(); }
    [[nodiscard]] QString continueQuestionLabel() const;
    [[nodiscard]] QString continueQuestionPosition() const;
    [[nodiscard]] QQuickWindow *window() const;
    void setWindow(QQuickWindow *window);
    // Id, name and type of the content the guide summaries describe (portrait: the selected one;
    // landscape: the focused one).
    [[nodiscard]] QVariantMap selectedContentView() const;
    [[nodiscard]] QVariantMap focusedContentView() const;
    [[nodiscard]] Catalogue *cataloguePart() { return &m_catalogue; }
    [[nodiscard]] PlayerKey *playerKey() { return &m_playerKey; }
    [[nodiscard]] PlaybackFlow *playbackPart() { return &m_playback; }
    [[nodiscard]] FullScreenMode *fullScreenPart() { return &m_fullScreen; }
    [[nodiscard]] TvFocus *tvFocusPart() { return &m_tvFocus; }
    [[nodiscard]] EpgGuide *guide() { return &m_guide; }
    [[nodiscard]] EpisodeChooser *episodeChooser() { return &m_episodeChooser; }
    [[nodiscard]] ContentActions *actions() { return &m_actions; }
    [[nodiscard]] ChannelZapper *zapperPart() { return &m_zapper; }

    // Operations the views call.
    Q_INVOKABLE void initState();
    Q_INVOKABLE void dispose();
    Q_INVOKABLE void handleFirstFrame();
    // A tab tapped in the landscape header: also takes the focus position.
    Q_INVOKABLE void selectTab(int index);
    // Clicking into the search box puts the TV focus position on it.
    Q_INVOKABLE void searchFocusChanged(bool hasFocus);
    // The lists keep what they hold until the provider has answered anew (the new categories reset
    // them), so a refresh that fails leaves them as they were.
    // A playlist file added by hand is copied again from its file first.
    Q_INVOKABLE void refresh() { _refresh(); }
    Q_INVOKABLE void retry() { _initializeFromConfig(); }
    Q_INVOKABLE void leaveErrorView();
    Q_INVOKABLE void logout() { _logout(); }
    // Another saved, logged-in provider: its own main screen follows (providerSwitched).
    Q_INVOKABLE void switchProvider(const QString &storageKey) { _switchProvider(storageKey); }
    // The login screen for another provider; the current one stays logged in.
    Q_INVOKABLE void chooseFromDirectory() { _chooseFromDirectory(); }
    Q_INVOKABLE void handleItemTap(int row) { _handleItemTap(row); }
    Q_INVOKABLE void stopPlayer() { m_playback._stopPlayer(); }
    Q_INVOKABLE void togglePlayPause() { m_playback._togglePlayPause(); }
    Q_INVOKABLE void enterFullScreen() { m_fullScreen._enterFullScreen(); }
    Q_INVOKABLE void exitFullScreen() { m_fullScreen._exitFullScreen(); }
    // The video component's reports.
    Q_INVOKABLE void reportPlayerInitialized() { m_playback.onPlayerInitialized(); }
    Q_INVOKABLE void reportPlayerError(const QString &message) { m_playback.onPlayerError(message); }
    Q_INVOKABLE void reportVideoEnded() { m_playback._onVideoEnded(); }
    // The continue question: an answer closes it and runs its action; dismissing runs neither.
    Q_INVOKABLE void answerContinueQuestion(bool resume);
    Q_INVOKABLE void dismissContinueQuestion();
    // A key press no control inside the screen took; true when TV mode handled it.
    Q_INVOKABLE bool handleKey(int qtKey, bool isAutoRepeat, const QString &text);
    // The platform's back request.
    Q_INVOKABLE void handleBack() { m_tvNavigation._handleBack(); }

    // The start-up sequence and its parts.
    QCoro::Task<void> _initializeFromConfig();
    QCoro::Task<void> _refresh();
    void _initializePreferences();
    void _setupInitialOrientation();
    void _setupImmersiveMode();
    QCoro::Task<void> _logout();
    QCoro::Task<void> _switchProvider(QString storageKey);
    QCoro::Task<void> _chooseFromDirectory();
    QCoro::Task<bool> _releasePlayer();

    void _showSuccess(const QString &message);
    void setLoading(bool loading);
    void setErrorMessage(const QString &message);
    void clearErrorMessage() { setErrorMessage(QString()); }
    // After a stop the TV focus goes back to the list.
    void focusListAfterStop();
    void _showError(const QString &message);
    void _handleItemTap(int index);
    // The item the TV focus designates: the focused list entry, else the last focused item, else
    // the selected content.
    [[nodiscard]] ContentItem _getFocusedContent() const;
    // Opens the question and returns at once; the chosen answer runs later.
    void _showContinueDialog(const ContinueQuestion &question);

    // The playlist service of this start-up, handed to every part that fetches; shared, so a run in
    // flight keeps the service it awaits alive while a newer run replaces it.
    void useService(std::shared_ptr<IPlaylistService> service);
    // The item the TV focus last designated in a list.
    [[nodiscard]] const ContentItem &focusedContent() const { return m_focusedContent; }
    void setFocusedContent(const ContentItem &item);
    [[nodiscard]] Catalogue &catalogue() { return m_catalogue; }
    [[nodiscard]] const Catalogue &catalogue() const { return m_catalogue; }
    [[nodiscard]] PersonalLists &personalLists() { return m_personalLists; }
    [[nodiscard]] PlaybackFlow &playback() { return m_playback; }
    [[nodiscard]] SeriesFlow &series() { return m_series; }
    [[nodiscard]] FullScreenMode &fullScreen() { return m_fullScreen; }
    [[nodiscard]] TvFocus &tvFocus() { return m_tvFocus; }
    [[nodiscard]] const TvFocus &tvFocus() const { return m_tvFocus; }
    [[nodiscard]] TvNavigation &tvNavigation() { return m_tvNavigation; }
    [[nodiscard]] ChannelZapper &zapper() { return m_zapper; }
    [[nodiscard]] const PersonalLists &personalLists() const { return m_personalLists; }
    // What the programme guide reads from the screen.
    [[nodiscard]] std::shared_ptr<IPlaylistService> playlistService() const override { return m_service; }
    [[nodiscard]] bool isMounted() const override { return !m_disposed; }
    [[nodiscard]] QString providerStorageKey() const override { return m_provider.storageKey(); }
    [[nodiscard]] QString currentContentId() const override { return m_playback.contentId(); }
    [[nodiscard]] ContentType currentContentType() const override { return m_playback.contentType(); }
    [[nodiscard]] ChannelList liveChannels() const override;
    [[nodiscard]] ChannelList gridChannels() const override;
    [[nodiscard]] WakeLock &wakeLock() { return m_wakeLock; }
    // The lists and the focused item follow the fields; every other property announces itself.
    void redraw();
    using PersonalList = Catalogue::PersonalList;

Q_SIGNALS:
    void providerChanged();
    void isLoadingChanged();
    void errorMessageChanged();
    void isConnectedChanged();
    void accountChanged();
    void primaryColorChanged();
    void continueQuestionChanged();
    // Transient message bars: green for 3 s, red for 5 s.
    void successShown(const QString &message);
    void errorShown(const QString &message);
    void logoutRequested();
    // The settings page opens over the screen (from the header's gear or a TV key).
    void settingsRequested();
    // The provider is current now; the screen is done and waits to be replaced.
    void providerSwitched(const velmora::ProviderConfig &provider);
    // The login screen, to log into a provider of the directory; the current one stays logged in.
    void directoryRequested();
    // The dialog that adds a provider by hand opens over the screen.
    void addProviderRequested();
    // Keyboard focus moves: to the video when full screen starts, back to the screen when it ends.
    void playerFocusRequested();
    void screenFocusRequested();
    void searchFocusRequested();
    void windowChanged();
    void selectedContentViewChanged();
    void focusedContentViewChanged();

private:
    // How the parts' announcements reach their neighbours.
    void followPersonalLists();
    void followPlayback();
    void followSeries();
    void followCatalogue();
    void followFullScreen();
    void followGuideGrid();
    void followZaps();
    void followMediaControls();
    void refreshWakeLock();
    // The focused list entry becomes the focused content while the list holds the focus position.
    void rememberFocusedEntry();
    // After a zap the information column describes the channel that now plays: the list's focused
    // entry moves to it when the list shown holds it, else it stands in until the focus moves.
    void focusPlayingChannel();
    // At start, when the settings ask for it: the live channel last played on this provider.
    void playLastChannel();
    // focusedContentViewChanged goes out only when the item the summaries describe is another one.
    void announceFocusedContent();

    ProviderConfig m_provider;
    bool m_isLoading{true};
    QString m_errorMessage;
    bool m_isConnected{false};
    AccountDetails m_account;
    QColor m_primaryColor{Qt::red};
    TvFocus m_tvFocus;
    std::shared_ptr<IPlaylistService> m_service;
    ContentItem m_focusedContent;
    // The focused content is the zapped channel, which the list shown does not hold.
    bool m_focusedOutsideList{false};
    QVariantMap m_announcedFocusedView;
    PlayerKey m_playerKey;
    WakeLock m_wakeLock;
    FullScreenMode m_fullScreen;
    PersonalLists m_personalLists;
    EpgGuide m_guide{*this};
    PlaybackFlow m_playback{{m_playerKey, m_personalLists, m_guide, m_fullScreen, m_wakeLock}};
    Catalogue m_catalogue{{m_personalLists, m_playback, m_guide, m_tvFocus}};
    ChannelZapper m_zapper{{*m_catalogue.contentModel(), m_playback}};
    EpisodeChooser m_episodeChooser{m_playback, m_personalLists, m_tvFocus};
    SeriesFlow m_series{{m_playback, m_personalLists, m_episodeChooser, m_catalogue.lists()}};
    ContentActions m_actions{{m_playback, m_series, m_personalLists, m_fullScreen, m_guide, m_playerKey,
                              *m_catalogue.contentModel(), [this] { return _getFocusedContent(); }}};
    ScreenMediaHost m_mediaHost{{m_playback, m_playerKey, m_zapper, m_series, m_guide, m_fullScreen}};
    // The desktop's media controls speak for this screen while it is up: the name goes with it.
    MediaControls m_mediaControls{m_mediaHost};
    ScreenTvHost m_tvHost{*this};
    TvNavigation m_tvNavigation{m_tvHost, m_tvFocus};
    std::optional<ContinueQuestion> m_continueQuestion;
    QTimer m_epgCacheTimer;
    QTimer m_wakeLockTimer;
    bool m_firstFrameHandled{false};
    bool m_disposed{false};
};

} // namespace velmora
