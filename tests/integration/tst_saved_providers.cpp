/*
 * Checks where the data of a saved provider goes and what switching, logging out and removing do
 * to it. XtreamAuthService makes the changes; the tests then look at the secret store, the
 * settings, the preferences and the guide folder, which are all addressed by the provider's
 * storage key. Before each test init() removes two sample providers and saves them again, the
 * second one last, so each test starts with both saved and the second current. The state lasts
 * beyond one test, so a test that saves another provider has to remove it itself.
 */
#include "core/redaction.h"
#include "core/settings.h"
#include "services/guide_cache.h"
#include "services/preferences.h"
#include "services/saved_providers.h"
#include "services/secure_store.h"
#include "services/xtream_auth_service.h"
#include "screens/login/login_screen_state.h"

#include "async_test.h"
#include "demo_provider.h"
#include "screen_test_env.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

using velmora::ProviderConfig;
using velmora::XtreamAuthService;

namespace {

// A provider with the login saved for it, so that a test can search for the very texts it stored.
struct Sample
{
    ProviderConfig provider;
    QString username;
    QString password;
};

// "alpha-host" is a marker inside the address. Finding it in the settings file would mean that the
// address was written there.
Sample first()
{
    return {ProviderConfig(QStringLiteral("saved-a"), QStringLiteral("Provedor A"),
                           QStringLiteral("http://127.0.0.1:9/alpha-host"), QStringLiteral("xtream"),
                           QStringLiteral("http://127.0.0.1:9/a.png"), QStringLiteral("#1E88E5"),
                           QStringLiteral("#FFC107"), true),
            QStringLiteral("usuario-alfa"), QStringLiteral("senha-alfa-1")};
}

// The address itself carries the login in its query. "beta" occurs in the address, user name and
// password but not in the id or the name, so one search covers all three.
Sample second()
{
    return {ProviderConfig(QStringLiteral("saved-b"), QStringLiteral("Provedor B"),
                           QStringLiteral("http://127.0.0.1:9/get.php?username=beta&password=senha-beta-2"),
                           QStringLiteral("m3u"), std::nullopt, QStringLiteral("#43A047"),
                           QStringLiteral("#FFFFFF"), true),
            QStringLiteral("usuario-beta"), QStringLiteral("senha-beta-2")};
}

// Takes the sample by value so that the coroutine frame owns it across the co_await, whatever
// becomes of the caller's temporary.
QCoro::Task<void> save(Sample sample)
{
    co_await XtreamAuthService::saveLoginData(sample.provider, sample.username, sample.password);
}

// Reads the raw file, so keys and values are searched alike. It returns an empty text when the
// file cannot be opened, which is why a caller must also look for something that has to be there.
QString settingsFileText()
{
    // Writes pending changes out first; otherwise the file could still lack what was just saved,
    // and a search for secrets would prove nothing.
    velmora::Settings().sync();
    QFile file(QSettings().fileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString keyOf(const Sample &sample)
{
    return sample.provider.storageKey();
}

} // namespace

// Runs on the real Secret Service of test.sh (GNOME Keyring on a private D-Bus session).
class TestSavedProviders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Removal also has to succeed for a provider that is not saved, as on a first run.
        for (const Sample &sample : {first(), second()})
            QVERIFY(runTask(XtreamAuthService::removeProvider(keyOf(sample))));
        // Comes after the removals and before the saves, so redaction knows just the passwords
        // that the two saves below register.
        velmora::Redaction::clearSecret();
        QVERIFY(runTask(save(first())));
        QVERIFY(runTask(save(second())));
    }

