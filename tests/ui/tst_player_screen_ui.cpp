// The real window on the Xvfb display: a saved login opens the main screen against the demo
// provider. Checks what the layouts draw from the screen state: the layout chosen by the window's
// shape, the card of each kind, the category list and chips with their counts, the empty states,
// the picture fallbacks, the focus marks of the tabs and the scroll offsets kept per category.
// Screenshots of each layout go to /work/screens.

#include "app/app_config.h"
#include "app/engine_setup.h"
#include "async_test.h"
#include "demo_provider.h"
#include "qml_item_finder.h"
#include "screen_test_env.h"
#include "screens/player/player_screen_state.h"
#include "screens/player/common/screen_timings.h"
#include "widgets/video_player_widget.h"
#include "services/xtream_auth_service.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <clocale>
#include <memory>

// Drives one live QML window through Qt Test cases that compare what is drawn with what the screen
// state holds. Setup starts a local demo server, stores a login for it and loads the main QML
// file, then waits until the first list has rows. The cases follow one pattern: put the state in
// place through its catalogue, playback or personal lists, resize, then look up drawn items by
// object name and compare their properties. Engine, window and stored lists are shared by all the
// cases, so a case undoes what a later one would trip over. QTRY macros bridge the gap between a
// state change and the next layout or network reply.
Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

// For waits that depend on the demo server or the video player. The plain QTRY macros give up
// after five seconds, which is enough for bindings and layout alone.
constexpr int waitMs = 20000;

