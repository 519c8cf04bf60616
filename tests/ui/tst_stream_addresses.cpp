// What the player may open, from the user's side: the real window on the Xvfb display with an M3U
// provider served over loopback HTTP, real libmpv. Every entry on a scheme other than the network
// ones ends in the playback error before mpv sees it; HLS playlists whose segments name local files
// or mpv's own protocols fail without opening anything; a server with a self-signed certificate is
// refused; plain HTTP, HLS and encrypted HLS still play; and the player's options keep libavformat
// on the network.
//
// Two real witnesses: a second client of the player's mpv core, which sees every file the core
// starts, and inotify on a local media file that the hostile addresses point at.

#include "core/console_log.h"
#include "local_http_server.h"
#include "logged_run.h"
#include "main_screen_app.h"
#include "screens/player/common/content_item.h"
#include "screens/player/player_screen_state.h"
#include "test_media.h"
#include "widgets/player_key.h"
#include "widgets/video_player_widget.h"

#include <QFile>
#include <QProcess>
#include <QQuickStyle>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <mpv/client.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <clocale>

// Taps playlist entries in the real main screen and checks what became of each address from
// independent evidence: the error signal, the request counters of two local servers, the events of
// the mpv core and an inotify watch on a local file. Set-up makes the media, the watched copy and
// both servers before the provider is opened, because the served playlists are built per request
// from their paths and addresses. All rows share one screen, one player and one observer, so
// cleanup() returns to the list and drops old events between rows. A second, smaller test reads
// the options back from a fresh mpv core.
Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

// The longest a wait may take; QTRY macros return as soon as their condition holds, so only a
// failing row costs the full time.
constexpr int waitMs = 20000;

// An address of the test world: {secret} is the watched local media file, {http} and {https} the
// test's plain and self-signed servers, {port} a loopback port.
struct NamedAddress
{
    // In the playlist this is the channel title that rowNamed() looks up; in hlsSegments it is the
    // part of the path between /hls/ and .m3u8.
    const char *name;
    // A template: the placeholders in braces are filled in by expanded() when a playlist is
    // requested.
    const char *address;
};

// The provider's playlist, one entry per address.
constexpr NamedAddress playlist[] = {
    {"Canal HTTP", "{http}/media/live.ts"},
    {"Canal caminho", "{secret}"},
    {"Canal file", "file://{secret}"},
    {"Canal FILE", "FILE://{secret}"},
    {"Canal edl", "edl://{secret}"},
    {"Canal webcam", "av://v4l2:/dev/video0"},
    {"Canal filtro", "av://lavfi:testsrc"},
    {"Canal lavfi", "lavfi://testsrc"},
    {"Canal descritor", "fd://0"},
    {"Canal memory", "memory://#EXTM3U"},
    {"Canal ytdl", "ytdl://{http}/media/live.ts"},
    {"Canal concat", "concat:{secret}|{secret}"},
    {"Canal http sem barras", "http:{secret}"},
    {"Canal udp sem grupo", "udp://@:{port}"},
    {"Canal rtp unicast", "rtp://127.0.0.1:{port}"},
    {"Canal srt servidor", "srt://127.0.0.1:{port}?mode=listener"},
    {"Canal HTTPS autoassinado", "{https}/live.ts"},
    {"HLS bom", "{http}/hls/good.m3u8"},
    {"HLS file", "{http}/hls/file.m3u8"},
    {"HLS caminho", "{http}/hls/path.m3u8"},
    {"HLS edl", "{http}/hls/edl.m3u8"},
    {"HLS filtro", "{http}/hls/lavfi.m3u8"},
    {"HLS descritor", "{http}/hls/fd.m3u8"},
    {"HLS memory", "{http}/hls/memory.m3u8"},
    {"HLS ytdl", "{http}/hls/ytdl.m3u8"},
    {"HLS concat", "{http}/hls/concat.m3u8"},
    {"HLS subfile", "{http}/hls/subfile.m3u8"},
    {"HLS crypto file", "{http}/hls/crypto.m3u8"},
    {"HLS data", "{http}/hls/data.m3u8"},
    {"HLS cifrado", "{http}/enc/encrypted.m3u8"},
};

