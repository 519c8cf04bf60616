#include "widgets/mpv_controller.h"
#include "widgets/mpv_library.h"

#include <QSignalSpy>
#include <QtTest>

#include <clocale>

using namespace velmora;

// libmpv is looked up at run time, so a machine without it, or with one too old, must fail as a
// message to the user, never as a crash.
class TestMpvPlayerCreation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { std::setlocale(LC_NUMERIC, "C"); }

    void loadsOnlyACompleteLibmpv_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("error");
        QTest::newRow("installed libmpv") << mpvLibraryFileName() << QString();
        QTest::newRow("missing file") << "libvelmora-missing.so.2" << "libvelmora-missing.so.2";
        QTest::newRow("another library") << "libz.so.1" << "mpv_create is missing";
    }
    void loadsOnlyACompleteLibmpv()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, error);
        QString reason;
        const auto library = loadMpvLibrary(fileName, &reason);
        QCOMPARE(library.has_value(), error.isEmpty());
        QVERIFY2(reason.contains(error), qPrintable(reason));
        if (!library)
            return;
        mpv_handle *player = library->create();
        QVERIFY(player);
        QCOMPARE(library->initialize(player), 0);
        library->terminate_destroy(player);
    }

    // A player that cannot be made (libmpv missing: faked, since this machine has it) ends every
    // source asked for in one error each, as a source mpv cannot open does.
    void playerThatCannotBeMadeEndsEachSourceInAnError()
    {
        MpvController controller(nullptr, [] { return MpvHandle{}; });
        QSignalSpy errors(&controller, &MpvController::errorReported);
        controller.loadFile(QStringLiteral("http://127.0.0.1:9/live.ts"));
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Não foi possível iniciar o reprodutor de vídeo"));
        QVERIFY(!controller.isValid());
        controller.loadFile(QStringLiteral("http://127.0.0.1:9/other.ts"));
        QTRY_COMPARE(errors.count(), 2);
        QCOMPARE(errors.last().first().toString(), QStringLiteral("Não foi possível iniciar o reprodutor de vídeo"));
    }
};

QTEST_GUILESS_MAIN(TestMpvPlayerCreation)
#include "tst_mpv_player_creation.moc"