// Turns a data row's text into a size: "901x900" splits into 901 and 900. A missing part reads as
// 0, since value() past the end gives an empty string.
QSize sizeOf(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    return {parts.value(0).toInt(), parts.value(1).toInt()};
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and some cases rely on it:
// emptyStateTexts needs an empty continue-watching list, and the provider's name must still be the
// original one in layoutFollowsWindowShape. Check what a case leaves behind before moving it.
class TestPlayerScreenUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    // Declared after m_demo, so it is destroyed first: the window and its items go while the
    // server object they load from still exists.
    std::unique_ptr<QQmlApplicationEngine> m_engine;

    // Null when the QML file failed to load, because value(0) on an empty root list gives a null
    // pointer. initTestCase checks for that before anything else uses the window.
    QQuickWindow *window() const { return qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0)); }
    QObject *named(const QString &name) const { return findNamed(window(), name); }
    QQuickItem *shown(const QString &name) const { return findShownNamed(window(), name); }
    PlayerScreenState *state() const { return qobject_cast<PlayerScreenState *>(named(QStringLiteral("playerScreenState"))); }
    // Reads through shown(), so an item that is not on screen gives an invalid QVariant, which
    // converts to 0, empty text or false. Waiting for a count above 0 therefore also waits for the
    // list itself to appear.
    QVariant property(const QString &name, const char *key) const
    {
        QObject *found = shown(name);
        return found ? found->property(key) : QVariant();
    }

    // The key events go to the window, which passes them to the item holding active focus, so the
    // caller must focus a field first. toLatin1() limits the text to Latin-1 characters.
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }

    // Creates the folder if needed; save() takes the PNG format from the file suffix. A grab that
    // yields no image makes save() return false and fails the case.
    void screenshot(const QString &name)
    {
        QDir().mkpath(QStringLiteral("/work/screens"));
        QVERIFY(window()->grabWindow().save(QStringLiteral("/work/screens/%1.png").arg(name)));
    }

    // Waits in two steps because the window gets its new size first and the QML screen follows
    // through its layout. Without the second wait a case could measure items still laid out for
    // the old size.
    void resize(const QSize &size)
    {
        window()->resize(size);
        QTRY_COMPARE(window()->size(), size);
        QTRY_COMPARE(qobject_cast<QQuickItem *>(named(QStringLiteral("playerScreen")))->size(), QSizeF(size));
    }

    // Tab and category as a user leaves them, with the content of that category loaded.
    void show(int tab, int categoryIndex = 0)
    {
        // The tab comes first because a category index only has meaning within a type. Going by
        // the chips, index 2 is "Continuar" for movies and series but the first provider category
        // for live channels.
        state()->catalogue().changeTab(tab);
        state()->catalogue().chooseCategory(categoryIndex);
        QTRY_VERIFY_WITH_TIMEOUT(!state()->catalogue().isLoadingContent(), waitMs);
    }

    // Clicks the centre of the item, mapped to scene coordinates, which are the window's own. The
    // item must lie inside the visible window, or the click lands on nothing or on something else.
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        QTest::mouseClick(window(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    // The card drawn for a row of the content list of the layout shown.
    QQuickItem *cardAt(int row) const
    {
        // Null both when the list has no entry for the row and when that entry shows none of the
        // three card types. Delegates come and go with the model, so callers wait with QTRY until
        // a card is there.
        QQuickItem *entry = contentListEntry(window(), row);
        if (!entry)
            return nullptr;
        for (const char *name : {"contentCard", "seriesCard", "specialCard"}) {
            if (QQuickItem *card = findShownNamed(entry, QString::fromLatin1(name)))
                return card;
        }
        return nullptr;
    }

    [[nodiscard]] int providerCategories() const
    {
        return state()->catalogue().lists().categoriesByType.value(state()->catalogue()._getCurrentType()).size();
    }

    // Fills only id, name and logo. The name ends in the id so that a card can be matched whatever
    // its position, and the missing description is what leaves the portrait subtitle empty.
    [[nodiscard]] Channel favouriteChannel(const QString &id, const QString &logo) const
    {
        Channel channel;
        channel.id = id;
        channel.name = QStringLiteral("Favorito ") + id;
        channel.logo = logo;
        return channel;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The style has to be chosen before any QML that imports Qt Quick Controls is loaded;
        // later calls have no effect.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        // On Unix the application object adopts the locale of the environment when it is built.
        // Setting this afterwards makes C number functions use a point as decimal separator,
        // whatever the machine's language.
        std::setlocale(LC_NUMERIC, "C");
        // The server must be running before its base URL goes into the provider and the command
        // line below.
        QVERIFY(m_demo.start());

        const auto provider = ProviderConfig(QStringLiteral("demo"), QStringLiteral("Velmora Demo TV"),
                                             m_demo.baseUrl(), QStringLiteral("xtream"),
                                             m_demo.baseUrl() + QStringLiteral("/logos/demo-xtream.svg"),
                                             QStringLiteral("#1E88E5"), QStringLiteral("#FFC107"), true);
        // Stored before the QML loads, since this login is what makes the app open the main screen
        // by itself.
        QVERIFY(runTask(XtreamAuthService::saveLoginData(provider, QStringLiteral("demo"), QStringLiteral("demo123"))));
        // A desktop window narrower than 960: TV mode is decided at the first frame and stays off, so
        // the layouts show their mouse form (app bar in portrait) at every size the cases resize to.
        QVERIFY(AppConfig::instance()
                    .parse({QStringLiteral("velmora-player"), QStringLiteral("--directory-url"), m_demo.baseUrl(),
                            QStringLiteral("--window-size"), QStringLiteral("950x600")},
                           {})
                    .isEmpty());
        // Positions are saved while something plays; often, so a test sees saves in a second.
        ScreenTimings::current().positionSaving = std::chrono::milliseconds(300);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        prepareEngine(*m_engine);
        m_engine->load(QUrl(QStringLiteral("qrc:/Velmora/Main.qml")));
        // The checks go from the outside in: window created, then exposed on the display, then the
        // player screen built, its loading ended without an error message, and finally rows in the
        // list. Each step needs the one before it, and the first that fails names the stage that
        // broke.
        QVERIFY(window());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        window()->requestActivate();

        QTRY_VERIFY_WITH_TIMEOUT(state(), waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!state()->isLoading(), waitMs);
        QCOMPARE(state()->errorMessage(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(property(QStringLiteral("contentList"), "count").toInt() > 0, waitMs);
    }

    // Runs after each data row, also after a failed one. Only the search text and window size are
    // reset; tab, category, playback and stored lists stay as they were, so a case picks its own
    // tab with show() and stops what it plays.
    void cleanup()
    {
        state()->catalogue().setSearchText(QString());
        resize({1280, 720});
    }

    void savedLoginShowsCatalogueAndSearchShrinksTheList()
    {
        show(0);
        // Live channels have two fixed entries, so more than 2 proves that at least one category
        // came from the provider.
        QVERIFY(property(QStringLiteral("categoryList"), "count").toInt() > 2);
        const int allItems = property(QStringLiteral("contentList"), "count").toInt();
        QCOMPARE(property(QStringLiteral("itemCounter"), "text").toString(), QStringLiteral("%1 itens").arg(allItems));
        QTest::qWait(500);  // let the logos arrive for the picture
        screenshot(QStringLiteral("landscape_1280x720_live"));

        auto *search = shown(QStringLiteral("searchField"));
        QVERIFY(search);
        search->forceActiveFocus();
        // Two stages of one search: "tv" must narrow the list without emptying it, and adding
        // "zzz" makes "tvzzz", which matches nothing and brings up the empty state.
        type(QStringLiteral("tv"));
        QTRY_VERIFY(property(QStringLiteral("contentList"), "count").toInt() < allItems);
        QVERIFY(property(QStringLiteral("contentList"), "count").toInt() > 0);

        type(QStringLiteral("zzz"));
        QTRY_COMPARE(property(QStringLiteral("contentList"), "count").toInt(), 0);
        QCOMPARE(property(QStringLiteral("itemCounter"), "text").toString(), QStringLiteral("0 itens"));
        QVERIFY(shown(QStringLiteral("emptyStateText")));
        // Enter in the field hands the keyboard focus back to the screen.
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(!search->hasActiveFocus());
        QCOMPARE(state()->catalogue().searchText(), QStringLiteral("tvzzz"));
    }

    void layoutFollowsWindowShape_data()
    {
        // A string literal streamed into a row is stored as a QString, which is why these columns
        // are declared with that type.
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("720p") << "1280x720" << true;
        QTest::newRow("1080p") << "1920x1080" << true;
        QTest::newRow("tall") << "720x1280" << false;
        // Landscape needs a width strictly greater than the height: 900 by 900 is portrait, while
        // 901 by 900 is already landscape. These two rows pin down the boundary.
        QTest::newRow("square is portrait") << "900x900" << false;
        QTest::newRow("one pixel wider") << "901x900" << true;
    }

    void layoutFollowsWindowShape()
    {
        QFETCH(QString, size);
        QFETCH(bool, landscape);
        // The tab is set before the resize, so the later check on currentTab() shows that
        // switching layouts did not reset it to 0.
        show(1);
        resize(sizeOf(size));
        // Only this first look has to wait for the switch. Once one layout is settled the other
        // must be gone at the same moment, so the next comparison is immediate.
        QTRY_COMPARE(shown(QStringLiteral("landscapeLayout")) != nullptr, landscape);
        QCOMPARE(shown(QStringLiteral("portraitLayout")) != nullptr, !landscape);
        // Outside TV mode the portrait layout carries the app bar with the provider's name.
        QCOMPARE(shown(QStringLiteral("portraitAppBar")) != nullptr, !landscape);
        if (!landscape) {
            QCOMPARE(property(QStringLiteral("appBarTitle"), "text").toString(), QStringLiteral("Velmora Demo TV"));
            // Nothing plays: no player box, the search row comes first.
            QVERIFY(!shown(QStringLiteral("closePlayerButton")));
            QVERIFY(shown(QStringLiteral("portraitSearchField")));
        }
        // The state survives the change of layout.
        QCOMPARE(state()->catalogue().currentTab(), 1);
        // The pause serves only the picture; no check follows it.
        QTest::qWait(400);
        screenshot(QStringLiteral("%1_%2_movies").arg(landscape ? "landscape" : "portrait", size));
    }

    void cardOfEachKind_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("thumbnailWidth");
        // Builds six rows, two layouts by three kinds. The expected thumbnail width depends on
        // both: a channel logo is 70 wide in landscape and 85 in portrait, a movie or series cover
        // 50 and 55.
        for (const bool portrait : {false, true}) {
            const char *layout = portrait ? "portrait" : "landscape";
            QTest::addRow("%s channel", layout) << 0 << portrait << "contentCard" << (portrait ? 85 : 70);
            QTest::addRow("%s movie", layout) << 1 << portrait << "contentCard" << (portrait ? 55 : 50);
            QTest::addRow("%s series", layout) << 2 << portrait << "seriesCard" << (portrait ? 55 : 50);
        }
    }

    void cardOfEachKind()
    {
        QFETCH(int, tab);
        QFETCH(bool, portrait);
        QFETCH(QString, card);
        QFETCH(int, thumbnailWidth);
        resize(portrait ? QSize(720, 1280) : QSize(1280, 720));
        show(tab);
        const QString firstName = state()->catalogue().contentModel()->index(0).data(ContentListModel::NameRole).toString();
        // Waits until the first card carries the name of the model's first row. Until then the
        // card may still belong to the tab shown by the previous data row.
        QTRY_VERIFY(cardAt(0) && cardAt(0)->property("name").toString() == firstName);
        QCOMPARE(cardAt(0)->objectName(), card);
        // Found afresh at every look: the list may rebuild its delegates meanwhile (a late redraw).
        const auto part = [this](const QString &name) {
            QQuickItem *found = cardAt(0);
            return found ? findShownNamed(found, name) : nullptr;
        };
        const auto thumbnail = [&part] { return part(QStringLiteral("contentThumbnail")); };
        QTRY_VERIFY(thumbnail() && qRound(thumbnail()->width()) == thumbnailWidth);
        // Covers and logos of the demo provider load.
        QTRY_VERIFY_WITH_TIMEOUT(thumbnail() && thumbnail()->property("showsPicture").toBool(), waitMs);
        if (tab == 0)
            QTRY_VERIFY(part(QStringLiteral("guideLine")));
        // The year is optional: a series from 2019 reads "Série • 2019", one without a year just
        // "Série".
        if (tab == 2) {
            const QVariant year = state()->catalogue().contentModel()->index(0).data(ContentListModel::YearRole);
            const QString subtitle = year.isValid() ? QStringLiteral("Série • ") + year.toString() : QStringLiteral("Série");
            QTRY_VERIFY(part(QStringLiteral("cardSubtitle")) &&
                        part(QStringLiteral("cardSubtitle"))->property("text").toString() == subtitle);
        }
    }

    void categoryEntriesAndChips_data()
    {
        QTest::addColumn<int>("tab");
        // How many entries come before the provider's own categories. Live channels have no
        // "Continuar", hence 2 instead of 3, and chipLabels lists exactly these entries in order.
        QTest::addColumn<int>("fixedEntries");
        QTest::addColumn<QStringList>("chipLabels");
        QTest::newRow("live") << 0 << 2 << QStringList{QStringLiteral("Todos"), QStringLiteral("❤️ Favoritos")};
        QTest::newRow("movies") << 1 << 3
                                << QStringList{QStringLiteral("Todos"), QStringLiteral("❤️ Favoritos"), QStringLiteral("⏱️ Continuar")};
        QTest::newRow("series") << 2 << 3
                                << QStringList{QStringLiteral("Todos"), QStringLiteral("❤️ Favoritos"), QStringLiteral("⏱️ Continuar")};
    }

    void categoryEntriesAndChips()
    {
        QFETCH(int, tab);
        QFETCH(int, fixedEntries);
        QFETCH(QStringList, chipLabels);
        show(tab);
        QVERIFY(providerCategories() > 0);
        // With five provider categories, live shows 5 + 2 = 7 entries and movies 5 + 3 = 8. The
        // same sum must hold for the portrait chips, so both layouts draw one list.
        QCOMPARE(property(QStringLiteral("categoryList"), "count").toInt(), providerCategories() + fixedEntries);
        QCOMPARE(property(QStringLiteral("categoryLabel"), "text").toString(), QStringLiteral("📺 Todos"));

        resize({720, 1280});
        QTRY_VERIFY(shown(QStringLiteral("categoryChips")));
        QCOMPARE(property(QStringLiteral("categoryChips"), "count").toInt(), providerCategories() + fixedEntries);
        for (int i = 0; i < chipLabels.size(); ++i) {
            QQuickItem *chip = shown(QStringLiteral("categoryChip%1").arg(i));
            QVERIFY(chip);
            QCOMPARE(findShownNamed(chip, QStringLiteral("chipLabel"))->property("text").toString(), chipLabels[i]);
        }
        // The badge of "Todos" counts the items of the whole type; the first provider category's chip
        // comes right after the fixed ones and shows its own count once chosen.
        QCOMPARE(findShownNamed(shown(QStringLiteral("categoryChip0")), QStringLiteral("countText"))->property("text").toInt(),
                 state()->catalogue().contentCount());
        // Chips are numbered from 0, so the fixed ones end at fixedEntries - 1 and this is the
        // first provider category: chip 2 for live, chip 3 for movies and series.
        QQuickItem *providerChip = shown(QStringLiteral("categoryChip%1").arg(fixedEntries));
        QVERIFY(providerChip);
        click(providerChip);
        QTRY_VERIFY_WITH_TIMEOUT(!state()->catalogue().isLoadingContent() && state()->catalogue().contentCount() > 0, waitMs);
        QCOMPARE(state()->catalogue().selectedCategory().id, state()->catalogue().lists().categoriesByType.value(state()->catalogue()._getCurrentType()).first().id);
        QTRY_COMPARE(findShownNamed(providerChip, QStringLiteral("countText"))->property("text").toInt(), state()->catalogue().contentCount());
        QCOMPARE(providerChip->property("selected").toBool(), true);
        QTest::qWait(400);
        screenshot(QStringLiteral("portrait_720x1280_chips_tab%1").arg(tab));
    }

    void emptyStateTexts_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("clearButton");
        // The favourites and continue-watching rows expect those lists to be empty in storage.
        // positionSavesLeaveTheShownPersonalListInPlace leaves movies in continue watching, so it
        // has to stay declared after this case.
        QTest::newRow("favourites") << 0 << 1 << "" << "Nenhum favorito\nadicione conteúdos\nclicando no ❤️" << false;
        // The text comes from the chosen category, the button from the search: with both present
        // the favourites message stays, yet the search can still be cleared.
        QTest::newRow("favourites win over search")
            << 1 << 1 << "zzz" << "Nenhum favorito\nadicione conteúdos\nclicando no ❤️" << true;
        QTest::newRow("continue watching") << 1 << 2 << ""
                                           << "Nada para continuar\nos conteúdos que você\nassistir aparecerão aqui" << false;
        QTest::newRow("search") << 1 << 0 << "zzz" << "Nenhum resultado\npara \"zzz\"" << true;
    }

    void emptyStateTexts()
    {
        QFETCH(int, tab);
        QFETCH(int, category);
        QFETCH(QString, search);
        QFETCH(QString, text);
        QFETCH(bool, clearButton);
        for (const bool portrait : {false, true}) {
            resize(portrait ? QSize(720, 1280) : QSize(1280, 720));
            show(tab, category);
            state()->catalogue().setSearchText(search);
            QTRY_COMPARE(property(QStringLiteral("emptyStateText"), "text").toString(), text);
            // "Limpar pesquisa" only in portrait, while there is a search; it empties the search.
            QCOMPARE(shown(QStringLiteral("clearSearchButton")) != nullptr, portrait && clearButton);
            if (portrait && clearButton) {
                screenshot(QStringLiteral("portrait_720x1280_empty_search"));
                click(shown(QStringLiteral("clearSearchButton")));
                QTRY_COMPARE(state()->catalogue().searchQuery(), QString());
                QCOMPARE(property(QStringLiteral("portraitSearchField"), "text").toString(), QString());
            }
            // Landscape has no clear button to press, so the search is emptied here before the
            // portrait pass starts.
            state()->catalogue().setSearchText(QString());
        }
    }

    void specialCardsAndPictureFallbacks()
    {
        show(0);
        const QString missingLogo = m_demo.baseUrl() + QStringLiteral("/logos/channel-99999.svg");
        const QString goodLogo = m_demo.baseUrl() + QStringLiteral("/logos/channel-1.svg");
        PersonalLists &lists = state()->personalLists();
        // Toggling adds an id that is not yet a favourite and removes one that is. The count of 2
        // below relies on the list being empty beforehand.
        lists._toggleFavorite(favouriteChannel(QStringLiteral("9001"), missingLogo));
        lists._toggleFavorite(favouriteChannel(QStringLiteral("9002"), goodLogo));
        show(0, 1);
        QTRY_COMPARE(state()->catalogue().contentCount(), 2);

        for (const bool portrait : {false, true}) {
            resize(portrait ? QSize(720, 1280) : QSize(1280, 720));
            QTRY_VERIFY(cardAt(0) && cardAt(1));
            const QList<QQuickItem *> cards{cardAt(0), cardAt(1)};
            // Matched by name: the order of the favourites list is not what this checks.
            for (QQuickItem *card : cards) {
                const bool broken = card->property("name").toString().endsWith(QStringLiteral("9001"));
                auto *thumbnail = findShownNamed(card, QStringLiteral("contentThumbnail"));
                QVERIFY(thumbnail);
                if (broken) {
                    // showsPicture is also false while a logo is still loading, so the pause gives
                    // the failed request time to finish before the check means anything.
                    QTest::qWait(300);
                    QVERIFY(!thumbnail->property("showsPicture").toBool());
                } else {
                    QTRY_VERIFY_WITH_TIMEOUT(thumbnail->property("showsPicture").toBool(), waitMs);
                }
                // Landscape names the stored type, portrait the description (none for these).
                const QString subtitle = findShownNamed(card, QStringLiteral("cardSubtitle"))
                                             ? findShownNamed(card, QStringLiteral("cardSubtitle"))->property("text").toString()
                                             : QString();
                QCOMPARE(subtitle, portrait ? QString() : QStringLiteral("live"));
            }
            screenshot(QStringLiteral("%1_favourites").arg(portrait ? "portrait_720x1280" : "landscape_1280x720"));
        }
        // The second toggle removes both entries again; later cases count on favourites being
        // empty.
        lists._toggleFavorite(favouriteChannel(QStringLiteral("9001"), missingLogo));
        lists._toggleFavorite(favouriteChannel(QStringLiteral("9002"), goodLogo));
        QTRY_COMPARE(state()->catalogue().contentCount(), 0);
    }

    void landscapeFavouriteMarkFollowsStoredFavourites()
    {
        show(1);
        QTRY_VERIFY(shown(QStringLiteral("contentCard")));
        // The lookup covers the whole window, so it proves something only while no visible movie
        // is a favourite.
        QVERIFY(!property(QStringLiteral("favoriteMark"), "visible").toBool());
        const ContentItem first = state()->catalogue().contentModel()->content().at(0);
        state()->personalLists()._toggleFavorite(first);
        QTRY_VERIFY(shown(QStringLiteral("favoriteMark")));
        screenshot(QStringLiteral("landscape_1280x720_favourite_mark"));
        state()->personalLists()._toggleFavorite(first);
        QTRY_VERIFY(!shown(QStringLiteral("favoriteMark")));
    }

    void tappedTabTakesTheFocusMark()
    {
        show(0);
        click(shown(QStringLiteral("tab2")));
        QTRY_COMPARE(state()->catalogue().currentTab(), 2);
        // Area 0 holds the tabs, and the index within it equals the tab number, so after tapping
        // tab2 both the focus index and the current tab are 2.
        QCOMPARE(state()->tvFocus().area(), 0);
        QCOMPARE(state()->tvFocus().index(), 2);
        QCOMPARE(property(QStringLiteral("tab2"), "focused").toBool(), true);
        QCOMPARE(property(QStringLiteral("tab2"), "selected").toBool(), true);
        QCOMPARE(property(QStringLiteral("tab0"), "focused").toBool(), false);
        // Tapping the tab already shown still moves the focus mark.
        click(shown(QStringLiteral("tab1")));
        QTRY_COMPARE(state()->catalogue().currentTab(), 1);
        click(shown(QStringLiteral("tab1")));
        QCOMPARE(state()->tvFocus().index(), 1);
        QCOMPARE(state()->catalogue().currentTab(), 1);
    }

    void listKeepsScrollOffsetPerCategory()
    {
        show(1);
        auto *list = qobject_cast<QQuickItem *>(shown(QStringLiteral("contentList")));
        QVERIFY(list);
        // The furthest a list can scroll is its content height minus its own height. Without 600
        // pixels to spare the offset set below could not be reached.
        QTRY_VERIFY(list->property("contentHeight").toReal() > list->height() + 600);
        // A ListView may move its origin as it estimates delegate heights, so the offset is
        // measured from originY and not from 0. It is read again at the end for the same reason.
        const qreal origin = list->property("originY").toReal();
        list->setProperty("contentY", origin + 600);
        QTRY_COMPARE(list->property("contentY").toReal(), origin + 600);
        // Favourites are empty, so the list really loses its content and has to restore the offset
        // once the movies are back.
        show(1, 1);  // favourites
        QTRY_COMPARE(state()->catalogue().contentCount(), 0);
        show(1, 0);
        QTRY_VERIFY(qAbs(list->property("contentY").toReal() - list->property("originY").toReal() - 600) < 1);
    }

    void portraitPlayerBoxOnlyWhilePlaying()
    {
        show(0);
        resize({720, 1280});
        QTRY_VERIFY(shown(QStringLiteral("portraitSearchField")));
        QVERIFY(!shown(QStringLiteral("closePlayerButton")));
        state()->playback()._playContent(state()->catalogue().contentModel()->content().at(0));
        QTRY_VERIFY(shown(QStringLiteral("closePlayerButton")));
        auto *box = shown(QStringLiteral("portraitPlayerSlot"));
        QVERIFY(box);
        // The box takes 35 percent of the window height: 1280 * 0.35 = 448 pixels.
        QTRY_COMPARE(qRound(box->height()), qRound(1280 * 0.35));
        QTRY_VERIFY(shown(QStringLiteral("portraitEpg")));
        QTest::qWait(300);
        screenshot(QStringLiteral("portrait_720x1280_playing"));
        // cleanup() does not stop playback, so the case does it itself; otherwise the player box
        // would stay for the cases that follow.
        state()->playback()._stopPlayer();
        QTRY_VERIFY(!shown(QStringLiteral("closePlayerButton")));
    }

    void positionSavesLeaveTheShownPersonalListInPlace_data()
    {
        QTest::addColumn<int>("category");
        QTest::newRow("favourites") << 1;
        QTest::newRow("continue watching") << 2;
    }
    // While a movie plays its position is saved again and again: a personal list shown meanwhile
    // neither starts over nor scrolls. Twenty movies fill both lists (continue watching keeps no
    // more), and the movie played is in neither, so its first save also pushes the oldest entry out.
    void positionSavesLeaveTheShownPersonalListInPlace()
    {
        QFETCH(int, category);
        show(1);
        PersonalLists &lists = state()->personalLists();
        // Held by value, because show() further down fills the model with a personal list while
        // these movies are still needed to clean up.
        const CurrentContent movies = state()->catalogue().contentModel()->content();
        // Saves 25 movies, more than the 20 the list keeps, which leaves no room for movie 0 even
        // if the previous data row has just played it. Row 1 is saved last and is therefore the
        // newest.
        for (int row = 25; row >= 1; --row) {
            // Toggling a movie that is already a favourite would remove it.
            if (!lists._isFavorite(movies.at(row)))
                lists._toggleFavorite(movies.at(row));
            lists._saveToContinueWatching(movies.at(row), std::chrono::seconds(20));
        }
        const QString played = _getContentId(movies.at(0));
        state()->handleItemTap(0);
        // The player widget is created only after the tap and needs time to initialise; the seek
        // below needs both done.
        QTRY_VERIFY_WITH_TIMEOUT(state()->playerKey()->currentWidget()
                                     && state()->playerKey()->currentWidget()->isInitialized(),
                                 waitMs);
        // 15 lies under the 30 second limit, so the saves update continue watching while no resume
        // position is stored.
        state()->playerKey()->currentWidget()->controller().seekTo(15);

        show(1, category);
        auto *list = qobject_cast<QQuickItem *>(shown(QStringLiteral("contentList")));
        QVERIFY(list);
        QTRY_VERIFY(list->property("contentHeight").toReal() > list->height() + 600);
        const qreal scrolled = list->property("originY").toReal() + 600;
        list->setProperty("contentY", scrolled);
        // Attached only after the category is loaded and scrolled, so the resets caused by loading
        // it are not counted.
        QSignalSpy resets(state()->catalogue().contentModel(), &QAbstractItemModel::modelReset);
        // Time stamp of the first continue-watching movie, or 0 when there is none. The played
        // movie goes to the front with each save, so a changed value means another save has
        // happened.
        const auto savedAt = [this] {
            const auto &entries = state()->personalLists().continueWatchingByType().value(ContentType::Movie);
            return entries.isEmpty() ? qint64(0) : entries.first().value("timestamp", qint64(0));
        };
        for (int save = 0; save < 3; ++save) {
            const qint64 before = savedAt();
            QTRY_VERIFY_WITH_TIMEOUT(savedAt() != before, waitMs);
        }
        QCOMPARE(lists._loadVideoPosition(played).has_value(), false);  // under 30 s: no position kept
        QCOMPARE(state()->personalLists().continueWatchingByType().value(ContentType::Movie).size(), 20);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(list->property("contentY").toReal(), scrolled);
        // In continue watching the played movie must now head the list. Together with the reset
        // count of 0 this shows that it was put there by moving or inserting rows, not by
        // refilling the model.
        if (category == 2)
            QCOMPARE(state()->catalogue().contentModel()->data(state()->catalogue().contentModel()->index(0), ContentListModel::ContentIdRole)
                         .toString(),
                     played);

        // Playback stops first, then the 25 favourites are taken back. The continue-watching
        // entries remain in storage.
        state()->stopPlayer();
        for (int row = 1; row <= 25; ++row)
            lists._toggleFavorite(movies.at(row));
    }

    void brokenProviderLogoLeavesTheName()
    {
        resize({720, 1280});
        QTRY_VERIFY(shown(QStringLiteral("appBarLogo")));
        QTRY_COMPARE(shown(QStringLiteral("appBarLogo"))->property("status").toInt(), 1);  // Image.Ready
        screenshot(QStringLiteral("portrait_720x1280_live"));
        QObject *screen = named(QStringLiteral("playerScreen"));
        const auto broken = ProviderConfig(QStringLiteral("demo"), QStringLiteral("Provedor Sem Logo"), m_demo.baseUrl(),
                                           QStringLiteral("xtream"),
                                           m_demo.baseUrl() + QStringLiteral("/logos/missing-provider.svg"),
                                           QStringLiteral("#8E24AA"), QStringLiteral("#FF7043"), true);
        // Swaps the provider on the running screen, with the same id and address but another name,
        // colours and a logo the server lacks. It is not put back, so cases that expect the
        // original title must be declared earlier.
        screen->setProperty("provider", QVariant::fromValue(broken));
        // Waiting for the new name first makes sure the swap has reached the app bar before the
        // logo is expected to vanish.
        QTRY_COMPARE(property(QStringLiteral("appBarTitle"), "text").toString(), QStringLiteral("Provedor Sem Logo"));
        QTRY_VERIFY(!shown(QStringLiteral("appBarLogo")));
    }
};

int main(int argc, char *argv[])
{
    // Comes before anything reads or writes settings, so the login and lists stored by the cases
    // stay apart from the user's own.
    isolatePreferences();
    // The graphics API can only be chosen before the first Qt Quick window sets up its scene
    // graph.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    nameApplication();
    // Declared after the application, so it is destroyed first and takes the engine and window
    // down while the application still exists.
    TestPlayerScreenUi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_player_screen_ui.moc"