// The one segment of each HLS playlist served as /hls/{name}.m3u8.
constexpr NamedAddress hlsSegments[] = {
    {"good", "{http}/media/live.ts"},
    {"file", "file://{secret}"},
    {"path", "{secret}"},
    {"edl", "edl://{secret}"},
    {"lavfi", "av://lavfi:testsrc"},
    {"fd", "fd://0"},
    {"memory", "memory://x"},
    {"ytdl", "ytdl://{http}/media/live.ts"},
    {"concat", "concat:{secret}|{secret}"},
    {"subfile", "subfile,,start,0,end,0,,:{secret}"},
    {"crypto", "crypto+file://{secret}"},
    {"data", "data:video/mp2t;base64,R0dHRw=="},
};

// Each value fixes which mpv events a row must show: Plays needs both START_FILE and
// PLAYBACK_RESTART, Fails only START_FILE, Refused neither.
enum class Outcome
{
    Plays,   // mpv opens and plays it
    Refused, // the address never reaches mpv
    Fails,   // mpv opens it and reports its own error
};

// A second client of a player's mpv core: it receives the core's events, so it sees every file
// the core starts, whoever asked. Holds the core so it cannot end while the client lives.
class MpvObserver
{
public:
    // Runs before the members are destroyed, so the client is gone by the time m_core lets go of
    // the core.
    ~MpvObserver() { detach(); }

    // Starts watching another core, ending any earlier watch first. If mpv cannot create the
    // client, m_client stays null and saw() finds nothing.
    void attach(MpvHandle core)
    {
        detach();
        m_client = mpv_create_client(core.get(), "test-observer");
        m_core = std::move(core);
    }

    // Ends the client first and releases the core second. Calling it with nothing attached is
    // harmless, as attach() does the first time. The seen events go too, so those of one core
    // never count for the next.
    void detach()
    {
        if (m_client)
            mpv_destroy(m_client);
        m_client = nullptr;
        m_core.reset();
        m_seen.clear();
    }

    // Drops the events seen so far, and those still queued.
    void forget()
    {
        (void)saw(MPV_EVENT_NONE);
        // The call above has moved the queued events into the set, so clearing it now drops both
        // kinds. Clearing first would let the queued ones come back.
        m_seen.clear();
    }

    // Moves everything queued into m_seen without waiting, then looks the id up there. Asking for
    // one event therefore does not lose another: with START_FILE and PLAYBACK_RESTART queued, the
    // first question drains both and the second is answered from the set.
    [[nodiscard]] bool saw(mpv_event_id id)
    {
        while (m_client) {
            // A timeout of 0 returns at once, with MPV_EVENT_NONE when the queue is empty. The
            // event belongs to mpv and holds only until the next call, so just its id is kept.
            const mpv_event *event = mpv_wait_event(m_client, 0);
            if (event->event_id == MPV_EVENT_NONE)
                break;
            m_seen.insert(event->event_id);
        }
        return m_seen.contains(id);
    }

private:
    MpvHandle m_core;
    mpv_handle *m_client{nullptr};
    // Event ids since the last forget(); neither their order nor how often they came is kept.
    QSet<int> m_seen;
};

