// How the program's window is loaded, on the Xvfb display: the call returns before the window
// exists (its QML compiles on the engine's loading thread), the OpenGL driver is loaded on a worker
// before any window needs it, and a window file that fails is reported as a failed creation, which
// the program turns into its exit status.

#include "app/app_config.h"
#include "app/engine_setup.h"
#include "platform/graphics_driver_warmup.h"
#include "process_maps.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

// This machine renders with Mesa, whose drivers are its dri/*_dri.so files.
bool graphicsDriverIsMapped()
{
    return fileIsMapped("_dri.so");
}

} // namespace

class TestMainWindowLoading : public QObject
{
    Q_OBJECT
    QTemporaryDir m_files;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        // Nothing to log in to: the login screen shows with a directory that cannot be reached.
        QVERIFY(AppConfig::instance()
                    .parse({QStringLiteral("velmora-player"), QStringLiteral("--directory-url"),
                            QStringLiteral("http://127.0.0.1:9")},
                           {})
                    .isEmpty());
    }

    // First, while nothing in this program has drawn or made a context.
    void graphicsDriverLoadsBeforeAnyWindow()
    {
        QVERIFY(QGuiApplication::allWindows().isEmpty());
        QVERIFY(!graphicsDriverIsMapped());
        warmUpGraphicsDriver();
        QTRY_VERIFY(graphicsDriverIsMapped());
        QVERIFY(QGuiApplication::allWindows().isEmpty());
    }

    void windowComesThroughTheEventLoop_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("loads");
        QTest::newRow("the program's window") << QString() << true;
        QTest::newRow("a window that does not compile") << "import QtQuick\nWindow { visible: true; }}" << false;
        QTest::newRow("a file that is not there") << "-" << false;
    }
    void windowComesThroughTheEventLoop()
    {
        QFETCH(QString, text);
        QFETCH(bool, loads);
        QUrl url(QStringLiteral("qrc:/Velmora/Main.qml"));
        if (!text.isEmpty()) {
            const QString path = m_files.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".qml");
            url = QUrl::fromLocalFile(path);
            QFile file(path);
            if (text != "-")
                QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0);
        }
        QQmlApplicationEngine engine;
        prepareEngine(engine);
        QSignalSpy failed(&engine, &QQmlApplicationEngine::objectCreationFailed);
        QSignalSpy created(&engine, &QQmlApplicationEngine::objectCreated);

        loadMainWindow(engine, url);
        if (loads)
            QVERIFY(engine.rootObjects().isEmpty());
        QTRY_COMPARE(created.size() + failed.size(), loads ? 1 : 2);
        QCOMPARE(failed.size(), loads ? 0 : 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QCOMPARE(window != nullptr, loads);
        if (loads)
            QVERIFY(QTest::qWaitForWindowExposed(window));
    }
};

QTEST_MAIN(TestMainWindowLoading)
#include "tst_main_window_loading.moc"
