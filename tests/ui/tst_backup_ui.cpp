// Backup through the real window and keyring: "EXPORTAR..." on the settings page saves the file
// through Qt's own file dialog (the one it shows in the window when the desktop has none), and
// "IMPORTAR..." reads it back, the question over the kept data answered by keys.
#include "core/settings.h"
#include "screens/player/player_screen_state.h"
#include "services/preferences.h"
#include "services/xtream_auth_service.h"

#include "async_test.h"
#include "demo_provider.h"
#include "main_screen_app.h"
#include "qml_item_finder.h"
#include "screen_driver.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

constexpr int waitMs = 20000;

} // namespace

class TestBackupUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    MainScreenApp m_app;
    QTemporaryDir m_files;

    [[nodiscard]] QQuickWindow *window() const { return m_app.window(); }
    [[nodiscard]] QString text(const QString &name) const { return m_app.named(name)->property("text").toString(); }
    [[nodiscard]] bool opened(const QString &name) const
    {
        const QObject *found = m_app.named(name);
        return found && found->property("opened").toBool();
    }
    [[nodiscard]] QQuickItem *activeItem() const { return window()->activeFocusItem(); }

    // A visible item of the window showing this text (a file dialog's entry or button).
    [[nodiscard]] QQuickItem *shownWithText(const QString &text) const
    {
        return qobject_cast<QQuickItem *>(findFirst(window(), [&text](QObject *object) {
            auto *item = qobject_cast<QQuickItem *>(object);
            return item && item->isVisible() && object->property("text").toString() == text;
        }));
    }

    // Whether the page shows the item whole, not scrolled away.
    [[nodiscard]] bool isInView(const QString &name) const
    {
        const QQuickItem *item = findShownNamed(window(), name);
        const auto *page = m_app.named(QStringLiteral("settingsPage"))->property("contentItem").value<QQuickItem *>();
        return item && page
               && page->mapRectToScene(page->boundingRect()).contains(item->mapRectToScene(item->boundingRect()));
    }

    // The page's button by keys, as a keyboard user reaches it: it scrolls into view with the focus.
    void pressByKeys(const QString &name)
    {
        QQuickItem *button = findShownNamed(window(), name);
        QVERIFY2(button, qPrintable(name));
        button->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasActiveFocus());
        QTest::keyClick(window(), Qt::Key_Space);
    }

    void openSettings()
    {
        QQuickItem *button = findShownNamed(window(), QStringLiteral("settingsButton"));
        QVERIFY(button);
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(button));
        QTRY_VERIFY_WITH_TIMEOUT(opened(QStringLiteral("settingsPage")), waitMs);
    }

    // Opens the import dialog on the test's folder and chooses the file by a double click.
    void importFile(const QString &fileName)
    {
        QObject *dialog = m_app.named(QStringLiteral("backupImportDialog"));
        QVERIFY(dialog);
        QVERIFY(dialog->setProperty("currentFolder", QUrl::fromLocalFile(m_files.path())));
        pressByKeys(QStringLiteral("backupImportButton"));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->property("visible").toBool(), waitMs);
        QQuickItem *entry = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((entry = shownWithText(fileName)), waitMs);
        QTest::mouseDClick(window(), Qt::LeftButton, {}, centreOf(entry));
    }