// Whether anything opened a file since the last look (inotify).
class FileOpenWatch
{
public:
    // Non-blocking, so that opened() can read until nothing is left instead of hanging;
    // close-on-exec, so that programs started later, such as ffmpeg, do not inherit the
    // descriptor. m_valid is computed from m_fd and relies on m_fd being declared first.
    explicit FileOpenWatch(const QString &path)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          m_valid(m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN) >= 0)
    {
    }
    // Closing the descriptor also removes its watch. After a failed inotify_init1 this closes -1,
    // which merely returns an error.
    ~FileOpenWatch() { ::close(m_fd); }
    // A copy would close the same descriptor a second time.
    FileOpenWatch(const FileOpenWatch &) = delete;
    FileOpenWatch &operator=(const FileOpenWatch &) = delete;

    // Has to be checked once before use: without a working watch, opened() answers false just as
    // it does for an untouched file.
    [[nodiscard]] bool isValid() const { return m_valid; }

    // Reading consumes the events, so each call reports only opens since the previous one, and a
    // second call straight after returns false.
    [[nodiscard]] bool opened() const
    {
        char events[4096];
        bool any = false;
        // The records are not parsed, since the watch asks for IN_OPEN alone and their mere
        // arrival is the answer. The loop ends when read() returns -1 on the empty queue.
        while (::read(m_fd, events, sizeof events) > 0)
            any = true;
        return any;
    }

private:
    int m_fd;
    bool m_valid;
};

// The live media as an AES-128 encrypted HLS stream in `dir`: enc.m3u8 (its key URI reads KEYURI),
// seg0.ts and the key itself, key.bin.
bool makeEncryptedHls(const QString &media, const QDir &dir)
{
    // AES-128 takes a 16-byte key; the 16 characters written below are used as raw bytes, not as
    // hexadecimal digits. The key info file gives ffmpeg the URI to put in the playlist on its
    // first line and the key file to encrypt with on its second.
    QFile key(dir.filePath(QStringLiteral("key.bin")));
    QFile keyInfo(dir.filePath(QStringLiteral("key.info")));
    if (!key.open(QIODevice::WriteOnly) || key.write("0123456789abcdef") != 16 ||
        !keyInfo.open(QIODevice::WriteOnly) ||
        keyInfo.write("KEYURI\n" + QFile::encodeName(key.fileName()) + "\n") < 0)
        return false;
    // Closing flushes both files; ffmpeg would otherwise find them empty or incomplete.
    key.close();
    keyInfo.close();
    // Splitting at spaces works because no option here contains one. The paths are added as
    // separate arguments below, so they may.
    const QStringList hls =
        QStringLiteral("-v error -y -c copy -f hls -hls_time 10 -hls_list_size 0 -hls_playlist_type vod")
            .split(u' ');
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{"-i", media} + hls +
                     QStringList{"-hls_key_info_file", keyInfo.fileName(), "-hls_segment_filename",
                                 dir.filePath("seg%d.ts"), dir.filePath("enc.m3u8")});
    // False also when ffmpeg is not installed or takes longer than a minute.
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

bool makeSelfSignedCertificate(const QString &certificate, const QString &key)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                   "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                   "-keyout", key, "-out", certificate});
    return openssl.waitForFinished(30000) && openssl.exitCode() == 0;
}

} // namespace

// Lets Outcome be stored in a QVariant, as the columns of a test table are. The macro belongs at
// global scope, outside the namespace above.
Q_DECLARE_METATYPE(Outcome)

class TestStreamAddresses : public QObject
{
    Q_OBJECT
    TestMedia m_media;
    // Declared before the watch, the servers and the screen: members are destroyed in reverse
    // order, so the directory is removed only after its users are gone.
    QTemporaryDir m_dir;
    QString m_secret;
    // Created late because the file must exist before it can be watched.
    std::unique_ptr<FileOpenWatch> m_secretWatch;
    LocalHttpServer m_http;
    // Created late because its constructor takes the certificate and key, which serveHttps() makes
    // first.
    std::unique_ptr<LocalHttpServer> m_https;
    // Requests to the plain server, whatever their answer. Atomic because httplib calls handlers
    // and loggers on its own threads while the test reads the count.
    std::atomic<int> m_httpRequests{0};
    std::atomic<int> m_httpsServed{0};
    MainScreenApp m_app;
    // Declared after m_app, so its mpv client is released before the screen is torn down.
    MpvObserver m_observer;

    PlayerScreenState *state() const { return m_app.state(); }
    // May be null while nothing plays, so the wait in the test checks the pointer before using it.
    VideoPlayerWidget *player() const { return state()->playerKey()->currentWidget(); }

