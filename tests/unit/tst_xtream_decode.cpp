#include "core/failure.h"
#include "models/playlist_models.h"
#include "services/xtream_decode.h"

#include <QtTest>

using namespace velmora;

namespace {

// The item lists are read in one pass over the text; the record readers take a parsed document.
// Both must give the same records and refuse the same malformed answers.

QByteArray dumped(const nlohmann::ordered_json &json)
{
    return QByteArray::fromStdString(json.dump());
}

template<typename Decode>
QList<QByteArray> listForms(const QByteArray &json, Decode decode)
{
    const simdjson::padded_string padded(json.constData(), size_t(json.size()));
    QList<QByteArray> forms;
    for (const auto &record : decode(simdjson::padded_string_view(padded)))
        forms.append(dumped(record.toJson()));
    return forms;
}

template<typename Record>
QList<QByteArray> documentForms(const QByteArray &json)
{
    simdjson::dom::parser parser;
    QList<QByteArray> forms;
    for (const simdjson::dom::element item : checkedJson(parser.parse(json.constData(), size_t(json.size())).get_array()))
        forms.append(dumped(Record::fromXtreamJson(checkedJson(item.get_object())).toJson()));
    return forms;
}

template<typename Decode>
bool decodes(const QByteArray &json, Decode decode)
{
    try {
        (void)listForms(json, decode);
        return true;
    } catch (const Failure &) {
        return false;
    }
}

bool documentAccepts(const QByteArray &json)
{
    try {
        (void)documentForms<Channel>(json);
        return true;
    } catch (const Failure &) {
        return false;
    }
}

} // namespace

