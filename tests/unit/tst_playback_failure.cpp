#include "widgets/playback_failure.h"

#include <QtTest>

using namespace velmora;

// What the user reads when a stream fails, from the lines mpv and FFmpeg wrote while opening it.
class TestPlaybackFailure : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void causes_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("mpvError");
        QTest::addColumn<QString>("text");
        const QString failedOpen = QStringLiteral("Failed to open http://h/x.ts.");
        const QString loadingFailed = QStringLiteral("loading failed");
        QTest::newRow("not found") << QStringList{"http: HTTP error 404 Not Found", failedOpen} << loadingFailed
                                   << "Transmissão não encontrada no servidor (HTTP 404)";
        QTest::newRow("forbidden") << QStringList{"http: HTTP error 403 Forbidden"} << loadingFailed
                                   << "Acesso à transmissão negado pelo servidor (HTTP 403)";
        QTest::newRow("server error") << QStringList{"http: HTTP error 503 Service Unavailable"} << loadingFailed
                                      << "Falha no servidor da transmissão (HTTP 503)";
        QTest::newRow("other status") << QStringList{"http: HTTP error 429 Too Many Requests"} << loadingFailed
                                      << "O servidor recusou a transmissão (HTTP 429)";
        QTest::newRow("refused connection")
            << QStringList{"tcp: Connection to tcp://127.0.0.1:9 failed: Connection refused", failedOpen} << loadingFailed
            << "Sem conexão: o servidor recusou a conexão";
        QTest::newRow("unknown server")
            << QStringList{"tcp: Failed to resolve hostname nowhere.invalid: Name or service not known"} << loadingFailed
            << "Sem conexão: servidor não encontrado";
        QTest::newRow("no answer") << QStringList{"tcp: Connection to tcp://10.0.0.1:80 failed: Connection timed out"}
                                   << loadingFailed << "Sem conexão: o servidor não respondeu a tempo";
        QTest::newRow("untrusted certificate")
            << QStringList{"tls: The certificate is NOT trusted. The certificate issuer is unknown.",
                           "tls: Error in the certificate verification. Connection refused"}
            << loadingFailed << "Certificado do servidor inválido ou não confiável";
        QTest::newRow("refused address") << QStringList{} << "Endereço recusado: esquema \"file\" não permitido"
                                         << "Endereço recusado: esquema \"file\" não permitido";
        QTest::newRow("unknown format") << QStringList{} << "unrecognized file format" << "Formato de vídeo não reconhecido";
        QTest::newRow("nothing known") << QStringList{failedOpen} << loadingFailed << "Não foi possível abrir a transmissão";
    }
    void causes()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, mpvError);
        QFETCH(QString, text);
        QCOMPARE(playbackFailureText(lines, mpvError), text);
    }
};

QTEST_GUILESS_MAIN(TestPlaybackFailure)
#include "tst_playback_failure.moc"
