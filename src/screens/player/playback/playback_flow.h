#pragma once

#include "screens/player/common/content_item.h"
#include "screens/player/playback/continue_question.h"
#include "screens/player/playback/series_hand_over.h"
#include "services/catchup_address.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

namespace velmora {

class EpgGuide;
class FullScreenMode;
class IPlaylistService;
class PersonalLists;
class PlayerKey;
class VideoPlayerWidget;
class WakeLock;

// The parts playback works with; the screen makes them before the flow and keeps them longer.
struct PlaybackNeighbours
{
    PlayerKey &playerKey;
    PersonalLists &personalLists;
    EpgGuide &guide;
    FullScreenMode &fullScreen;
    WakeLock &wakeLock;
};

// Turns a chosen item into playback in the screen's video component and owns what plays: its
// address, texts, start position and the series episode it belongs to. Works out the stream URL and
// start position, keeps the loading overlay while the stream is prepared, saves the position every
// few seconds into continue watching, reacts to the component's reports and stops playback. Each
// property has its own signal, so a zap re-evaluates only the views of the player. What the screen
// shows around the player (its error view, messages, where the focus goes after a stop) follows the
// signals.
class PlaybackFlow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the player screen")
    Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY videoUrlChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)
    Q_PROPERTY(QString contentId READ contentId NOTIFY contentIdChanged)
    Q_PROPERTY(bool isLive READ isLive NOTIFY contentTypeChanged)
    Q_PROPERTY(double startPosition READ startPositionSeconds NOTIFY startPositionChanged)
    Q_PROPERTY(bool isPreparing READ isPreparing NOTIFY isPreparingChanged)
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)
    // A past programme of a live channel plays from the provider's archive: it can be sought like a
    // movie, and the player marks it as past.
    Q_PROPERTY(bool isCatchup READ isCatchup NOTIFY isCatchupChanged)

public:
    explicit PlaybackFlow(PlaybackNeighbours neighbours, QObject *parent = nullptr);

    // The provider's service that makes stream URLs; none before login.
    void useService(std::shared_ptr<IPlaylistService> service) { m_service = std::move(service); }
    // The series flow, which is made after playback since it drives it.
    void handSeriesTo(SeriesHandOver &series) { m_series = &series; }
    // The screen went away: timers that fire later leave everything as it is.
    void close();

    [[nodiscard]] const QString &videoUrl() const { return m_videoUrl; }
    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] const QString &description() const { return m_description; }
    [[nodiscard]] const QString &contentId() const { return m_contentId; }
    [[nodiscard]] ContentType contentType() const { return m_contentType; }
    [[nodiscard]] bool isLive() const { return m_contentType == ContentType::Live; }
    [[nodiscard]] std::chrono::seconds startPosition() const { return m_startPosition; }
    [[nodiscard]] double startPositionSeconds() const { return double(m_startPosition.count()); }
    [[nodiscard]] bool isPreparing() const { return m_isPreparing; }
    [[nodiscard]] bool isCatchup() const { return m_isCatchup; }
    // Why the current stream could not play, for the player area; empty while nothing failed.
    [[nodiscard]] const QString &failure() const { return m_failure; }
    [[nodiscard]] bool hasFailed() const { return !m_failure.isEmpty(); }
    // The item that plays (or was chosen last), and the series and episode while an episode plays.
    [[nodiscard]] const ContentItem &selectedContent() const { return m_selectedContent; }
    [[nodiscard]] const std::optional<SeriesItem> &currentSeries() const { return m_currentSeries; }
    [[nodiscard]] const std::optional<Episode> &currentEpisode() const { return m_currentEpisode; }
    [[nodiscard]] bool isPositionMonitored() const { return m_positionTimer != nullptr; }

    void setPreparing(bool preparing);
    void setPlayingEpisode(const SeriesItem &series, const std::optional<Episode> &episode);
    void forgetSeries();
    // The texts shown for the item: its name and description.
    void showInfo(const QString &title, const QString &description);

    // The URL is made locally, so playback starts (or fails) before this returns; series go on
    // asynchronously through the series flow.
    void _playContent(const ContentItem &content);
    [[nodiscard]] QString _getContentUrl(const ContentItem &content) const;
    void _startPlaybackWithPosition(const Episode &episode, std::chrono::seconds startPosition);
    void _updateContentInfo(const ContentFacts &facts);

    void _startPositionMonitoring();
    void _stopPositionMonitoring();

    void _onVideoEnded();
    void _stopPlayer();
    void _disposeVideoControllers();
    void _togglePlayPause();

    // Plays a past programme of the channel from the provider's archive; shows a message when the
    // archive does not hold it.
    void playCatchup(const Channel &channel, const CatchupWindow &window, const QString &programmeTitle);

    // Opens the failed stream again on the same player, from its start position.
    Q_INVOKABLE void retry();

    // The component's reports about the URL it was given.
    void onPlayerInitialized();
    void onPlayerError(const QString &message);

