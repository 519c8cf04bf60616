#include "services/media_address_policy.h"

#include <QtTest>

using velmora::mediaAddressRefusal;

// Which addresses the player may open, and how a refusal reads: it names the scheme, never the
// address (stream addresses carry credentials).
class TestMediaAddressPolicy : public QObject
{
    Q_OBJECT

    // The row's address gives its refusal, and nothing after the scheme is ever quoted.
    static void comparesRefusal()
    {
        QFETCH(QString, address);
        QFETCH(QString, refusal);
        const auto got = mediaAddressRefusal(address);
        QCOMPARE(got.value_or(QString()), refusal);
        const QString rest = address.mid(address.indexOf(u':') + 1);
        if (got && rest.size() > 1)
            QVERIFY2(!got->contains(rest), qPrintable(*got));
    }

private Q_SLOTS:
    void refusesAllButNetworkSchemes_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("refusal"); // empty: may be played

        const QString noScheme = QStringLiteral("Endereço recusado: sem esquema de rede");
        const auto scheme = [](const char *name) {
            return QStringLiteral("Endereço recusado: esquema \"%1\" não permitido").arg(QLatin1String(name));
        };
        QTest::newRow("http") << "http://host:8080/live/u/p/1.ts"
                              << "";
        QTest::newRow("https upper case") << "HTTPS://host/movie/u/p/2.mp4"
                                          << "";
        QTest::newRow("rtmp") << "rtmp://host/app/stream"
                              << "";
        QTest::newRow("rtmps") << "rtmps://host/app/stream"
                               << "";
        QTest::newRow("rtsp") << "rtsp://host:554/channel"
                              << "";
        QTest::newRow("rtp") << "rtp://239.0.0.1:5004"
                             << "";
        QTest::newRow("udp multicast") << "udp://@239.0.0.1:1234"
                                       << "";
        QTest::newRow("srt") << "srt://host:9000?mode=caller"
                             << "";