class TestXtreamDecode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listsReadLikeTheRecordReaders_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::newRow("all fields") << QByteArray(
            "{\"num\":1,\"name\":\"Filme A\",\"stream_type\":\"movie\",\"stream_id\":42,\"stream_icon\":\"http:\\/\\/x\\/a.jpg\","
            "\"rating\":\"7.5\",\"rating_5based\":3.8,\"category_id\":\"3\",\"category_name\":\"Ação\",\"plot\":\"P\","
            "\"year\":\"2001\",\"duration\":\"01:30:00\",\"series_id\":7,\"cover\":\"c.jpg\"}");
        QTest::newRow("fallback key before its first choice")
            << QByteArray("{\"rating_5based\":4.5,\"rating\":\"9\",\"description\":\"D\",\"plot\":\"P\",\"runtime\":\"90\"}");
        QTest::newRow("first choice null") << QByteArray("{\"rating\":null,\"rating_5based\":4.5,\"plot\":null,\"description\":\"D\"}");
        QTest::newRow("repeated key keeps the first") << QByteArray("{\"name\":\"A\",\"name\":\"B\",\"stream_id\":1,\"stream_id\":2}");
        QTest::newRow("repeated key first null") << QByteArray("{\"rating\":null,\"rating\":\"9\",\"rating_5based\":2}");
        QTest::newRow("numbers") << QByteArray(
            "{\"stream_id\":-0,\"series_id\":18446744073709551615,\"name\":1e3,\"rating\":0.1,\"year\":-7,\"plot\":4.0,"
            "\"category_id\":9223372036854775807,\"duration\":1.5e-7,\"cover\":-9223372036854775808}");
        QTest::newRow("booleans and composites") << QByteArray(
            "{\"name\": { \"a\" : [1, 2.50, \"\\u00e9\\/\"] }, \"stream_icon\":[ ],\"category_name\":true,\"category_id\":false}");
        QTest::newRow("escapes in values") << QByteArray(
            "{\"name\":\"A\\\"B\\\\C\\/D\\u00e9\\ud83c\\udfac\\n\",\"plot\":\"tab\\there\",\"cover\":\"\"}");
        QTest::newRow("escaped keys") << QByteArray("{\"n\\u0061me\":\"X\",\"stream\\u005fid\":5,\"name\":\"Y\"}");
        // Texts are searched for escapes 16 bytes at a time: escapes at and around block edges.
        QTest::newRow("escapes at block edges") << QByteArray(
            "{\"name\":\"123456789012345\\/\",\"plot\":\"1234567890123456\\/\",\"cover\":\"12345678901234567890123456789012\\n\","
            "\"stream_icon\":\"\\/234567890123456\",\"category_name\":\"123456789012345678901234567890\\u00e9\"}");
        QTest::newRow("long key with an escape past its first block")
            << QByteArray("{\"category_nam\\u0065\":\"C\",\"abcdefghijklmnopq\\u0072\":\"x\",\"name\":\"N\"}");
        QTest::newRow("odd bytes and spacing") << QByteArray(
            "{ \"name\" :\t\"Canal 🎬 Ação\" ,\n\"stream_id\"\r\n:\"0012\" , \"category_name\" : \"\xc2\xa0\" }");
        QTest::newRow("unread nested values") << QByteArray(
            "{\"info\":{\"a\":[{\"b\":null},[],{}],\"c\":\"\\u0041\"},\"backdrop_path\":[\"x\",\"y\"],\"name\":\"N\"}");
        QTest::newRow("empty object") << QByteArray("{}");
    }
    void listsReadLikeTheRecordReaders()
    {
        QFETCH(QByteArray, item);
        const QByteArray list = "[" + item + " , " + item + "]";
        QCOMPARE(listForms(list, [](auto body) { return decodeChannels(body); }), documentForms<Channel>(list));
        QCOMPARE(listForms(list, [](auto body) { return decodeVodItems(body); }), documentForms<VodItem>(list));
        QCOMPARE(listForms(list, [](auto body) { return decodeSeriesItems(body); }), documentForms<SeriesItem>(list));
    }

    void listsRefuseWhatADocumentParseRefuses_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty list") << QByteArray(" [ ] ") << true;
        QTest::newRow("empty items") << QByteArray("[{},{}]\n") << true;
        QTest::newRow("bad atom in an unread member") << QByteArray("[{\"num\":tru}]") << false;
        QTest::newRow("bad null in a nested value") << QByteArray("[{\"info\":{\"b\":nul}}]") << false;
        QTest::newRow("bad escape in an unread member") << QByteArray("[{\"x\":\"\\q\"}]") << false;
        QTest::newRow("bad escape in a key") << QByteArray("[{\"n\\qme\":1}]") << false;
        QTest::newRow("bad escape past a text's first block") << QByteArray("[{\"x\":\"12345678901234567\\q\"}]") << false;
        QTest::newRow("bad escape at a block edge of a read text") << QByteArray("[{\"name\":\"123456789012345\\q\"}]") << false;
        QTest::newRow("leading zero") << QByteArray("[{\"num\":01}]") << false;
        QTest::newRow("trailing comma") << QByteArray("[{\"a\":[1,]}]") << false;
        QTest::newRow("missing comma") << QByteArray("[{\"name\":\"x\"} {}]") << false;
        QTest::newRow("trailing content") << QByteArray("[{}] x") << false;
        QTest::newRow("extra bracket") << QByteArray("[{}]]") << false;
        QTest::newRow("unclosed") << QByteArray("[{\"name\":\"x\"}") << false;
        QTest::newRow("not an array") << QByteArray("{\"a\":1}") << false;
        QTest::newRow("element not an object") << QByteArray("[1]") << false;
        QTest::newRow("invalid UTF-8") << QByteArray("[{\"name\":\"\xff\"}]") << false;
        QTest::newRow("raw control character") << QByteArray("[{\"name\":\"a\x01\"}]") << false;
        QTest::newRow("empty body") << QByteArray("") << false;
    }
    void listsRefuseWhatADocumentParseRefuses()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        QCOMPARE(documentAccepts(json), valid);
        QCOMPARE(decodes(json, [](auto body) { return decodeChannels(body); }), valid);
        QCOMPARE(decodes(json, [](auto body) { return decodeVodItems(body); }), valid);
        QCOMPARE(decodes(json, [](auto body) { return decodeSeriesItems(body); }), valid);
    }

    // Equal texts of one answer share a stored copy; the records still read as separate values.
    void repeatedTextsShareOneBuffer()
    {
        const QByteArray list = "[{\"category_id\":\"3\",\"category_name\":\"Filmes\",\"name\":\"A\"},"
                                "{\"category_id\":\"3\",\"category_name\":\"Filmes\",\"name\":\"A\"}]";
        const simdjson::padded_string padded(list.constData(), size_t(list.size()));
        const VodList movies = decodeVodItems(simdjson::padded_string_view(padded));
        QCOMPARE(movies.size(), 2);
        QCOMPARE(movies[1].categoryName, QStringLiteral("Filmes"));
        QVERIFY(movies.record(0).categoryName == movies.record(1).categoryName);
        QVERIFY(movies.record(0).categoryId == movies.record(1).categoryId);
        QVERIFY(movies.record(0).name != movies.record(1).name);
    }
};

QTEST_GUILESS_MAIN(TestXtreamDecode)
#include "tst_xtream_decode.moc"
