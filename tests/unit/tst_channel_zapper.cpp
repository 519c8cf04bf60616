// Zapping built from its neighbours alone: the real playback flow and the parts below it, the real
// Xtream service (it makes stream URLs without the network) and a content list model the test
// fills. Covers the list rules the window tests do not reach: stored entries, lists without the
// playing channel, lists with no channel, mixed lists, a single channel, and the previous channel.

#include "playback_parts.h"
#include "screen_test_env.h"
#include "screens/player/catalogue/content_list_model.h"
#include "screens/player/common/screen_timings.h"
#include "screens/player/zapping/channel_zapper.h"
#include "services/playlist_factory.h"

#include <numeric>
#include <QtTest>

Q_DECLARE_METATYPE(velmora::CurrentContent)

using namespace velmora;
using Entry = nlohmann::ordered_json;

namespace {

Channel channel(int id)
{
    Channel result;
    result.id = QString::number(id);
    result.streamId = result.id;
    result.name = QStringLiteral("Canal %1").arg(id);
    return result;
}

CurrentContent listOf(SourceList source)
{
    CurrentContent content{std::move(source), {}};
    for (qsizetype i = 0; i < content.source.size(); ++i)
        content.indices.push_back(i);
    return content;
}

CurrentContent channels(const QList<int> &ids)
{
    QList<Channel> items;
    for (const int id : ids)
        items << channel(id);
    return listOf(SourceList(ChannelList(items)));
}

CurrentContent entries(const QList<Entry> &items)
{
    return listOf(SourceList(items));
}

CurrentContent movies(int count)
{
    QList<VodItem> items;
    for (int i = 1; i <= count; ++i) {
        VodItem movie;
        movie.streamId = QString::number(100 + i);
        movie.name = QStringLiteral("Filme %1").arg(i);
        items << movie;
    }
    return listOf(SourceList(VodList(items)));
}

struct Zapping : PlaybackParts
{
    ContentListModel shown{{[](const ContentItem &) { return false; }, [](const QString &, ContentType) { return false; }}};
    ChannelZapper zapper{{shown, playback}};

    Zapping()
    {
        playback.useService(PlaylistFactory::createService(QStringLiteral("xtream"), QStringLiteral("http://127.0.0.1:9"),
                                                           QStringLiteral("u"), QStringLiteral("p")));
    }
    void show(CurrentContent content) { shown.setContent(std::move(content)); }
    void play(const ContentItem &item) { playback._playContent(item); }
    [[nodiscard]] QString playing() const { return playback.contentId(); }
};

} // namespace

