#include "widgets/mpv_controller.h"

#include "widgets/playback_failure.h"

#include "widgets/mpv_library.h"
#include "widgets/mpv_options.h"
#include "widgets/mpv_track_list.h"
#include "core/redaction.h"
#include "services/media_address_policy.h"

#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

Q_LOGGING_CATEGORY(lcMpv, "velmora.mpv")

namespace velmora {

namespace {

constexpr qint64 positionIntervalMs = 100;

std::atomic<quint64> handlesCreated{0};

// mpv_terminate_destroy waits for mpv's own threads (network, decoders, audio) to finish, which
// would stall whichever thread lets go of the handle last: the GUI thread or the render thread.
// QCoreApplication waits for the global pool when it ends, so the player still ends cleanly.
void terminateOnWorker(mpv_handle *handle)
{
    QThreadPool::globalInstance()->start([handle] { mpv().terminate_destroy(handle); });
}

void observe(mpv_handle *handle, MpvProperty property, mpv_format format)
{
    mpv().observe_property(handle, static_cast<std::uint64_t>(property), mpvName(property), format);
}

bool flagOf(const mpv_event_property &property)
{
    return property.format == MPV_FORMAT_FLAG && *static_cast<int *>(property.data) != 0;
}

double doubleOf(const mpv_event_property &property)
{
    return property.format == MPV_FORMAT_DOUBLE ? *static_cast<double *>(property.data) : 0.0;
}

QString creationFailureText()
{
    return QStringLiteral("Não foi possível iniciar o reprodutor de vídeo");
}

// The playlist entry a loadfile reply names, or -1.
qint64 entryOf(const mpv_event_command &reply)
{
    const mpv_node &result = reply.result;
    if (result.format != MPV_FORMAT_NODE_MAP)
        return -1;
    for (int i = 0; i < result.u.list->num; ++i) {
        const mpv_node &value = result.u.list->values[i];
        if (qstrcmp(result.u.list->keys[i], "playlist_entry_id") == 0 && value.format == MPV_FORMAT_INT64)
            return value.u.int64;
    }
    return -1;
}

} // namespace

MpvHandle createMpvPlayer()
{
    if (!mpvLibrary())
        return {};
    mpv_handle *raw = mpv().create();
    if (!raw) {
        qCWarning(lcMpv) << "mpv could not be created (is LC_NUMERIC \"C\"?)";
        return {};
    }
    applyMpvOptions(raw);
    if (mpv().initialize(raw) < 0) {
        mpv().terminate_destroy(raw);
        return {};
    }
    return MpvHandle(raw, terminateOnWorker);
}

MpvController::MpvController(QObject *parent, MpvPlayerFactory createPlayer)
    : QObject(parent), m_createPlayer(createPlayer)
{
}

MpvController::~MpvController()
{
    if (m_handle)
        mpv().set_wakeup_callback(m_handle.get(), nullptr, nullptr);
}

void MpvController::createPlayer()
{
    if (m_creation != Creation::NotStarted)
        return;
    m_creation = Creation::Running;
    // Owned by this controller: a player that arrives after it is gone is let go of unseen.
    auto *creation = new QFutureWatcher<MpvHandle>(this);
    connect(creation, &QFutureWatcherBase::finished, this, [this, creation] {
        creation->deleteLater();
        adopt(creation->result());
    });
    creation->setFuture(QtConcurrent::run(m_createPlayer));
}

void MpvController::adopt(MpvHandle handle)
{
    if (!handle) {
        m_creation = Creation::Failed;
        if (m_wanted)
            refuse(creationFailureText());
        return;
    }
    m_creation = Creation::Done;
    m_handle = std::move(handle);
    m_serial = ++handlesCreated;
    mpv_handle *h = m_handle.get();
    observe(h, MpvProperty::Pause, MPV_FORMAT_FLAG);
    observe(h, MpvProperty::CoreIdle, MPV_FORMAT_FLAG);
    observe(h, MpvProperty::TimePos, MPV_FORMAT_DOUBLE);
    observe(h, MpvProperty::Duration, MPV_FORMAT_DOUBLE);
    observe(h, MpvProperty::EofReached, MPV_FORMAT_FLAG);
    observe(h, MpvProperty::TrackList, MPV_FORMAT_NODE);
    observe(h, MpvProperty::IdleActive, MPV_FORMAT_FLAG);
    mpv().request_log_messages(h, "warn");
    // Called on an mpv thread: only post. Clearing it in the destructor waits for a running call.
    mpv().set_wakeup_callback(
        h,
        [](void *self) {
            QMetaObject::invokeMethod(static_cast<MpvController *>(self), &MpvController::drainEvents,
                                      Qt::QueuedConnection);
        },
        this);
    for (const auto &[property, value] : std::exchange(m_unsentProperties, {}))
        setPropertyAsync(property, value.constData());
    Q_EMIT playerCreated();
}

void MpvController::loadFile(const QString &url)
{
    if (const auto refusal = mediaAddressRefusal(url)) {
        refuse(*refusal);
        return;
    }
    if (m_creation == Creation::Failed) {
        refuse(creationFailureText());
        return;
    }
    m_url = url;
    m_wanted = true;
    createPlayer();
    if (m_renderReady)
        openCurrentUrl();
}

void MpvController::stop()
{
    m_wanted = false;
    setCurrent(false);
    if (!m_handle)
        return;
    const char *command[] = {"stop", nullptr};
    mpv().command_async(m_handle.get(), static_cast<std::uint64_t>(MpvRequest::Stop), command);
}

void MpvController::setRenderReady()
{
    // A renderer made again later (new scene graph) must not reopen the source.
    if (m_renderReady)
        return;
    m_renderReady = true;
    if (m_wanted)
        openCurrentUrl();
}

void MpvController::openCurrentUrl()
{
    // A source that ended with keep-open left mpv paused; a new one starts playing at once.
    setPaused(false);
    const QByteArray bytes = m_url.toUtf8();
    // The new source takes the place of the current one on this same player.
    const char *command[] = {"loadfile", bytes.constData(), "replace", nullptr};
    mpv().command_async(m_handle.get(), static_cast<std::uint64_t>(MpvRequest::LoadFile), command);
    m_errorLines.clear();
    ++m_pendingLoads;
    m_newestEntry = -1;
    setCurrent(false);
}

void MpvController::refuse(const QString &message)
{
    // As when mpv fails to open the next source: what played before ends, and the error arrives
    // later from the event loop.
    m_url.clear();
    stop();
    QMetaObject::invokeMethod(
        this, [this, message] { reportError(message); }, Qt::QueuedConnection);
}

void MpvController::seekTo(double seconds)
{
    if (!m_handle)
        return;
    const QByteArray target = QByteArray::number(seconds, 'f', 3);
    const char *command[] = {"seek", target.constData(), "absolute", nullptr};
    mpv().command_async(m_handle.get(), static_cast<std::uint64_t>(MpvRequest::Seek), command);
}

void MpvController::setPaused(bool paused)
{
    setPropertyAsync(MpvProperty::Pause, paused ? "yes" : "no");
}

void MpvController::setVolume(int percent)
{
    setPropertyAsync(MpvProperty::Volume, QByteArray::number(percent).constData());
}

void MpvController::setMuted(bool muted)
{
    setPropertyAsync(MpvProperty::Mute, muted ? "yes" : "no");
}

void MpvController::setTrack(MpvProperty kind, const QString &id)
{
    setPropertyAsync(kind, id.toUtf8().constData());
}

void MpvController::setPropertyAsync(MpvProperty property, const char *value)
{
    // Settings made before the player exists (the remembered volume) are made once it does.
    if (!m_handle) {
        m_unsentProperties[property] = value;
        return;
    }
    char *data = const_cast<char *>(value);
    mpv().set_property_async(m_handle.get(), static_cast<std::uint64_t>(MpvRequest::SetProperty),
                             mpvName(property), MPV_FORMAT_STRING, &data);
}

void MpvController::drainEvents()
{
    if (!m_handle)
        return;
    // Event data lives only until the next wait: each handler copies what it needs.
    while (true) {
        const mpv_event *event = mpv().wait_event(m_handle.get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
    // mpv hands out its log lines only once no other event waits, so the lines that name why
    // the source failed come after its end-of-file event.
    if (const auto failure = std::exchange(m_failedOpen, std::nullopt))
        reportError(playbackFailureText(m_errorLines, *failure));
}

void MpvController::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE:
        handlePropertyChange(event);
        break;
    case MPV_EVENT_START_FILE:
        handleStartFile(event);
        break;
    case MPV_EVENT_FILE_LOADED:
        // The unpause sent with loadfile can land while the previous source still sits at its end
        // with keep-open, which pauses again; the new source would then wait paused for ever.
        if (m_current)
            setPaused(false);
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        // The first restart of a source is its start; every later one follows a seek.
        if (m_current && m_restarted)
            Q_EMIT seeked();
        if (m_current)
            setRestarted(true);
        break;
    case MPV_EVENT_END_FILE:
        handleEndFile(event);
        break;
    case MPV_EVENT_COMMAND_REPLY:
        if (event.reply_userdata == static_cast<std::uint64_t>(MpvRequest::LoadFile))
            handleLoadReply(event);
        break;
    case MPV_EVENT_LOG_MESSAGE: {
        // Error-level lines include harmless probes (a missing GPU decoder, an absent sound
        // server) while the stream plays on, so they are diagnostics; a failed stream is
        // reported by its end-of-file event. They can quote a stream address (a late line may
        // quote the previous source's), which is left out.
        const auto *message = static_cast<const mpv_event_log_message *>(event.data);
        const QString text = QString::fromUtf8(message->text).trimmed();
        if (message->log_level <= MPV_LOG_LEVEL_ERROR)
            qCWarning(lcMpv).noquote() << Redaction::withoutAddresses(text);
        // Warnings name the cause of a failed open (FFmpeg's "HTTP error 404 ...").
        keepErrorLine(text);
        break;
    }
    default:
        break;
    }
}

void MpvController::handlePropertyChange(const mpv_event &event)
{
    const auto &property = *static_cast<const mpv_event_property *>(event.data);
    const auto kind = static_cast<MpvProperty>(event.reply_userdata);
    switch (kind) {
    case MpvProperty::Pause:
        m_paused = flagOf(property);
        Q_EMIT pausedChanged(m_paused);
        updatePlaying();
        break;
    case MpvProperty::CoreIdle:
        m_coreIdle = property.format != MPV_FORMAT_FLAG || flagOf(property);
        updatePlaying();
        break;
    case MpvProperty::IdleActive:
        m_idle = flagOf(property);
        Q_EMIT idleChanged(m_idle);
        break;
    case MpvProperty::TrackList:
        m_trackList = property.format == MPV_FORMAT_NODE
                          ? trackListFromNode(*static_cast<const mpv_node *>(property.data))
                          : QVariantList{};
        Q_EMIT trackListChanged();
        break;
    default:
        // What the source reports (position, duration, end) counts only for the newest source:
        // the one it replaced can still report while it winds down.
        if (m_current)
            handleSourceProperty(kind, event);
        break;
    }
}

void MpvController::handleSourceProperty(MpvProperty kind, const mpv_event &event)
{
    const auto &property = *static_cast<const mpv_event_property *>(event.data);
    switch (kind) {
    case MpvProperty::TimePos:
        m_position = doubleOf(property);
        if (!m_positionThrottle.isValid() || m_positionThrottle.elapsed() >= positionIntervalMs) {
            m_positionThrottle.start();
            Q_EMIT positionChanged(m_position);
        }
        break;
    case MpvProperty::Duration:
        m_duration = doubleOf(property);
        Q_EMIT durationChanged(m_duration);
        break;
    case MpvProperty::EofReached:
        if (flagOf(property))
            Q_EMIT completed();
        break;
    default:
        break;
    }
}

void MpvController::handleLoadReply(const mpv_event &event)
{
    // Replies come in the order of the requests: only the newest one names the wanted source.
    if (--m_pendingLoads > 0 || !m_wanted || event.error < 0)
        return;
    m_newestEntry = entryOf(*static_cast<const mpv_event_command *>(event.data));
    Q_EMIT fileOpened();
    updateCurrent();
}

void MpvController::handleStartFile(const mpv_event &event)
{
    m_startedEntry = static_cast<const mpv_event_start_file *>(event.data)->playlist_entry_id;
    setRestarted(false);
    updateCurrent();
}

void MpvController::handleEndFile(const mpv_event &event)
{
    const auto &endFile = *static_cast<const mpv_event_end_file *>(event.data);
    if (!m_current || endFile.playlist_entry_id != m_newestEntry)
        return;
    if (endFile.reason == MPV_END_FILE_REASON_REDIRECT) {
        // The source was a playlist: the first entry mpv put in its place is the source now.
        m_newestEntry = endFile.playlist_insert_id;
        updateCurrent();
        return;
    }
    if (endFile.reason == MPV_END_FILE_REASON_EOF)
        Q_EMIT completed();
    else if (endFile.reason == MPV_END_FILE_REASON_ERROR)
        m_failedOpen = QString::fromUtf8(mpv().error_string(endFile.error));
}

void MpvController::keepErrorLine(const QString &line)
{
    // Enough to find why the current source failed; only read to name the cause, never shown.
    constexpr qsizetype kept = 32;
    if (m_errorLines.size() == kept)
        m_errorLines.removeFirst();
    m_errorLines.append(line);
}

void MpvController::reportError(const QString &message)
{
    Q_EMIT errorReported(message);
}

void MpvController::updateCurrent()
{
    setCurrent(m_wanted && m_pendingLoads == 0 && m_newestEntry >= 0 && m_startedEntry == m_newestEntry);
}

void MpvController::setCurrent(bool current)
{
    if (current == m_current)
        return;
    m_current = current;
    if (!current) {
        // Until the newest source reports, it has no position, duration or picture of its own.
        setRestarted(false);
        m_position = 0;
        m_duration = 0;
        Q_EMIT positionChanged(0);
        Q_EMIT durationChanged(0);
    }
    updatePlaying();
    Q_EMIT hasPictureChanged();
}

void MpvController::setRestarted(bool restarted)
{
    if (restarted == m_restarted)
        return;
    m_restarted = restarted;
    updatePlaying();
    if (m_current)
        Q_EMIT hasPictureChanged();
}

void MpvController::updatePlaying()
{
    const bool playing = m_current && m_restarted && !m_paused && !m_coreIdle;
    if (playing == m_playing)
        return;
    m_playing = playing;
    Q_EMIT playingChanged(playing);
}

} // namespace velmora