    // Works on its own copy, since replace() edits in place, and replaces every occurrence, as the
    // concat address with two {secret} needs. The closing brace keeps {http} from matching inside
    // {https}. m_https must already exist, even for an address that does not mention it.
    QString expanded(QString address) const
    {
        return address.replace(QLatin1String("{secret}"), m_secret)
            .replace(QLatin1String("{http}"), m_http.baseUrl())
            .replace(QLatin1String("{https}"), m_https->baseUrl())
            .replace(QLatin1String("{port}"), QString::number(m_http.port()));
    }

    // Built on each request, when the paths and ports are known. The two-argument arg() fills both
    // places in one pass, so a percent sign in a name or address is not taken for another
    // placeholder.
    std::string playlistText() const
    {
        QString text = QStringLiteral("#EXTM3U\n");
        for (const auto &[name, address] : playlist)
            text += QStringLiteral("#EXTINF:-1 group-title=\"Testes\",%1\n%2\n")
                        .arg(QString::fromUtf8(name), expanded(QString::fromUtf8(address)));
        return text.toStdString();
    }

    std::string hlsText(const std::string &name) const
    {
        for (const auto &[segmentName, address] : hlsSegments) {
            if (name == segmentName)
                return "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:5\n#EXT-X-MEDIA-SEQUENCE:0\n"
                       "#EXT-X-PLAYLIST-TYPE:VOD\n#EXTINF:5.0,\n" +
                       expanded(QString::fromUtf8(address)).toStdString() + "\n#EXT-X-ENDLIST\n";
        }
        return {};
    }

