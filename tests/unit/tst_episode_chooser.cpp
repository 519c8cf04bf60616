// How a series' raw episode list becomes the chooser's seasons, the texts of its rows, the order
// auto-play walks, and the chooser's keyboard handling.

#include "screens/player/common/duration_text.h"
#include "screens/player/series/episode_chooser.h"
#include "screens/player/series/episode_grouping.h"
#include "screens/player/player_screen_state.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;

namespace {

// Without a streamId the id doubles as one. Grouping also drops episodes that share a stream, so a
// row has to pass a streamId explicitly to provoke that case.
Episode episode(const QString &id, const QString &season, const QString &number, const QString &title,
                const QString &streamId = {})
{
    Episode result;
    result.id = id;
    result.season = season;
    result.episodeNum = number;
    result.title = title;
    result.streamId = streamId.isEmpty() ? id : streamId;
    return result;
}

QStringList ids(const QList<Episode> &episodes)
{
    QStringList result;
    for (const Episode &e : episodes)
        result.append(e.id);
    return result;
}

// Goes through the real grouping, so the chooser tests depend on it: season "1" holds a and b,
// season "2" holds c and d.
SeasonMap twoSeasons()
{
    return groupEpisodesBySeason({episode("a", "1", "1", "Piloto"), episode("b", "1", "2", "Dois"),
                                  episode("c", "2", "1", "Volta"), episode("d", "2", "2", "Fim")});
}

} // namespace

