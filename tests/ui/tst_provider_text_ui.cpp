// Provider text that looks like markup, seen through the real window on the Xvfb display: the demo
// provider names its first provider, channel, movie and series, and titles that channel's
// programmes, with it. Each place a user sees it shows it exactly as sent, and a picture named
// inside it is never fetched: a second loopback server stands for the host it names and counts what
// reaches it.

#include "async_test.h"
#include "demo_provider.h"
#include "local_http_server.h"
#include "main_screen_app.h"
#include "qml_item_finder.h"
#include "screen_driver.h"
#include "screens/player/player_screen_state.h"
#include "screens/player/series/series_flow.h"
#include "services/xtream_auth_service.h"

#include <QFontMetricsF>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <atomic>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 20000;
constexpr int plainText = 0; // Text.PlainText

// The shown text items under an item (labels inside controls among them).
void collectTexts(QQuickItem *item, QList<QQuickItem *> &texts)
{
    if (!item->isVisible())
        return;
    if (item->inherits("QQuickText"))
        texts << item;
    for (QQuickItem *child : item->childItems())
        collectTexts(child, texts);
}

} // namespace

class TestProviderTextUi : public QObject
{
    Q_OBJECT

    LocalHttpServer m_pictureHost;
    std::atomic<int> m_pictureRequests{0};
    std::unique_ptr<DemoProvider> m_demo;
    MainScreenApp m_app;
    ScreenDriver m_screen{m_app};

    PlayerScreenState *state() const { return m_screen.state(); }

    QQuickItem *shownItem(const QString &name) const
    {
        QQuickItem *found = nullptr;
        const auto shown = [&] { return (found = findShownNamed(m_app.window(), name)) != nullptr; };
        return QTest::qWaitFor(shown, waitMs) ? found : nullptr;
    }

    void click(const QString &name)
    {
        QQuickItem *target = shownItem(name);
        QVERIFY2(target, qPrintable(name));
        QTest::mouseClick(m_app.window(), Qt::LeftButton, {}, centreOf(target));
    }

    // What keeps the item from showing its text as written (read as plain text, and as wide as
    // that text is), or nothing.
    static QString notAsWritten(const QQuickItem *text)
    {
        if (text->property("textFormat").toInt() != plainText)
            return QStringLiteral("reads markup");
        const QFontMetricsF metrics(text->property("font").value<QFont>());
        const qreal padding =
            text->property("leftPadding").toReal() + text->property("rightPadding").toReal();
        const qreal shown = text->implicitWidth() - padding;
        const qreal written = metrics.horizontalAdvance(text->property("text").toString());
        // A text that wraps is laid out once more for its natural width, which may round a pixel
        // or two apart; markup that is read changes the width by far more (a link shows its text
        // only, an entity one character).
        if (qAbs(shown - written) >= std::max(1.5, written * 0.02))
            return QStringLiteral("%1 pixels wide, written %2").arg(shown).arg(written);
        return {};
    }

    // The same for the shown item of that name, once it holds the text.
    QString namedNotShowing(const QString &name, const QString &text) const
    {
        QQuickItem *item = shownItem(name);
        if (!item)
            return name + QStringLiteral(" not shown");
        if (!QTest::qWaitFor([&] { return item->property("text").toString() == text; }, waitMs))
            return name + QStringLiteral(" reads \"") + item->property("text").toString() + QLatin1Char('"');
        const QString fault = notAsWritten(item);
        return fault.isEmpty() ? fault : name + QLatin1Char(' ') + fault;
    }

    // The texts on the window that hold the provider's text and read markup, or fewer places
    // holding it than expected.
    QString placesReadingMarkup(const QString &text, int places) const
    {
        QList<QQuickItem *> texts;
        collectTexts(m_app.window()->contentItem(), texts);
        QStringList faults;
        int holding = 0;
        for (const QQuickItem *item : std::as_const(texts)) {
            if (!item->property("text").toString().contains(text))
                continue;
            ++holding;
            if (item->property("textFormat").toInt() != plainText)
                faults << QString::fromLatin1(item->metaObject()->className()) + QLatin1Char(' ') +
                              item->objectName();
        }
        if (holding < places)
            faults << QStringLiteral("%1 places of %2").arg(holding).arg(places);
        return faults.join(QStringLiteral(", "));
    }

    [[nodiscard]] QString pictureHost() const { return m_pictureHost.baseUrl(); }

private Q_SLOTS:
    void initTestCase()
    {
        ScreenDriver::prepareProcess();
        m_pictureHost.server().set_pre_routing_handler(
            [this](const httplib::Request &, httplib::Response &response) {
                ++m_pictureRequests;
                response.set_content("not a picture", "image/png");
                return httplib::Server::HandlerResponse::Handled;
            });
        m_pictureHost.start();
    }

