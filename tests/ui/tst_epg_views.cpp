// The guide views under Xvfb, fed by a real guide from the demo provider: a channel card's guide
// line and the panel with the programme on air, and the guide dialog with and without a guide.
// Screenshots go to /work/screens for a look by eye.
#include "screens/player/guide/epg_guide.h"
#include "services/xtream_service.h"

#include "async_test.h"
#include "demo_provider.h"
#include "epg_test_host.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

// A channel card, the guide panel and the dialog, as the main screen lays them out.
const char *viewSource =
    "import QtQuick\n"
    "import QtQuick.Controls\n"
    "import Velmora\n"
    "Rectangle {\n"
    "    id: root\n"
    "    required property EpgGuide guide\n"
    "    property string channelId\n"
    "    property string channelName\n"
    "    width: 560; height: 640; color: '#121212'\n"
    "    Column {\n"
    "        x: 16; y: 16; width: 380; spacing: 16\n"
    "        Rectangle {\n"
    "            width: parent.width; height: card.implicitHeight + 24; radius: 10; color: '#1e1e1e'\n"
    "            Column {\n"
    "                id: card\n"
    "                x: 12; y: 12; width: parent.width - 24; spacing: 6\n"
    "                Text { text: root.channelName; color: 'white'; font.pixelSize: 16; font.bold: true }\n"
    "                ChannelEpgLine {\n"
    "                    objectName: 'line'; width: parent.width\n"
    "                    guide: root.guide; channelId: root.channelId; channelName: root.channelName\n"
    "                    currentTitle: 'Nenhum conteúdo selecionado'; primaryColor: '#e91e63'\n"
    "                }\n"
    "            }\n"
    "        }\n"
    "        EpgPanel {\n"
    "            objectName: 'panel'; width: parent.width\n"
    "            guide: root.guide; contentId: root.channelId; contentName: root.channelName\n"
    "            contentType: 'live'; primaryColor: '#e91e63'\n"
    "        }\n"
    "    }\n"
    "    EpgDialog { objectName: 'dialog'; guide: root.guide; primaryColor: '#e91e63' }\n"
    "}\n";

// Every visible item below root whose "text" is the given text.
QList<QQuickItem *> visibleTexts(QQuickItem *root, const QString &text)
{
    QList<QQuickItem *> found;
    for (QQuickItem *child : root->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->property("text").toString() == text)
            found << child;
        found << visibleTexts(child, text);
    }
    return found;
}

} // namespace

class TestEpgViews : public QObject
{
    Q_OBJECT
    DemoProvider m_provider;
    QList<Channel> m_channels;
    QTemporaryDir m_dir;

    std::unique_ptr<EpgTestHost> xtreamHost() const { return EpgTestHost::overXtream(m_provider, m_channels); }

    std::unique_ptr<QQuickView> showFor(EpgGuide &guide, const Channel &channel)
    {
        auto view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/"));
        view->setInitialProperties({{"guide", QVariant::fromValue(&guide)},
                                    {"channelId", channel.id},
                                    {"channelName", channel.name}});
        view->setSource(QUrl::fromLocalFile(m_dir.filePath("EpgViews.qml")));
        if (view->status() != QQuickView::Ready)
            qWarning() << view->errors();
        view->show();
        return view;
    }

    static QQuickItem *dialogContent(QQuickView &view)
    {
        QObject *dialog = view.rootObject()->findChild<QObject *>("dialog");
        return dialog ? qvariant_cast<QQuickItem *>(dialog->property("contentItem"))->parentItem() : nullptr;
    }

    static void save(QQuickView &view, const QString &name)
    {
        QDir().mkpath("/work/screens");
        QVERIFY(view.grabWindow().save("/work/screens/" + name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
        qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Dark");
        QVERIFY(m_dir.isValid());
        QFile source(m_dir.filePath("EpgViews.qml"));
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write(viewSource);
        source.close();
        QVERIFY(m_provider.start());
        XtreamPlaylistService service(m_provider.baseUrl(), DemoProvider::username, DemoProvider::password);
        m_channels = runTask(service.getLiveStreams()).value_or(ChannelList()).toList();
        QVERIFY(m_channels.size() > 10);
    }

    void channelOnAirShowsLineProgressPanelAndDialog()
    {
        auto host = xtreamHost();
        EpgGuide guide(*host);
        const Channel channel = m_channels.at(6);
        QVERIFY(runTask(guide._loadEpgForChannels({channel})));
        const auto onAir = guide.currentProgramByChannel().value(channel.id);
        QVERIFY(onAir && onAir->isNow());

        auto view = showFor(guide, channel);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QQuickItem *root = view->rootObject();
        QVERIFY(root);
        QQuickItem *line = root->findChild<QQuickItem *>("line");
        QVERIFY(line);
        // Card: title on air, its time range and the progress bar; the panel repeats the title.
        QCOMPARE(visibleTexts(line, onAir->title).size(), 1);
        QCOMPARE(visibleTexts(line, onAir->timeRange()).size(), 1);
        QVERIFY(line->property("running").toBool());
        QVERIFY(visibleTexts(line, "AO VIVO").isEmpty());
        QQuickItem *panel = root->findChild<QQuickItem *>("panel");
        QCOMPARE(visibleTexts(panel, "PROGRAMAÇÃO").size(), 1);
        QCOMPARE(visibleTexts(panel, onAir->title).size(), 1);
        QCOMPARE(visibleTexts(panel, EpgGuide::_formatTime(onAir->start)).size(), 1);
        save(*view, "epg_channel_line.png");

        guide.showEpgDialog(channel.id, channel.name);
        QObject *dialog = root->findChild<QObject *>("dialog");
        QTRY_VERIFY(dialog->property("opened").toBool());
        QQuickItem *popup = dialogContent(*view);
        QCOMPARE(visibleTexts(popup, "Guia: " + channel.name).size(), 1);
        QVERIFY(!visibleTexts(popup, "Fechar").isEmpty());
        QVERIFY(visibleTexts(popup, "Nenhum guia disponível").isEmpty());
        QVERIFY(!visibleTexts(popup, onAir->title).isEmpty());
        save(*view, "epg_dialog.png");
    }

    void dialogWithoutGuideStartsARequest()
    {
        auto host = xtreamHost();
        EpgGuide guide(*host);
        const Channel channel = m_channels.at(8);
        auto view = showFor(guide, channel);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QQuickItem *line = view->rootObject()->findChild<QQuickItem *>("line");
        // No guide yet: the card shows the banner with the channel's name.
        QCOMPARE(visibleTexts(line, "AO VIVO").size(), 1);
        QCOMPARE(visibleTexts(line, channel.name).size(), 1);

        m_provider.clearRequestLog();
        guide.showEpgDialog(channel.id, channel.name);
        QObject *dialog = view->rootObject()->findChild<QObject *>("dialog");
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(visibleTexts(dialogContent(*view), "Nenhum guia disponível").size(), 1);
        save(*view, "epg_dialog_empty.png");
        QTRY_COMPARE(m_provider.countRequests("action=get_short_epg"), 1);
        QTRY_VERIFY(!guide.programsView(channel.id).isEmpty());
        // The card follows the guide that arrived.
        QTRY_VERIFY(visibleTexts(line, "AO VIVO").isEmpty());
    }
};

QTEST_MAIN(TestEpgViews)
#include "tst_epg_views.moc"
