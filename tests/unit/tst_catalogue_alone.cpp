// The catalogue built from its neighbours alone, without a screen, over an in-memory playlist
// service: a fake, because the cases here need answers and failures on demand (a category list
// that fails, a provider category that fails after the others loaded), which the demo provider
// does not give per request. The personal lists use the real preferences store (temporary
// XDG_CONFIG_HOME); playback and the guide are the real parts.

#include "async_test.h"
#include "fake_playlist_service.h"
#include "playback_parts.h"
#include "screen_test_env.h"
#include "screens/player/catalogue/catalogue.h"
#include "screens/player/tv/tv_focus.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;

namespace {

// A catalogue and its neighbours, made and wired as the screen makes them: a redraw follows every
// announced change.
struct CatalogueAlone : PlaybackParts
{
    TvFocus tvFocus;
    Catalogue catalogue{{personalLists, playback, guide, tvFocus}};
    std::shared_ptr<FakePlaylistService> service = std::make_shared<FakePlaylistService>();

    CatalogueAlone()
    {
        catalogue.useService(service);
        QObject::connect(&catalogue, &Catalogue::listsChanged, &catalogue, &Catalogue::refresh);
    }
};

} // namespace

class TestCatalogueAlone : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QSettings().clear(); }

    void startUpFillsTheListsAndEnds()
    {
        CatalogueAlone alone;
        QSignalSpy ended(&alone.catalogue, &Catalogue::startupListsLoaded);
        QSignalSpy failed(&alone.catalogue, &Catalogue::loadFailed);
        QVERIFY(runTask(alone.catalogue._loadCategories()));
        QCOMPARE(ended.size(), 1);
        QCOMPARE(failed.size(), 0);
        for (ContentType type : catalogueTypes)
            QCOMPARE(alone.catalogue.lists().categoriesByType.value(type).size(), 1);
        QCOMPARE(alone.catalogue.lists().allContentByType.value(ContentType::Live).size(), 1);
        QCOMPARE(alone.catalogue.contentCount(), 1);
        QVERIFY(!alone.catalogue.isLoadingContent());
    }

    // Start-up ends also when it fails, and says why; a provider category that fails is shown as
    // not loading any more.
    void failuresAreAnnounced()
    {
        CatalogueAlone alone;
        alone.service->categoriesFail = true;
        QSignalSpy ended(&alone.catalogue, &Catalogue::startupListsLoaded);
        QSignalSpy failed(&alone.catalogue, &Catalogue::loadFailed);
        QVERIFY(runTask(alone.catalogue._loadCategories()));
        QCOMPARE(ended.size(), 1);
        QCOMPARE(failed.size(), 1);
        QVERIFY(failed[0][0].toString().startsWith(QStringLiteral("Erro ao carregar categorias: ")));

        alone.service->categoriesFail = false;
        alone.service->categoryContentFails = true;
        QVERIFY(runTask(alone.catalogue._loadCategories()));
        QVERIFY(runTask(alone.catalogue._loadCategoryContent(QStringLiteral("movie-1"), ContentType::Movie)));
        QCOMPARE(failed.size(), 2);
        QVERIFY(failed[1][0].toString().startsWith(QStringLiteral("Erro ao carregar conteúdo: ")));
        QVERIFY(!alone.catalogue.lists().loadingCategories.value(QStringLiteral("movie-1")));
        QVERIFY(!alone.catalogue.isLoadingContent());
    }

    // A tab change starts the tab over, while the playing series stays for what plays.
    void tabChangeKeepsThePlayingSeriesAndLoadsTheTab()
    {
        CatalogueAlone alone;
        QVERIFY(runTask(alone.catalogue._loadCategories()));
        SeriesItem series;
        series.seriesId = QStringLiteral("7");
        alone.playback.setPlayingEpisode(series, std::nullopt);
        alone.catalogue.changeTab(1);
        QCOMPARE(alone.playback.currentSeries().value_or(SeriesItem()).seriesId, series.seriesId);
        QTRY_COMPARE(alone.catalogue.lists().allContentByType.value(ContentType::Movie).size(), 2);
        QCOMPARE(alone.catalogue.contentCount(), 2);
    }

    // The favourites category shows the stored favourites of the tab's type, and follows a toggle.
    void favouritesCategoryFollowsTheStoredList()
    {
        CatalogueAlone alone;
        QVERIFY(runTask(alone.catalogue._loadCategories()));
        alone.catalogue.changeTab(1);
        QTRY_COMPARE(alone.catalogue.contentCount(), 2);
        QObject::connect(&alone.personalLists, &PersonalLists::favoritesChanged, &alone.catalogue,
                         [&] { alone.catalogue.personalListChanged(Catalogue::PersonalList::Favorites); });
        alone.catalogue.chooseCategory(1);
        QCOMPARE(alone.catalogue.contentCount(), 0);
        alone.personalLists._toggleFavorite(alone.catalogue.lists().allContentByType.value(ContentType::Movie).at(0));
        QCOMPARE(alone.catalogue.contentCount(), 1);
    }
};

int main(int argc, char *argv[])
{
    isolatePreferences();
    QGuiApplication app(argc, argv);
    nameApplication();
    TestCatalogueAlone test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_catalogue_alone.moc"
