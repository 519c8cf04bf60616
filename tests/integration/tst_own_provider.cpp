/*
 * Checks how a hand-added provider's playlist is copied, refreshed and refused, which directory
 * entries are turned away, and how a user agent and extra guide addresses reach the services.
 * Sources are written to a temporary folder, copied by LocalPlaylist under the provider's storage
 * key, and read back directly or through a service from PlaylistFactory. Refusals are thrown, and
 * failureOf() turns them into the text the tests compare. Network cases go to the loopback server,
 * whose handlers note path and agent in a list that init() empties before each test or row.
 */
#include "core/failure.h"
#include "core/settings.h"
#include "services/local_playlist.h"
#include "services/m3u_service.h"
#include "services/media_address_policy.h"
#include "services/playlist_factory.h"
#include "services/provider_directory.h"
#include "services/xtream_auth_service.h"
#include "services/xtream_service.h"

#include "async_test.h"
#include "local_http_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <mutex>

using namespace velmora;

namespace {

// The url-tvg value in the header is the guide address expected from getGuideSources(). The second
// entry names a local file on purpose, to give the media policy something to refuse.
const QByteArray playlistText = "#EXTM3U url-tvg=\"http://127.0.0.1:9/named.xml\"\n"
                                "#EXTINF:-1 group-title=\"Notícias\",Canal Um\nhttp://127.0.0.1:9/um.ts\n"
                                "#EXTINF:-1 group-title=\"Notícias\",Arquivo local\nfile:///etc/passwd\n";
// The accented letter makes the comparison cover the encoding too: the header must carry UTF-8,
// which is how the recorded bytes are decoded.
const QString agent = QStringLiteral("VelmoraTeste/1.0 (agente próprio)");

// The kind also ends the id, so a test gets a provider of its own by asking for a kind no other
// test uses, even a made-up one such as "refresh" or "link".
ProviderConfig ownProvider(const QString &kind, const QString &address = {})
{
    return ProviderConfig(QStringLiteral("own-test-") + kind, QStringLiteral("Meu"), address, kind, std::nullopt,
                          QStringLiteral("#4CAF50"), QStringLiteral("#FFA500"), true);
}

// Opening for writing truncates, so a second call replaces the file. Empty bytes give an empty
// file and still count as success, since 0 bytes written equals the size of 0. The file is flushed
// and closed when the function returns.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Returns an empty text when the work throws nothing, so a comparison with an expected message
// also fails if the work wrongly succeeds.
QString failureOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &error) {
        return failureText(error);
    }
    return {};
}

} // namespace

// A provider added by hand against real parts: the copy of a playlist file in the data folder
// (XDG_DATA_HOME of the test run), a loopback server that records the User-Agent of each request,
// and the guide sources its services name.
class TestOwnProvider : public QObject
{
    Q_OBJECT
    QTemporaryDir m_files;
    LocalHttpServer m_server;
    // Guards m_agents: the server's handlers append on its own threads while the test reads and
    // clears the list on another.
    std::mutex m_lock;
    QStringList m_agents;  // "path agent", as the server saw them

    QString source(const QString &name) const { return m_files.filePath(name); }

    QStringList agentsSeen()
    {
        // Returns a copy made under the lock, so the caller can compare it while the server goes
        // on.
        const std::lock_guard guard(m_lock);
        return m_agents;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        // Handed by value to both handlers, because they outlive this function and a reference to
        // the local would dangle.
        const auto record = [this](const httplib::Request &request) {
            const std::lock_guard guard(m_lock);
            m_agents.append(QString::fromStdString(request.path + ' ' + request.get_header_value("User-Agent")));
        };
        m_server.server().Get("/playlist.m3u", [record](const httplib::Request &request, httplib::Response &response) {
            record(request);
            response.set_content(playlistText.toStdString(), "audio/x-mpegurl; charset=utf-8");
        });
        // Answers whatever action the query asks for with the same active account. The recorded
        // path leaves the query out, so the entry does not depend on the action or the login.
        m_server.server().Get("/player_api.php", [record](const httplib::Request &request, httplib::Response &response) {
            record(request);
            response.set_content(R"({"user_info":{"auth":1,"status":"Active"}})", "application/json");
        });
        // Started last: the routes have to be in place before the server's thread begins to look
        // them up.
        m_server.start();
    }

    // Also called by hand in the middle of a test that compares the requests of two services in
    // turn.
    void init()
    {
        const std::lock_guard guard(m_lock);
        m_agents.clear();
    }

