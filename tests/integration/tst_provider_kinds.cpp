// What each provider kind can do, asked of the kind and of its service rather than read from its
// name: the factory's table, the login check of each kind and the account an Xtream login reports,
// against the demo provider over loopback HTTP.
#include "core/failure.h"
#include "services/playlist_factory.h"
#include "services/xtream_auth_service.h"
#include "services/xtream_service.h"

#include "async_test.h"
#include "demo_provider.h"
#include "logged_run.h"

#include <QtTest>

using namespace std::chrono_literals;
using namespace velmora;

// Stands at global scope, where the macro has to be, with the type fully qualified, so that
// QVariant can carry an optional kind from addColumn to QFETCH.
Q_DECLARE_METATYPE(std::optional<velmora::ProviderKind>)

namespace {

// Builds a record in which just the address and the login kind vary. The id, name, colours and
// active flag are fixed fillers, so a differing result comes from these two arguments.
ProviderConfig providerOf(const QString &dnsUrl, const QString &authType)
{
    return ProviderConfig(QStringLiteral("p"), QStringLiteral("P"), dnsUrl, authType, std::nullopt,
                          QStringLiteral("#000000"), QStringLiteral("#000000"), true);
}

} // namespace

// One demo server is shared by every test here and started once. Its request log therefore grows
// from test to test, and a test that compares the log has to clear it first.
class TestProviderKinds : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;

