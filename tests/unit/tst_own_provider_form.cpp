#include "screens/login/own_provider_form.h"

#include <QtTest>

using velmora::OwnProviderForm;
using Kind = OwnProviderForm::Kind;

Q_DECLARE_METATYPE(OwnProviderForm::Fields)

// The checks of "Adicionar provedor" before any request: every fault of each kind, and its message.
class TestOwnProviderForm : public QObject
{
    Q_OBJECT

    static OwnProviderForm::Fields xtream(const QString &address, const QString &username = QStringLiteral("ana"),
                                          const QString &password = QStringLiteral("segredo"))
    {
        return {Kind::Xtream, address, username, password, {}, {}, {}};
    }

    static OwnProviderForm::Fields playlist(const QString &address)
    {
        return {Kind::M3UAddress, address, {}, {}, {}, {}, {}};
    }

private Q_SLOTS:
    void fault_data()
    {
        QTest::addColumn<OwnProviderForm::Fields>("fields");
        QTest::addColumn<QString>("expected");  // empty: no fault

        const QString server = QStringLiteral("http://servidor.example:8080");
        QTest::newRow("xtream complete") << xtream(server) << QString();
        QTest::newRow("xtream https") << xtream(QStringLiteral("https://servidor.example")) << QString();
        QTest::newRow("xtream empty address") << xtream(QString()) << "Informe o endereço do servidor";
        QTest::newRow("xtream other scheme")
            << xtream(QStringLiteral("ftp://servidor.example"))
            << "Endereço do servidor recusado: esquema \"ftp\" não permitido (somente http ou https)";
        QTest::newRow("xtream no scheme")
            << xtream(QStringLiteral("servidor.example:8080"))
            << "Endereço do servidor recusado: esquema \"servidor.example\" não permitido (somente http ou https)";
        QTest::newRow("xtream local file")
            << xtream(QStringLiteral("/etc/passwd")) << "Endereço do servidor recusado: sem esquema de rede (somente http ou https)";
        QTest::newRow("xtream user info")
            << xtream(QStringLiteral("http://servidor.example@outro.example"))
            << "Endereço do servidor recusado: usuário ou senha antes do servidor (\"@\")";
        QTest::newRow("xtream no host") << xtream(QStringLiteral("http://")) << "Endereço do servidor sem o nome do servidor";
        QTest::newRow("xtream empty user") << xtream(server, QString()) << "Informe o usuário";
        QTest::newRow("xtream empty password") << xtream(server, QStringLiteral("ana"), QString()) << "Informe a senha";

        QTest::newRow("m3u complete") << playlist(QStringLiteral("http://servidor.example/lista.m3u")) << QString();
        QTest::newRow("m3u needs no account") << playlist(QStringLiteral("https://servidor.example/l.m3u")) << QString();
        QTest::newRow("m3u empty address") << playlist(QString()) << "Informe o endereço da playlist";
        QTest::newRow("m3u file scheme")
            << playlist(QStringLiteral("file:///home/ana/lista.m3u"))
            << "Endereço da playlist recusado: esquema \"file\" não permitido (somente http ou https)";
        QTest::newRow("m3u user info")
            << playlist(QStringLiteral("http://ana:segredo@servidor.example/l.m3u"))
            << "Endereço da playlist recusado: usuário ou senha antes do servidor (\"@\")";

        QTest::newRow("file chosen") << OwnProviderForm::Fields{Kind::M3UFile, {}, {}, {}, QStringLiteral("/tmp/l.m3u")}
                                     << QString();
        QTest::newRow("file not chosen") << OwnProviderForm::Fields{Kind::M3UFile} << "Escolha o arquivo da playlist";

        OwnProviderForm::Fields guides = playlist(QStringLiteral("http://servidor.example/l.m3u"));
        guides.guideAddresses = QStringLiteral(" http://guia.example/a.xml\nhttps://guia.example/b.xml.gz ");
        QTest::newRow("guides") << guides << QString();
        guides.guideAddresses = QStringLiteral("http://guia.example/a.xml file:///etc/passwd");
        QTest::newRow("guide other scheme")
            << guides << "Endereço de guia XMLTV recusado: esquema \"file\" não permitido (somente http ou https)";
        guides.guideAddresses = QStringLiteral("http://ana@guia.example/a.xml");
        QTest::newRow("guide user info")
            << guides << "Endereço de guia XMLTV recusado: usuário ou senha antes do servidor (\"@\")";

        OwnProviderForm::Fields agent = xtream(server);
        agent.userAgent = QStringLiteral("VLC/3.0.18 LibVLC/3.0.18");
        QTest::newRow("user agent") << agent << QString();
        agent.userAgent = QStringLiteral("VLC\r\nX-Outro: 1");
        QTest::newRow("user agent line break")
            << agent << "O User-Agent não pode ter quebras de linha nem caracteres de controle";
    }

    void fault()
    {
        QFETCH(OwnProviderForm::Fields, fields);
        QFETCH(QString, expected);
        QCOMPARE(OwnProviderForm::fault(fields).value_or(QString()), expected);
    }

    void defaultName_data()
    {
        QTest::addColumn<OwnProviderForm::Fields>("fields");
        QTest::addColumn<QString>("expected");
        QTest::newRow("server host") << xtream(QStringLiteral("http://tv.example:8080/")) << "tv.example";
        QTest::newRow("playlist host") << playlist(QStringLiteral("https://listas.example/a.m3u")) << "listas.example";
        QTest::newRow("file name") << OwnProviderForm::Fields{Kind::M3UFile, {}, {}, {}, QStringLiteral("/a/Minha lista.m3u8")}
                                   << "Minha lista";
        QTest::newRow("nothing") << OwnProviderForm::Fields{Kind::M3UFile} << "Meu provedor";
    }

    void defaultName()
    {
        QFETCH(OwnProviderForm::Fields, fields);
        QFETCH(QString, expected);
        QCOMPARE(OwnProviderForm::defaultName(fields), expected);
    }

    void optionsTakeEveryGuideAndTheTrimmedAgent()
    {
        OwnProviderForm::Fields fields = playlist(QStringLiteral("http://servidor.example/l.m3u"));
        fields.guideAddresses = QStringLiteral("http://g.example/a.xml \n http://g.example/b.xml");
        fields.userAgent = QStringLiteral("  Agente/1.0 ");
        const velmora::ProviderOptions options = OwnProviderForm::optionsOf(fields);
        QCOMPARE(options.userAgent, QStringLiteral("Agente/1.0"));
        QCOMPARE(options.extraGuides, (QList<QUrl>{QUrl(QStringLiteral("http://g.example/a.xml")),
                                                   QUrl(QStringLiteral("http://g.example/b.xml"))}));
    }
};

QTEST_MAIN(TestOwnProviderForm)
#include "tst_own_provider_form.moc"