    void copyIsMadeInTheDataFolderAndRead()
    {
        QVERIFY(writeFile(source("lista.m3u"), playlistText));
        const QString key = ownProvider(QStringLiteral("m3u_file")).storageKey();
        LocalPlaylist::copyFrom(source("lista.m3u"), key);
        // The added slash matters: without it a sibling folder whose name merely begins the same
        // way would pass.
        QVERIFY(LocalPlaylist::copyPath(key).startsWith(LocalPlaylist::folder() + u'/'));
        QVERIFY(QFileInfo(LocalPlaylist::copyPath(key)).fileName().startsWith(key));
        QVERIFY(QFile::remove(source("lista.m3u")));  // the copy no longer needs its source
        QCOMPARE(LocalPlaylist::readCopy(key), playlistText);
    }

    void refreshCopiesTheSourceAgain()
    {
        const QString key = ownProvider(QStringLiteral("refresh")).storageKey();
        QVERIFY(writeFile(source("muda.m3u"), playlistText));
        LocalPlaylist::copyFrom(source("muda.m3u"), key);
        // refreshCopy() is given no more than the key, so it has to find the path of the original
        // in the settings.
        Settings().setProviderPlaylistSource(key, source("muda.m3u"));
        const QByteArray changed = "#EXTM3U\n#EXTINF:-1,Outro\nhttp://127.0.0.1:9/outro.ts\n";
        QVERIFY(writeFile(source("muda.m3u"), changed));
        // Changing the original alone does not touch the copy; it takes the refresh below.
        QCOMPARE(LocalPlaylist::readCopy(key), playlistText);
        QVERIFY(runTask(LocalPlaylist::refreshCopy(key)));
        QCOMPARE(LocalPlaylist::readCopy(key), changed);

        // A source that went bad leaves the copy as it was.
        QVERIFY(writeFile(source("muda.m3u"), QByteArray()));
        // The empty file would be refused as a new copy, yet the task still completes instead of
        // failing. The old copy therefore has to stay in place until the new content has been
        // accepted.
        QVERIFY(runTask(LocalPlaylist::refreshCopy(key)));
        QCOMPARE(LocalPlaylist::readCopy(key), changed);
    }

