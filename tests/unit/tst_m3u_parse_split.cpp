/*
 * Parses the same playlist bytes once whole and then cut into pieces, and compares the two results
 * through m3uPlaylistDifference, which gives an empty text when they agree. The rows supply bodies
 * whose entries, groups, ids or headers depend on what stands in an earlier piece, or whose lines
 * make a cut hard to place. A second test checks the arithmetic that turns a body's size into a
 * number of pieces.
 */
#include "m3u_playlist_difference.h"
#include "services/m3u_parser.h"

#include <QtTest>

using namespace velmora;

namespace {

M3UPlaylist parsed(const QByteArray &body, M3UParseSplit split)
{
    return parseM3UContent({body.constData(), size_t(body.size())}, split);
}

// Entries of a few groups that come back, repeated entries far apart, names that lower-case longer
// than they are written, option lines and CRLF on some of them.
QByteArray manyEntries()
{
    // Numbers run from 0 to 69 and come round again, so entries 0, 70, 140, 210 and 280 share one
    // name and one address. The " S01E02" ending keeps to this, as 70 is a multiple of 7. Their
    // ids therefore need repeat numbers counted over the whole body.
    QByteArray body = "#EXTM3U url-tvg=\"http://g/a.xml\"\n";
    for (int entry = 0; entry < 300; ++entry) {
        const QByteArray number = QByteArray::number(entry % 70);
        const QByteArray end = entry % 3 == 0 ? "\r\n" : "\n";
        // The group changes with every entry and shifts every 40: entry 41 gives 41 / 40 % 4 + 41
        // % 2 = 2, and entry 160 is back at 0.
        body += "#EXTINF:-1 tvg-id=\"c" + number + "\" group-title=\"Grupo " + QByteArray::number(entry / 40 % 4 + entry % 2)
              + "\"" + (entry % 5 == 0 ? " catchup=\"shift\"" : "") + ",İstanbul Canal " + number + (entry % 7 ? "" : " S01E02") + end;
        if (entry % 4 == 0)
            body += "#EXTVLCOPT:http-user-agent=X" + end + "#EXTGRP:Outro" + end;
        body += "http://h/" + number + ".ts" + end;
    }
    return body;
}

} // namespace