Q_SIGNALS:
    void videoUrlChanged();
    void titleChanged();
    void descriptionChanged();
    void contentIdChanged();
    void contentTypeChanged();
    void startPositionChanged();
    void isPreparingChanged();
    void failureChanged();
    void isCatchupChanged();
    void selectedContentChanged();
    void playingEpisodeChanged();
    // A new item is being prepared: an earlier failure no longer applies.
    void playbackStarting();
    // Playback could not start; the screen shows the message instead of its lists.
    void playbackFailed(const QString &message);
    // A short message for the user that also replaces the screen's lists by its error view.
    void errorShown(const QString &message);
    // A short message for the user; the screen stays as it is (the player area shows the failure).
    void streamFailed(const QString &message);
    void playerStopped();
    // Whether to resume a movie where it was left, or to start it again.
    void continueQuestionAsked(const velmora::ContinueQuestion &question);

private:
    // The component while it is shown, else none.
    [[nodiscard]] VideoPlayerWidget *player() const;
    // The start position a map entry asks for; zero for every other item.
    [[nodiscard]] static std::chrono::seconds requestedStartPosition(const ContentItem &content);
    // True when the series flow took the item over.
    bool playThroughSeriesFlow(const ContentItem &content);
    // A movie chosen from any list with a position to resume at asks first; true when it asked.
    bool askToResumeMovie(const ContentItem &content);
    // The rest of _playContent, from the start position decided.
    void startContent(const ContentItem &content, std::chrono::seconds startPosition);
    void savePositionTick();
    void setVideoUrl(const QString &url);
    void setStartPosition(std::chrono::seconds position);
    void setPlayingItem(const QString &id, ContentType type);
    void setSelectedContent(const ContentItem &content);
    void resetTexts();
    void setFailure(const QString &failure);
    // Continue watching gets the item once it really plays, not when it is chosen.
    void saveWhenPlaying(const ContentItem &content, std::optional<std::chrono::seconds> position);

    PlaybackNeighbours m_neighbours;
    SeriesHandOver *m_series{nullptr};
    std::shared_ptr<IPlaylistService> m_service;
    bool m_closed{false};
    QString m_videoUrl;
    bool m_isCatchup{false};
    QString m_title{QStringLiteral("Nenhum conteúdo selecionado")};
    QString m_description{QStringLiteral("Selecione um conteúdo para reproduzir")};
    QString m_contentId;
    ContentType m_contentType{ContentType::None};
    std::chrono::seconds m_startPosition{0};
    bool m_isPreparing{false};
    QString m_failure;
    struct PendingContinueEntry
    {
        ContentItem content;
        std::optional<std::chrono::seconds> position;
    };
    std::optional<PendingContinueEntry> m_pendingContinueEntry;
    ContentItem m_selectedContent;
    std::optional<SeriesItem> m_currentSeries;
    std::optional<Episode> m_currentEpisode;
    std::unique_ptr<QTimer> m_positionTimer;
};

} // namespace velmora
