#include "mpv_controller.h"

#include "mpv_options.h"
#include "mpv_track_list.h"
#include "app/redaction.h"
#include "services/media_address_policy.h"

#include <QLoggingCategory>
#include <QMetaObject>

#include <mpv/client.h>

Q_LOGGING_CATEGORY(lcMpv, "velmora.mpv")

namespace velmora {

namespace {

constexpr qint64 positionIntervalMs = 100;

MpvHandle createHandle()
{
    mpv_handle *raw = mpv_create();
    if (!raw)
        return {};
    applyMpvOptions(raw);
    if (mpv_initialize(raw) < 0) {
        mpv_terminate_destroy(raw);
        return {};
    }
    return MpvHandle(raw, [](mpv_handle *h) { mpv_terminate_destroy(h); });
}

void observe(mpv_handle *handle, MpvProperty property, mpv_format format)
{
    mpv_observe_property(handle, static_cast<std::uint64_t>(property), mpvName(property), format);
}

bool flagOf(const mpv_event_property &property)
{
    return property.format == MPV_FORMAT_FLAG && *static_cast<int *>(property.data) != 0;
}

double doubleOf(const mpv_event_property &property)
{
    return property.format == MPV_FORMAT_DOUBLE ? *static_cast<double *>(property.data) : 0.0;
}

} // namespace

MpvController::MpvController(QObject *parent) : QObject(parent), m_handle(createHandle())
{
    if (!m_handle) {
        qCWarning(lcMpv) << "mpv could not be created (is LC_NUMERIC \"C\"?)";
        return;
    }
    mpv_handle *h = m_handle.get();
    observe(h, MpvProperty::Pause, MPV_FORMAT_FLAG);
    observe(h, MpvProperty::CoreIdle, MPV_FORMAT_FLAG);
    observe(h, MpvProperty::TimePos, MPV_FORMAT_DOUBLE);
    observe(h, MpvProperty::Duration, MPV_FORMAT_DOUBLE);
    observe(h, MpvProperty::EofReached, MPV_FORMAT_FLAG);
    observe(h, MpvProperty::TrackList, MPV_FORMAT_NODE);
    mpv_request_log_messages(h, "error");
    // Called on an mpv thread: only post. Clearing it in the destructor waits for a running call.
    mpv_set_wakeup_callback(
        h,
        [](void *self) {
            QMetaObject::invokeMethod(static_cast<MpvController *>(self), &MpvController::drainEvents,
                                      Qt::QueuedConnection);
        },
        this);
}

MpvController::~MpvController()
{
    if (m_handle)
        mpv_set_wakeup_callback(m_handle.get(), nullptr, nullptr);
}

void MpvController::loadFile(const QString &url)
{
    if (!m_handle)
        return;
    if (const auto refusal = mediaAddressRefusal(url)) {
        refuse(*refusal);
        return;
    }
    m_url = url;
    if (m_renderReady)
        openCurrentUrl();
}

void MpvController::setRenderReady()
{
    // A renderer made again later (new scene graph) must not reopen the source.
    if (m_renderReady)
        return;
    m_renderReady = true;
    if (!m_url.isEmpty())
        openCurrentUrl();
}

void MpvController::openCurrentUrl()
{
    // A source that ended with keep-open left mpv paused; a new one starts playing at once.
    setPaused(false);
    const QByteArray bytes = m_url.toUtf8();
    const char *command[] = {"loadfile", bytes.constData(), nullptr};
    mpv_command_async(m_handle.get(), static_cast<std::uint64_t>(MpvRequest::LoadFile), command);
}

void MpvController::refuse(const QString &message)
{
    // As when mpv fails to open the next source: what played before ends, and the error arrives
    // later from the event loop.
    m_url.clear();
    const char *command[] = {"stop", nullptr};
    mpv_command_async(m_handle.get(), static_cast<std::uint64_t>(MpvRequest::Stop), command);
    QMetaObject::invokeMethod(
        this, [this, message] { reportError(message); }, Qt::QueuedConnection);
}

void MpvController::seekTo(double seconds)
{
    if (!m_handle)
        return;
    const QByteArray target = QByteArray::number(seconds, 'f', 3);
    const char *command[] = {"seek", target.constData(), "absolute", nullptr};
    mpv_command_async(m_handle.get(), static_cast<std::uint64_t>(MpvRequest::Seek), command);
}

void MpvController::setPaused(bool paused)
{
    setPropertyAsync(MpvProperty::Pause, paused ? "yes" : "no");
}

void MpvController::setKeepAspect(bool keep)
{
    setPropertyAsync(MpvProperty::KeepAspect, keep ? "yes" : "no");
}

void MpvController::setTrack(MpvProperty kind, const QString &id)
{
    setPropertyAsync(kind, id.toUtf8().constData());
}

void MpvController::setPropertyAsync(MpvProperty property, const char *value)
{
    if (!m_handle)
        return;
    char *data = const_cast<char *>(value);
    mpv_set_property_async(m_handle.get(), static_cast<std::uint64_t>(MpvRequest::SetProperty),
                           mpvName(property), MPV_FORMAT_STRING, &data);
}

void MpvController::drainEvents()
{
    if (!m_handle)
        return;
    // Event data lives only until the next wait: each handler copies what it needs.
    while (true) {
        const mpv_event *event = mpv_wait_event(m_handle.get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvController::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE:
        handlePropertyChange(event);
        break;
    case MPV_EVENT_START_FILE:
        m_restarted = false;
        updatePlaying();
        break;
    case MPV_EVENT_FILE_LOADED:
        // The unpause sent with loadfile can land while the previous source still sits at its end
        // with keep-open, which pauses again; the new source would then wait paused for ever.
        setPaused(false);
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        m_restarted = true;
        updatePlaying();
        break;
    case MPV_EVENT_END_FILE:
        handleEndFile(event);
        break;
    case MPV_EVENT_COMMAND_REPLY:
        if (event.reply_userdata == static_cast<std::uint64_t>(MpvRequest::LoadFile) && event.error >= 0)
            Q_EMIT fileOpened();
        break;
    case MPV_EVENT_LOG_MESSAGE: {
        // Error-level lines include harmless probes (a missing GPU decoder, an absent sound
        // server) while the stream plays on, so they are diagnostics; a failed stream is
        // reported by its end-of-file event. They can quote a stream address (a late line may
        // quote the previous source's), which is left out.
        const auto *message = static_cast<const mpv_event_log_message *>(event.data);
        qCWarning(lcMpv).noquote() << Redaction::withoutAddresses(QString::fromUtf8(message->text).trimmed());
        break;
    }
    default:
        break;
    }
}

void MpvController::handlePropertyChange(const mpv_event &event)
{
    const auto &property = *static_cast<const mpv_event_property *>(event.data);
    switch (static_cast<MpvProperty>(event.reply_userdata)) {
    case MpvProperty::Pause:
        m_paused = flagOf(property);
        Q_EMIT pausedChanged(m_paused);
        updatePlaying();
        break;
    case MpvProperty::CoreIdle:
        m_coreIdle = property.format != MPV_FORMAT_FLAG || flagOf(property);
        updatePlaying();
        break;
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
    case MpvProperty::TrackList:
        m_trackList = property.format == MPV_FORMAT_NODE
                          ? trackListFromNode(*static_cast<const mpv_node *>(property.data))
                          : QVariantList{};
        Q_EMIT trackListChanged();
        break;
    default:
        break;
    }
}

void MpvController::handleEndFile(const mpv_event &event)
{
    const auto &endFile = *static_cast<const mpv_event_end_file *>(event.data);
    if (endFile.reason == MPV_END_FILE_REASON_EOF)
        Q_EMIT completed();
    else if (endFile.reason == MPV_END_FILE_REASON_ERROR)
        reportError(QString::fromUtf8(mpv_error_string(endFile.error)));
}

void MpvController::reportError(const QString &message)
{
    Q_EMIT errorReported(message);
}

void MpvController::updatePlaying()
{
    const bool playing = m_restarted && !m_paused && !m_coreIdle;
    if (playing == m_playing)
        return;
    m_playing = playing;
    Q_EMIT playingChanged(playing);
}

} // namespace velmora