    void eachProviderHasItsOwnSecretAndNoneInTheSettings()
    {
        for (const Sample &sample : {first(), second()}) {
            const auto secret = runTask(velmora::SecureStore::read(QStringLiteral("provider/") + keyOf(sample)));
            // The outer optional is the task's result and the inner one the stored entry; both
            // must hold before the text is read.
            QVERIFY(secret && *secret);
            QVERIFY((*secret)->contains(sample.password));
            QVERIFY((*secret)->contains(QStringLiteral("provider_config")));
        }
        // The keys come in the order of saving, and the provider saved last is the current one.
        QCOMPARE(velmora::SavedProviders::keys(), (QStringList{keyOf(first()), keyOf(second())}));
        QCOMPARE(velmora::SavedProviders::current(), keyOf(second()));
        const QString text = settingsFileText();
        QVERIFY(text.contains(QStringLiteral("Provedor A")));  // the tile is there
        // Each search runs on the whole file, and the message prints that text so a failure shows
        // where the secret stands.
        for (const Sample &sample : {first(), second()}) {
            QVERIFY2(!text.contains(sample.password), qPrintable(text));
            QVERIFY2(!text.contains(sample.username), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("alpha-host")), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("beta")), qPrintable(text));
        }
    }

    // Starts with the second provider, saved last by init(). The switch returns the provider it
    // opened, and later loads and credentials must follow it.
    void switchingMakesTheOtherCurrent()
    {
        QCOMPARE(runTask(XtreamAuthService::loadProviderConfig()).value(), std::optional(second().provider));
        QCOMPARE(runTask(XtreamAuthService::switchProvider(keyOf(first()))).value(), std::optional(first().provider));
        QCOMPARE(runTask(XtreamAuthService::loadProviderConfig()).value(), std::optional(first().provider));
        const auto credentials = runTask(XtreamAuthService::getUserCredentials()).value();
        QVERIFY(credentials);
        QCOMPARE(credentials->value(QStringLiteral("password")), first().password);
    }

    void logoutDropsOnlyTheCurrentCredentials()
    {
        // Gives the second provider something that logging out has to leave alone.
        velmora::Preferences(keyOf(second())).setString(QStringLiteral("video_position_7"), QStringLiteral("{}"));
        QVERIFY(runTask(XtreamAuthService::logout()));
        QCOMPARE(velmora::SavedProviders::current(), QString());
        QCOMPARE(runTask(XtreamAuthService::isLoggedIn()), std::optional(false));
        // The record outlives the logout but comes without credentials, and that is what tells a
        // logged-out provider from a removed one.
        const auto left = runTask(XtreamAuthService::savedLogin(keyOf(second()))).value();
        QCOMPARE(left.provider, std::optional(second().provider));
        QVERIFY(!left.credentials);
        // Its tile and lists stay; the other provider is untouched.
        QCOMPARE(velmora::SavedProviders::keys().size(), 2);
        QVERIFY(velmora::Preferences(keyOf(second())).getString(QStringLiteral("video_position_7")));
        QVERIFY(runTask(XtreamAuthService::savedLogin(keyOf(first()))).value().isLoggedIn());
        // A provider left with "Sair" needs its password again.
        QCOMPARE(runTask(XtreamAuthService::switchProvider(keyOf(second()))).value(), std::optional<ProviderConfig>());
    }

    void removeTakesEverythingOfThatProviderOnly()
    {
        const QString removed = keyOf(first());
        const QString kept = keyOf(second());
        // Both providers get the same list and a guide folder, so the checks on the kept one can
        // fail if removal reaches too far.
        for (const QString &key : {removed, kept}) {
            velmora::Preferences(key).setStringList(QStringLiteral("favorites_live"), {QStringLiteral("x")});
            QVERIFY(QDir().mkpath(velmora::GuideCache::folderOf(key)));
        }
        QVERIFY(runTask(XtreamAuthService::removeProvider(removed)));

        // From here on each place is asked in turn: secret, lists, tile, guide folder and the list
        // of keys.
        QCOMPARE(runTask(velmora::SecureStore::read(QStringLiteral("provider/") + removed)).value(),
                 std::optional<QString>());
        QVERIFY(!velmora::Preferences(removed).getStringList(QStringLiteral("favorites_live")));
        QVERIFY(!velmora::Settings().providerTile(removed));
        QVERIFY(!QDir(velmora::GuideCache::folderOf(removed)).exists());
        QCOMPARE(velmora::SavedProviders::keys(), QStringList{kept});

        QVERIFY(runTask(XtreamAuthService::savedLogin(kept)).value().isLoggedIn());
        QVERIFY(velmora::Preferences(kept).getStringList(QStringLiteral("favorites_live")));
        QVERIFY(velmora::Settings().providerTile(kept));
        QVERIFY(QDir(velmora::GuideCache::folderOf(kept)).exists());
    }

    // A playlist added by hand has no user name or password to type again after "Sair": picked
    // from the saved list, it is checked and opens.
    void playlistWithoutAccountOpensAgainAfterLogout()
    {
        // Needs a provider that answers, unlike the two samples, because opening the saved entry
        // checks the playlist over the network.
        DemoProvider demo;
        QVERIFY(demo.start());
        const ProviderConfig playlist(QStringLiteral("own-lista"), QStringLiteral("Minha lista"),
                                      demo.baseUrl() + QStringLiteral("/playlist.m3u"), QStringLiteral("m3u"),
                                      std::nullopt, QStringLiteral("#43A047"), QStringLiteral("#FFFFFF"), true);
        QVERIFY(runTask(XtreamAuthService::saveLoginData(playlist, QString(), QString())));
        QVERIFY(runTask(XtreamAuthService::logout()));
        QVERIFY(!runTask(XtreamAuthService::isLoggedIn()).value());

        velmora::LoginScreenState loginScreen;
        QSignalSpy opened(&loginScreen, &velmora::LoginScreenState::loggedIn);
        // Opens the entry by its key alone; no user name or password is entered in this test.
        loginScreen.openSavedProvider(playlist.storageKey());
        // The check runs asynchronously, so this spins the event loop for up to ten seconds and
        // expects exactly one login signal.
        QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 10000);
        QVERIFY(!loginScreen.selectedProvider.has_value());
        QVERIFY(runTask(XtreamAuthService::isLoggedIn()).value());
        QCOMPARE(velmora::SavedProviders::current(), playlist.storageKey());
        // init() removes just the two samples. Left in place, this third provider would break the
        // tests that compare the list of keys.
        QVERIFY(runTask(XtreamAuthService::removeProvider(playlist.storageKey())));
    }

    // Passwords become known to redaction in two ways, by saving and by the registration at start;
    // both must lead to the same result.
    void redactionKnowsEverySavedPassword_data()
    {
        QTest::addColumn<bool>("afterRestart");
        QTest::newRow("as they are saved") << false;
        QTest::newRow("registered at start") << true;
    }

    void redactionKnowsEverySavedPassword()
    {
        QFETCH(bool, afterRestart);
        // Clearing forgets what init() registered, as a new process would; the passwords then have
        // to come from what is stored.
        if (afterRestart) {
            velmora::Redaction::clearSecret();
            QVERIFY(runTask(XtreamAuthService::registerSavedSecrets()));
        }
        // The line reads "a senha-alfa-1 b senha-beta-2". After the first provider is removed just
        // the second password is still starred, so the result is "a senha-alfa-1 b ***".
        const QString line = QStringLiteral("a %1 b %2").arg(first().password, second().password);
        QCOMPARE(velmora::Redaction::apply(line), QStringLiteral("a *** b ***"));
        QVERIFY(runTask(XtreamAuthService::removeProvider(keyOf(first()))));
        QCOMPARE(velmora::Redaction::apply(line), QStringLiteral("a %1 b ***").arg(first().password));
    }
};

// Written by hand because the preferences are isolated before the application object exists, and
// the application is named before a test opens any settings. The exit code is the number of failed
// tests.
int main(int argc, char *argv[])
{
    isolatePreferences();
    QCoreApplication app(argc, argv);
    nameApplication();
    TestSavedProviders test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_saved_providers.moc"
