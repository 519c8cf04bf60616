// The action bars, the details dialog and the item menu over the screen state, with the demo
// provider behind the series flow. No video component is shown, so "playing" here is the URL the
// playback flow set.

#include "core/console_log.h"
#include "async_test.h"
#include "demo_provider.h"
#include "logged_run.h"
#include "screen_test_env.h"
#include "screens/player/player_screen_state.h"
#include "screens/player/common/screen_timings.h"
#include "services/playlist_factory.h"

#include <QSignalSpy>
#include <QtTest>

// The data tables below pass ContentItem through addColumn and QFETCH, which rely on Qt's metatype
// system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(velmora::ContentItem)

using namespace velmora;
using Entry = nlohmann::ordered_json;

namespace {

// The id doubles as stream id and as the end of the name: channel("2") is called "Canal 2", the
// title the bar tests compare with.
Channel channel(const QString &id)
{
    Channel result;
    result.id = id;
    result.name = QStringLiteral("Canal ") + id;
    result.streamId = id;
    return result;
}

// Without a second argument the plot stays unset, which is how the details test gets its
// placeholder description.
VodItem movie(const QString &streamId, const std::optional<QString> &plot = std::nullopt)
{
    VodItem result;
    result.streamId = streamId;
    result.name = QStringLiteral("Filme ") + streamId;
    result.plot = plot;
    return result;
}

// The number becomes text for the id and part of the name: series(2) has the id "2" and the name
// "Série 2".
SeriesItem series(int id)
{
    SeriesItem result;
    result.seriesId = QString::number(id);
    result.name = QStringLiteral("Série %1").arg(id);
    return result;
}

// A live channel in the map form used by the personal lists, not a Channel. Tests use it to check
// that code handling a ContentItem copes with both forms.
Entry liveEntry()
{
    return PersonalLists::_createGenericContent(QStringLiteral("5"), QStringLiteral("Canal Salvo"), {}, {},
                                                QStringLiteral("live"), true);
}

} // namespace

// The demo server is shared by all tests and has to be started before screen() asks for its
// address. The screen itself is built anew in each test and for each data row, so a playing or
// focused item never carries over through it.
class TestContentActions : public QObject
{
    Q_OBJECT

    DemoProvider m_demo;

    // Initializes the preferences, then hands over a service created for the demo server. The
    // caller owns the result, which is destroyed when the test returns.
    std::unique_ptr<PlayerScreenState> screen()
    {
        auto result = std::make_unique<PlayerScreenState>();
        result->_initializePreferences();
        result->useService(PlaylistFactory::createService(QStringLiteral("xtream"), m_demo.baseUrl(),
                                                                  QStringLiteral("demo"), QStringLiteral("demo123")));
        return result;
    }

    // Plays the first episode of the series through the chooser, as a user would.
    static void playFirstEpisode(PlayerScreenState &screen, const SeriesItem &item)
    {
        // Two waits are needed: the chooser opens some time after the call, and the address is set
        // some time after the episode is picked. Once this returns normally, callers can rely on a
        // non-empty videoUrl().
        screen.series()._playSeriesContent(item);
        QTRY_VERIFY_WITH_TIMEOUT(screen.episodeChooser()->isOpen(), 10000);
        screen.episodeChooser()->playEpisode(0);
        QTRY_VERIFY(!screen.playback().videoUrl().isEmpty());
    }

private Q_SLOTS:
    // Qt Test runs this before the test functions and runs none of them if the server does not
    // start.
    void initTestCase()
    {
        QVERIFY(m_demo.start());
        // Set on the shared timings object before a screen exists, so each test here runs with 200
        // ms.
        ScreenTimings::current().preparationSafety = std::chrono::milliseconds(200);
    }