    // The encrypted stream, its key on the server.
    std::string encryptedHlsText() const
    {
        QFile file(m_dir.filePath(QStringLiteral("enc/enc.m3u8")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The file was made before the server started, so the key's address is filled in here, as
        // the playlist is handed out.
        return file.readAll().replace("KEYURI", m_http.baseUrl().toUtf8() + "/enc/key.bin").toStdString();
    }

    void serveHttp()
    {
        httplib::Server &server = m_http.server();
        // Counts requests for mounted files too, which pass through no handler of this class.
        server.set_logger([this](const httplib::Request &, const httplib::Response &) { ++m_httpRequests; });
        QVERIFY(server.set_mount_point("/media", m_media.directory().toStdString()));
        // Must come before makeEncryptedHls(), which creates its key files in this directory.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("enc")));
        QVERIFY(makeEncryptedHls(QDir(m_media.directory()).filePath(TestMedia::live),
                                 QDir(m_dir.filePath("enc"))));
        QVERIFY(server.set_mount_point("/enc", m_dir.filePath(QStringLiteral("enc")).toStdString()));
        // Named differently from enc.m3u8 on disk, which the mount serves as it is, with KEYURI
        // still in it.
        server.Get("/enc/encrypted.m3u8", [this](const httplib::Request &, httplib::Response &response) {
            response.set_content(encryptedHlsText(), "application/vnd.apple.mpegurl");
        });
        server.Get("/list.m3u", [this](const httplib::Request &, httplib::Response &response) {
            response.set_content(playlistText(), "audio/x-mpegurl");
        });
        // The captured word picks the segment: /hls/good.m3u8 asks hlsText() for "good".
        server.Get(R"(/hls/(\w+)\.m3u8)",
                   [this](const httplib::Request &request, httplib::Response &response) {
                       const std::string text = hlsText(request.matches[1].str());
                       response.status = text.empty() ? 404 : 200;
                       response.set_content(text, "application/vnd.apple.mpegurl");
                   });
        m_http.start();
    }

    void serveHttps()
    {
        const QString certificate = m_dir.filePath(QStringLiteral("cert.pem"));
        const QString key = m_dir.filePath(QStringLiteral("key.pem"));
        QVERIFY(makeSelfSignedCertificate(certificate, key));
        m_https = std::make_unique<LocalHttpServer>(certificate, key);
        QFile media(QDir(m_media.directory()).filePath(TestMedia::live));
        QVERIFY(media.open(QIODevice::ReadOnly));
        // The handler keeps its own copy of the bytes, as the QFile is gone once this function
        // returns.
        m_https->server().Get("/live.ts", [this, bytes = media.readAll().toStdString()](
                                              const httplib::Request &, httplib::Response &response) {
            // Reached only after a completed TLS handshake, so a client that rejects the
            // certificate leaves the count unchanged.
            ++m_httpsServed;
            response.set_content(bytes, "video/mp2t");
        });
        m_https->start();
        // The server itself works: a client that skips verification gets the stream.
        httplib::SSLClient client("127.0.0.1", m_https->port());
        client.enable_server_certificate_verification(false);
        const auto answer = client.Get("/live.ts");
        // Without this check, a server that never came up would look just like a refused
        // certificate, because that row only expects a failure.
        QVERIFY(answer && answer->status == 200 && !answer->body.empty());
        m_httpsServed = 0;
    }

    // Watches a copy rather than the media file itself, because the plain server opens the
    // original whenever it serves /media/live.ts. The watch starts after the copying, so that does
    // not count as an open.
    void prepareSecret()
    {
        m_secret = m_dir.filePath(QStringLiteral("secret.ts"));
        QVERIFY(QFile::copy(QDir(m_media.directory()).filePath(TestMedia::live), m_secret));
        m_secretWatch = std::make_unique<FileOpenWatch>(m_secret);
        QVERIFY(m_secretWatch->isValid());
        // The watch sees an open.
        QFile probe(m_secret);
        QVERIFY(probe.open(QIODevice::ReadOnly));
        QVERIFY(m_secretWatch->opened());
        // The look before consumed the probe's event; one left over would be blamed on the first
        // row.
        QVERIFY(!m_secretWatch->opened());
    }

    // The index in the list now shown, which is what handleItemTap() takes, or -1 if the name is
    // missing. Of equal names the first wins.
    int rowNamed(const QString &name) const
    {
        const CurrentContent &content = state()->catalogue().contentModel()->content();
        for (qsizetype row = 0; row < content.size(); ++row) {
            if (_getContentName(content.at(row)) == name)
                return int(row);
        }
        return -1;
    }

    // The entry's name serves as both the row's label and its first column. The values must follow
    // the order of the addColumn() calls; the message is read for Refused rows only.
    void addRows(Outcome outcome, const QList<QPair<const char *, const char *>> &rows)
    {
        for (const auto &[entry, message] : rows)
            QTest::newRow(entry) << QString::fromUtf8(entry) << outcome << QString::fromUtf8(message);
    }

private Q_SLOTS:
    // The order matters: the secret is copied from the generated media, and both servers and the
    // secret must be ready before open() fetches the list.
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        // libmpv refuses to create a player unless LC_NUMERIC is "C", and the Qt application
        // object may have set it from the environment.
        std::setlocale(LC_NUMERIC, "C");
        QVERIFY(m_media.generate());
        prepareSecret();
        serveHttps();
        serveHttp();
        const ProviderConfig provider(QStringLiteral("hostile"), QStringLiteral("Lista de teste"),
                                      m_http.baseUrl() + QStringLiteral("/list.m3u"), QStringLiteral("m3u"),
                                      std::nullopt, QStringLiteral("#43A047"), QStringLiteral("#FFEB3B"),
                                      true);
        QVERIFY(m_app.open(provider));
        QVERIFY(state()->errorMessage().isEmpty());
        state()->catalogue().changeTab(0);
        state()->catalogue().chooseCategory(0);
        QTRY_VERIFY_WITH_TIMEOUT(!state()->catalogue().isLoadingContent() && state()->catalogue().contentCount() > 0, waitMs);
        // Watch the player's core from the moment it exists, before it could open anything.
        // The screen keeps one player: watched from the start, events from before a case dropped.
        MpvController &player = state()->playerKey()->component()->controller();
        // If the core existed already, playerCreated would have passed and the observer would
        // never be attached.
        QVERIFY(!player.isValid());
        connect(&player, &MpvController::playerCreated, this, [this, &player] { m_observer.attach(player.handle()); });
    }

    // Runs after every row, failed ones included, so that the next tap starts from the list with
    // no error view or stream left over.
    void cleanup()
    {
        m_observer.forget();
        if (!state()->errorMessage().isEmpty())
            state()->leaveErrorView();
        if (!state()->playback().videoUrl().isEmpty())
            state()->stopPlayer();
    }

    void onlyNetworkAddressesReachThePlayer_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("message"); // the refusal, after "Erro de reprodução: "

        addRows(Outcome::Plays, {{"Canal HTTP", ""}, {"HLS bom", ""}, {"HLS cifrado", ""}});
        addRows(Outcome::Refused, {{"Canal caminho", "Endereço recusado: sem esquema de rede"},
                                   {"Canal file", "Endereço recusado: esquema \"file\" não permitido"},
                                   {"Canal FILE", "Endereço recusado: esquema \"file\" não permitido"},
                                   {"Canal edl", "Endereço recusado: esquema \"edl\" não permitido"},
                                   {"Canal webcam", "Endereço recusado: esquema \"av\" não permitido"},
                                   {"Canal filtro", "Endereço recusado: esquema \"av\" não permitido"},
                                   {"Canal lavfi", "Endereço recusado: esquema \"lavfi\" não permitido"},
                                   {"Canal descritor", "Endereço recusado: esquema \"fd\" não permitido"},
                                   {"Canal memory", "Endereço recusado: esquema \"memory\" não permitido"},
                                   {"Canal ytdl", "Endereço recusado: esquema \"ytdl\" não permitido"},
                                   {"Canal concat", "Endereço recusado: esquema \"concat\" não permitido"},
                                   {"Canal http sem barras", "Endereço recusado: sem esquema de rede"},
                                   {"Canal udp sem grupo", "Endereço recusado: \"udp\" só com um grupo multicast "
                                                           "(sem ele o player receberia de qualquer origem)"},
                                   {"Canal rtp unicast", "Endereço recusado: \"rtp\" só com um grupo multicast "
                                                         "(sem ele o player receberia de qualquer origem)"},
                                   {"Canal srt servidor",
                                    "Endereço recusado: \"srt\" só para conectar a um servidor (modo caller)"}});
        // mpv's own error: the certificate fails verification, or no segment can be opened.
        addRows(Outcome::Fails, {{"Canal HTTPS autoassinado", ""},
                                 {"HLS file", ""},
                                 {"HLS caminho", ""},
                                 {"HLS edl", ""},
                                 {"HLS filtro", ""},
                                 {"HLS descritor", ""},
                                 {"HLS memory", ""},
                                 {"HLS ytdl", ""},
                                 {"HLS concat", ""},
                                 {"HLS subfile", ""},
                                 {"HLS crypto file", ""},
                                 {"HLS data", ""}});
    }

