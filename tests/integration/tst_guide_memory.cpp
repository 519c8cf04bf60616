// A gzip file of 145 KB whose guide names 1,800 channels by ids of a megabyte
// each: the download must neither keep the ids nor copy them, so the peak resident memory of this
// process stays far below the two gigabytes the guide inflates to. A program of its own, so the
// peak is this download's alone.

#include "services/full_guide_fetch.h"

#include "async_test.h"
#include "gzipped.h"
#include "local_http_server.h"

#include <QFile>
#include <QtTest>

using namespace velmora;

namespace {

constexpr int channelCount = 1800;
constexpr size_t idBytes = size_t(1) << 20;
constexpr qint64 peakLimitKiB = 300 * 1024;

// The guide as a ".gz" file whose bytes are themselves gzip, as an attacker packs it smallest.
std::string packedGuide()
{
    const std::string idFill(idBytes, 'x');
    GzipWriter guide;
    guide.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n");
    for (int channel = 0; channel < channelCount; ++channel) {
        const std::string number = std::to_string(channel);
        guide.write("<channel id=\"");
        guide.write(number);
        guide.write(idFill);
        guide.write("\"><display-name>Canal ");
        guide.write(number);
        guide.write("</display-name></channel>\n");
    }
    guide.write("</tv>\n");
    return gzipped(guide.finish());
}

// Makes the peak resident memory start again from what is resident now (Linux: "5" to clear_refs),
// so the peak read afterwards is the download's rather than the making of its data.
void resetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// This process' peak resident memory (VmHWM), in KiB.
qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

class TestGuideMemory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void channelIdsOfAMegabyteStaySmall()
    {
        const std::string packed = packedGuide();
        LocalHttpServer server;
        server.server().Get("/guide.xml.gz",
                            [&packed](const httplib::Request &, httplib::Response &response) {
                                response.set_content(packed, "application/gzip");
                            });
        server.server().set_keep_alive_max_count(1);
        server.start();
        resetPeakResident();
        const qint64 before = peakResidentKiB();

        const auto fetched =
            runTask(fetchFullGuide(QUrl(server.baseUrl() + "/guide.xml.gz"), 0, std::nullopt), 120000);
        QVERIFY(fetched);
        const FullGuide &guide = *fetched->entry.guide;
        const qint64 peak = peakResidentKiB();
        qInfo("%zu bytes on the wire; peak resident memory %lld KiB before the download, %lld KiB after it",
              packed.size(), before, peak);

        QCOMPARE(guide.channelCount(), channelCount);
        QCOMPARE(guide.channelId(0).size(), FullGuide::Builder::longestName);
        QCOMPARE(guide.findChannel({}, "canal 1799"), channelCount - 1);
        QVERIFY2(peak > 0 && peak < peakLimitKiB, qPrintable(QString::number(peak)));
    }
};

QTEST_GUILESS_MAIN(TestGuideMemory)
#include "tst_guide_memory.moc"
