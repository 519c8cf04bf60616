// Personal lists on their own, against the real preferences store (QSettings in a temporary
// XDG_CONFIG_HOME).

#include "core/clock.h"
#include "core/console_log.h"
#include "screen_test_env.h"
#include "screens/player/library/personal_lists.h"
#include "services/preferences.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>

using namespace velmora;
using Json = nlohmann::ordered_json;

namespace {

// The clock is fixed to this value, which is why the expected texts below can spell out the
// timestamp 1700000000000.
constexpr qint64 fixedNowMs = 1700000000000;

// Fills the fields that show up in stored entries: streamIcon becomes the cover and plot the
// description. The id and streamId are equal, so tests can use one number for both.
VodItem movie(const QString &streamId, const QString &name = QStringLiteral("Filme"))
{
    VodItem item;
    item.id = streamId;
    item.streamId = streamId;
    item.name = name;
    item.streamIcon = QStringLiteral("http://x/c.png");
    item.plot = QStringLiteral("Enredo");
    return item;
}

// Carries no series of its own. Its bare id is "e1"; once a series is known, season and episode
// number go into the stored id instead, as in series_7_season_1_episode_2.
Episode episode()
{
    Episode item;
    item.id = QStringLiteral("e1");
    item.title = QStringLiteral("Piloto");
    item.season = QStringLiteral("1");
    item.episodeNum = QStringLiteral("2");
    return item;
}

// Has no picture set, so entries and accessors are expected to give an empty cover for it.
SeriesItem series()
{
    SeriesItem item;
    item.id = QStringLiteral("7");
    item.seriesId = QStringLiteral("7");
    item.name = QStringLiteral("Série X");
    return item;
}

// Throws on malformed text, so it suits literals written in the tests and not the damaged samples.
Json parse(const char *text)
{
    return Json::parse(text);
}

// Texts an older version, another program or a hand edit may leave in the store.
void addDamagedEntries()
{
    // Two tests use these rows, one for favourites and one for continue watching. Several rows
    // carry the id 42 on purpose: the tests then save or toggle movie 42 and the damaged text must
    // not be taken for it.
    QTest::addColumn<QString>("damaged");
    QTest::newRow("not JSON") << "not json";
    QTest::newRow("cut short") << "{\"contentId\":\"42\",";
    QTest::newRow("not an object") << "[1]";
    // The number 42 is there, but one level too deep; an id has to be a plain value.
    QTest::newRow("id as an object") << "{\"contentId\":{\"id\":\"42\"},\"contentType\":\"movie\"}";
    QTest::newRow("timestamp as a text")
        << "{\"contentId\":\"42\",\"contentType\":\"movie\",\"timestamp\":\"ontem\"}";
    QTest::newRow("episode flag as a text") << "{\"contentId\":\"42\",\"isEpisode\":\"sim\"}";
    // The brackets balance, so this is well-formed JSON and must be turned down for its depth
    // alone.
    QTest::newRow("nested 200,000 deep")
        << QStringLiteral("{\"contentId\":\"42\",\"cover\":") + QString(200000, u'[') + QString(200000, u']') + u'}';
}

} // namespace

