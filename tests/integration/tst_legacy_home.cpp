#include "app/app_router.h"
#include "core/settings.h"
#include "services/login_store.h"
#include "services/preferences.h"
#include "services/saved_providers.h"
#include "services/secure_store.h"
#include "services/xtream_auth_service.h"

#include "async_test.h"
#include "screen_test_env.h"

#include <QSettings>
#include <QtTest>

using velmora::AppRouter;
using velmora::ProviderConfig;
using velmora::SecureStore;

namespace {

ProviderConfig legacyProvider()
{
    return ProviderConfig(QStringLiteral("legado"), QStringLiteral("Provedor Antigo"),
                          QStringLiteral("http://127.0.0.1:9"), QStringLiteral("xtream"), std::nullopt,
                          QStringLiteral("#E53935"), QStringLiteral("#FFA500"), true);
}

const QStringList legacyEntryKeys{QStringLiteral("provider_config"), QStringLiteral("xtream_username"),
                                  QStringLiteral("xtream_password")};

// Every list the single-provider versions kept, by its key (as the lists name them), in the forms
// they wrote.
QMap<QString, QVariant> legacyLists()
{
    return {
        {QStringLiteral("favorites_live"),
         QStringList{QStringLiteral("{\"contentId\":\"1\",\"contentName\":\"Canal Um\"}"),
                     QStringLiteral("{\"contentId\":\"2\",\"contentName\":\"Canal, Dois\"}")}},
        {QStringLiteral("favorites_movie"), QStringList{QStringLiteral("{\"contentId\":\"100001\"}")}},
        {QStringLiteral("continue_watching_movie"),
         QStringList{QStringLiteral("{\"contentId\":\"100002\",\"savedPosition\":95}")}},
        {QStringLiteral("continue_watching_series"),
         QStringList{QStringLiteral("{\"contentId\":\"s1/e2\",\"seriesId\":\"7\"}")}},
        {QStringLiteral("watched_episodes"), QStringList{QStringLiteral("301"), QStringLiteral("302")}},
        {QStringLiteral("video_position_100002"), QStringLiteral("{\"position\":95,\"timestamp\":1700000000000}")},
        {QStringLiteral("video_position_s1/e2"), QStringLiteral("{\"position\":12,\"timestamp\":1700000000001}")},
    };
}

// The key text as the single-provider preferences stored it under "personal/".
QString legacyKey(const QString &key)
{
    QString escaped = key;
    escaped.replace(u'%', QStringLiteral("%25")).replace(u'/', QStringLiteral("%2F")).replace(u'\\', QStringLiteral("%5C"));
    return QStringLiteral("personal/") + escaped;
}

// A home as today's single-provider versions leave it: the three keyring entries and the lists.
bool writeLegacyHome()
{
    QSettings settings;
    const auto lists = legacyLists();
    for (auto list = lists.cbegin(); list != lists.cend(); ++list)
        settings.setValue(legacyKey(list.key()), list.value());
    settings.sync();
    const QStringList values{QString::fromStdString(legacyProvider().toJson().dump()), QStringLiteral("ana"),
                             QStringLiteral("s3nh4-antiga")};
    for (qsizetype i = 0; i < legacyEntryKeys.size(); ++i)
        if (!runTask(SecureStore::write(legacyEntryKeys[i], values[i])))
            return false;
    return true;
}

QVariant storedList(const QString &key)
{
    QSettings settings;
    QString escaped = legacyKey(key).mid(QStringLiteral("personal/").size());
    return settings.value(QStringLiteral("providers/%1/personal/%2").arg(legacyProvider().storageKey(), escaped));
}

// The program's start-up decision, to its end.
AppRouter::Screen firstScreen(AppRouter &router)
{
    if (!runTask(router.chooseFirstScreen()))
        return AppRouter::Screen::Waiting;
    return router.screen();
}

} // namespace

// The keyring is the real Secret Service of test.sh; each case starts from an empty settings file.
class TestLegacyHome : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QSettings().clear();
        for (const QString &key : legacyEntryKeys)
            QVERIFY(runTask(SecureStore::remove(key)));
        QVERIFY(runTask(SecureStore::remove(QStringLiteral("provider/") + legacyProvider().storageKey())));
        QVERIFY(writeLegacyHome());
    }

    void opensOnItsProviderWithEveryList()
    {
        AppRouter router;
        QCOMPARE(firstScreen(router), AppRouter::Screen::Player);
        QCOMPARE(router.provider(), legacyProvider());
        const auto lists = legacyLists();
        for (auto list = lists.cbegin(); list != lists.cend(); ++list)
            QCOMPARE(storedList(list.key()), list.value());
        // The lists as the screen reads them.
        velmora::Preferences preferences(legacyProvider().storageKey());
        QCOMPARE(preferences.getString(QStringLiteral("video_position_s1/e2")),
                 std::optional(lists.value(QStringLiteral("video_position_s1/e2")).toString()));
        const auto credentials = runTask(velmora::XtreamAuthService::getUserCredentials()).value();
        QVERIFY(credentials);
        QCOMPARE(credentials->value(QStringLiteral("password")), QStringLiteral("s3nh4-antiga"));

        // The old entries are gone.
        for (const QString &key : legacyEntryKeys)
            QCOMPARE(runTask(SecureStore::read(key)).value(), std::optional<QString>());
        QVERIFY(!QSettings().childGroups().contains(QStringLiteral("personal")));
    }

    // A second start changes nothing, even when the lists have changed since.
    void secondStartMigratesNothingAgain()
    {
        {
            AppRouter router;
            QCOMPARE(firstScreen(router), AppRouter::Screen::Player);
        }
        velmora::Preferences(legacyProvider().storageKey()).setStringList(QStringLiteral("watched_episodes"), {QStringLiteral("303")});
        QSettings().setValue(legacyKey(QStringLiteral("watched_episodes")), QStringList{QStringLiteral("301")});
        AppRouter router;
        QCOMPARE(firstScreen(router), AppRouter::Screen::Player);
        QCOMPARE(storedList(QStringLiteral("watched_episodes")), QVariant(QStringList{QStringLiteral("303")}));
    }

    // A start cut short after the new forms were written and before the old ones went: the next
    // start keeps what the provider has since, and still removes the old entries.
    void interruptedMoveKeepsNewerData()
    {
        const QString key = legacyProvider().storageKey();
        velmora::Preferences(key).setStringList(QStringLiteral("favorites_movie"), {QStringLiteral("{\"contentId\":\"9\"}")});
        QVERIFY(runTask(velmora::LoginStore(key).write(legacyProvider(), QStringLiteral("ana"), QStringLiteral("nova-senha"))));

        AppRouter router;
        QCOMPARE(firstScreen(router), AppRouter::Screen::Player);
        QCOMPARE(storedList(QStringLiteral("favorites_movie")), QVariant(QStringList{QStringLiteral("{\"contentId\":\"9\"}")}));
        QCOMPARE(storedList(QStringLiteral("watched_episodes")), legacyLists().value(QStringLiteral("watched_episodes")));
        const auto credentials = runTask(velmora::XtreamAuthService::getUserCredentials()).value();
        QCOMPARE(credentials.value().value(QStringLiteral("password")), QStringLiteral("nova-senha"));
        QCOMPARE(runTask(SecureStore::read(QStringLiteral("xtream_password"))).value(), std::optional<QString>());
    }
};

int main(int argc, char *argv[])
{
    isolatePreferences();
    QCoreApplication app(argc, argv);
    nameApplication();
    TestLegacyHome test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_legacy_home.moc"