private Q_SLOTS:
    void initTestCase()
    {
        ScreenDriver::prepareProcess();
        QVERIFY(m_files.isValid());
        QVERIFY(m_demo.start());
    }
    void cleanup() { m_app.close(); }

    void exportThenImportBackByKeys()
    {
        QVERIFY(m_app.start(m_demo, QStringLiteral("1280x800")));
        const QString key = MainScreenApp::xtreamProvider(m_demo).storageKey();
        const QString favourite = QStringLiteral("{\"id\":\"1\",\"name\":\"Canal Um\"}");
        Preferences(key).setStringList(QStringLiteral("favorites_live"), {favourite});
        Settings().setTvMode(Settings::TvMode::Never);
        openSettings();

        QObject *exportDialog = m_app.named(QStringLiteral("backupExportDialog"));
        QVERIFY(exportDialog);
        QVERIFY(exportDialog->setProperty("currentFolder", QUrl::fromLocalFile(m_files.path())));
        pressByKeys(QStringLiteral("backupExportButton"));
        QTRY_VERIFY_WITH_TIMEOUT(exportDialog->property("visible").toBool(), waitMs);
        QQuickItem *nameField = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((nameField = findShownNamed(window(), QStringLiteral("fileNameTextField"))), waitMs);
        const QString fileName = nameField->property("text").toString();
        QVERIFY2(fileName.startsWith(QStringLiteral("velmora-backup-")) && fileName.endsWith(QStringLiteral(".json")),
                 qPrintable(fileName));
        QVERIFY(m_app.screenshot(QStringLiteral("backup-export-dialog")));
        QQuickItem *save = shownWithText(QStringLiteral("Salvar"));
        QVERIFY(save);
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(save));
        QTRY_VERIFY_WITH_TIMEOUT(text(QStringLiteral("backupMessage")).startsWith(QStringLiteral("Backup salvo em")),
                                 waitMs);
        const QString path = m_files.filePath(fileName);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY(written.contains("velmora_backup"));
        QVERIFY(!written.contains(DemoProvider::password));
        QVERIFY(m_app.screenshot(QStringLiteral("backup-section")));

        // Kept data that the file holds otherwise: the import asks; Escape cancels it.
        Preferences(key).setStringList(QStringLiteral("favorites_live"), {});
        Settings().setTvMode(Settings::TvMode::Always);
        importFile(fileName);
        QTRY_VERIFY_WITH_TIMEOUT(opened(QStringLiteral("backupQuestionDialog")), waitMs);
        QVERIFY2(text(QStringLiteral("backupQuestionText")).contains(QStringLiteral("configurações: Modo TV")),
                 qPrintable(text(QStringLiteral("backupQuestionText"))));
        QCOMPARE(activeItem()->objectName(), QStringLiteral("backupCancelButton"));
        QVERIFY(m_app.screenshot(QStringLiteral("backup-question")));
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!opened(QStringLiteral("backupQuestionDialog")));
        QTRY_COMPARE(text(QStringLiteral("backupMessage")), QStringLiteral("Importação cancelada: nada foi alterado."));
        QVERIFY(opened(QStringLiteral("settingsPage")));
        QCOMPARE(Settings().tvMode(), Settings::TvMode::Always);

        // Again, and "SUBSTITUIR" by the arrow keys and Return.
        importFile(fileName);
        QTRY_VERIFY_WITH_TIMEOUT(opened(QStringLiteral("backupQuestionDialog")), waitMs);
        QTRY_COMPARE(activeItem()->objectName(), QStringLiteral("backupCancelButton"));
        QTest::keyClick(window(), Qt::Key_Right);
        QCOMPARE(activeItem()->objectName(), QStringLiteral("backupKeepButton"));
        QTest::keyClick(window(), Qt::Key_Right);
        QCOMPARE(activeItem()->objectName(), QStringLiteral("backupReplaceButton"));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(text(QStringLiteral("backupMessage")).startsWith(QStringLiteral("Backup importado")),
                                 waitMs);
        QCOMPARE(Settings().tvMode(), Settings::TvMode::Never);
        QCOMPARE(Preferences(key).getStringList(QStringLiteral("favorites_live")), std::optional(QStringList{favourite}));
        // The page shows the value brought back, and the provider is still logged in.
        QCOMPARE(m_app.named(QStringLiteral("settingsPageState"))->property("tvMode").toInt(), int(Settings::TvMode::Never));
        QVERIFY(runTask(XtreamAuthService::isLoggedIn()).value());
        QTRY_COMPARE(activeItem()->objectName(), QStringLiteral("backupImportButton"));
        QTRY_VERIFY(isInView(QStringLiteral("backupMessage")));
        QVERIFY(m_app.screenshot(QStringLiteral("backup-imported")));
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!opened(QStringLiteral("settingsPage")));
        // The main screen under the page is built anew, so it shows what the backup brought back.
        const auto liveFavourites = [this] {
            const velmora::PlayerScreenState *state = m_app.state();
            return state && !state->isLoading()
                       ? state->personalLists().favoritesByType().value(velmora::ContentType::Live).size()
                       : -1;
        };
        QTRY_COMPARE_WITH_TIMEOUT(liveFavourites(), 1, waitMs);
    }
};

QTEST_MAIN(TestBackupUi)
#include "tst_backup_ui.moc"