// Follows episodes from the provider's raw list to the screen. Tables pin down which entries are
// dropped and how titles and durations are worded, two tests check the grouping and the playback
// order, and the last two open a chooser on grouped seasons and drive it by key and by index.
class TestEpisodeChooser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The titles are given in lower case. A title with a season word is dropped unless it also
    // carries an episode marker followed by a number, and an empty title or number is dropped
    // whatever else is there.
    void invalidEpisodes_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("invalid");
        QTest::newRow("regular") << "piloto" << "1" << false;
        QTest::newRow("empty title") << "" << "1" << true;
        QTest::newRow("empty number") << "piloto" << "" << true;
        // A season word drops a season pack, not an episode that names its season.
        QTest::newRow("temporada") << "temporada completa" << "1" << true;
        QTest::newRow("season pack") << "the show season 2" << "1" << true;
        QTest::newRow("temp.") << "temp. 1" << "1" << true;
        QTest::newRow("complete season") << "complete season 3 1080p" << "1" << true;
        QTest::newRow("all episodes") << "all episodes" << "5" << true;
        // "episode 3" outweighs "season 2", so this is one episode and not a pack.
        QTest::newRow("season and episode") << "season 2 episode 3" << "3" << false;
        QTest::newRow("temporada episódio") << "temporada 1 episódio 3" << "3" << false;
        QTest::newRow("temporada episódio joined") << "temporada 1 episódio3" << "3" << false;
        QTest::newRow("sxxeyy") << "série x season 1 s01e02" << "2" << false;
        // The marker may stand apart from the season: "e02" after a space is enough.
        QTest::newRow("sxx eyy") << "temporada s01 e02" << "2" << false;
        QTest::newRow("e and number") << "season 1 - e07 - piloto" << "7" << false;
        QTest::newRow("ep") << "temporada 2 ep 10" << "10" << false;
        QTest::newRow("ep.") << "temporada 2 ep. 10" << "10" << false;
        QTest::newRow("capítulo") << "novela temporada 1 capítulo 12" << "12" << false;
        QTest::newRow("episode joined") << "season 4 episode12" << "12" << false;
        // The marker is matched with its accent. "episodio 3" does not count as one, so the season
        // word decides and the entry is dropped.
        QTest::newRow("episodio unaccented") << "temporada 1 episodio 3" << "3" << true;
        QTest::newRow("capitulo unaccented") << "temporada 1 capitulo 3" << "3" << true;
        QTest::newRow("episode without number") << "season 2 episode" << "1" << true;
        // The e that ends "de" is followed by a number but belongs to a word, so it is no marker.
        // The "ep" in "step 2" is refused for the same reason.
        QTest::newRow("e inside a word") << "temporada de 2023" << "1" << true;
        QTest::newRow("ep inside a word") << "season step 2" << "1" << true;
        // A marker does not rescue an episode numbered 0.
        QTest::newRow("marker but number 0") << "temporada 1 episódio 0" << "0" << true;
        QTest::newRow("number 0") << "extra" << "0" << true;
        QTest::newRow("number 00") << "extra" << "00" << true;
        // "0" and "00" are dropped but "000" is kept, so replacing the check with a numeric
        // comparison to zero would change this result.
        QTest::newRow("number 000 kept") << "extra" << "000" << false;
        // "tempo" begins with "temp" but lacks the full stop that makes "temp." a season word.
        QTest::newRow("tempo is no marker") << "tempo" << "2" << false;
    }

    void invalidEpisodes()
    {
        QFETCH(QString, title);
        QFETCH(QString, number);
        QFETCH(bool, invalid);
        QCOMPARE(_isInvalidEpisode(title, number), invalid);
    }

    void groupingDropsDuplicatesAndOrdersSeasonsAndEpisodes()
    {
        // For season 1 the second "1-1" falls to its id, "x" to the stream it shares with "1-3",
        // and "y" to having the number and title of "1-1". "z" shares the number alone and stays.
        const SeasonMap map = groupEpisodesBySeason({
            episode("10-2", "10", "2", "Dez B"),
            episode("10-1", "10", "1", "Dez A"),
            episode("2-1", "2", "1", "Dois A"),
            episode("1-3", "1", "3", "Tres"),
            episode("1-1", "1", "1", "Um"),
            episode("1-1", "1", "9", "Same id"),
            episode("x", "1", "8", "Same stream", "1-3"),
            episode("y", "1", "1", "Um"),  // same number and title
            episode("z", "1", "1", "Outro"),
            episode("esp", "Especial", "1", "Bastidores"),
        });
        // Seasons go by value, 10 after 2, and a season that is not a number comes last.
        QCOMPARE(map.seasonKeys(), (QStringList{"1", "2", "10", "Especial"}));
        // "1-1" and "z" both have number 1 and keep the order in which they arrived.
        QCOMPARE(ids(map.episodesOf("1")), (QStringList{"1-1", "z", "1-3"}));
        QCOMPARE(ids(map.episodesOf("10")), (QStringList{"10-1", "10-2"}));
        QCOMPARE(ids(map.episodesOf("Especial")), QStringList{"esp"});
        // The one episode has number 0 and is dropped. Its season must not remain as an empty
        // entry, or the map would not be empty.
        QVERIFY(groupEpisodesBySeason({episode("p", "1", "0", "Trailer")}).isEmpty());
    }

    void playbackOrderKeepsOneEntryPerSeasonAndNumber()
    {
        // "s1e4-again" has an id and stream of its own but repeats season 1, number 4, so the
        // first entry wins. "bonus" has a season that is not a number, counts as season 1 and
        // lands by its number 2 between 1 and 4.
        const QList<Episode> ordered = playbackOrder({
            episode("s2e1", "2", "1", "B"),
            episode("s1e4", "1", "4", "D"),
            episode("s1e4-again", "1", "4", "D"),
            episode("s1e1", "1", "1", "A"),
            episode("bonus", "x", "2", "Counts as season 1"),
        });
        QCOMPARE(ids(ordered), (QStringList{"s1e1", "bonus", "s1e4", "s2e1"}));
    }

    void episodeTitles_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "3" << "Piloto" << 0 << "Ep. 3 - Piloto";
        // A title that already names its episode is left as it is, since a prefix would say the
        // number twice.
        QTest::newRow("names the episode") << "3" << "Episode 3" << 0 << "Episode 3";
        QTest::newRow("portuguese") << "3" << "Episódio Três" << 0 << "Episódio Três";
        QTest::newRow("E prefix") << "3" << "E3 - Piloto" << 0 << "E3 - Piloto";
        QTest::newRow("Ep prefix") << "3" << "Ep 3 Piloto" << 0 << "Ep 3 Piloto";
        // The E prefix is matched by case, so "e3" is treated as ordinary title text and gets the
        // "Ep. 3 - " in front.
        QTest::newRow("lower-case e is no prefix") << "3" << "e3 - Piloto" << 0 << "Ep. 3 - e3 - Piloto";
        // Without a title the text comes from the row's position, 4 + 1 = 5, and the episode's own
        // number 3 is not used.
        QTest::newRow("no title") << "3" << "" << 4 << "Episódio 5";
        // A missing number is replaced by the position counted from one, so index 0 gives "Ep. 1".
        QTest::newRow("no number") << "" << "Piloto" << 0 << "Ep. 1 - Piloto";
    }

    void episodeTitles()
    {
        QFETCH(QString, number);
        QFETCH(QString, title);
        QFETCH(int, index);
        QFETCH(QString, expected);
        QCOMPARE(_formatEpisodeTitle(episode("id", "1", number, title), index), expected);
    }

    void durations_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("expected");
        // A bare number is taken as minutes and gets an "m". Text that already has a clock form or
        // units passes through unchanged.
        QTest::newRow("minutes") << "45" << "45m";
        QTest::newRow("clock") << "00:45:00" << "00:45:00";
        QTest::newRow("hours text") << "1h 20m" << "1h 20m";
        // A zero duration becomes empty text, the same as no duration, also when "hs" is attached
        // to it.
        QTest::newRow("zero") << "00:00:00" << "";
        QTest::newRow("zero hs") << "00:00:00hs" << "";
        QTest::newRow("empty") << "" << "";
    }

    void durations()
    {
        QFETCH(QString, duration);
        QFETCH(QString, expected);
        QCOMPARE(episodeDurationText(duration), expected);
    }

    void formattedDurations_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("59 s") << 59 << "59s";
        QTest::newRow("1 min") << 60 << "1m 0s";
        // Once a larger unit appears the smaller ones are written even at zero. 3723 splits into
        // 3600 + 120 + 3, hence "1h 2m 3s", while 59 stays "59s".
        QTest::newRow("1 h") << 3600 << "1h 0m 0s";
        QTest::newRow("1h 2m 3s") << 3723 << "1h 2m 3s";
        QTest::newRow("zero") << 0 << "0s";
    }

    void formattedDurations()
    {
        QFETCH(int, seconds);
        QFETCH(QString, expected);
        QCOMPARE(_formatDuration(std::chrono::seconds(seconds)), expected);
    }

    // Keys move within a column, Enter on a season selects it but keeps the focus there, and
    // Arrow Right always enters the selected season, not the focused one.
    void chooserKeys()
    {
        PlayerScreenState screen;
        EpisodeChooser &chooser = *screen.episodeChooser();
        SeriesItem series;
        series.seriesId = QStringLiteral("7");
        series.name = QStringLiteral("Série");
        // Opening selects the first season and starts with the focus on its row.
        chooser.open(series, twoSeasons());
        QCOMPARE(chooser.selectedSeason(), QStringLiteral("1"));

        chooser.handleKey(Qt::Key_Down);
        // The first press moves from row 0 to row 1, the last of two seasons. The second has
        // nowhere to go and must not wrap round.
        chooser.handleKey(Qt::Key_Down);
        QCOMPARE(chooser.focusIndex(), 1);  // stays on the last season
        // The focus is on season 2 but season 1 is still selected, so the column entered holds
        // season 1's episodes, beginning with "Piloto".
        chooser.handleKey(Qt::Key_Right);
        QCOMPARE(chooser.focusColumn(), 1);
        QCOMPARE(chooser.focusIndex(), 0);
        QCOMPARE(chooser.episodes().value(0).toMap().value("title").toString(), QStringLiteral("Ep. 1 - Piloto"));

        chooser.handleKey(Qt::Key_Left);
        QCOMPARE(chooser.focusColumn(), 0);
        // Going back lands on row 0, where the selected season is, and not on row 1, where the
        // focus was before Arrow Right.
        QCOMPARE(chooser.focusIndex(), 0);  // the selected season's row
        chooser.handleKey(Qt::Key_Down);
        chooser.handleKey(Qt::Key_Return);
        QCOMPARE(chooser.selectedSeason(), QStringLiteral("2"));
        QCOMPARE(chooser.focusColumn(), 0);
        QVERIFY(chooser.showsFocus());

        // The spy has to exist before Escape is pressed, as it records signals from its creation
        // onwards.
        QSignalSpy closed(&chooser, &EpisodeChooser::closed);
        chooser.handleKey(Qt::Key_Escape);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!chooser.isOpen());
    }

    void chooserMarksThePlayingEpisode()
    {
        PlayerScreenState screen;
        SeriesItem series;
        series.seriesId = QStringLiteral("7");
        const SeasonMap seasons = twoSeasons();
        // Marks "d", the second episode of season 2, as playing before the chooser opens.
        screen.playback().setPlayingEpisode(series, seasons.episodesOf("2").at(1));
        screen.episodeChooser()->open(series, seasons);
        // Takes a row index, not a season key: 1 is the second row, season "2".
        screen.episodeChooser()->selectSeason(1);
        const QVariantList rows = screen.episodeChooser()->episodes();
        QCOMPARE(rows.value(0).toMap().value("isPlaying").toBool(), false);
        // value() yields an invalid variant for a missing row, which reads as false. The check
        // above would therefore pass on an empty list too, and this one proves that the rows are
        // there.
        QCOMPARE(rows.value(1).toMap().value("isPlaying").toBool(), true);
    }
};

QTEST_MAIN(TestEpisodeChooser)
#include "tst_episode_chooser.moc"