class TestPersonalLists : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PersonalLists> m_lists;
    PersonalLists &lists() { return *m_lists; }
    Preferences &prefs() { return m_lists->prefs(); }
    // A fresh set of lists over the stored ones, as the screen makes at start-up.
    void openLists()
    {
        m_lists = std::make_unique<PersonalLists>();
        m_lists->usePreferences(std::make_unique<Preferences>(testStorageKey()));
        m_lists->_loadAllContinueWatching();
        m_lists->_loadAllFavorites();
        m_lists->_loadWatchedEpisodes();
    }
    QStringList stored(const QString &key) { return prefs().getStringList(key).value_or(QStringList()); }
    // The list as the preferences file holds it, read from a copy that no live store object caches.
    QStringList storedInFile(const QString &key)
    {
        const QString file = QSettings().fileName();
        const QString copy = QDir(isolatePreferences().path()).filePath(QStringLiteral("copy.conf"));
        QFile::remove(copy);
        if (!QFile::copy(file, copy))
            return {QStringLiteral("no preferences file at ") + file};
        return QSettings(copy, QSettings::IniFormat).value(QStringLiteral("providers/%1/personal/").arg(testStorageKey()) + key).toStringList();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set once for the whole run. A test that moves the clock has to put this source back at
        // its end.
        Clock::setSource([] { return QDateTime::fromMSecsSinceEpoch(fixedNowMs); });
    }

    void init()
    {
        // Clearing must come before the lists are opened; otherwise they would load what the
        // previous test stored.
        QSettings().clear();
        openLists();
    }

    // Drops the lists and their store after each row, so none is still open when init() clears the
    // settings.
    void cleanup() { m_lists.reset(); }

    void favouriteEntryForms_data()
    {
        // 0 stands for the movie and 1 for the channel; the key column names the list that must
        // receive the entry.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("movie") << 0 << "favorites_movie"
                               << "{\"contentId\":\"42\",\"contentType\":\"movie\",\"contentName\":\"Filme\","
                                  "\"contentDescription\":\"Enredo\",\"cover\":\"http://x/c.png\",\"timestamp\":1700000000000}";
        // The two missing values are written differently: the description as null, the cover as an
        // empty text.
        QTest::newRow("channel without logo") << 1 << "favorites_live"
                                              << "{\"contentId\":\"9\",\"contentType\":\"live\",\"contentName\":\"Canal\","
                                                 "\"contentDescription\":null,\"cover\":\"\",\"timestamp\":1700000000000}";
    }

    void favouriteEntryForms()
    {
        QFETCH(int, kind);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        Channel channel;
        channel.id = QStringLiteral("9");
        channel.name = QStringLiteral("Canal");
        lists()._toggleFavorite(kind == 0 ? ContentItem(movie(QStringLiteral("42"))) : ContentItem(channel));
        // Compares the whole text, so the order of the fields counts as well as their values.
        QCOMPARE(stored(key), QStringList{expected});
    }

    void toggleTwiceRestoresListAndShowsBothMessages()
    {
        const QStringList before{QStringLiteral("{\"contentId\":\"1\",\"contentType\":\"movie\"}")};
        // Written after the lists were loaded, so the loaded favourites do not know this entry.
        // The size of 2 after the toggle shows that the new entry is added to what is stored;
        // writing back just the loaded list would lose this one.
        prefs().setStringList(QStringLiteral("favorites_movie"), before);
        QSignalSpy messages(m_lists.get(), &PersonalLists::noticeRequested);
        lists()._toggleFavorite(movie(QStringLiteral("42")));
        QCOMPARE(stored(QStringLiteral("favorites_movie")).size(), 2);
        QVERIFY(lists()._isFavorite(movie(QStringLiteral("42"))));
        QVERIFY(lists()._isFavoriteById(QStringLiteral("42"), ContentType::Movie));
        // Favourites are kept per type: the same id under another type is no match.
        QVERIFY(!lists()._isFavoriteById(QStringLiteral("42"), ContentType::Live));
        lists()._toggleFavorite(movie(QStringLiteral("42")));
        // The older entry has to come back character for character, with its missing fields still
        // missing, so it must not be rewritten in the full form.
        QCOMPARE(stored(QStringLiteral("favorites_movie")), before);
        QVERIFY(!lists()._isFavorite(movie(QStringLiteral("42"))));
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[0][0].toString(), QStringLiteral("Adicionado aos favoritos! 💖"));
        QCOMPARE(messages[1][0].toString(), QStringLiteral("Removido dos favoritos! 💔"));
    }

    void damagedFavouritesAreSkippedAndKept_data() { addDamagedEntries(); }

    // A damaged favourite is skipped, matches nothing (even under the id of the item toggled), and
    // its text stays stored, also in the file, while favourites of that type come and go.
    void damagedFavouritesAreSkippedAndKept()
    {
        QFETCH(QString, damaged);
        const QString intact = QStringLiteral("{\"contentId\":\"1\",\"contentType\":\"movie\"}");
        // The damaged text stands first, so reading must go on past it to reach the intact entry.
        prefs().setStringList(QStringLiteral("favorites_movie"), {damaged, intact});
        // Attached right before the load, so that the first line recorded is the decoding error
        // and the last is the count of loaded items.
        QSignalSpy log(&ConsoleLog::instance(), &ConsoleLog::lineWritten);
        QSignalSpy messages(m_lists.get(), &PersonalLists::noticeRequested);
        QSignalSpy errors(m_lists.get(), &PersonalLists::errorRequested);
        lists()._loadFavoritesForType(ContentType::Movie);
        QCOMPARE(m_lists->favoritesByType().value(ContentType::Movie).size(), 1);
        QVERIFY(log[0][0].toString().startsWith(QStringLiteral("❌ Erro ao decodificar favorito: ")));
        QCOMPARE(log.last()[0].toString(), QStringLiteral("⭐ Favoritos (movie) carregados: 1 itens"));
        // Most of the damaged texts mention 42, yet the item must not appear as a favourite
        // because of them.
        QVERIFY(!lists()._isFavoriteById(QStringLiteral("42"), ContentType::Movie));

        lists()._toggleFavorite(movie(QStringLiteral("42")));
        QVERIFY(lists()._isFavorite(movie(QStringLiteral("42"))));
        // Three texts: the damaged one, the intact one and the new one at the end. If the damaged
        // text matched 42, the toggle would remove it instead of adding an entry.
        QCOMPARE(stored(QStringLiteral("favorites_movie")).size(), 3);
        QCOMPARE(stored(QStringLiteral("favorites_movie")).mid(0, 2), (QStringList{damaged, intact}));
        lists()._toggleFavorite(movie(QStringLiteral("42")));
        QVERIFY(!lists()._isFavorite(movie(QStringLiteral("42"))));
        QCOMPARE(errors.size(), 0);
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[0][0].toString(), QStringLiteral("Adicionado aos favoritos! 💖"));
        QCOMPARE(messages[1][0].toString(), QStringLiteral("Removido dos favoritos! 💔"));

        // This addition is left in place, so that the file holds a list written after the damaged
        // text was read.
        lists()._toggleFavorite(movie(QStringLiteral("7")));
        // The next lines read the file itself, so pending changes have to reach the disk first.
        prefs().flush();
        QCOMPARE(storedInFile(QStringLiteral("favorites_movie")).mid(0, 2), (QStringList{damaged, intact}));
        QCOMPARE(storedInFile(QStringLiteral("favorites_movie")).size(), 3);
    }

    void continueWatchingEntryForms_data()
    {
        QTest::addColumn<bool>("withSeries");
        QTest::addColumn<QString>("expected");
        QTest::newRow("episode with current series")
            << true
            << "{\"contentId\":\"series_7_season_1_episode_2\",\"contentName\":\"Piloto\",\"contentType\":\"series\","
               "\"cover\":\"\",\"timestamp\":1700000000000,\"savedPosition\":95,\"isEpisode\":true,"
               "\"episodeTitle\":\"Piloto\",\"season\":\"1\",\"episodeNumber\":\"2\",\"seriesId\":\"7\","
               "\"seriesName\":\"Série X\"}";
        // Stored under its bare id it could not be found again: nothing is written.
        QTest::newRow("episode without series") << false << "";
    }

    void continueWatchingEntryForms()
    {
        QFETCH(bool, withSeries);
        QFETCH(QString, expected);
        // The series does not come with the episode but from the lists' own state, so it has to be
        // set before saving.
        if (withSeries)
            m_lists->setPlayingSeries(series());
        lists()._saveToContinueWatching(episode(), std::chrono::seconds(95));
        // An empty cell means that nothing may be stored, not that an empty text is.
        QCOMPARE(stored(QStringLiteral("continue_watching_series")),
                 expected.isEmpty() ? QStringList() : QStringList{expected});
        // In both rows no resume position may be found under the bare episode id, although 95
        // seconds is long enough to be kept.
        QCOMPARE(lists()._loadVideoPosition(QStringLiteral("e1")), std::nullopt);
    }

    void positionBoundary_data()
    {
        QTest::addColumn<int>("positionMs");
        QTest::addColumn<int>("savedPosition");
        QTest::addColumn<QString>("storedPosition");
        // The position is cut to whole seconds before it is compared: 30.9 s becomes 30, which is
        // not enough for a separate resume position, while 31 is.
        QTest::newRow("30.9 s") << 30900 << 30 << QString();
        QTest::newRow("31 s") << 31000 << 31 << "{\"position\":31,\"timestamp\":1700000000000}";
    }

    void positionBoundary()
    {
        QFETCH(int, positionMs);
        QFETCH(int, savedPosition);
        QFETCH(QString, storedPosition);
        // The list entry is written in both rows; what depends on the boundary is the separate
        // video_position_42 value checked last.
        lists()._saveToContinueWatching(movie(QStringLiteral("42")), std::chrono::milliseconds(positionMs));
        QCOMPARE(stored(QStringLiteral("continue_watching_movie")),
                 QStringList{QStringLiteral("{\"contentId\":\"42\",\"contentName\":\"Filme\",\"contentType\":\"movie\","
                                            "\"cover\":\"http://x/c.png\",\"timestamp\":1700000000000,"
                                            "\"savedPosition\":%1}")
                                 .arg(savedPosition)});
        // A key that was not written reads as an empty text, which is what the 30.9 s row expects.
        QCOMPARE(prefs().getString(QStringLiteral("video_position_42")).value_or(QString()), storedPosition);
    }

    void liveChannelsAreNeverSaved()
    {
        Channel channel;
        channel.id = QStringLiteral("9");
        // 100 seconds is well past the position boundary, so the type alone must keep the channel
        // out.
        lists()._saveToContinueWatching(channel, std::chrono::seconds(100));
        // Asks for the optional itself, so that even an empty list written under the key would
        // fail the test.
        QVERIFY(!prefs().getStringList(QStringLiteral("continue_watching_live")));
        QVERIFY(!prefs().getString(QStringLiteral("video_position_9")));
    }

    void twentyFirstMoviePushesOutTheOldest()
    {
        for (int i = 1; i <= 21; ++i) {
            // Each save is one millisecond later than the one before, which gives a clear order by
            // age. The counter is captured by value because the clock calls this function after it
            // was set.
            Clock::setSource([i] { return QDateTime::fromMSecsSinceEpoch(fixedNowMs + i); });
            lists()._saveToContinueWatching(movie(QString::number(i)));
        }
        // Reads the loaded list anew at each call, so the same helper serves before and after the
        // next save.
        auto ids = [this] {
            QStringList result;
            for (const Json &entry : m_lists->continueWatchingByType().value(ContentType::Movie))
                result.append(QString::fromStdString(entry["contentId"].get<std::string>()));
            return result;
        };
        // 21 movies went in and 20 stay. Number 1 has the lowest timestamp and is the one dropped,
        // and number 21 leads.
        QCOMPARE(stored(QStringLiteral("continue_watching_movie")).size(), 20);
        QCOMPARE(ids().first(), QStringLiteral("21"));
        QVERIFY(!ids().contains(QStringLiteral("1")));

        // 100 ms is later than all of the saves above, the last of which was at 21 ms.
        Clock::setSource([] { return QDateTime::fromMSecsSinceEpoch(fixedNowMs + 100); });
        lists()._saveToContinueWatching(movie(QStringLiteral("5")));
        // Saving 5 again replaces its old entry: the count stays at 20, 5 moves to the front, and
        // it occurs once.
        QCOMPARE(ids().size(), 20);
        QCOMPARE(ids().first(), QStringLiteral("5"));
        QCOMPARE(ids().count(QStringLiteral("5")), 1);
        // Other tests compare stored texts with the fixed timestamp.
        Clock::setSource([] { return QDateTime::fromMSecsSinceEpoch(fixedNowMs); });
    }

    void damagedContinueEntryIsSkippedAndCarriedAlong_data() { addDamagedEntries(); }

    // A damaged continue-watching text is reported and left out; the intact entries are shown, and
    // the text is carried along as it is by later saves.
    void damagedContinueEntryIsSkippedAndCarriedAlong()
    {
        QFETCH(QString, damaged);
        lists()._saveToContinueWatching(movie(QStringLiteral("1")));
        // The damaged text is added behind the intact entry straight through the store, with the
        // lists not told of it.
        prefs().setStringList(QStringLiteral("continue_watching_movie"),
                              stored(QStringLiteral("continue_watching_movie")) << damaged);
        // Attached after the preparing save, so that just the lines of the next save are counted.
        QSignalSpy log(&ConsoleLog::instance(), &ConsoleLog::lineWritten);
        lists()._saveToContinueWatching(movie(QStringLiteral("42")));
        // Movie 42, movie 1 and the damaged text. The text goes behind the intact entries and must
        // still be there.
        QCOMPARE(stored(QStringLiteral("continue_watching_movie")).size(), 3);
        QCOMPARE(stored(QStringLiteral("continue_watching_movie")).last(), damaged);
        // One damaged text gives one line for the whole save, however often the list is read on
        // the way.
        QCOMPARE(log.size(), 1);
        QVERIFY(log[0][0].toString().startsWith(QStringLiteral("❌ Erro ao carregar Continuar Assistindo (movie): ")));
        const auto shown = m_lists->continueWatchingByType().value(ContentType::Movie);
        QCOMPARE(shown.size(), 2);
        // Both entries carry the same fixed timestamp, so this also requires that on a tie the
        // entry saved last comes first.
        QCOMPARE(shown[0]["contentId"], Json("42"));
        QCOMPARE(shown[1]["contentId"], Json("1"));
        // Repeats the save with an id that is already listed, to show that replacing an entry
        // carries the damaged text along too.
        lists()._saveToContinueWatching(movie(QStringLiteral("1")));
        QCOMPARE(stored(QStringLiteral("continue_watching_movie")).last(), damaged);
    }

    // Stored times and positions are whole numbers; one written as a real or out of range reads as
    // its whole part held to the range of qint64 (converting it as it stands would be undefined).
    void storedWholeNumbers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qint64>("expected");
        constexpr qint64 most = std::numeric_limits<qint64>::max();
        constexpr qint64 least = std::numeric_limits<qint64>::min();
        QTest::newRow("integer") << "1700000000000" << qint64(1700000000000);
        QTest::newRow("exponent form") << "1.7e12" << qint64(1700000000000);
        // The fraction is cut towards zero, not rounded down: the next row expects -1734300000000
        // for -1734300000000.5, not one less.
        QTest::newRow("fraction") << "1734300000000.5" << qint64(1734300000000);
        QTest::newRow("negative fraction") << "-1734300000000.5" << qint64(-1734300000000);
        QTest::newRow("huge real") << "1e300" << most;
        QTest::newRow("huge negative real") << "-1e300" << least;
        // The highest qint64 is 9223372036854775807, so this value is one too many and is held at
        // the maximum.
        QTest::newRow("just past the range") << "9223372036854775808.0" << most;
        // This fits an unsigned 64-bit number, which is how the JSON library stores it; taken over
        // bit by bit it would turn into -1.
        QTest::newRow("largest unsigned") << "18446744073709551615" << most;
        QTest::newRow("smallest integer") << "-9223372036854775808" << least;
        QTest::newRow("infinity") << "inf" << most;
        // Has no whole part to hold to a range, so it reads as 0, as do words.
        QTest::newRow("not a number") << "nan" << qint64(0);
        // A text is accepted if it spells a number; one that does not gives 0 and no error.
        QTest::newRow("digits in a text") << "\"95\"" << qint64(95);
        QTest::newRow("words") << "\"ontem\"" << qint64(0);
    }

    void storedWholeNumbers()
    {
        // The local variable hides the helper method stored() inside this function.
        QFETCH(QString, stored);
        QFETCH(qint64, expected);
        // JSON text cannot spell infinity or NaN; a value computed elsewhere can hold them.
        const Json value = stored == u"inf"   ? Json(std::numeric_limits<double>::infinity())
                           : stored == u"nan" ? Json(std::numeric_limits<double>::quiet_NaN())
                                              : Json::parse(stored.toStdString());
        QCOMPARE(jsonWholeNumber(value), expected);
    }

    void realNumberTimestampsOrderTheContinueList()
    {
        // The timestamp is put in without quotes, so the samples become JSON numbers and null, not
        // texts.
        const auto entry = [](const char *id, const char *timestamp) {
            return QStringLiteral("{\"contentId\":\"%1\",\"contentType\":\"movie\",\"timestamp\":%2}")
                .arg(QLatin1String(id), QLatin1String(timestamp));
        };
        // The entries are stored out of order, with values whose whole parts differ, so that the
        // result comes from sorting and not from the stored order.
        prefs().setStringList(QStringLiteral("continue_watching_movie"),
                              {entry("exponent", "1.7e12"), entry("below", "-1e300"), entry("fraction", "1734300000000.5"),
                               entry("above", "1e300"), entry("integer", "1700000000001"), entry("none", "null")});
        QSignalSpy log(&ConsoleLog::instance(), &ConsoleLog::lineWritten);
        lists()._loadContinueWatchingForType(ContentType::Movie);
        QStringList order;
        for (const Json &shown : m_lists->continueWatchingByType().value(ContentType::Movie))
            order << QString::fromStdString(shown["contentId"].get<std::string>());
        // Newest first. 1e300 is held at the maximum, then come 1734300000000, 1700000000001 and
        // 1700000000000. The null timestamp counts as 0, which still puts it ahead of -1e300, held
        // at the minimum.
        QCOMPARE(order, (QStringList{"above", "fraction", "integer", "exponent", "none", "below"}));
        // Unusual numbers and a null timestamp are readable, so they must not be reported as
        // damage.
        QCOMPARE(log.size(), 0);
    }

    void watchedEpisodesKeepInsertionOrder()
    {
        lists()._markAsWatched(QStringLiteral("b"));
        lists()._markAsWatched(QStringLiteral("a"));
        // Marking "b" again neither adds a second entry nor moves it behind "a".
        lists()._markAsWatched(QStringLiteral("b"));
        QCOMPARE(stored(QStringLiteral("watched_episodes")), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
        QVERIFY(lists()._isWatched(QStringLiteral("a")));
        // The lists are opened anew, so the answer for "b" has to come from the store and not from
        // memory.
        openLists();
        QVERIFY(lists()._isWatched(QStringLiteral("b")));
    }

    void specialEntriesFromContinueWatching_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("savedPosition");
        QTest::addColumn<QString>("expected");
        // With no stored resume position, the 12 from the list entry is used.
        QTest::newRow("movie without saved position")
            << "{\"contentId\":\"42\",\"contentName\":\"Filme\",\"contentType\":\"movie\",\"cover\":\"c\","
               "\"timestamp\":1,\"savedPosition\":12}"
            << QString()
            << "{\"id\":\"42\",\"name\":\"Filme\",\"description\":\"▶️ Novo • \",\"cover\":\"c\",\"type\":\"movie\","
               "\"isFavorite\":false,\"isSpecial\":true,\"isEpisode\":false,\"position\":12}";
        // The same entry, but a separately stored position of 95 exists and takes precedence over
        // its 12.
        QTest::newRow("movie with saved position")
            << "{\"contentId\":\"42\",\"contentName\":\"Filme\",\"contentType\":\"movie\",\"cover\":\"c\","
               "\"timestamp\":1,\"savedPosition\":12}"
            << "{\"position\":95,\"timestamp\":1}"
            << "{\"id\":\"42\",\"name\":\"Filme\",\"description\":\"▶️ Novo • \",\"cover\":\"c\",\"type\":\"movie\","
               "\"isFavorite\":false,\"isSpecial\":true,\"isEpisode\":false,\"position\":95}";
        // Each missing detail gets a default: title "Episódio", season and episode "1", position
        // 0, empty cover. The series id has none, so its field is left out altogether.
        QTest::newRow("episode without details")
            << "{\"contentId\":\"s\",\"contentName\":\"Nome\",\"contentType\":\"series\",\"isEpisode\":true}"
            << QString()
            << "{\"id\":\"s\",\"name\":\"Nome\",\"description\":\"▶️ Episódio • Temp 1 • Ep 1\",\"cover\":\"\","
               "\"type\":\"series\",\"isFavorite\":false,\"isSpecial\":true,\"isEpisode\":true,"
               "\"episodeTitle\":\"Episódio\",\"season\":\"1\",\"episodeNumber\":\"1\",\"savedPosition\":0}";
        // The special entry takes the series name, "Série X", as its name, and the episode title
        // moves into the description. Episodes carry their position as savedPosition, movies as
        // position.
        QTest::newRow("episode with series")
            << "{\"contentId\":\"series_7_season_2_episode_3\",\"contentName\":\"Ep\",\"contentType\":\"series\","
               "\"cover\":\"\",\"timestamp\":1,\"savedPosition\":40,\"isEpisode\":true,\"episodeTitle\":\"Ep\","
               "\"season\":\"2\",\"episodeNumber\":\"3\",\"seriesId\":\"7\",\"seriesName\":\"Série X\"}"
            << QString()
            << "{\"id\":\"series_7_season_2_episode_3\",\"name\":\"Série X\",\"description\":\"▶️ Ep • Temp 2 • Ep 3\","
               "\"cover\":\"\",\"type\":\"series\",\"isFavorite\":false,\"isSpecial\":true,\"isEpisode\":true,"
               "\"seriesId\":\"7\",\"episodeTitle\":\"Ep\",\"season\":\"2\",\"episodeNumber\":\"3\",\"savedPosition\":40}";
    }

    void specialEntriesFromContinueWatching()
    {
        QFETCH(QString, entry);
        QFETCH(QString, savedPosition);
        QFETCH(QString, expected);
        // The stored position belongs to movie 42, so the rows about episodes leave it empty and
        // the key stays unwritten.
        if (!savedPosition.isEmpty())
            prefs().setString(QStringLiteral("video_position_42"), savedPosition);
        const Json special = lists()._createContentFromContinue(Json::parse(entry.toStdString()));
        // The JSON type keeps its fields in the order they were added, so comparing the dumped
        // text also fixes that order.
        QCOMPARE(QString::fromStdString(special.dump()), expected);
    }

    void specialEntryFromFavourite()
    {
        // The null description has to become an empty text. A favourite has no position field, and
        // isFavorite is true, unlike in the entries made from continue watching.
        const Json special = lists()._createContentFromFavorite(
            parse("{\"contentId\":\"9\",\"contentType\":\"live\",\"contentName\":\"Canal\","
                  "\"contentDescription\":null,\"cover\":\"\",\"timestamp\":1}"));
        QCOMPARE(QString::fromStdString(special.dump()),
                 QStringLiteral("{\"id\":\"9\",\"name\":\"Canal\",\"description\":\"\",\"cover\":\"\",\"type\":\"live\","
                                "\"isFavorite\":true,\"isSpecial\":true,\"isEpisode\":false}"));
    }

    void videoPositionReading_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");  // -1: none
        QTest::newRow("missing") << QString() << -1;
        QTest::newRow("stored") << "{\"position\":77,\"timestamp\":1}" << 77;
        // A missing position counts as 0, while one of the wrong type, as in the next row, makes
        // the whole value unusable.
        QTest::newRow("without position") << "{\"timestamp\":1}" << 0;
        QTest::newRow("not an integer") << "{\"position\":\"x\"}" << -1;
        QTest::newRow("undecodable") << "{" << -1;
        // Stricter than jsonWholeNumber, which would take 77 from this: here a real number gives
        // no position.
        QTest::newRow("a real") << "{\"position\":77.5}" << -1;
        // The position itself comes first and is readable, but the text as a whole is refused for
        // its depth.
        QTest::newRow("nested 200,000 deep")
            << QStringLiteral("{\"position\":77,\"x\":") + QString(200000, u'[') + QString(200000, u']') + u'}' << -1;
    }

    void videoPositionReading()
    {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        // A null text leaves the key unwritten, which is the "missing" case; an empty one would
        // still be stored.
        if (!stored.isNull())
            prefs().setString(QStringLiteral("video_position_m"), stored);
        const auto position = lists()._loadVideoPosition(QStringLiteral("m"));
        // -1 stands for no position, which keeps it apart from a real position of 0.
        QCOMPARE(position ? int(position->count()) : -1, expected);
    }

    void contentAccessors_data()
    {
        // The number is an index into the items vector of the test function, so rows and vector
        // have to be changed together.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");  // null: none
        QTest::addColumn<QString>("cover");
        // The description is a null text where none is expected. The test relies on this to tell a
        // missing description from an empty one.
        QTest::newRow("absent") << 0 << "" << "" << "" << QString() << "";
        QTest::newRow("channel") << 1 << "9" << "live" << "Canal" << QString() << "http://l";
        QTest::newRow("movie") << 2 << "42" << "movie" << "Filme" << "Enredo" << "http://x/c.png";
        QTest::newRow("series") << 3 << "7" << "series" << "Série X" << QString() << "";
        // This row and the next use the same episode. Without a series its id is the bare "e1";
        // with one it is the combined form used in the store.
        QTest::newRow("episode, no series") << 4 << "e1" << "series" << "Piloto" << QString() << "";
        QTest::newRow("episode, series") << 5 << "series_7_season_1_episode_2" << "series" << "Piloto" << QString() << "";
        // The category is built with the text "live", yet its content type must be unknown.
        QTest::newRow("category") << 6 << "c1" << "unknown" << "Esportes" << QString() << "";
        // The id is stored as the number 5 and must be read as the text "5".
        QTest::newRow("stored entry") << 7 << "5" << "movie" << "Nome" << "Desc" << "k";
        // Special entries use the field names id, name, description and type where stored entries
        // use contentId and the like; the accessors accept both. The null cover reads as empty.
        QTest::newRow("special entry") << 8 << "3" << "series" << "N" << "D" << "";
        // An object without fields has an empty name, whereas a value that is no object at all,
        // the 12 of the next row, gets the placeholder name.
        QTest::newRow("empty map") << 9 << "" << "unknown" << "" << QString() << "";
        QTest::newRow("anything else") << 10 << "" << "unknown" << "Conteúdo desconhecido" << QString() << "";
    }

    void contentAccessors()
    {
        QFETCH(int, item);
        QFETCH(QString, id);
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, cover);
        Channel channel;
        channel.id = QStringLiteral("9");
        channel.name = QStringLiteral("Canal");
        channel.logo = QStringLiteral("http://l");
        const Category category{QStringLiteral("c1"), QStringLiteral("Esportes"), QStringLiteral("live")};
        // The order has to follow the item numbers of the rows. Positions 4 and 5 hold the same
        // episode and differ by the series passed alongside.
        const std::vector<ContentItem> items{
            std::monostate(),
            channel,
            movie(QStringLiteral("42")),
            series(),
            episode(),
            episode(),
            category,
            parse("{\"contentId\":5,\"contentType\":\"movie\",\"contentName\":\"Nome\",\"contentDescription\":\"Desc\","
                  "\"cover\":\"k\"}"),
            parse("{\"id\":\"3\",\"name\":\"N\",\"description\":\"D\",\"cover\":null,\"type\":\"series\"}"),
            Json::object(),
            Json(12),
        };
        // The series is given for row 5 alone; the others must get by without it.
        const std::optional<SeriesItem> currentSeries = item == 5 ? std::optional(series()) : std::nullopt;
        const ContentItem &content = items[size_t(item)];
        QCOMPARE(_getContentId(content, currentSeries), id);
        QCOMPARE(contentTypeKey(_getContentType(content)), type);
        QCOMPARE(_getContentName(content), name);
        QCOMPARE(_getContentDescription(content).value_or(QString()), description);
        // Needed besides the comparison above, which treats a missing description and an empty one
        // as equal.
        QCOMPARE(_getContentDescription(content).has_value(), !description.isNull());
        QCOMPARE(_getContentCover(content), cover);
    }
};

// Written out in place of a QtTest main macro because the order matters: preferences are
// redirected before anything can open them, and the application is named before the first default
// QSettings, which finds its file by that name.
int main(int argc, char *argv[])
{
    isolatePreferences();
    QCoreApplication app(argc, argv);
    nameApplication();
    TestPersonalLists test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_personal_lists.moc"
