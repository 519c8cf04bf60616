// Every reader of provider JSON refuses an answer nested deeper than any real one exactly as it
// refuses a malformed answer (same result, same console lines), and reads nesting up to the limit
// as before. The answers come from a loopback HTTP server through the real services.

#include "models/json_depth.h"
#include "services/xtream_auth_service.h"
#include "services/xtream_service.h"

#include "local_http_server.h"
#include "logged_run.h"

#include <QtTest>

#include <mutex>
#include <string>

using namespace velmora;

namespace {

// Serves the same body on every path: each row needs one answer only.
class FixedAnswerServer
{
public:
    FixedAnswerServer()
    {
        m_server.server().Get(".*", [this](const httplib::Request &, httplib::Response &response) {
            std::lock_guard lock(m_mutex);
            response.set_content(m_body, "application/json");
        });
        m_server.start();
    }

    void answer(std::string body)
    {
        std::lock_guard lock(m_mutex);
        m_body = std::move(body);
    }
    [[nodiscard]] QString baseUrl() const { return m_server.baseUrl(); }

private:
    LocalHttpServer m_server;
    std::mutex m_mutex;
    std::string m_body;
};

enum class Reader { Guide, Directory, Categories, ListReadMember, ListSkippedMember, SeriesInfo, LoginCheck, ConnectionTest };

// A reader and an answer it reads in full, with "@" where a value of some nesting goes.
struct ReaderCase
{
    const char *name;
    Reader reader;
    std::string_view answer;
};

constexpr ReaderCase readers[] = {
    {"guide", Reader::Guide, R"([{"title":@,"start_timestamp":"1714604400"}])"},
    {"directory", Reader::Directory,
     R"({"success":true,"providers":[{"id":"1","provider_name":"Demo","dns_url":"http://127.0.0.1:9","logo":@}]})"},
    {"categories", Reader::Categories, R"([{"category_id":"1","category_name":"Notícias","extra":@}])"},
    {"movies, member read", Reader::ListReadMember, R"([{"stream_id":1,"name":@}])"},
    {"movies, member skipped", Reader::ListSkippedMember, R"([{"stream_id":1,"name":"Filme","backdrop_path":@}])"},
    {"series info", Reader::SeriesInfo, R"({"episodes":{"1":[{"id":"11","title":"Piloto","extra":@}]}})"},
    {"login check", Reader::LoginCheck, R"({"user_info":{"status":"Active","extra":@}})"},
    {"connection test", Reader::ConnectionTest, R"({"user_info":{"status":"Active","extra":@}})"},
};

std::string_view before(const ReaderCase &reader)
{
    return reader.answer.substr(0, reader.answer.find('@'));
}

std::string_view after(const ReaderCase &reader)
{
    return reader.answer.substr(reader.answer.find('@') + 1);
}

// The arrays and objects around the placeholder (no answer above holds a bracket inside a string).
int levelsAround(const ReaderCase &reader)
{
    int levels = 0;
    for (const char c : before(reader))
        levels += (c == '[' || c == '{') - (c == ']' || c == '}');
    return levels;
}

std::string withValue(const ReaderCase &reader, const std::string &value)
{
    return std::string(before(reader)) + value + std::string(after(reader));
}

// The answer nesting `depth` arrays and objects in all, the innermost one holding a number.
std::string nestedTo(const ReaderCase &reader, int depth)
{
    const size_t inner = size_t(depth - levelsAround(reader));
    return withValue(reader, std::string(inner, '[') + '1' + std::string(inner, ']'));
}

// The answer cut short after a run of opening brackets.
std::string openBrackets(const ReaderCase &reader, int count)
{
    return std::string(before(reader)) + std::string(size_t(count), '[');
}

// What a reader gave: how many records, and its console lines without their error details.
struct Outcome
{
    qsizetype records = 0;
    QStringList lines;
};

template<typename Result>
Outcome outcomeOf(const LoggedRun<Result> &run)
{
    Outcome outcome;
    if constexpr (std::is_same_v<Result, bool>)
        outcome.records = run.result ? 1 : 0;
    else
        outcome.records = run.result.size();
    for (const QString &line : run.lines)
        outcome.lines << line.section(QStringLiteral(": "), 0, 0);
    return outcome;
}

} // namespace

class TestJsonNesting : public QObject
{
    Q_OBJECT
    FixedAnswerServer m_server;