// A playlist read in pieces on several threads is the very playlist one reading gives: entries,
// texts, groups, ids with their repeat numbers, guides. The pieces are forced small, so cuts fall
// next to every kind of line.
class TestM3UParseSplit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void piecesGiveTheOneReading_data()
    {
        QTest::addColumn<QByteArray>("body");
        const QByteArray entry = "#EXTINF:-1 group-title=\"A\",Canal Um\nhttp://h/1.ts\n";
        QTest::newRow("repeats in every piece") << entry + entry + "#EXTINF:-1,Outro\nhttp://h/2\n" + entry + entry + entry;
        QTest::newRow("repeat of a repeat's id") << QByteArray("#EXTINF:-1,X\nhttp://h/x\n#EXTINF:-1,X\nhttp://h/x\n"
                                                               "#EXTINF:-1,x_fedcba9876543210\nhttp://h/y\n#EXTINF:-1,X\nhttp://h/x\n");
        // The groups are met in the order A, B, A, C, none, B. A piece that starts at the third
        // entry meets A before B, yet the joined list must keep the order of the whole body.
        QTest::newRow("groups first seen later") << QByteArray("#EXTINF:-1 group-title=\"A\",1\nhttp://h/1\n"
                                                               "#EXTINF:-1 group-title=\"B\",2\nhttp://h/2\n"
                                                               "#EXTINF:-1 group-title=\"A\",3\nhttp://h/3\n"
                                                               "#EXTINF:-1 group-title=\"C\",4\nhttp://h/4\n"
                                                               "#EXTINF:-1,5\nhttp://h/5\n#EXTINF:-1 group-title=\"B\",6\nhttp://h/6\n");
        QTest::newRow("option lines and entries without a URL")
            << QByteArray("#EXTINF:-1 group-title=\"Sem\",A\n#EXTGRP:Filmes\n#EXTVLCOPT:a=b\n\n"
                          "#EXTINF:-1 tvg-logo=\"l\",B\n#EXTVLCOPT:a=b\n#EXTGRP:G\nhttp://h/b\n"
                          "#EXTINF:-1,C\n#EXTINF:-1,D\n# comment\nhttp://h/d\n#EXTINF:-1 group-title=\"Fim\",E\n");
        QTest::newRow("CRLF and a byte-order mark") << QByteArray("\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:-1,Um\r\nhttp://h/1\r\n\r\n"
                                                                  "#EXTINF:-1 group-title=\"G\",Dois \r\n  http://h/2  \r\n"
                                                                  "#EXTINF:-1,Tres\rhttp://h/3\n#EXTINF:-1,Quatro\r\nhttp://h/4");
        QTest::newRow("guides in later headers") << QByteArray("#EXTM3U url-tvg=\"http://g/a,http://g/b\"\n#EXTINF:-1,Um\nhttp://h/1\n"
                                                               "#EXTM3U x-tvg-url=\"http://g/b, http://g/c\"\n#EXTINF:-1,Dois\nhttp://h/2\n"
                                                               "#EXTM3U url-tvg=\"http://g/d\"\n");
        // A cut may only fall where the one reading would also start an entry. Here the mark
        // stands inside an address, after a space or a carriage return, without its colon, in
        // lower case, and after a line break within quotes.
        QTest::newRow("lines that look like an entry's start")
            << QByteArray("#EXTINF:-1,Um\nhttp://h/#EXTINF:1\n #EXTINF:-1,Dois\nhttp://h/2\n#EXTINF-1,Tres\nhttp://h/3\n"
                          "\r#EXTINF:-1,Quatro\nhttp://h/4\n#EXTINF:-1 group-title=\"a\n#EXTINF:b\",Cinco\nhttp://h/5\n"
                          "#EXTINF:\n#EXTINF:\nhttp://h/6\n#extinf:-1,Sete\nhttp://h/7\n");
        QTest::newRow("no line breaks") << QByteArray("#EXTINF:-1,Um http://h/1 #EXTINF:-1,Dois");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("line breaks only") << QByteArray("\n\n\r\n\n");
        QTest::newRow("many entries") << manyEntries();
    }
    void piecesGiveTheOneReading()
    {
        QFETCH(QByteArray, body);
        // The default split leaves bodies as small as these in one piece, which makes this the
        // reading to compare with.
        const M3UPlaylist single = parsed(body, M3UParseSplit());
        // With a minimum of one byte, the last limit is above the byte count of every body here,
        // so the body's own size sets the number of pieces.
        for (const size_t pieces : {2, 3, 5, 8, 64, 100000}) {
            const M3UPlaylist split = parsed(body, M3UParseSplit{.minimumPieceBytes = 1, .maximumPieces = pieces});
            const QString difference = m3uPlaylistDifference(single, split);
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1 pieces: %2").arg(pieces).arg(difference)));
        }
    }

    // Pieces of at least the given size, one per thread at most; a small playlist stays in one.
    void piecesForABody_data()
    {
        QTest::addColumn<size_t>("bodyBytes");
        QTest::addColumn<size_t>("pieces");
        QTest::newRow("small") << size_t(1500000) << size_t(1);
        QTest::newRow("two pieces' worth") << size_t(2 << 20) << size_t(2);
        // 100 << 20 is 104857600 bytes, enough for far more than 15 pieces, so the limit decides.
        QTest::newRow("more than the threads") << size_t(100 << 20) << size_t(15);
        // An empty body still counts as one piece, never zero.
        QTest::newRow("empty") << size_t(0) << size_t(1);
    }
    void piecesForABody()
    {
        QFETCH(size_t, bodyBytes);
        QFETCH(size_t, pieces);
        // Only the limit is set, so the rows test the default smallest piece, and the result does
        // not hang on the machine's thread count.
        QCOMPARE(M3UParseSplit{.maximumPieces = 15}.piecesFor(bodyBytes), pieces);
    }
};

QTEST_GUILESS_MAIN(TestM3UParseSplit)
#include "tst_m3u_parse_split.moc"
