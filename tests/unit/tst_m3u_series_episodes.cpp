// How the episodes of an M3U series are read from the playlist's own entries: the season and
// episode marks of entry names, and which entries belong to a series, in what order and numbering.

#include "services/m3u_parser.h"
#include "services/m3u_series_episodes.h"

#include <QtTest>

using namespace velmora;

// addColumn and QFETCH need the type declared to Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand at global scope and before the first use.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// A playlist of these names, every entry with its own address.
M3UPlaylist playlistOf(const QStringList &names)
{
    QByteArray body = "#EXTM3U\n";
    for (qsizetype i = 0; i < names.size(); ++i)
        body += "#EXTINF:-1 group-title=\"Series\"," + names.at(i).toUtf8() + "\nhttp://media/" +
                QByteArray::number(i) + ".mp4\n";
    return parseM3UContent({body.constData(), size_t(body.size())});
}

// "season/episode" of each episode, in the order given.
QStringList numbersOf(const QList<Episode> &episodes)
{
    // Season and episode are texts without leading zeros: an entry marked S01E02 gives "1/2".
    QStringList numbers;
    for (const Episode &episode : episodes)
        numbers.append(episode.season + QLatin1Char('/') + episode.episodeNum);
    return numbers;
}

} // namespace

// The marks test reads single names through m3uEpisodeMark. The other tests build a whole playlist
// with playlistOf, parse it and pass its channels to m3uSeriesEpisodes, so they also depend on the
// parser's names and ids.
class TestM3USeriesEpisodes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void marks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<int>>("season");
        QTest::addColumn<std::optional<int>>("episode");
        // An empty optional means that the name states no such number, which is different from
        // stating 0.
        const std::optional<int> none;
        QTest::newRow("SxxEyy") << "Maratona Curta S01E02" << std::optional(1) << std::optional(2);
        QTest::newRow("sxxeyy lower") << "série x s02e10" << std::optional(2) << std::optional(10);
        QTest::newRow("spaced") << "Show S1 E3" << std::optional(1) << std::optional(3);
        // Dots separate as spaces do, and the 720 that follows must not be taken for an episode.
        QTest::newRow("dotted") << "Show.S03.E04.720p" << std::optional(3) << std::optional(4);
        QTest::newRow("SxxEPyy") << "Show S01EP07" << std::optional(1) << std::optional(7);
        QTest::newRow("1x02") << "Novela 1x02" << std::optional(1) << std::optional(2);
        // 1920x1080 has the shape of the 1x02 form. It must be passed over so that the words
        // behind it give season 1 and episode 4.
        QTest::newRow("resolution is no mark")
            << "Show 1920x1080 Temporada 1 Ep 4" << std::optional(1) << std::optional(4);
        QTest::newRow("Temporada Ep") << "Novela Temporada 2 Ep 10" << std::optional(2) << std::optional(10);
        QTest::newRow("Temporada Episódio")
            << "Novela Temporada 1 Episódio 3" << std::optional(1) << std::optional(3);
        QTest::newRow("Season Episode")
            << "Show Season 4 Episode 12" << std::optional(4) << std::optional(12);
        QTest::newRow("Temp. Ep.") << "Show Temp. 3 Ep. 5" << std::optional(3) << std::optional(5);
        // A chapter counts as an episode and leaves the season open.
        QTest::newRow("Capítulo") << "Novela Capítulo 120" << none << std::optional(120);
        QTest::newRow("unaccented") << "Novela Temporada 2 Episodio 8" << std::optional(2)
                                    << std::optional(8);
        QTest::newRow("upper case") << "NOVELA TEMPORADA 2 EP 9" << std::optional(2) << std::optional(9);
        QTest::newRow("episode only") << "Minissérie Episódio 4" << none << std::optional(4);
        QTest::newRow("season only") << "Show Season 2" << std::optional(2) << none;
        QTest::newRow("no number") << "Especial de Natal" << none << none;
        // The "ep" that ends "Deep" is part of a longer word, so the 2 is read as the season only.
        QTest::newRow("word holding ep") << "Deep Season 2" << std::optional(2) << none;
    }
    void marks()
    {
        QFETCH(QString, name);
        QFETCH(std::optional<int>, season);
        QFETCH(std::optional<int>, episode);
        const M3UEpisodeMark mark = m3uEpisodeMark(name);
        QCOMPARE(mark.season, season);
        QCOMPARE(mark.episode, episode);
    }

    // The series' own entries only, in playlist order; each is its own episode with the entry's id,
    // so the episode plays the entry's address.
    void episodesAreTheSeriesEntries()
    {
        // "Canal Show HD" contains the series' name but does not belong to it, and "Outra" is
        // another series. Entries 0, 2 and 4 remain.
        const M3UPlaylist playlist = playlistOf(
            {"Show S01E02", "Outra S01E01", "Show S01E01", "Canal Show HD", "Show Temporada 2 Ep 1"});
        const QList<Episode> episodes = m3uSeriesEpisodes(playlist.channels, QStringLiteral("show"));
        // The list is not sorted by number: episode 2 comes first because its entry does.
        QCOMPARE(numbersOf(episodes), (QStringList{"1/2", "1/1", "2/1"}));
        QCOMPARE(episodes.at(0).title, QStringLiteral("Show S01E02"));
        QCOMPARE(episodes.at(0).id, playlist.channels.at(0).id);
        QCOMPARE(episodes.at(0).streamId, playlist.channels.at(0).id);
        // The third episode comes from entry 4, and its stream id leads to that entry's address.
        QCOMPARE(playlist.urlOf(episodes.at(2).streamId), QStringLiteral("http://media/4.mp4"));
        // A series without entries gives an empty list.
        QVERIFY(m3uSeriesEpisodes(playlist.channels, QStringLiteral("nada")).isEmpty());
    }

    // Entries without an episode number follow the numbered ones of their season, in playlist order.
    void unnumberedEntriesFollowInPlaylistOrder_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("numbers");
        // Counting starts again in each season: the two entries of season 1 get 1 and 2, and the
        // one of season 2 gets 1.
        QTest::newRow("none numbered")
            << QStringList{"Novela Temporada 1", "Novela Temporada 1 Final", "Novela Season 2"}
            << QStringList{"1/1", "1/2", "2/1"};
        // The entry without a number comes first in the playlist and keeps that place, but
        // episodes 1 and 2 are taken by the entries behind it, so it becomes 3. Its number can
        // therefore be given only once the whole season has been seen.
        QTest::newRow("after the numbered")
            << QStringList{"Novela Temporada 1", "Novela Temporada 1 Ep 2", "Novela Temporada 1 Ep 1"}
            << QStringList{"1/3", "1/2", "1/1"};
    }
    void unnumberedEntriesFollowInPlaylistOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, numbers);
        const M3UPlaylist playlist = playlistOf(names);
        QCOMPARE(numbersOf(m3uSeriesEpisodes(playlist.channels, QStringLiteral("novela"))), numbers);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestM3USeriesEpisodes)
#include "tst_m3u_series_episodes.moc"