        QTest::newRow("absolute path") << "/home/user/private.mkv" << noScheme;
        QTest::newRow("relative path") << "private.mkv" << noScheme;
        // A single letter before the colon is a drive, not a scheme, so the refusal must not name
        // "c".
        QTest::newRow("windows drive") << "C:\\Users\\user\\video.mkv" << noScheme;
        QTest::newRow("standard input") << "-" << noScheme;
        QTest::newRow("empty") << "" << noScheme;
        QTest::newRow("leading space") << " http://host/1.ts" << noScheme;
        // An allowed scheme counts only with "://" after it; "http:/" is refused as having none. A
        // forbidden one is named even without slashes, as "file:/etc/hostname" shows below.
        QTest::newRow("http without slashes") << "http:/etc/hostname" << noScheme;
        // The text before the colon holds commas, which a URL scheme cannot contain, so it is not
        // quoted as one.
        QTest::newRow("subfile") << "subfile,,start,0,end,9,,:/etc/hostname" << noScheme;
        QTest::newRow("file") << "file:///etc/hostname" << scheme("file");
        QTest::newRow("file upper case") << "FILE:///etc/hostname" << scheme("file");
        QTest::newRow("file without slashes") << "file:/etc/hostname" << scheme("file");
        QTest::newRow("edl") << "edl://%10%/etc/hostname" << scheme("edl");
        QTest::newRow("webcam") << "av://v4l2:/dev/video0" << scheme("av");
        QTest::newRow("filter graph") << "av://lavfi:testsrc" << scheme("av");
        QTest::newRow("lavfi") << "lavfi:testsrc" << scheme("lavfi");
        QTest::newRow("descriptor") << "fd://0" << scheme("fd");
        QTest::newRow("memory") << "memory://#EXTM3U" << scheme("memory");
        QTest::newRow("ytdl") << "ytdl://https://host/v" << scheme("ytdl");
        QTest::newRow("concat") << "concat:/a.ts|/b.ts" << scheme("concat");
        // A plus sign belongs to the scheme, so the combined name is reported whole.
        QTest::newRow("crypto over file") << "crypto+file:///etc/key" << scheme("crypto+file");
        QTest::newRow("data") << "data:video/mp2t;base64,R0dH" << scheme("data");
        QTest::newRow("ftp") << "ftp://host/1.ts" << scheme("ftp");
    }

    // udp and rtp only from a multicast group, srt only as a caller: anything else would make
    // the player take traffic from any host.
    void refusesListeningForAnyHost_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("refusal"); // empty: may be played

        const auto multicastOnly = [](const char *name) {
            return QStringLiteral("Endereço recusado: \"%1\" só com um grupo multicast (sem ele o player "
                                  "receberia de qualquer origem)")
                .arg(QLatin1String(name));
        };
        const QString callerOnly = QStringLiteral("Endereço recusado: \"srt\" só para conectar a um servidor (modo caller)");

        QTest::newRow("udp group after @") << "udp://@239.1.1.1:1234" << "";
        QTest::newRow("udp group") << "udp://239.1.1.1:1234" << "";
        QTest::newRow("udp group with options") << "udp://@239.1.1.1:1234?localaddr=192.168.1.2&fifo_size=1000000"
                                                << "";
        QTest::newRow("udp first group") << "udp://224.0.0.1:1234" << "";
        QTest::newRow("udp last group") << "UDP://@239.255.255.255:1234" << "";
        QTest::newRow("udp IPv6 group") << "udp://[ff0e::1]:1234" << "";
        QTest::newRow("udp IPv6 group after @") << "udp://@[ff02::1]:1234" << "";
        QTest::newRow("rtp group after @") << "rtp://@232.0.0.1:5000" << "";
        QTest::newRow("rtp group") << "rtp://239.0.0.1:5004" << "";
        QTest::newRow("rtp IPv6 group") << "rtp://[ff15::abcd]:5004" << "";

        QTest::newRow("udp no host after @") << "udp://@:1234" << multicastOnly("udp");
        QTest::newRow("udp no host") << "udp://:1234" << multicastOnly("udp");
        QTest::newRow("udp any address") << "udp://0.0.0.0:1234" << multicastOnly("udp");
        QTest::newRow("udp local unicast after @") << "udp://@192.168.1.10:1234" << multicastOnly("udp");
        QTest::newRow("udp unicast") << "udp://10.0.0.1:1234" << multicastOnly("udp");
        QTest::newRow("udp host name") << "udp://example.com:1234" << multicastOnly("udp");
        QTest::newRow("udp just below the groups") << "udp://223.255.255.255:1234" << multicastOnly("udp");
        QTest::newRow("udp just above the groups") << "udp://240.0.0.1:1234" << multicastOnly("udp");
        QTest::newRow("udp group before the last @") << "udp://239.1.1.1@10.0.0.1:1234" << multicastOnly("udp");
        QTest::newRow("udp IPv6 any") << "udp://[::]:1234" << multicastOnly("udp");
        QTest::newRow("udp IPv6 unicast") << "udp://[2001:db8::1]:1234" << multicastOnly("udp");
        QTest::newRow("udp group without brackets") << "udp://ff02::1:1234" << multicastOnly("udp");
        QTest::newRow("udp nothing") << "udp://" << multicastOnly("udp");
        QTest::newRow("rtp no host") << "rtp://@:5004" << multicastOnly("rtp");
        QTest::newRow("rtp unicast") << "rtp://192.168.0.5:5004" << multicastOnly("rtp");

        QTest::newRow("srt caller by default") << "srt://host:9000" << "";
        QTest::newRow("srt caller") << "srt://host:9000?mode=caller" << "";
        QTest::newRow("srt caller with options") << "srt://10.0.0.1:9000?latency=200&mode=caller&passphrase=x1234567890"
                                                 << "";
        QTest::newRow("srt listener") << "srt://host:9000?mode=listener" << callerOnly;
        QTest::newRow("srt rendezvous") << "srt://host:9000?latency=200&mode=rendezvous" << callerOnly;
        QTest::newRow("srt mode in capitals") << "srt://host:9000?MODE=listener" << callerOnly;
        QTest::newRow("srt two modes") << "srt://host:9000?mode=caller&mode=listener" << callerOnly;
        QTest::newRow("srt mode after a fragment") << "srt://host:9000#?mode=listener" << callerOnly;
        QTest::newRow("srt empty mode") << "srt://host:9000?mode=" << callerOnly;
        QTest::newRow("srt no host") << "srt://:9000" << callerOnly;
        QTest::newRow("srt no host after @") << "srt://@:9000?mode=caller" << callerOnly;

        // Only these three schemes receive datagrams this way.
        QTest::newRow("rtsp to a unicast host") << "rtsp://192.168.1.10:554/channel" << "";
        QTest::newRow("http to a unicast host") << "http://192.168.1.10:8080/1.ts" << "";
    }

    void refusesListeningForAnyHost() { comparesRefusal(); }

    void refusesAllButNetworkSchemes() { comparesRefusal(); }
};

QTEST_GUILESS_MAIN(TestMediaAddressPolicy)
#include "tst_media_address_policy.moc"
