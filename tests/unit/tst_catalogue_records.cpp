#include "core/failure.h"
#include "models/json_text.h"
#include "models/playlist_models.h"

#include <QtTest>

using namespace velmora;

namespace {

// Each reader gets one object parsed from a JSON text; the parser keeps the element alive.
struct Parsed
{
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    explicit Parsed(const QByteArray &json) { object = parser.parse(json.constData(), size_t(json.size())).get_object().value(); }
};

QByteArray dumped(const nlohmann::ordered_json &json)
{
    return QByteArray::fromStdString(json.dump());
}

} // namespace

class TestCatalogueRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textFormsOfValues_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("absent");
        QTest::newRow("integer") << QByteArray(R"({"v":1234})") << "1234" << false;
        QTest::newRow("real") << QByteArray(R"({"v":4.5})") << "4.5" << false;
        QTest::newRow("whole real keeps its point") << QByteArray(R"({"v":4.0})") << "4.0" << false;
        QTest::newRow("negative integer") << QByteArray(R"({"v":-7})") << "-7" << false;
        QTest::newRow("zero") << QByteArray("{\"v\":0}") << "0" << false;
        QTest::newRow("largest signed") << QByteArray("{\"v\":9223372036854775807}") << "9223372036854775807" << false;
        QTest::newRow("smallest signed") << QByteArray("{\"v\":-9223372036854775808}") << "-9223372036854775808" << false;
        QTest::newRow("largest unsigned") << QByteArray("{\"v\":18446744073709551615}") << "18446744073709551615" << false;
        QTest::newRow("exponent") << QByteArray(R"({"v":1e3})") << "1000.0" << false;
        QTest::newRow("shortest round trip") << QByteArray(R"({"v":0.1})") << "0.1" << false;
        QTest::newRow("true") << QByteArray(R"({"v":true})") << "true" << false;
        QTest::newRow("false") << QByteArray(R"({"v":false})") << "false" << false;
        QTest::newRow("string") << QByteArray(R"({"v":"Ação"})") << "Ação" << false;
        QTest::newRow("object minified") << QByteArray(R"({"v": {"a" : [1, 2.5]}})") << R"({"a":[1,2.5]})" << false;
        QTest::newRow("null is missing") << QByteArray(R"({"v":null})") << "" << true;
        QTest::newRow("missing") << QByteArray(R"({"w":1})") << "" << true;
    }
    void textFormsOfValues()
    {
        QFETCH(QByteArray, item);
        QFETCH(QString, text);
        QFETCH(bool, absent);
        Parsed parsed(item);
        QCOMPARE(firstText(parsed.object, {"v"}), absent ? std::nullopt : std::optional<QString>(text));
        const auto json = nlohmann::ordered_json::parse(item.toStdString());
        QCOMPARE(firstText(json, {"v"}), absent ? std::nullopt : std::optional<QString>(text));
    }

    // Readers: defaults, the order of fallback keys, and the exact toJson text (key order included).
    void readers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("channel defaults") << "channel" << QByteArray("{}")
            << QByteArray(R"({"id":"","name":"Sem nome","url":"","logo":null,"group":null,"category":null,"isLive":true,"streamType":"live","streamId":null})");
        QTest::newRow("channel numbers as text") << "channel"
            << QByteArray(R"({"stream_id":1234,"name":"Canal","stream_icon":"l/x.png","category_name":"News","category_id":12})")
            << QByteArray(R"({"id":"1234","name":"Canal","url":"","logo":"l/x.png","group":"News","category":"12","isLive":true,"streamType":"live","streamId":"1234"})");
        QTest::newRow("movie defaults") << "movie" << QByteArray("{}")
            << QByteArray(R"({"id":"","name":"Sem nome","stream_id":"","stream_icon":null,"rating":null,"year":null,"duration":null,"plot":null,"category_id":null,"category_name":null})");
        QTest::newRow("movie fallbacks") << "movie"
            << QByteArray(R"({"stream_id":7,"name":"Filme","rating":null,"rating_5based":4.5,"runtime":"90","description":"d","year":2019})")
            << QByteArray(R"({"id":"7","name":"Filme","stream_id":"7","stream_icon":null,"rating":"4.5","year":"2019","duration":"90","plot":"d","category_id":null,"category_name":null})");
        QTest::newRow("movie first key wins") << "movie"
            << QByteArray(R"({"rating":"8","rating_5based":4.0,"duration":"01:30:00","runtime":"90","plot":"p","description":"d"})")
            << QByteArray(R"({"id":"","name":"Sem nome","stream_id":"","stream_icon":null,"rating":"8","year":null,"duration":"01:30:00","plot":"p","category_id":null,"category_name":null})");
        // A repeated key counts by its first value, as a key lookup would give it; key order never matters.
        QTest::newRow("movie repeated key keeps first") << "movie"
            << QByteArray("{\"rating\":null,\"name\":\"A\",\"rating\":\"9\",\"name\":\"B\",\"rating_5based\":3}")
            << QByteArray("{\"id\":\"\",\"name\":\"A\",\"stream_id\":\"\",\"stream_icon\":null,\"rating\":\"3\",\"year\":null,\"duration\":null,\"plot\":null,\"category_id\":null,\"category_name\":null}");
        QTest::newRow("movie fallback key first in text") << "movie"
            << QByteArray("{\"description\":\"d\",\"rating_5based\":2,\"plot\":\"p\",\"rating\":\"7\"}")
            << QByteArray("{\"id\":\"\",\"name\":\"Sem nome\",\"stream_id\":\"\",\"stream_icon\":null,\"rating\":\"7\",\"year\":null,\"duration\":null,\"plot\":\"p\",\"category_id\":null,\"category_name\":null}");
        QTest::newRow("channel escaped key and unknown keys") << "channel"
            << QByteArray("{\"nam\":1,\"names\":2,\"na\\u006de\":\"X\",\"\":3,\"stream_id\":5}")
            << QByteArray("{\"id\":\"5\",\"name\":\"X\",\"url\":\"\",\"logo\":null,\"group\":null,\"category\":null,\"isLive\":true,\"streamType\":\"live\",\"streamId\":\"5\"}");
        QTest::newRow("series repeated null cover falls back") << "series"
            << QByteArray("{\"cover\":null,\"cover\":\"c\",\"stream_icon\":\"i\"}")
            << QByteArray("{\"id\":\"\",\"name\":\"Sem nome\",\"series_id\":\"\",\"cover\":\"i\",\"plot\":null,\"year\":null,\"rating\":null,\"episodes\":[]}");
        QTest::newRow("series cover from stream_icon") << "series"
            << QByteArray(R"({"series_id":3,"name":"S","stream_icon":"i","rating_5based":4.0})")
            << QByteArray(R"({"id":"3","name":"S","series_id":"3","cover":"i","plot":null,"year":null,"rating":"4.0","episodes":[]})");
        QTest::newRow("episode defaults") << "episode" << QByteArray("{}")
            << QByteArray(R"({"id":"","title":"Episódio","stream_id":"","plot":null,"duration":null,"season":"1","episode":"1"})");
        QTest::newRow("episode fallbacks") << "episode"
            << QByteArray(R"({"episode_id":55,"name":"Piloto","description":"x y","info":{"duration":"00:42:00"},"season":2,"episode":4})")
            << QByteArray(R"({"id":"55","title":"Piloto","stream_id":"55","plot":"x y","duration":"00:42:00","season":"2","episode":"4"})");
        // "T2xhIE11bmRv" is base64 of "Ola Mundo"; "YWJj" of "abc" (too short to replace).
        QTest::newRow("episode base64 decoded") << "episode"
            << QByteArray(R"({"id":"1","title":"T2xhIE11bmRv","plot":"YWJj","duration":"10"})")
            << QByteArray(R"({"id":"1","title":"Ola Mundo","stream_id":"1","plot":"YWJj","duration":"10","season":"1","episode":"1"})");
        QTest::newRow("episode title not base64") << "episode"
            << QByteArray(R"({"id":"1","title":"Ola Mundo","plot":"T2xhIE11bmRv!"})")
            << QByteArray(R"({"id":"1","title":"Ola Mundo","stream_id":"1","plot":"T2xhIE11bmRv!","duration":null,"season":"1","episode":"1"})");
        QTest::newRow("episode base64 not utf-8 stays") << "episode"
            << QByteArray(R"({"title":"wyhBQkNE"})")
            << QByteArray(R"({"id":"","title":"wyhBQkNE","stream_id":"","plot":null,"duration":null,"season":"1","episode":"1"})");
        QTest::newRow("episode unpadded stays") << "episode"
            << QByteArray(R"({"title":"T2xhIE11bmRvIQ"})")
            << QByteArray(R"({"id":"","title":"T2xhIE11bmRvIQ","stream_id":"","plot":null,"duration":null,"season":"1","episode":"1"})");
    }
    void readers()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, item);
        QFETCH(QByteArray, json);
        Parsed parsed(item);
        nlohmann::ordered_json written;
        if (kind == u"channel")
            written = Channel::fromXtreamJson(parsed.object).toJson();
        else if (kind == u"movie")
            written = VodItem::fromXtreamJson(parsed.object).toJson();
        else if (kind == u"series")
            written = SeriesItem::fromXtreamJson(parsed.object).toJson();
        else
            written = Episode::fromXtreamJson(parsed.object).toJson();
        QCOMPARE(dumped(written), json);
    }

    void episodeSeasonFromCaller()
    {
        Parsed parsed(R"({"id":"9","season":5})");
        QCOMPARE(Episode::fromXtreamJson(parsed.object, QStringLiteral("3")).season, QStringLiteral("3"));
        QCOMPARE(Episode::fromXtreamJson(parsed.object).season, QStringLiteral("5"));
    }

    void episodeInfoNotObjectFails()
    {
        Parsed listInfo(R"({"id":"9","info":[1]})");
        QVERIFY_THROWS_EXCEPTION(Failure, Episode::fromXtreamJson(listInfo.object));
        Parsed withDuration(R"({"id":"9","duration":"5","info":[1]})");
        QCOMPARE(Episode::fromXtreamJson(withDuration.object).duration, QStringLiteral("5"));
        Parsed nullInfo(R"({"id":"9","info":null})");
        QCOMPARE(Episode::fromXtreamJson(nullInfo.object).duration, std::nullopt);
    }

    void extractYear_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("year");
        QTest::newRow("first of two") << "Filme 1999 remaster 2005" << "1999";
        QTest::newRow("in parentheses") << "Filme Y (2019) 1080p" << "2019";
        QTest::newRow("out of range") << "Odisseia 2150" << "";
        QTest::newRow("not a whole word") << "Codigo 19999" << "";
        QTest::newRow("glued to letters") << "ano2019" << "";
        QTest::newRow("accented neighbour is a boundary") << "é2019" << "2019";
        QTest::newRow("none") << "Canal Z HD" << "";
    }
    void extractYear()
    {
        QFETCH(QString, name);
        QFETCH(QString, year);
        QCOMPARE(VodItem::_extractYear(name), year);
        QVERIFY(!VodItem::_extractYear(name).isNull() || year.isEmpty());
    }

    // The guide id and archive of a live stream, as numbers or texts; neither is part of the stored form.
    void channelGuideAndArchive_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("guideId");
        QTest::addColumn<int>("archiveDays");
        QTest::newRow("numbers") << QByteArray(R"({"stream_id":1,"epg_channel_id":"um.br","tv_archive":1,"tv_archive_duration":3})")
                                 << "um.br" << 3;
        QTest::newRow("texts") << QByteArray(R"({"stream_id":1,"epg_channel_id":"","tv_archive":"1","tv_archive_duration":"7"})")
                               << "" << 7;
        QTest::newRow("archive off") << QByteArray(R"({"stream_id":1,"tv_archive":0,"tv_archive_duration":"7"})") << QString() << 0;
        QTest::newRow("duration not a number") << QByteArray(R"({"stream_id":1,"tv_archive":1,"tv_archive_duration":"x"})")
                                               << QString() << 0;
    }

    void channelGuideAndArchive()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, guideId);
        QFETCH(int, archiveDays);
        simdjson::dom::parser parser;
        const Channel channel = Channel::fromXtreamJson(parser.parse(json.constData(), size_t(json.size())).get_object());
        QCOMPARE(channel.guideId.value_or(QString()), guideId);
        QCOMPARE(channel.guideId.has_value(), !guideId.isNull());
        QCOMPARE(channel.archiveDays, archiveDays);
        QVERIFY(!QByteArray::fromStdString(channel.toJson().dump()).contains("archive"));
    }

    void fromM3UChannel()
    {
        Channel entry;
        entry.id = QStringLiteral("minha_serie_s01e02_abc");
        entry.name = QStringLiteral("Minha Serie S01E02 2021");
        entry.logo = QStringLiteral("l/p.png");
        entry.group = entry.category = QStringLiteral("Séries");
        const SeriesItem series = SeriesItem::fromM3UChannel(entry, QStringLiteral("Minha Serie"));
        QCOMPARE(dumped(series.toJson()),
                 QByteArray(R"({"id":"minha_serie","name":"Minha Serie","series_id":"minha_serie","cover":"l/p.png","plot":null,"year":"2021","rating":null,"episodes":[]})"));
        const VodItem movie = VodItem::fromM3UChannel(entry);
        QCOMPARE(dumped(movie.toJson()),
                 QByteArray(R"({"id":"minha_serie_s01e02_abc","name":"Minha Serie S01E02 2021","stream_id":"minha_serie_s01e02_abc","stream_icon":"l/p.png","rating":null,"year":"2021","duration":null,"plot":null,"category_id":null,"category_name":"Séries"})"));
    }

    void seriesToJsonWithEpisodes()
    {
        SeriesItem series;
        series.id = series.seriesId = QStringLiteral("1");
        series.name = QStringLiteral("S");
        Episode first{QStringLiteral("10"), QStringLiteral("A"), QStringLiteral("10"), std::nullopt, std::nullopt, QStringLiteral("1"), QStringLiteral("1")};
        Episode second = first;
        second.id = second.streamId = QStringLiteral("11");
        second.episodeNum = QStringLiteral("2");
        series.episodes = {first, second};
        const QByteArray expected =
            R"({"id":"1","name":"S","series_id":"1","cover":null,"plot":null,"year":null,"rating":null,"episodes":[)"
            R"({"id":"10","title":"A","stream_id":"10","plot":null,"duration":null,"season":"1","episode":"1"},)"
            R"({"id":"11","title":"A","stream_id":"11","plot":null,"duration":null,"season":"1","episode":"2"}]})";
        QCOMPARE(dumped(series.toJson()), expected);
        QCOMPARE(series.toString(), QStringLiteral("SeriesItem{id: 1, name: S, episodes: 2}"));
    }

    void textForms()
    {
        Parsed channel(R"({"stream_id":5,"name":"C %1"})");
        QCOMPARE(Channel::fromXtreamJson(channel.object).toString(), QStringLiteral("Channel{id: 5, name: C %1, category: null}"));
        Parsed movie(R"({"stream_id":6,"name":"M","year":"2001"})");
        QCOMPARE(VodItem::fromXtreamJson(movie.object).toString(), QStringLiteral("VodItem{id: 6, name: M, year: 2001}"));
        Parsed episode(R"({"id":7,"title":"E","season":"2","episode_num":3})");
        QCOMPARE(Episode::fromXtreamJson(episode.object).toString(), QStringLiteral("Episode{id: 7, title: E, season: 2, episode: 3}"));
        const Category category{QStringLiteral("12"), QStringLiteral("Notícias"), QStringLiteral("live")};
        QCOMPARE(category.toString(), QStringLiteral("Category{id: 12, name: Notícias, type: live}"));
        QCOMPARE(dumped(category.toJson()), QByteArray(R"({"id":"12","name":"Notícias","type":"live"})"));
    }
};

QTEST_GUILESS_MAIN(TestCatalogueRecords)
#include "tst_catalogue_records.moc"