    void init()
    {
        // Nothing on the screens may even try to fetch by itself.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("refused a request of the QML engine")));
        m_pictureRequests = 0;
        // The program starts on the login screen.
        QVERIFY(runTask(XtreamAuthService::logout()));
    }

    void cleanup()
    {
        if (m_app.window() && state())
            m_screen.stopWhatPlays();
        m_app.close();
        m_demo.reset();
    }

    void providerTextShowsAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("picture") << "<img src=\"PICTURES/x.png\">";
        QTest::newRow("bold") << "<b>x</b>";
        QTest::newRow("link") << "<a href=\"PICTURES/y\">y</a>";
        QTest::newRow("entity") << "&lt;";
        QTest::newRow("font") << "<font color=red>z</font>";
    }
    void providerTextShowsAsWritten()
    {
        QFETCH(QString, text);
        text.replace(QStringLiteral("PICTURES"), pictureHost());
        m_demo = std::make_unique<DemoProvider>();
        QVERIFY(m_demo->start({QStringLiteral("--first-name"), text}));

        // The directory: the provider's tile, then the chosen provider on the login form.
        QVERIFY(m_app.launch(m_demo->baseUrl()));
        click(QStringLiteral("chooseProviderButton"));
        QCOMPARE(namedNotShowing(QStringLiteral("providerTileName"), text), QString());
        click(QStringLiteral("providerTileName"));
        QCOMPARE(namedNotShowing(QStringLiteral("providerCardName"), text), QString());
        QCOMPARE(placesReadingMarkup(text, 1), QString());
        QTRY_VERIFY(!dialogShown(m_app.window(), QStringLiteral("providerDialog")));
        QVERIFY(m_app.screenshot(QStringLiteral("provider_text_login_") + QTest::currentDataTag()));
        m_app.close();

        // The channel: its card with the programme on air, then the banner once it plays.
        QVERIFY(m_app.start(*m_demo));
        QVERIFY(m_screen.showTab(0));
        const int channel = m_screen.rowOf(QStringLiteral("1"));
        QVERIFY(channel >= 0);
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = m_screen.listEntry(channel)));
        const auto *cardTitle = qobject_cast<QQuickItem *>(findNamed(card, QStringLiteral("cardTitle")));
        QVERIFY(cardTitle);
        QCOMPARE(cardTitle->property("text").toString(), text);
        QCOMPARE(notAsWritten(cardTitle), QString());
        state()->handleItemTap(channel);
        QVERIFY(m_screen.waitUntilPlaying());
        QCOMPARE(namedNotShowing(QStringLiteral("channelBannerName"), text), QString());
        QQuickItem *onAir = shownItem(QStringLiteral("channelBannerOnAir"));
        QVERIFY(onAir);
        QTRY_VERIFY_WITH_TIMEOUT(onAir->property("text").toString().endsWith(QStringLiteral("  ") + text),
                                 waitMs);
        QCOMPARE(notAsWritten(onAir), QString());
        // Card, programme line, banner name and programme, guide panel, action bar.
        QCOMPARE(placesReadingMarkup(text, 5), QString());
        QVERIFY(m_app.screenshot(QStringLiteral("provider_text_channel_") + QTest::currentDataTag()));
        m_screen.stopWhatPlays();

        // The movie's details.
        QVERIFY(m_screen.showTab(1));
        const int movie = m_screen.rowOf(QString::number(DemoProvider::firstMovieId));
        QVERIFY(movie >= 0);
        state()->setFocusedContent(state()->catalogue().contentModel()->content().at(movie));
        state()->actions()->showFocusedInfo();
        QObject *details = nullptr;
        QTRY_VERIFY((details = findNamed(m_app.window(), QStringLiteral("itemDetailsDialog"))));
        QTRY_VERIFY(details->property("opened").toBool());
        QCOMPARE(namedNotShowing(QStringLiteral("detailsTitle"), text), QString());
        QCOMPARE(namedNotShowing(QStringLiteral("detailsDescription"), text), QString());
        QCOMPARE(placesReadingMarkup(text, 2), QString());
        QVERIFY(m_app.screenshot(QStringLiteral("provider_text_details_") + QTest::currentDataTag()));
        state()->actions()->closeDetails();

        // The series: its card and its episode chooser.
        QVERIFY(m_screen.showTab(2));
        state()->series()._playSeriesContent(m_screen.seriesNamed(1));
        QCOMPARE(namedNotShowing(QStringLiteral("chooserTitle"), text), QString());
        QCOMPARE(placesReadingMarkup(text, 2), QString());
        QVERIFY(m_app.screenshot(QStringLiteral("provider_text_series_") + QTest::currentDataTag()));

        QCOMPARE(m_pictureRequests.load(), 0);
    }
};

QTEST_MAIN(TestProviderTextUi)
#include "tst_provider_text_ui.moc"