    // A default ContentItem in the first column stands for "nothing plays". The subtitle depends
    // on the kind of the focused item, so the map entry in the last row must give the same "Canal
    // Ao Vivo" as a real Channel.
    void landscapeBar_data()
    {
        QTest::addColumn<ContentItem>("playing");
        QTest::addColumn<ContentItem>("focused");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("isPlaying");
        QTest::newRow("channel while another plays")
            << ContentItem(channel("1")) << ContentItem(channel("2")) << "Canal 2" << "Canal Ao Vivo" << false;
        QTest::newRow("the playing movie")
            << ContentItem(movie("100001")) << ContentItem(movie("100001")) << "Filme 100001" << "Filme" << true;
        QTest::newRow("a movie while nothing plays")
            << ContentItem() << ContentItem(movie("100001")) << "Filme 100001" << "Filme" << false;
        QTest::newRow("a series while a movie plays")
            << ContentItem(movie("100001")) << ContentItem(series(2)) << "Série 2" << "Série" << false;
        QTest::newRow("a personal-list channel") << ContentItem() << ContentItem(liveEntry()) << "Canal Salvo"
                                                 << "Canal Ao Vivo" << false;
    }

    // The bar describes the focused item, and its play button enters full screen for what plays and
    // starts anything else.
    void landscapeBar()
    {
        QFETCH(ContentItem, playing);
        QFETCH(ContentItem, focused);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(bool, isPlaying);
        auto state = screen();
        // For rows where nothing plays the call is left out, so the screen stays as it was built.
        if (!std::holds_alternative<std::monostate>(playing))
            state->playback()._playContent(playing);
        state->setFocusedContent(focused);

        // The bar has to be read before playFocused(), which may change what plays and with it the
        // answer.
        const ActionBarContent bar = state->actions()->_buildContentActionBarLandscape();
        QVERIFY(bar.hasItem);
        QCOMPARE(bar.title, title);
        QCOMPARE(bar.subtitle, subtitle);
        QCOMPARE(bar.isPlaying, isPlaying);
        // The property must agree with the struct, as both report the same state.
        QCOMPARE(state->actions()->property("barPlaying").toBool(), isPlaying);

        state->actions()->playFocused();
        // With channel 1 playing and channel 2 focused, full screen stays off and the content id
        // becomes "2". With the same movie in both places, full screen turns on and the id stays
        // "100001".
        QCOMPARE(state->fullScreen().isFullScreen(), isPlaying);
        // A focused series does not play at once: it goes through the episode chooser, so there is
        // no content id to compare yet and the test waits for the chooser.
        if (std::holds_alternative<SeriesItem>(focused))
            QTRY_VERIFY_WITH_TIMEOUT(state->episodeChooser()->isOpen(), 10000);
        else
            QCOMPARE(state->playback().contentId(), _getContentId(focused));
    }

    // With nothing focused, the play, information and favourite actions must all return without
    // effect: no address is set and no dialog opens.
    void landscapeBarWithoutItem()
    {
        auto state = screen();
        QVERIFY(!state->actions()->_buildContentActionBarLandscape().hasItem);
        state->actions()->playFocused();
        state->actions()->showFocusedInfo();
        state->actions()->toggleFocusedFavorite();
        QVERIFY(state->playback().videoUrl().isEmpty());
        QVERIFY(!state->actions()->detailsOpen());
    }

    // The focused series whose episode plays shows the episode over the series name; another series
    // is never "playing".
    void landscapeBarOfThePlayingSeries()
    {
        auto state = screen();
        playFirstEpisode(*state, series(1));
        state->setFocusedContent(series(1));
        const ActionBarContent bar = state->actions()->_buildContentActionBarLandscape();
        QVERIFY(bar.isPlaying);
        // The title comes from the playing episode, so the series name moves down to the subtitle.
        QCOMPARE(bar.title, state->playback().title());
        QVERIFY(bar.title != QStringLiteral("Série 1"));
        QCOMPARE(bar.subtitle, QStringLiteral("Série 1"));
        state->actions()->playFocused();
        QVERIFY(state->fullScreen().isFullScreen());

        state->fullScreen()._exitFullScreen();
        // The episode of series 1 still plays here. The bar must compare the series itself; a
        // check that some series plays would wrongly report series 2 as playing.
        state->setFocusedContent(series(2));
        QVERIFY(!state->actions()->_buildContentActionBarLandscape().isPlaying);
    }