class TestChannelZapper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QSettings().clear(); }

    // Next and previous from a channel of the list, from one that is in no list, and across
    // entries that are no channel.
    void stepsThroughTheList_data()
    {
        QTest::addColumn<CurrentContent>("list");
        QTest::addColumn<int>("playingId");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("expected");
        const CurrentContent three = channels({1, 2, 3});
        QTest::newRow("next") << three << 1 << 1 << "2";
        QTest::newRow("previous wraps") << three << 1 << -1 << "3";
        QTest::newRow("next wraps") << three << 3 << 1 << "1";
        QTest::newRow("not in the list: next is the first") << three << 9 << 1 << "1";
        QTest::newRow("not in the list: previous is the last") << three << 9 << -1 << "3";
        const CurrentContent favourites = entries({Entry{{"id", "7"}, {"type", "live"}, {"name", "Sete"}},
                                                   Entry{{"id", "5"}, {"type", "movie"}, {"name", "Filme"}},
                                                   Entry{{"id", "8"}, {"type", "live"}, {"name", "Oito"}}});
        QTest::newRow("stored entries, a movie between") << favourites << 7 << 1 << "8";
        QTest::newRow("stored entries, back across the movie") << favourites << 8 << -1 << "7";
    }
    void stepsThroughTheList()
    {
        QFETCH(CurrentContent, list);
        QFETCH(int, playingId);
        QFETCH(int, direction);
        QFETCH(QString, expected);
        Zapping zapping;
        zapping.show(list);
        zapping.play(channel(playingId));
        QVERIFY(zapping.zapper.canZap());
        QVERIFY(direction > 0 ? zapping.zapper.next() : zapping.zapper.previous());
        QCOMPARE(zapping.playing(), expected);
        QCOMPARE(zapping.playback.contentType(), ContentType::Live);
    }

    // Nothing to step to: no live channel plays, the only channel plays already, or the list
    // holds no channel and none was played from a list.
    void nothingToZap()
    {
        Zapping zapping;
        zapping.show(channels({1, 2}));
        QVERIFY(!zapping.zapper.canZap());
        QVERIFY(!zapping.zapper.next());
        QVERIFY(zapping.playing().isEmpty());

        zapping.play(Entry{{"id", "101"}, {"type", "movie"}});
        QVERIFY(!zapping.zapper.next());
        QCOMPARE(zapping.playing(), QStringLiteral("101"));

        zapping.show(channels({4}));
        zapping.play(channel(4));
        QVERIFY(!zapping.zapper.canZap());
        QVERIFY(!zapping.zapper.next());
        QCOMPARE(zapping.playing(), QStringLiteral("4"));

        Zapping moviesShown;
        moviesShown.show(movies(3));
        moviesShown.play(channel(4));
        QVERIFY(!moviesShown.zapper.canZap());
        QVERIFY(!moviesShown.zapper.previous());
        QCOMPARE(moviesShown.playing(), QStringLiteral("4"));
    }

    // While movies are shown, zapping keeps to the channel list the playing channel was found in.
    void keepsToTheChannelListWhileMoviesAreShown()
    {
        Zapping zapping;
        zapping.show(channels({1, 2, 3}));
        zapping.play(channel(2));
        QVERIFY(zapping.zapper.canZap());
        zapping.show(movies(5));
        QVERIFY(zapping.zapper.next());
        QCOMPARE(zapping.playing(), QStringLiteral("3"));
        QVERIFY(zapping.zapper.next());
        QCOMPARE(zapping.playing(), QStringLiteral("1"));
    }

    // A number counts from 1 in the list; past its end, at 0 or on an entry that is no channel it
    // plays nothing and says so.
    void numbers_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << 1 << "1";
        QTest::newRow("last") << 4 << "9";
        QTest::newRow("past the end") << 5 << "";
        QTest::newRow("zero") << 0 << "";
        QTest::newRow("the movie entry") << 3 << "";
    }
    void numbers()
    {
        QFETCH(int, number);
        QFETCH(QString, expected);
        Zapping zapping;
        zapping.show(entries({Entry{{"id", "1"}, {"type", "live"}}, Entry{{"id", "2"}, {"type", "live"}},
                              Entry{{"id", "5"}, {"type", "movie"}}, Entry{{"id", "9"}, {"type", "live"}}}));
        zapping.play(Entry{{"id", "2"}, {"type", "live"}});
        const bool played = zapping.zapper.playNumber(number);
        QCOMPARE(played, !expected.isEmpty());
        QCOMPARE(zapping.playing(), played ? expected : QStringLiteral("2"));
        const QString notice = zapping.zapper.numberEntry()->text();
        QCOMPARE(notice, played ? QString() : QStringLiteral("Canal %1 não existe").arg(number));
    }

    // Digits typed on build the number, Enter takes it at once, and the banner numbers the channel.
    void typedNumberPlaysAndTheBannerNumbersIt()
    {
        ScreenTimings::current().channelNumberEntry = std::chrono::seconds(30);
        Zapping zapping;
        QList<int> ids(12);
        std::iota(ids.begin(), ids.end(), 1);
        zapping.show(channels(ids));
        zapping.play(channel(1));
        QVERIFY(zapping.zapper.handleKey(Qt::Key_1, false));
        QVERIFY(zapping.zapper.handleKey(Qt::Key_2, false));
        QCOMPARE(zapping.zapper.numberEntry()->text(), QStringLiteral("12"));
        QVERIFY(!zapping.zapper.handleKey(Qt::Key_3, true));
        QVERIFY(zapping.zapper.handleKey(Qt::Key_Return, false));
        QCOMPARE(zapping.playing(), QStringLiteral("12"));
        QVERIFY(zapping.zapper.banner()->isShown());
        QCOMPARE(zapping.zapper.banner()->number(), 12);
        QCOMPARE(zapping.zapper.banner()->name(), QStringLiteral("Canal 12"));
        QVERIFY(!zapping.zapper.handleKey(Qt::Key_Return, false));
    }

    // The previous channel goes back and forth; a replayed channel is not its own previous one.
    void recallGoesBackAndForth()
    {
        Zapping zapping;
        zapping.show(channels({1, 2, 3}));
        zapping.play(channel(1));
        QVERIFY(!zapping.zapper.recall());
        zapping.play(channel(3));
        zapping.play(channel(3));
        QVERIFY(zapping.zapper.recall());
        QCOMPARE(zapping.playing(), QStringLiteral("1"));
        QVERIFY(zapping.zapper.recall());
        QCOMPARE(zapping.playing(), QStringLiteral("3"));
    }

    // Once the screen went, keys and a number still waiting do nothing.
    void closedZapperDoesNothing()
    {
        ScreenTimings::current().channelNumberEntry = std::chrono::milliseconds(20);
        Zapping zapping;
        zapping.show(channels({1, 2, 3}));
        zapping.play(channel(1));
        QVERIFY(zapping.zapper.handleKey(Qt::Key_3, false));
        zapping.zapper.close();
        QTest::qWait(60);
        QCOMPARE(zapping.playing(), QStringLiteral("1"));
        QVERIFY(!zapping.zapper.handleKey(Qt::Key_PageDown, false));
        QCOMPARE(zapping.playing(), QStringLiteral("1"));
    }
};

int main(int argc, char *argv[])
{
    isolatePreferences();
    QGuiApplication app(argc, argv);
    nameApplication();
    TestChannelZapper test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_channel_zapper.moc"
