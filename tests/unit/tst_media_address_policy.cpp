/*
 * Runs one address per row through mediaAddressRefusal and compares the answer with the expected
 * Portuguese message. The rows fall into three kinds: network addresses that may be played, texts
 * in which no scheme is recognised, and texts whose scheme is named in the refusal. A final check
 * makes sure that the rest of the address does not leak into the message.
 */
#include "services/media_address_policy.h"

#include <QtTest>

using velmora::mediaAddressRefusal;

// Which addresses the player may open, and how a refusal reads: it names the scheme, never the
// address (stream addresses carry credentials).
class TestMediaAddressPolicy : public QObject
{
    Q_OBJECT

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

    void refusesAllButNetworkSchemes()
    {
        QFETCH(QString, address);
        QFETCH(QString, refusal);
        const auto got = mediaAddressRefusal(address);
        // No refusal reads as an empty text here, which matches the empty cells of the playable
        // rows.
        QCOMPARE(got.value_or(QString()), refusal);
        // Nothing after the scheme is ever quoted.
        const QString rest = address.mid(address.indexOf(u':') + 1);
        // Without a colon, indexOf gives -1 and the rest is the whole address, so a path such as
        // "private.mkv" is checked in full. Rests of zero or one character are left out: an empty
        // text is contained in any message, and a single character could occur in one by chance.
        if (got && rest.size() > 1)
            QVERIFY2(!got->contains(rest), qPrintable(*got));
    }
};

QTEST_GUILESS_MAIN(TestMediaAddressPolicy)
#include "tst_media_address_policy.moc"