    // The second column counts requests for the guide dialog, the third tells whether the details
    // dialog opens. A Channel gives 1 and false, while the map entry for a live channel gives 0
    // and false, so the two forms differ on purpose here.
    void informationButton_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<int>("guideDialogs");
        QTest::addColumn<bool>("details");
        QTest::newRow("channel: its guide") << ContentItem(channel("7")) << 1 << false;
        QTest::newRow("personal-list channel: nothing") << ContentItem(liveEntry()) << 0 << false;
        QTest::newRow("movie: details") << ContentItem(movie("100001")) << 0 << true;
        QTest::newRow("series: details") << ContentItem(series(2)) << 0 << true;
    }

    void informationButton()
    {
        QFETCH(ContentItem, item);
        QFETCH(int, guideDialogs);
        QFETCH(bool, details);
        auto state = screen();
        // The spy must be connected before the button is pressed. The count is read straight after
        // the call, so the request has to be emitted during it, not later.
        QSignalSpy guide(state->guide(), &EpgGuide::epgDialogRequested);
        state->setFocusedContent(item);
        state->actions()->showFocusedInfo();
        QCOMPARE(guide.count(), guideDialogs);
        QCOMPARE(state->actions()->detailsOpen(), details);
    }

    // The heart of either bar flips the stored favourite and the bar follows.
    void favouriteButtons()
    {
        // No item is focused explicitly. The test expects playing the movie to be enough for both
        // the selected and the focused toggle to reach it.
        auto state = screen();
        state->playback()._playContent(movie("100001"));
        QVERIFY(!state->actions()->selectedFavorite());
        state->actions()->toggleSelectedFavorite();
        QVERIFY(state->actions()->selectedFavorite());
        QVERIFY(state->actions()->barFavorite());
        // The list is asked directly as well, by id and type, so a flag that flips only in the bar
        // does not pass.
        QVERIFY(state->personalLists()._isFavoriteById(QStringLiteral("100001"), ContentType::Movie));
        state->actions()->toggleFocusedFavorite();
        QVERIFY(!state->actions()->barFavorite());
        QVERIFY(!state->personalLists()._isFavoriteById(QStringLiteral("100001"), ContentType::Movie));
    }

    // A favourite entry (a map) that plays: the portrait play button enters full screen.
    void portraitBarOfAPlayingMapEntry()
    {
        auto state = screen();
        // Before anything is played there is no selected item, so the portrait bar must be empty;
        // _playContent() below is what fills it.
        QVERIFY(!state->actions()->_buildContentActionBarPortrait().hasItem);
        const Entry favourite = PersonalLists::_createGenericContent(
            QStringLiteral("100001"), QStringLiteral("Filme Salvo"), QStringLiteral("Sinopse"), {},
            QStringLiteral("movie"), true);
        state->playback()._playContent(favourite);
        const ActionBarContent bar = state->actions()->_buildContentActionBarPortrait();
        QVERIFY(bar.hasItem);
        QVERIFY(bar.isPlaying);
        QCOMPARE(bar.title, state->playback().title());
        state->actions()->playSelected();
        QVERIFY(state->fullScreen().isFullScreen());
    }

    // The rows cover typed items and map entries. A missing plot gives the placeholder
    // description, and the type text follows the item's own kind.
    void details_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QString>("cover");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("typeText");
        VodItem withCover = movie("100001", QStringLiteral("Um filme."));
        withCover.streamIcon = QStringLiteral("http://127.0.0.1/capa.png");
        QTest::newRow("movie with cover") << ContentItem(withCover) << "http://127.0.0.1/capa.png" << "Um filme."
                                          << "Tipo: MOVIE";
        QTest::newRow("without description") << ContentItem(movie("100003")) << "" << "Sem descrição disponível."
                                             << "Tipo: MOVIE";
        Entry continued = PersonalLists::_createGenericContent(QStringLiteral("3"), QStringLiteral("Série Salva"),
                                                               QStringLiteral("Resumo"), {}, QStringLiteral("series"),
                                                               false);
        QTest::newRow("continue entry keeps its type") << ContentItem(continued) << "" << "Resumo" << "Tipo: SERIES";
        // An entry with a name alone must still open the dialog, with the type shown as UNKNOWN
        // and the placeholder as description.
        Entry untyped = Entry::object();
        untyped["name"] = "Sem tipo";
        QTest::newRow("entry without a type") << ContentItem(untyped) << "" << "Sem descrição disponível."
                                              << "Tipo: UNKNOWN";
    }

    void details()
    {
        QFETCH(ContentItem, item);
        QFETCH(QString, cover);
        QFETCH(QString, description);
        QFETCH(QString, typeText);
        auto state = screen();
        state->actions()->_showItemDetails(item);
        QVERIFY(state->actions()->detailsOpen());
        const QVariantMap view = state->actions()->details();
        // The expected name comes from the same accessor for every form of item, so the table
        // needs no column for it.
        QCOMPARE(view.value("name").toString(), _getContentName(item));
        QCOMPARE(view.value("cover").toString(), cover);
        QCOMPARE(view.value("description").toString(), description);
        QCOMPARE(view.value("typeText").toString(), typeText);
        state->actions()->closeDetails();
        QVERIFY(!state->actions()->detailsOpen());
        // Opening and closing the dialog must not start playback.
        QVERIFY(state->playback().videoUrl().isEmpty());
    }

    // "Reproduzir" closes the dialog and plays; a series opens the episode chooser.
    void detailsPlay()
    {
        auto state = screen();
        // An item that holds nothing must not open the dialog.
        state->actions()->_showItemDetails(ContentItem());
        QVERIFY(!state->actions()->detailsOpen());
        state->actions()->_showItemDetails(movie("100001"));
        state->actions()->playDetails();
        QVERIFY(!state->actions()->detailsOpen());
        // A movie plays within the call, so its id is compared at once; the series below needs a
        // wait for its chooser.
        QCOMPARE(state->playback().contentId(), QStringLiteral("100001"));

        state->actions()->_showItemDetails(series(2));
        state->actions()->playDetails();
        QTRY_VERIFY_WITH_TIMEOUT(state->episodeChooser()->isOpen(), 10000);
    }

    // The long-press menu names the toggle by the current mark and flips it once.
    void itemMenu()
    {
        auto state = screen();
        const ContentItem item = channel("3");
        state->actions()->_showItemMenu(item);
        QVERIFY(state->actions()->menuOpen());
        QVERIFY(!state->actions()->menuFavorite());
        state->actions()->toggleMenuFavorite();
        // Toggling also closes the menu, so it has to be opened again to see the new mark.
        QVERIFY(!state->actions()->menuOpen());
        QVERIFY(state->personalLists()._isFavorite(item));
        state->actions()->_showItemMenu(item);
        QVERIFY(state->actions()->menuFavorite());
        // Closing without toggling must leave the mark alone, hence the second look at the list.
        state->actions()->closeMenu();
        QVERIFY(state->personalLists()._isFavorite(item));
    }

    // The options button only reports itself while a video component exists; nothing else changes.
    void optionsButton()
    {
        auto state = screen();
        // Only lines logged while the lambda runs are collected, so output from building the
        // screen cannot affect the check.
        const QStringList lines = logDuring([&] { state->actions()->showOptions(); });
        QVERIFY(!lines.contains(QStringLiteral("📂 showOptions chamado")));
        QVERIFY(state->playback().videoUrl().isEmpty());
        QVERIFY(!state->actions()->detailsOpen());
    }
};

// Provides main() with a Qt application. The moc file is included below because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(TestContentActions)
#include "tst_content_actions.moc"
