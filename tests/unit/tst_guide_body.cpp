#include "core/failure.h"
#include "services/guide_body.h"

#include "gzipped.h"

#include <QtTest>

using namespace velmora;

namespace {

const std::string document =
    "<?xml version=\"1.0\"?>\n<tv><channel id=\"a\"><display-name>A</display-name></channel></tv>\n";

// What a body hands on when fed in pieces of `piece` bytes.
std::string read(std::string_view body, size_t piece, int gzipLayers = 2)
{
    std::string text;
    GuideBody reading([&text](std::string_view bytes) { text += bytes; }, 1 << 20, gzipLayers);
    for (size_t at = 0; at < body.size(); at += piece)
        reading.feed(body.substr(at, piece));
    reading.finish();
    return text;
}

} // namespace

class TestGuideBody : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void handsOnTheDocumentInEveryForm_data()
    {
        QTest::addColumn<std::string>("body");
        QTest::addColumn<int>("piece");
        QTest::newRow("plain") << document << 1000;
        QTest::newRow("plain, a byte at a time") << document << 1;
        QTest::newRow("gzip") << gzipped(document) << 1000;
        QTest::newRow("gzip, a byte at a time") << gzipped(document) << 1;
        // A ".gz" file sent with a Content-Encoding of gzip.
        QTest::newRow("gzip over gzip") << gzipped(gzipped(document)) << 7;
    }

    void handsOnTheDocumentInEveryForm()
    {
        QFETCH(std::string, body);
        QFETCH(int, piece);
        QCOMPARE(read(body, size_t(piece)), document);
    }

    // Beyond the layers allowed, what is left is handed on as it is, for the reader to refuse.
    void undoesNoMoreLayersThanAllowed()
    {
        const std::string twice = gzipped(gzipped(document));
        QCOMPARE(read(twice, 100, 1), gzipped(document));
        QCOMPARE(read(twice, 100, 0), twice);
    }

    void aCutOffGzipBodyFails()
    {
        const std::string whole = gzipped(gzipped(document));
        QVERIFY_THROWS_EXCEPTION(Failure, read(std::string_view(whole).substr(0, whole.size() - 4), 100));
    }

    void aBodyOfOneByteIsHandedOn() { QCOMPARE(read("x", 1), std::string("x")); }
};

QTEST_GUILESS_MAIN(TestGuideBody)
#include "tst_guide_body.moc"
