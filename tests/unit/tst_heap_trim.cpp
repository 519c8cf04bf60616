// Freed heap memory goes back to the system when asked: a heap left full of holes by a big list
// that was dropped shrinks in resident memory.

#include "platform/heap_trim.h"

#include <QFile>
#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

} // namespace

class TestHeapTrim : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freedPagesLeaveResidentMemory()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer's own allocator holds freed blocks in quarantine, out of glibc's reach");
#endif
        // 64 MB in small blocks, as records are; one block in 64 stays, so the heap cannot simply
        // shrink from its end and every page but a few holds only free space.
        constexpr size_t blocks = 256 * 1024;
        constexpr size_t blockBytes = 256;
        std::vector<std::unique_ptr<char[]>> heap(blocks);
        for (auto &block : heap) {
            block = std::make_unique<char[]>(blockBytes);
            std::memset(block.get(), 1, blockBytes);
        }
        for (size_t i = 0; i < blocks; ++i) {
            if (i % 64 != 0)
                heap[i].reset();
        }
        const double before = residentMegabytes();
        velmora::returnFreedHeapToSystem();
        const double after = residentMegabytes();
        QVERIFY2(before - after > 32, qPrintable(QStringLiteral("%1 MB -> %2 MB").arg(before).arg(after)));
    }
};

QTEST_GUILESS_MAIN(TestHeapTrim)
#include "tst_heap_trim.moc"