    Outcome read(Reader reader, const std::string &answer)
    {
        m_server.answer(answer);
        const QString base = m_server.baseUrl();
        XtreamPlaylistService service(base, QStringLiteral("demo"), QStringLiteral("demo123"));
        switch (reader) {
        case Reader::Guide:
            return outcomeOf(runLogged([&] { return service.getEpgForChannel(QStringLiteral("5")); }));
        case Reader::Directory:
            return outcomeOf(runLogged([&] { return XtreamAuthService::fetchProviders(base); }));
        case Reader::Categories:
            return outcomeOf(runLogged([&] { return service.getLiveCategories(); }));
        case Reader::ListReadMember:
        case Reader::ListSkippedMember:
            return outcomeOf(runLogged([&] { return service.getMovies(); }));
        case Reader::SeriesInfo:
            return outcomeOf(runLogged([&] { return service.getSeriesEpisodes(QStringLiteral("1")); }));
        case Reader::LoginCheck:
            return outcomeOf(runLogged([&] {
                return XtreamAuthService::testXtreamConnection(base, QStringLiteral("demo"), QStringLiteral("demo123"));
            }));
        case Reader::ConnectionTest:
            return outcomeOf(runLogged([&] { return service.testConnection(); }));
        }
        return {};
    }

private Q_SLOTS:
    void nestingLimit_data()
    {
        QTest::addColumn<int>("reader");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("accepted");
        const int limit = int(maxJsonDepth);
        for (int index = 0; index < int(std::size(readers)); ++index) {
            const ReaderCase &reader = readers[index];
            const auto row = [&](const char *name, const std::string &answer, bool accepted) {
                QTest::addRow("%s, %s", reader.name, name) << index << QByteArray::fromStdString(answer) << accepted;
            };
            row("200,000 deep", nestedTo(reader, 200000), false);
            row("200,000 brackets, cut short", openBrackets(reader, 200000), false);
            row("one level over the limit", nestedTo(reader, limit + 1), false);
            row("at the limit", nestedTo(reader, limit), true);
            row("realistic", withValue(reader, R"(["a",{"b":[1,2]}])"), true);
        }
    }

    // A refused answer ends as a malformed one; an accepted one as the realistic one.
    void nestingLimit()
    {
        QFETCH(int, reader);
        QFETCH(QByteArray, answer);
        QFETCH(bool, accepted);
        const ReaderCase &tested = readers[reader];
        const Outcome expected = read(tested.reader, accepted ? withValue(tested, "[1]") : withValue(tested, "[1,}"));
        QCOMPARE(expected.records, accepted ? 1 : 0);
        const Outcome actual = read(tested.reader, answer.toStdString());
        QCOMPARE(actual.records, expected.records);
        QCOMPARE(actual.lines, expected.lines);
    }

    // A guide answer cut short in a run of brackets: the guide's error line names the cause.
    void guideNamesTheCause()
    {
        m_server.answer(R"([{"title":)" + std::string(200000, '['));
        XtreamPlaylistService service(m_server.baseUrl(), QStringLiteral("demo"), QStringLiteral("demo123"));
        const auto run = runLogged([&] { return service.getEpgForChannel(QStringLiteral("5")); });
        QVERIFY(run.result.isEmpty());
        QCOMPARE(run.lines.size(), 2);
        QCOMPARE(run.lines[1], QStringLiteral("❌ Erro ao decodificar JSON: ")
                                   + QString::fromUtf8(simdjson::error_message(simdjson::DEPTH_ERROR)));
    }
};

QTEST_GUILESS_MAIN(TestJsonNesting)
#include "tst_json_nesting.moc"