private Q_SLOTS:
    // When this check fails, Qt Test runs none of the test functions, so they can rely on a
    // listening server and a valid baseUrl().
    void initTestCase() { QVERIFY(m_demo.start()); }

    // The match ignores case but is otherwise exact: "XTREAM" is a kind, while "m3u8" is not taken
    // for "m3u" by its beginning and "xtream " is not trimmed.
    void kindOfAnAuthType_data()
    {
        QTest::addColumn<QString>("authType");
        QTest::addColumn<std::optional<ProviderKind>>("kind");

        QTest::newRow("xtream") << "xtream" << std::optional(ProviderKind::Xtream);
        QTest::newRow("capitals") << "XTREAM" << std::optional(ProviderKind::Xtream);
        QTest::newRow("mixed case") << "Xtream" << std::optional(ProviderKind::Xtream);
        QTest::newRow("m3u") << "m3u" << std::optional(ProviderKind::M3u);
        QTest::newRow("m3u in capitals") << "M3U" << std::optional(ProviderKind::M3u);
        QTest::newRow("another kind") << "m3u8" << std::optional<ProviderKind>();
        QTest::newRow("a kind with a space") << "xtream " << std::optional<ProviderKind>();
        QTest::newRow("empty") << "" << std::optional<ProviderKind>();
    }

    // Asks the free function and the record for the same text, so the two cannot drift apart in
    // how they read a kind.
    void kindOfAnAuthType()
    {
        QFETCH(QString, authType);
        QFETCH(std::optional<ProviderKind>, kind);
        QCOMPARE(providerKindOf(authType), kind);
        QCOMPARE(providerOf(QStringLiteral("http://h"), authType).kind(), kind);
    }

    // An absent kind differs from an empty one: a record read with just an id, or built by
    // default, counts as Xtream, while the empty text in the rows above gives no kind.
    void aRecordWithoutAuthTypeIsXtream()
    {
        QCOMPARE(ProviderConfig::fromJson({{"id", "x"}}).kind(), std::optional(ProviderKind::Xtream));
        QCOMPARE(ProviderConfig().kind(), std::optional(ProviderKind::Xtream));
    }

    // The factory's row for each kind: the service it makes, announced as before, and what that
    // service can do.
    void factoryRowPerKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("creatingLine"); // empty: the kind is refused
        QTest::addColumn<bool>("shortGuides");
        QTest::addColumn<bool>("needsCredentials");

        QTest::newRow("xtream") << "xtream" << "✅ Criando XtreamPlaylistService" << true << true;
        QTest::newRow("xtream in capitals") << "XTREAM" << "✅ Criando XtreamPlaylistService" << true << true;
        QTest::newRow("m3u") << "m3u" << "✅ Criando M3UService" << false << false;
        QTest::newRow("m3u in mixed case") << "M3u" << "✅ Criando M3UService" << false << false;
        // For a refused kind the shortGuides value is a filler, since the test returns before
        // comparing it. needsCredentials is compared: a kind that is not supported counts as
        // needing them.
        QTest::newRow("unsupported") << "Stalker" << "" << false << true;
        QTest::newRow("empty kind") << "" << "" << false << true;
    }

    // Runs the factory once per row and compares three things: the console lines, the credentials
    // rule and then either the refusal or the service made.
    void factoryRowPerKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, creatingLine);
        QFETCH(bool, shortGuides);
        QFETCH(bool, needsCredentials);
        std::unique_ptr<IPlaylistService> service;
        QString failure;
        // The exception is caught inside the lambda, so logDuring still returns normally and hands
        // over the lines written before the throw.
        const QStringList lines = logDuring([&] {
            try {
                service = PlaylistFactory::createService(kind, QStringLiteral("http://h/x"), QStringLiteral("ana"),
                                                         QStringLiteral("s3nha"));
            } catch (const Failure &error) {
                failure = error.text();
            }
        });
        // These five lines come first for supported and refused kinds alike. The kind is echoed
        // exactly as given, capitals included, and the password "s3nha" must appear as stars.
        QCOMPARE(lines.mid(0, 5), (QStringList{QStringLiteral("🏭 PlaylistFactory criando serviço:"),
                                               QStringLiteral("   - Tipo: ") + kind,
                                               QStringLiteral("   - URL: http://h/x"),
                                               QStringLiteral("   - Username: ana"),
                                               QStringLiteral("   - Password: *****")}));
        // Stands before the branch below so that refused kinds are checked too.
        QCOMPARE(PlaylistFactory::needsCredentials(providerKindOf(kind)), needsCredentials);
        // A refusal means no service, a failure text that ends with the kind as given, and no line
        // after the five common ones.
        if (creatingLine.isEmpty()) {
            QVERIFY(!service);
            QCOMPARE(failure, QStringLiteral("Exception: Tipo de playlist não suportado: ") + kind);
            QCOMPARE(lines.size(), 5);
            return;
        }
        QVERIFY(service);
        // value(5) yields an empty text when the list is shorter, so a line that was not written
        // shows as a failed comparison instead of an out-of-range access.
        QCOMPARE(lines.value(5), creatingLine);
        QCOMPARE(service->offersShortGuides(), shortGuides);
        // The service names its kind in lower case however it was asked for: "XTREAM" comes back
        // as "xtream".
        QCOMPARE(service->getServiceType(), kind.toLower());
    }

    // A channel of the catalogue plays the address its kind gives: Xtream forms it from the stream
    // id, an M3U playlist names it in the entry.
    void channelAddressPerKind_data()
    {
        QTest::addColumn<QString>("authType");
        QTest::addColumn<QString>("streamId"); // null: none
        QTest::addColumn<QString>("address");

        QTest::newRow("xtream, by stream id") << "xtream" << "7" << "http://h/live/ana/pw/7.ts";
        // A null stream id becomes nullopt in the test, so the address must end in the channel's
        // own id: 9.ts in place of 7.ts.
        QTest::newRow("xtream, by id") << "xtream" << QString() << "http://h/live/ana/pw/9.ts";
        QTest::newRow("m3u, the entry's own") << "m3u" << "7" << "http://elsewhere/c.ts";
    }

    void channelAddressPerKind()
    {
        QFETCH(QString, authType);
        QFETCH(QString, streamId);
        QFETCH(QString, address);
        Channel channel;
        channel.id = QStringLiteral("9");
        channel.streamId = streamId.isNull() ? std::nullopt : std::optional(streamId);
        // Set for the Xtream rows as well, which shows that Xtream passes over an address found in
        // the channel.
        channel.url = QStringLiteral("http://elsewhere/c.ts");
        // The dereference needs a row whose authType is a known kind; an unknown one would leave
        // the optional empty.
        const auto service = PlaylistFactory::makeService(
            *providerKindOf(authType), {QStringLiteral("http://h"), QStringLiteral("ana"), QStringLiteral("pw")});
        QCOMPARE(service->channelStreamUrl(channel), address);
    }

    // The login check of each kind against the demo provider, with the console lines it writes.
    void loginCheckPerKind_data()
    {
        QTest::addColumn<QString>("authType");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        // Also tells which console output to expect: 0 means that the check writes no line at all.
        QTest::addColumn<int>("playlistStatus"); // 0: no playlist fetched

        QTest::newRow("xtream") << "xtream" << "" << DemoProvider::password << true << 0;
        QTest::newRow("xtream in capitals") << "XTREAM" << "" << DemoProvider::password << true << 0;
        QTest::newRow("xtream, wrong password") << "xtream" << "" << "errada" << false << 0;
        // The kind decides the check, not the look of the address: an Xtream login is refused here
        // although the same address passes as m3u.
        QTest::newRow("xtream at a playlist address")
            << "xtream" << "/playlist.m3u" << DemoProvider::password << false << 0;
        QTest::newRow("m3u") << "m3u" << "/playlist.m3u" << DemoProvider::password << true << 200;
        QTest::newRow("m3u in capitals") << "M3U" << "/playlist.m3u" << DemoProvider::password << true << 200;
        // The playlist's answer alone decides for this kind, so a wrong password is still
        // accepted.
        QTest::newRow("m3u ignores the password") << "m3u" << "/playlist.m3u" << "errada" << true << 200;
        QTest::newRow("m3u, missing playlist") << "m3u" << "/missing.m3u" << DemoProvider::password << false << 404;
        // Kinds not spoken here are checked as before, by the player API; start-up refuses them.
        QTest::newRow("unknown kind") << "m3u8" << "" << DemoProvider::password << true << 0;
        // The counterpart of the row above: it shows that an unknown kind has its password checked
        // and is not simply let through.
        QTest::newRow("unknown kind, wrong password") << "m3u8" << "" << "errada" << false << 0;
    }

    // runLogged gives the answer and the console lines of one run, so both are compared for the
    // same login.
    void loginCheckPerKind()
    {
        QFETCH(QString, authType);
        QFETCH(QString, path);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QFETCH(int, playlistStatus);
        const ProviderConfig provider = providerOf(m_demo.baseUrl() + path, authType);
        const auto run = runLogged([&] {
            return XtreamAuthService::testProviderLogin(provider, QString::fromLatin1(DemoProvider::username),
                                                        password, 5s);
        });
        QCOMPARE(run.result, accepted);
        // The three lines of a playlist check, in order. For the absent playlist the last one ends
        // in "404 - ❌". The list is built for each row but compared just where a playlist status
        // is expected.
        const QStringList playlistLines{
            QStringLiteral("🔧 M3UService criado: ") + provider.dnsUrl(),
            QStringLiteral("🔗 Testando conexão M3U: ") + provider.dnsUrl(),
            QStringLiteral("📡 Status conexão M3U: %1 - %2").arg(playlistStatus).arg(accepted ? u"✅" : u"❌")};
        QCOMPARE(run.lines, playlistStatus ? playlistLines : QStringList());
    }

    // The account comes with the connection test's own answer: no request of its own.
    void accountDetailsComeWithTheConnectionTest()
    {
        // A new service knows no account; one successful connection test must fill it in.
        XtreamPlaylistService service(m_demo.baseUrl(), DemoProvider::username, DemoProvider::password);
        QCOMPARE(service.accountDetails(), std::nullopt);
        // Drops the requests of earlier tests, so the log compared at the end holds just what this
        // connection test sent.
        m_demo.clearRequestLog();
        QCOMPARE(runTask(service.testConnection()), std::optional(true));
        const std::optional<AccountDetails> details = service.accountDetails();
        QVERIFY(details);
        QCOMPARE(details->status(), QStringLiteral("Active"));
        // The seconds stand for midnight UTC on 1 January 2030; comparing QDateTime values
        // compares the instant, whatever the local time zone.
        QCOMPARE(details->expiresAt(), std::optional(QDateTime::fromSecsSinceEpoch(1893456000)));
        QCOMPARE(details->activeConnections(), std::optional(0));
        QCOMPARE(details->allowedConnections(), std::optional(2));
        // Retries until the log matches or the wait runs out. A second request for the account
        // would make the list longer and fail the comparison.
        QTRY_COMPARE(m_demo.requestLog(), QStringList{QStringLiteral("GET /player_api.php")});
    }

    // Two ways to end without an account: a login that is refused, and a kind that has none even
    // when its check succeeds.
    void noAccountWithoutALogin_data()
    {
        QTest::addColumn<QString>("authType");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("password");

        QTest::newRow("xtream, wrong password") << "xtream" << "" << "errada";
        QTest::newRow("m3u, which has no account") << "m3u" << "/playlist.m3u" << DemoProvider::password;
    }

    void noAccountWithoutALogin()
    {
        QFETCH(QString, authType);
        QFETCH(QString, path);
        QFETCH(QString, password);
        const auto service = PlaylistFactory::makeService(
            *providerKindOf(authType), {m_demo.baseUrl() + path, QString::fromLatin1(DemoProvider::username), password});
        // Checks just that the test gave an answer, not which one, because the refused Xtream
        // login answers false.
        QVERIFY(runTask(service->testConnection()));
        QCOMPARE(service->accountDetails(), std::nullopt);
    }
};

// Runs on a QCoreApplication, which gives the network code its event loop without a display. The
// moc include below is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestProviderKinds)
#include "tst_provider_kinds.moc"
