#include "core/failure.h"
#include "models/provider_config.h"

#include <QtTest>

using velmora::ProviderConfig;
using Json = nlohmann::ordered_json;

namespace {

// Rows spell JSON with single quotes to stay readable.
Json parse(const QString &text)
{
    return Json::parse(QString(text).replace(u'\'', u'"').toStdString());
}

} // namespace

class TestProviderConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsFieldsWithFallbacks_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");

        QTest::newRow("name from name") << "{'name':'Alpha'}"
                                        << "name"
                                        << "Alpha";
        QTest::newRow("provider_name wins") << "{'provider_name':'A','name':'B'}"
                                            << "name"
                                            << "A";
        QTest::newRow("null provider_name falls back") << "{'provider_name':null,'name':'B'}"
                                                       << "name"
                                                       << "B";
        QTest::newRow("numeric id") << "{'id':12}"
                                    << "id"
                                    << "12";
        QTest::newRow("numeric name") << "{'provider_name':7}"
                                      << "name"
                                      << "7";
        QTest::newRow("missing id") << "{}"
                                    << "id"
                                    << "";
        QTest::newRow("dnsUrl camel case") << "{'dnsUrl':'http://x'}"
                                           << "dnsUrl"
                                           << "http://x";
        QTest::newRow("dns_url wins") << "{'dns_url':'http://a','dnsUrl':'http://b'}"
                                      << "dnsUrl"
                                      << "http://a";
        QTest::newRow("auth default") << "{}"
                                      << "authType"
                                      << "xtream";
        QTest::newRow("authType camel case") << "{'authType':'M3U'}"
                                             << "authType"
                                             << "M3U";
        QTest::newRow("primary default") << "{}"
                                         << "primaryColor"
                                         << "#FF0000";
        QTest::newRow("primaryColor camel case") << "{'primaryColor':'#00FF00'}"
                                                 << "primaryColor"
                                                 << "#00FF00";
        QTest::newRow("secondary default") << "{}"
                                           << "secondaryColor"
                                           << "#FFA500";
        QTest::newRow("secondary null falls to default") << "{'secondary_color':null}"
                                                         << "secondaryColor"
                                                         << "#FFA500";
        QTest::newRow("logo") << "{'logo':'http://l/x.png'}"
                              << "logo"
                              << "http://l/x.png";
    }

    void readsFieldsWithFallbacks()
    {
        QFETCH(QString, json);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        const ProviderConfig config = ProviderConfig::fromJson(parse(json));
        const QMetaProperty property = ProviderConfig::staticMetaObject.property(
            ProviderConfig::staticMetaObject.indexOfProperty(field.toLatin1()));
        QCOMPARE(property.readOnGadget(&config).toString(), expected);
    }

    void absentAndEmptyLogoDiffer()
    {
        QVERIFY(!ProviderConfig::fromJson(parse("{'logo':null}")).logo().has_value());
        QCOMPARE(ProviderConfig::fromJson(parse("{'logo':''}")).logo(), std::optional<QString>(QString()));
    }

    void readsActive_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("active");

        QTest::newRow("missing") << "{}" << true << true;
        QTest::newRow("null") << "{'active':null}" << true << true;
        QTest::newRow("false") << "{'active':false}" << true << false;
        QTest::newRow("text") << "{'active':'true'}" << false << false;
        QTest::newRow("number") << "{'active':1}" << false << false;
    }

    void readsActive()
    {
        QFETCH(QString, json);
        QFETCH(bool, readable);
        QFETCH(bool, active);
        try {
            const ProviderConfig config = ProviderConfig::fromJson(parse(json));
            QVERIFY(readable);
            QCOMPARE(config.active(), active);
        } catch (const velmora::Failure &) {
            QVERIFY(!readable);
        }
    }

    // The base address receives the credentials and begins every stream address: web addresses only.
    void readsOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("failure"); // empty: readable

        const auto refused = [](const char *reason) {
            return QStringLiteral("Exception: Endereço do provedor recusado: %1 (somente http ou https)")
                .arg(QString::fromUtf8(reason));
        };
        QTest::newRow("http") << "{'dns_url':'http://h:8080'}"
                              << "";
        QTest::newRow("https upper case") << "{'dns_url':'HTTPS://h'}"
                                          << "";
        QTest::newRow("playlist") << "{'dns_url':'https://h/get.php?type=m3u','auth_type':'m3u'}"
                                  << "";
        QTest::newRow("missing") << "{}"
                                 << "";
        QTest::newRow("empty") << "{'dns_url':''}"
                               << "";
        QTest::newRow("file") << "{'dns_url':'file:///etc'}" << refused("esquema \"file\" não permitido");
        QTest::newRow("file in camel case key")
            << "{'dnsUrl':'file:///etc'}" << refused("esquema \"file\" não permitido");
        QTest::newRow("m3u playlist on disk")
            << "{'dns_url':'/srv/list.m3u','auth_type':'m3u'}" << refused("sem esquema de rede");
        QTest::newRow("rtmp") << "{'dns_url':'rtmp://h'}" << refused("esquema \"rtmp\" não permitido");
        QTest::newRow("ftp") << "{'dns_url':'ftp://h'}" << refused("esquema \"ftp\" não permitido");
        QTest::newRow("no slashes") << "{'dns_url':'http:h'}" << refused("sem esquema de rede");

        // User info would make the address go to the host after the "@", whatever comes before it.
        const QString userInfo =
            QStringLiteral("Exception: Endereço do provedor recusado: usuário ou senha antes do servidor (\"@\")");
        QTest::newRow("user name") << "{'dns_url':'http://provider@127.0.0.1:8080'}" << userInfo;
        QTest::newRow("user and password") << "{'dns_url':'https://ana:s3nha@h/'}" << userInfo;
        QTest::newRow("empty user info") << "{'dns_url':'http://@h'}" << userInfo;
        QTest::newRow("empty user and password") << "{'dns_url':'http://:@h'}" << userInfo;
        QTest::newRow("encoded user info") << "{'dns_url':'http://%70rovider:%40x@h'}" << userInfo;
        QTest::newRow("port then host") << "{'dns_url':'http://h:8080@other:80'}" << userInfo;
        QTest::newRow("backslash before the @") << "{'dns_url':'http://h\\\\@other/'}" << userInfo;
        QTest::newRow("playlist in camel case key")
            << "{'dnsUrl':'http://list@h/get.php?type=m3u','auth_type':'m3u'}" << userInfo;
        QTest::newRow("@ in the path") << "{'dns_url':'http://h/a@b/list.m3u','auth_type':'m3u'}"
                                       << "";
        QTest::newRow("@ in the query") << "{'dns_url':'http://h/get.php?mail=a@b','auth_type':'m3u'}"
                                        << "";
    }

    void readsOnlyWebAddresses()
    {
        QFETCH(QString, json);
        QFETCH(QString, failure);
        try {
            const ProviderConfig config = ProviderConfig::fromJson(parse(json));
            QVERIFY2(failure.isEmpty(), qPrintable(config.dnsUrl()));
        } catch (const velmora::Failure &error) {
            QCOMPARE(error.text(), failure);
        }
    }

    void writesFirstKeysInOrderAndReadsBack()
    {
        const ProviderConfig config = ProviderConfig::fromJson(
            parse("{'active':false,'name':'Ná','dnsUrl':'http://h:1','id':3,'extra':1}"));
        const Json written = config.toJson();
        QCOMPARE(QString::fromStdString(written.dump()),
                 QString::fromUtf8(
                     "{'id':'3','provider_name':'Ná','dns_url':'http://h:1','auth_type':'xtream',"
                     "'logo':null,'primary_color':'#FF0000','secondary_color':'#FFA500','active':false}")
                     .replace(u'\'', u'"'));
        QCOMPARE(ProviderConfig::fromJson(written), config);
    }

    void readsColours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QRgb>("argb");

        QTest::newRow("well formed") << "#1E88E5" << true << QRgb(0xFF1E88E5);
        QTest::newRow("lower case") << "#ff0000" << true << QRgb(0xFFFF0000);
        QTest::newRow("any first character") << "x00FF00" << true << QRgb(0xFF00FF00);
        QTest::newRow("short keeps the number") << "#123" << true << QRgb(0x000FF123);
        QTest::newRow("not hex") << "#GGGGGG" << false << QRgb(0);
        QTest::newRow("empty") << "" << false << QRgb(0);
        QTest::newRow("only the mark") << "#" << false << QRgb(0);
        QTest::newRow("name") << "blue" << false << QRgb(0);
        QTest::newRow("trailing space") << "#123456 " << false << QRgb(0);
    }

    void readsColours()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(QRgb, argb);
        const auto colour = velmora::readProviderColor(text);
        QCOMPARE(colour.has_value(), readable);
        if (readable)
            QCOMPARE(colour->rgba(), argb);
    }

    void accentFallsBackToBlue()
    {
        const ProviderConfig unreadable = ProviderConfig::fromJson(parse("{'primary_color':'azul'}"));
        QCOMPARE(unreadable.accentColor(), QColor(QStringLiteral("#2196F3")));
        const ProviderConfig green = ProviderConfig::fromJson(parse("{'primary_color':'#00FF00'}"));
        QCOMPARE(green.accentColor(), QColor(Qt::green));
    }

    // Stored data is found again by this key in later runs, so its value must never change; and
    // an id holding path or group separators must not reach a file name or a settings group.
    void storageKeyIsStableAndSafe_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("key");
        QTest::newRow("number") << "1" << "6b86b273ff34fce1";
        QTest::newRow("separators and markup") << "<img src=x>/../" << "59a135c935dbce5a";
    }

    void storageKeyIsStableAndSafe()
    {
        QFETCH(QString, id);
        QFETCH(QString, key);
        const ProviderConfig provider = ProviderConfig::fromJson(nlohmann::ordered_json{{"id", id.toStdString()}});
        QCOMPARE(provider.storageKey(), key);
    }
};

QTEST_GUILESS_MAIN(TestProviderConfig)
#include "tst_provider_config.moc"
