#include "core/failure.h"
#include "models/json_depth.h"
#include "services/saved_providers.h"
#include "services/secure_store.h"
#include "services/xtream_auth_service.h"

#include "async_test.h"

#include <QProcess>
#include <QtTest>

using velmora::Credentials;
using velmora::ProviderConfig;
using velmora::SecureStore;
using velmora::XtreamAuthService;

namespace {

ProviderConfig sampleProvider()
{
    return ProviderConfig(QStringLiteral("p1"), QStringLiteral("Provedor Um"),
                          QStringLiteral("http://127.0.0.1:9"), QStringLiteral("xtream"),
                          QStringLiteral("http://127.0.0.1:9/logo.png"), QStringLiteral("#1E88E5"),
                          QStringLiteral("#FFC107"), true);
}

// The failure text of a store read, or empty when the read worked.
QCoro::Task<QString> readFailure()
{
    try {
        co_await SecureStore::read(QStringLiteral("xtream_username"));
    } catch (const std::exception &error) {
        co_return velmora::failureText(error);
    }
    co_return QString();
}

const char *probeVariable = "VELMORA_STORE_PROBE";

QString secretKey()
{
    return QStringLiteral("provider/") + sampleProvider().storageKey();
}

// The sample provider's secret as its entries; empty when there is none.
nlohmann::ordered_json storedEntries()
{
    const auto text = runTask(SecureStore::read(secretKey()));
    if (!text || !*text)
        return nlohmann::ordered_json::object();
    return velmora::parseJsonText((*text)->toStdString());
}

// Writes the sample provider's secret with these entries and makes it the current provider.
bool storeEntries(const nlohmann::ordered_json &entries)
{
    velmora::SavedProviders::setCurrent(sampleProvider().storageKey());
    return runTask(SecureStore::write(secretKey(), QString::fromStdString(entries.dump())));
}

} // namespace

// Runs on the real Secret Service of test.sh (GNOME Keyring on a private D-Bus session).
class TestLoginStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        if (!qEnvironmentVariableIsSet(probeVariable))
            QVERIFY(runTask(XtreamAuthService::logout()));
    }

    void saveReadAndLogoutRoundTrip()
    {
        QCOMPARE(runTask(XtreamAuthService::isLoggedIn()), std::optional<bool>(false));
        QVERIFY(runTask(XtreamAuthService::saveLoginData(sampleProvider(), QStringLiteral("ana"),
                                                         QStringLiteral("s&nh#a"))));
        QCOMPARE(runTask(XtreamAuthService::isLoggedIn()), std::optional<bool>(true));
        QCOMPARE(runTask(XtreamAuthService::loadProviderConfig()).value(), std::optional(sampleProvider()));
        const Credentials expected{{QStringLiteral("username"), QStringLiteral("ana")},
                                   {QStringLiteral("password"), QStringLiteral("s&nh#a")}};
        QCOMPARE(runTask(XtreamAuthService::getUserCredentials()).value(), std::optional(expected));

        QVERIFY(runTask(XtreamAuthService::logout()));
        QCOMPARE(runTask(XtreamAuthService::isLoggedIn()), std::optional<bool>(false));
        const auto entries = storedEntries();
        for (const char *key : {"xtream_username", "xtream_password"})
            QVERIFY(!entries.contains(key));
    }

    void storesTheRecordInItsJsonForm()
    {
        QVERIFY(runTask(
            XtreamAuthService::saveLoginData(sampleProvider(), QStringLiteral("a"), QStringLiteral("b"))));
        QCOMPARE(storedEntries().value("provider_config", std::string()), sampleProvider().toJson().dump());
    }

    void incompleteLoginIsNotALogin_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("user name without password")
            << QStringList{QStringLiteral("provider_config"), QStringLiteral("xtream_username")};
        QTest::newRow("credentials without provider")
            << QStringList{QStringLiteral("xtream_username"), QStringLiteral("xtream_password")};
    }

    void incompleteLoginIsNotALogin()
    {
        QFETCH(QStringList, keys);
        const std::string record = sampleProvider().toJson().dump();
        auto entries = nlohmann::ordered_json::object();
        for (const QString &key : keys)
            entries[key.toStdString()] = key == QStringLiteral("provider_config") ? record : key.toStdString();
        QVERIFY(storeEntries(entries));
        QCOMPARE(runTask(XtreamAuthService::isLoggedIn()), std::optional<bool>(false));
        if (!keys.contains(QStringLiteral("xtream_password")))
            QCOMPARE(runTask(XtreamAuthService::getUserCredentials()).value(), std::optional<Credentials>());
        // Nothing was cleared by the checks.
        QCOMPARE(storedEntries(), entries);
    }

    void corruptRecordReadsAsNoneAndStays_data()
    {
        QTest::addColumn<QString>("record");
        QTest::newRow("not JSON") << QStringLiteral("{not json");
        QTest::newRow("not an object") << QStringLiteral("[1,2]");
        QTest::newRow("active as text") << QStringLiteral("{\"id\":\"x\",\"active\":\"yes\"}");
        QTest::newRow("address not on the web") << QStringLiteral("{\"id\":\"x\",\"dns_url\":\"file:///etc\"}");
        const auto nested = [](int levels) {
            return QStringLiteral("{\"id\":\"x\",\"logo\":") + QString(levels, u'[') + QString(levels, u']') + u'}';
        };
        QTest::newRow("nested 200,000 deep") << nested(200000);
        QTest::newRow("nested one level too deep") << nested(int(velmora::maxJsonDepth));
    }

    void corruptRecordReadsAsNoneAndStays()
    {
        QFETCH(QString, record);
        QVERIFY(runTask(
            XtreamAuthService::saveLoginData(sampleProvider(), QStringLiteral("a"), QStringLiteral("b"))));
        auto entries = storedEntries();
        entries["provider_config"] = record.toStdString();
        QVERIFY(storeEntries(entries));
        QCOMPARE(runTask(XtreamAuthService::loadProviderConfig()).value(), std::optional<ProviderConfig>());
        QCOMPARE(runTask(XtreamAuthService::isLoggedIn()), std::optional<bool>(false));
        QCOMPARE(storedEntries().value("provider_config", std::string()), record.toStdString());
    }

    // Runs this program again on a D-Bus address where nothing answers: the store must refuse with
    // the Portuguese message, never fall back to plain text.
    void missingSecretServiceIsAClearFailure()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(probeVariable), QStringLiteral("1"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=%1/no-bus").arg(QDir::tempPath()));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("storeProbe")});
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        QVERIFY2(output.contains(QStringLiteral("PROBE: Armazenamento seguro indisponível: ")),
                 qPrintable(output));
    }

    // The child half of missingSecretServiceIsAClearFailure.
    void storeProbe()
    {
        if (!qEnvironmentVariableIsSet(probeVariable))
            QSKIP("runs only as the child of missingSecretServiceIsAClearFailure");
        const auto failure = runTask(readFailure());
        QVERIFY(failure.has_value());
        std::printf("PROBE: %s\n", qPrintable(*failure));
    }
};

QTEST_GUILESS_MAIN(TestLoginStore)
#include "tst_login_store.moc"