    // Taps one entry, waits for playback or an error, then compares that outcome with what the
    // servers, mpv and the file watch saw.
    void onlyNetworkAddressesReachThePlayer()
    {
        QFETCH(QString, entry);
        QFETCH(Outcome, outcome);
        QFETCH(QString, message);
        const int row = rowNamed(entry);
        QVERIFY(row >= 0);
        // Set up before the tap, so that an error raised during the tap itself is caught as well.
        QSignalSpy errors(state(), &PlayerScreenState::errorShown);
        // The counters run on through all rows, so each row compares with its own starting value.
        const int requestsBefore = m_httpRequests;
        const int servedBefore = m_httpsServed;
        // The waiting happens inside the logged stretch, so that lines written after the tap
        // returns are collected too.
        const QStringList log = logDuring([&] {
            state()->handleItemTap(row);
            if (outcome == Outcome::Plays)
                QTRY_VERIFY_WITH_TIMEOUT(player() && player()->isInitialized(), waitMs);
            else
                QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), waitMs);
        });

        // A timeout inside the lambda leaves only the lambda, so this repeats the check;
        // errors.first() below needs at least one entry.
        if (outcome != Outcome::Plays)
            QVERIFY(!errors.isEmpty());
        if (outcome == Outcome::Refused) {
            QCOMPARE(errors.first().first().toString(), QStringLiteral("Erro de reprodução: ") + message);
            QVERIFY(log.contains(QStringLiteral("❌ Erro no player: ") + message));
            // Shows for "Canal ytdl", whose address contains one on the plain server, that the
            // inner address was not fetched either.
            QCOMPARE(m_httpRequests, requestsBefore);
        }
        // The rest of the text is mpv's own wording, so only the prefix is compared.
        if (outcome == Outcome::Fails)
            QVERIFY(errors.first().first().toString().startsWith(QStringLiteral("Erro de reprodução: ")));
        // This separates Refused from Fails, which look alike on screen: both end in a playback
        // error, but only a failing address was handed to mpv.
        QCOMPARE(m_observer.saw(MPV_EVENT_START_FILE), outcome != Outcome::Refused);
        QCOMPARE(m_observer.saw(MPV_EVENT_PLAYBACK_RESTART), outcome == Outcome::Plays);
        QVERIFY(!m_secretWatch->opened());
        // Holds for every row, the HTTPS one included: there the connection ends at the
        // certificate, before any request is sent.
        QCOMPARE(m_httpsServed, servedBefore);
    }

    // This FFmpeg's HLS reader already refuses the segments above by itself, so the rows cannot
    // tell whether the player's own limits are in force; its options can.
    void playerKeepsStreamsOnTheNetwork_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");

        // Neither file nor data is listed. crypto has to be, since FFmpeg reads encrypted HLS
        // segments through it; the address inside it must pass the same list, so crypto+file is
        // still refused.
        const QString whitelist = QStringLiteral(
            "protocol_whitelist=http,https,tls,tcp,udp,rtp,rtmp,rtmps,rtsp,srt,crypto,httpproxy");
        // mpv passes options to FFmpeg in two places: this one for the demuxer, which opens HLS
        // segments itself, and the next for streams opened directly. Each needs the list.
        QTest::newRow("demuxer") << "demuxer-lavf-o" << whitelist;
        // Compared as the text mpv gives back, so the order of the pairs matters as well.
        QTest::newRow("stream") << "stream-lavf-o"
                                << "reconnect=1,reconnect_streamed=1,reconnect_delay_max=5," + whitelist;
        QTest::newRow("tls") << "tls-verify"
                             << "yes";
        QTest::newRow("ca bundle") << "tls-ca-file"
                                   << "/etc/ssl/certs/ca-certificates.crt";
        QTest::newRow("unsafe playlists") << "load-unsafe-playlists"
                                          << "no";
        QTest::newRow("config") << "config"
                                << "no";
        QTest::newRow("ytdl") << "ytdl"
                              << "no";
        QTest::newRow("scripts") << "load-scripts"
                                 << "no";
        QTest::newRow("stats") << "load-stats-overlay"
                               << "no";
        QTest::newRow("console") << "load-osd-console"
                                 << "no";
        QTest::newRow("auto profiles") << "load-auto-profiles"
                                       << "no";
    }

    // Uses a controller of its own and plays nothing, so the values are those that createPlayer()
    // leaves in a new core.
    void playerKeepsStreamsOnTheNetwork()
    {
        QFETCH(QString, option);
        QFETCH(QString, value);
        MpvController player;
        player.createPlayer();
        QTRY_VERIFY(player.isValid());
        char *text =
            mpv_get_property_string(player.handle().get(), ("options/" + option).toUtf8().constData());
        // Null when mpv does not know the option, for example after a renaming.
        QVERIFY(text);
        // Copied and freed before the comparison, because a failing QCOMPARE returns at once and
        // would leak mpv's string.
        const QString got = QString::fromUtf8(text);
        mpv_free(text);
        QCOMPARE(got, value);
    }
};

QTEST_MAIN(TestStreamAddresses)
#include "tst_stream_addresses.moc"