    void badFilesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");  // null: no such file is made
        QTest::addColumn<qint64>("size");       // when not zero, the file is grown to this size
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << "nenhum.m3u" << QByteArray() << qint64(0) << "Não foi possível ler o arquivo";
        // Empty but not null, which is what makes this row write a file of 0 bytes, while the row
        // above writes none.
        QTest::newRow("empty") << "vazio.m3u" << QByteArray("") << qint64(0) << "O arquivo está vazio";
        QTest::newRow("blank") << "branco.m3u" << QByteArray(" \n\r\n") << qint64(0) << "O arquivo está vazio";
        // The length is given because the data holds zero bytes; without it the array would end at
        // the first one, after 12 bytes instead of 15. The valid first line shows that a good
        // header does not excuse binary content.
        QTest::newRow("binary") << "imagem.m3u" << QByteArray("#EXTM3U\n\x89PNG\0\0\x01", 15) << qint64(0)
                                << "O arquivo não é texto (contém dados binários)";
        QTest::newRow("not a playlist") << "pagina.m3u" << QByteArray("<html>erro</html>") << qint64(0)
                                        << "O arquivo não é uma playlist M3U (falta a linha #EXTM3U)";
        // One byte over the limit. The grown part reads as zeros, so the size has to be judged
        // before the content, or the file would be refused as binary instead.
        QTest::newRow("too big") << "enorme.m3u" << QByteArray("#EXTM3U\n") << HttpLimits::catalogueBytes + 1
                                 << "Arquivo grande demais (mais de 512 MB)";
    }

    void badFilesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, size);
        QFETCH(QString, expected);
        if (!bytes.isNull()) {
            QVERIFY(writeFile(source(name), bytes));
            if (size > 0)
                QVERIFY(QFile(source(name)).resize(size));  // sparse: no disk is spent
        }
        const QString key = ownProvider(QStringLiteral("bad-") + name).storageKey();
        QCOMPARE(failureOf([&] { LocalPlaylist::copyFrom(source(name), key); }), expected);
        // A refused source must leave nothing at the copy's path, not even a part of it.
        QVERIFY(!QFile::exists(LocalPlaylist::copyPath(key)));
        QFile::remove(source(name));
    }

    // A folder gets the same message as a file that does not exist.
    void aDirectoryIsNoPlaylistFile()
    {
        QCOMPARE(failureOf([&] { LocalPlaylist::copyFrom(m_files.path(), QStringLiteral("0123456789abcdef")); }),
                 QStringLiteral("Não foi possível ler o arquivo"));
    }

    // A link put where the copy is kept leads to no other file.
    void onlyTheCopyInsideTheFolderIsRead()
    {
        QVERIFY(writeFile(source("fora.m3u"), playlistText));
        const QString key = ownProvider(QStringLiteral("link")).storageKey();
        // No copy has been made in this test, so the folder may not exist yet, and the link could
        // not be created without it.
        QVERIFY(QDir().mkpath(LocalPlaylist::folder()));
        // The target is a playlist that would be accepted by itself, so the refusal can only come
        // from its being reached through a link.
        QVERIFY(QFile::link(source("fora.m3u"), LocalPlaylist::copyPath(key)));
        // A link is reported in the same words as a missing copy, which is what the second read,
        // after removeCopy(), runs into.
        QCOMPARE(failureOf([&] { (void)LocalPlaylist::readCopy(key); }),
                 QStringLiteral("Cópia local da playlist não encontrada"));
        LocalPlaylist::removeCopy(key);
        QCOMPARE(failureOf([&] { (void)LocalPlaylist::readCopy(key); }),
                 QStringLiteral("Cópia local da playlist não encontrada"));
    }

    // The first two rows are refused for their address and the last two for their kind. A kind
    // that reads a local copy may come from a provider added by hand, but not from a directory's
    // answer.
    void directoryEntriesCannotNameALocalFile_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("expected");
        QTest::newRow("file address") << QByteArray("{\"id\":\"x\",\"dns_url\":\"file:///etc/passwd\",\"auth_type\":\"m3u\"}")
                                      << "Exception: Endereço do provedor recusado: esquema \"file\" não permitido "
                                         "(somente http ou https)";
        QTest::newRow("bare path") << QByteArray("{\"id\":\"x\",\"dns_url\":\"/etc/passwd\",\"auth_type\":\"m3u\"}")
                                   << "Exception: Endereço do provedor recusado: sem esquema de rede (somente http ou https)";
        QTest::newRow("local kind") << QByteArray("{\"id\":\"own-x\",\"dns_url\":\"\",\"auth_type\":\"m3u_file\"}")
                                    << "Exception: Tipo de provedor recusado: m3u_file";
        // The address is an acceptable one here, so the kind alone is at fault. It has to be
        // matched without regard to case, and the message repeats it as it was written.
        QTest::newRow("local kind in capitals")
            << QByteArray("{\"id\":\"own-x\",\"dns_url\":\"http://h\",\"auth_type\":\"M3U_FILE\"}")
            << "Exception: Tipo de provedor recusado: M3U_FILE";
    }

    void directoryEntriesCannotNameALocalFile()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, expected);
        const QByteArray answer = R"({"success":true,"providers":[)" + entry + "]}";
        // One bad entry makes the whole reading throw; it is not dropped in silence from the list.
        QCOMPARE(failureOf([&] { (void)readProviderDirectory(answer); }), expected);
    }

    // The copy is read as a download: its entries, and its file entry refused by the media policy.
    void localCopyServesItsEntriesUnderTheMediaPolicy()
    {
        QVERIFY(writeFile(source("canais.m3u"), playlistText));
        const ProviderConfig provider = ownProvider(PlaylistFactory::localFileKind);
        LocalPlaylist::copyFrom(source("canais.m3u"), provider.storageKey());
        const auto service = PlaylistFactory::createService(provider, {}, {});
        // Compared with an optional holding true, because a bare check of the optional would also
        // pass for a finished test that answered false.
        QCOMPARE(runTask(service->testConnection()), std::optional(true));
        const auto channels = runTask(service->getLiveStreams());
        QVERIFY(channels);
        // Both entries are listed, the local one included: it is refused by its address and not
        // left out of the catalogue.
        QCOMPARE(channels->size(), 2);
        QVERIFY(!mediaAddressRefusal(service->generateLiveStreamUrl(channels->at(0).id)));
        const QString localEntry = service->generateLiveStreamUrl(channels->at(1).id);
        // The service hands the address out as the playlist wrote it. The refusal comes from the
        // separate policy call below, so code that opens an address has to make that call.
        QCOMPARE(localEntry, QStringLiteral("file:///etc/passwd"));
        QVERIFY(mediaAddressRefusal(localEntry));
        // Nothing was asked of the loopback server: the channels came from the copy alone.
        QVERIFY(agentsSeen().isEmpty());
    }

    // The kind column picks a branch of the test below and is not a provider kind, except where
    // the two happen to agree.
    void userAgentReachesTheServer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::newRow("playlist download") << "m3u" << "/playlist.m3u";
        QTest::newRow("playlist login check") << "m3u-login" << "/playlist.m3u";
        QTest::newRow("xtream list") << "xtream" << "/player_api.php";
        QTest::newRow("xtream connection") << "xtream-connection" << "/player_api.php";
        QTest::newRow("xtream login check") << "xtream-login" << "/player_api.php";
    }

    void userAgentReachesTheServer()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        const ProviderOptions options{agent, {}};
        const QString playlist = m_server.baseUrl() + QStringLiteral("/playlist.m3u");
        if (kind == u"m3u") {
            M3UService service(playlist, {}, options);
            QVERIFY(runTask(service.getLiveCategories()));
        } else if (kind == u"m3u-login") {
            QVERIFY(runTask(XtreamAuthService::testProviderLogin(ownProvider(QStringLiteral("m3u"), playlist), {}, {},
                                                                 XtreamAuthService::requestLimit, options))
                        .value());
        } else if (kind == u"xtream") {
            XtreamPlaylistService service(m_server.baseUrl(), QStringLiteral("ana"), QStringLiteral("s"), {}, options);
            QVERIFY(runTask(service.getLiveCategories()));
        } else if (kind == u"xtream-connection") {
            XtreamPlaylistService service(m_server.baseUrl(), QStringLiteral("ana"), QStringLiteral("s"), {}, options);
            // value() unwraps what runTask() returns, so the check is on the answer itself and not
            // merely on the task having finished.
            QVERIFY(runTask(service.testConnection()).value());
        } else {
            // The last branch, for the row "xtream-login". The login succeeds because the server
            // reports auth 1 and an active status.
            QVERIFY(runTask(XtreamAuthService::testProviderLogin(ownProvider(QStringLiteral("xtream"), m_server.baseUrl()),
                                                                 QStringLiteral("ana"), QStringLiteral("s"),
                                                                 XtreamAuthService::requestLimit, options))
                        .value());
        }
        // The list must hold exactly one entry, so a second request, or one sent with another
        // agent, fails the row.
        QCOMPARE(agentsSeen(), QStringList{path + u' ' + agent});
    }

    // What is stored for a provider reaches the service the main screen makes for it.
    void storedOptionsReachTheSavedProvidersService()
    {
        const ProviderConfig provider = ownProvider(QStringLiteral("m3u"), m_server.baseUrl() + QStringLiteral("/playlist.m3u"));
        const QUrl extra(QStringLiteral("http://127.0.0.1:9/extra.xml.gz"));
        // Saved under the storage key and not passed on: createService() below gets just the
        // provider and has to load the options by itself.
        ProviderOptions{agent, {extra}}.storeFor(provider.storageKey());
        const auto service = PlaylistFactory::createService(provider, {}, {});
        const auto sources = runTask(service->getGuideSources());
        // The order counts: the guide named by the playlist comes first and the added one after
        // it.
        QCOMPARE(sources.value(), (QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:9/named.xml")), extra}));
        QCOMPARE(agentsSeen(), QStringList{QStringLiteral("/playlist.m3u ") + agent});

        // Another provider keeps the program's own agent and adds no guides.
        init();
        // This overload takes a kind and an address but no provider, so there is no key under
        // which stored options could be found, although the address is the same.
        const auto plain = PlaylistFactory::createService(QStringLiteral("m3u"), provider.dnsUrl(), {}, {});
        QCOMPARE(runTask(plain->getGuideSources()).value().size(), 1);
        QCOMPARE(agentsSeen(), QStringList{QStringLiteral("/playlist.m3u IPTV App")});
    }

    void extraGuidesFollowTheProvidersOwn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("m3u") << "m3u";
        QTest::newRow("xtream") << "xtream";
    }

    void extraGuidesFollowTheProvidersOwn()
    {
        QFETCH(QString, kind);
        const QUrl extra(QStringLiteral("https://guias.example/br.xml"));
        // Holds two kinds of duplicate: the guide the playlist already names, and the extra one
        // given twice.
        const ProviderOptions options{{}, {QUrl(QStringLiteral("http://127.0.0.1:9/named.xml")), extra, extra}};
        std::unique_ptr<IPlaylistService> service;
        if (kind == u"m3u")
            service = std::make_unique<M3UService>(m_server.baseUrl() + QStringLiteral("/playlist.m3u"), M3ULimits{}, options);
        else
            service = std::make_unique<XtreamPlaylistService>(m_server.baseUrl(), QStringLiteral("ana"),
                                                              QStringLiteral("s"), XtreamLimits{}, options);
        const QList<QUrl> sources = runTask(service->getGuideSources()).value();
        // For m3u the first option repeats the playlist's own guide, which leaves that one and the
        // extra: 2. An xtream service has a different guide of its own, so the first option counts
        // as new: 3.
        QCOMPARE(sources.size(), kind == u"m3u" ? 2 : 3);
        QCOMPARE(sources.last(), extra);
        // Given twice in the options, the extra guide must still come out once, or it would be
        // loaded twice.
        QCOMPARE(sources.count(extra), 1);
    }
};

QTEST_MAIN(TestOwnProvider)
#include "tst_own_provider.moc"
