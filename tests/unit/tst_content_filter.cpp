// Search, sort and the category positions of the main screen's content list.

#include "screen_test_env.h"
#include "screens/player/catalogue/content_filter.h"
#include "screens/player/player_screen_state.h"

#include <QtTest>

using namespace velmora;

namespace {

VodList movies(const QStringList &names, const QStringList &plots = {})
{
    QList<VodItem> items;
    for (qsizetype i = 0; i < names.size(); ++i) {
        VodItem item;
        item.streamId = QString::number(i);
        item.name = names[i];
        if (i < plots.size() && !plots[i].isNull())
            item.plot = plots[i];
        items.append(item);
    }
    return VodList(items);
}

QStringList names(const CurrentContent &content)
{
    QStringList result;
    for (qsizetype row = 0; row < content.size(); ++row)
        result.append(_getContentName(content.at(row)));
    return result;
}

QList<Category> categories(ContentType type, const QStringList &ids)
{
    QList<Category> result;
    for (const QString &id : ids)
        result.append(Category{id, QStringLiteral("Cat ") + id, contentTypeKey(type)});
    return result;
}

} // namespace

class TestContentFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void search_data()
    {
        QTest::addColumn<QStringList>("itemNames");
        QTest::addColumn<QStringList>("plots");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("accents are lower-cased, not folded")
            << QStringList{"AÇÃO 24H", "Acao 24h"} << QStringList{} << "ação" << QStringList{"AÇÃO 24H"};
        QTest::newRow("leading space is kept")
            << QStringList{"Filme Um", "Um"} << QStringList{} << " um" << QStringList{"Filme Um"};
        QTest::newRow("description matches")
            << QStringList{"A", "B"} << QStringList{"um drama", QString()} << "drama" << QStringList{"A"};
        QTest::newRow("a query never runs from a name into its description")
            << QStringList{"ab", "abc"} << QStringList{"cd", QString()} << "bc" << QStringList{"abc"};
        QTest::newRow("characters beyond one byte and beyond 16 bits")
            << QStringList{"Café 😀", "Cafe", "日本の映画"} << QStringList{} << "é 😀" << QStringList{"Café 😀"};
        QTest::newRow("an accent after plain letters: the text is lowered once, as a whole")
            << QStringList{"Café", "CAFCAFÉ"} << QStringList{} << "cafc" << QStringList{"CAFCAFÉ"};
        QTest::newRow("a multi-byte query inside a description")
            << QStringList{"A", "B"} << QStringList{"Noite em 東京", "Noite"} << "東京" << QStringList{"A"};
        QTest::newRow("empty query keeps everything in order")
            << QStringList{"b", "a"} << QStringList{} << "" << QStringList{"b", "a"};
    }

    void search()
    {
        QFETCH(QStringList, itemNames);
        QFETCH(QStringList, plots);
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QCOMPARE(names(_getFilteredContent(SourceList(movies(itemNames, plots)), query, false)), expected);
    }

    // The order people expect of titles in Brazilian Portuguese: numbers by value, letter case and
    // accents never ahead of the letters themselves; equal names keep the list's order.
    void sortByName_data()
    {
        QTest::addColumn<QStringList>("itemNames");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("numbers by value")
            << QStringList{"A Ilha Perdida 1", "A Ilha Perdida 116", "A Ilha Perdida 139", "A Ilha Perdida 24"} << ""
            << QStringList{"A Ilha Perdida 1", "A Ilha Perdida 24", "A Ilha Perdida 116", "A Ilha Perdida 139"};
        QTest::newRow("leading zeros and a number inside the title")
            << QStringList{"Episódio 10 parte 2", "Episódio 09", "Episódio 10 parte 11", "Episódio 1"} << ""
            << QStringList{"Episódio 1", "Episódio 09", "Episódio 10 parte 2", "Episódio 10 parte 11"};
        QTest::newRow("an accented first letter sits with its letter")
            << QStringList{"beta", "Ágora", "Alpha"} << "" << QStringList{"Ágora", "Alpha", "beta"};
        QTest::newRow("accents and cedilla inside a word")
            << QStringList{"Cachorro", "Caça", "Cabana", "Ébano", "elefante", "árvore", "Zebra"} << ""
            << QStringList{"árvore", "Cabana", "Caça", "Cachorro", "Ébano", "elefante", "Zebra"};
        QTest::newRow("case does not decide: equal names keep the list order")
            << QStringList{"AGORA", "agora", "Agora", "Abril"} << "" << QStringList{"Abril", "AGORA", "agora", "Agora"};
        QTest::newRow("sorted after a search")
            << QStringList{"Ônibus do Rio", "ação 3", "Onda 2", "Ação 20", "Ilha"} << "o"
            << QStringList{"ação 3", "Ação 20", "Onda 2", "Ônibus do Rio"};
        QTest::newRow("no letters at all") << QStringList{"2001", "300", "", "10"} << ""
                                           << QStringList{"", "10", "300", "2001"};
    }

    void sortByName()
    {
        QFETCH(QStringList, itemNames);
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QCOMPARE(names(_getFilteredContent(SourceList(movies(itemNames)), query, true)), expected);
    }

    // A new list's search texts are built on a worker while it is shown; a search or sort that
    // comes before they are done waits for them and finds what a list searched in place finds.
    void searchWhileTheTextsAreBuiltOffThread()
    {
        QStringList itemNames;
        for (int i = 0; i < 50000; ++i)
            itemNames.append(QStringLiteral("Filme %1 NOITE").arg((i * 7919) % 50000));
        const SourceList inPlace(movies(itemNames));
        for (const bool sorted : {false, true}) {
            const SourceList delivered(movies(itemNames));
            delivered.prepareSearchOffThread();
            const SourceList shown = delivered;  // the copy the screen keeps shares the texts
            QCOMPARE(names(_getFilteredContent(shown, QStringLiteral("e 12"), sorted)),
                     names(_getFilteredContent(inPlace, QStringLiteral("e 12"), sorted)));
        }
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    }

    void categoryPositions_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("firstProviderIndex");
        QTest::newRow("live") << 0 << 4 << 2;
        QTest::newRow("movie") << 1 << 5 << 3;
        QTest::newRow("series") << 2 << 5 << 3;
    }

    void categoryPositions()
    {
        QFETCH(int, tab);
        QFETCH(int, entries);
        QFETCH(int, firstProviderIndex);
        PlayerScreenState screen;
        CatalogueLists &lists = screen.catalogue().lists();
        screen.catalogue().changeTab(tab);
        const ContentType type = screen.catalogue()._getCurrentType();
        lists.categoriesByType[type] = categories(type, {"10", "all"});
        const Catalogue &catalogue = screen.catalogue();
        QCOMPARE(catalogue._getCategoriesCount(type), entries);
        QCOMPARE(catalogue.categoryEntries().size(), entries);
        QCOMPARE(catalogue._getCategoryIndex({}), 0);
        QCOMPARE(catalogue._getCategoryIndex({SelectedCategory::Kind::Favorites, {}}), 1);
        QCOMPARE(catalogue._getCategoryIndex(SelectedCategory::provider(QStringLiteral("10"))), firstProviderIndex);
        // A provider category named like a pseudo-category keeps its own position.
        QCOMPARE(catalogue._getCategoryIndex(SelectedCategory::provider(QStringLiteral("all"))), firstProviderIndex + 1);
        QCOMPARE(catalogue._getCategoryIndex(SelectedCategory::provider(QStringLiteral("missing"))), -1);
        QCOMPARE(catalogue.categoryEntries()[firstProviderIndex].label, QStringLiteral("Cat 10"));
        QCOMPARE(catalogue.categoryEntries()[0].label, QStringLiteral("📺 Todos"));
        QCOMPARE(catalogue.categoryEntries()[1].label, QStringLiteral("❤️ Favoritos"));
        QCOMPARE(catalogue._getCategoriesCount(ContentType::Unknown), 3);
    }

    void categoryCounts()
    {
        PlayerScreenState screen;
        CatalogueLists &lists = screen.catalogue().lists();
        screen.catalogue().changeTab(1);
        const ContentType type = ContentType::Movie;
        lists.categoriesByType[type] = categories(type, {"10", "all"});
        lists.allContentByType[type] = SourceList(movies({"a", "b", "c"}));
        // One stored favourite, taken back at the end so the isolated store stays empty.
        screen._initializePreferences();
        const VodItem favourite = movies({"a"}).first();
        screen.personalLists()._toggleFavorite(favourite);
        const Catalogue &catalogue = screen.catalogue();
        QCOMPARE(catalogue._getCategoryCount({}, type), 3);
        QCOMPARE(catalogue._getCategoryCount({SelectedCategory::Kind::Favorites, {}}, type), 1);
        QCOMPARE(catalogue._getCategoryCount({SelectedCategory::Kind::ContinueWatching, {}}, type), 0);
        QCOMPARE(catalogue._getCategoryCount(SelectedCategory::provider(QStringLiteral("10")), type), CategoryEntry::unknownCount);
        lists.categoryCounts[type][QStringLiteral("all")] = 7;
        QCOMPARE(catalogue._getCategoryCount(SelectedCategory::provider(QStringLiteral("all")), type), 7);
        QCOMPARE(catalogue._getCategoryCount({}, type), 3);
        QCOMPARE(catalogue._getCategoryCount({}, ContentType::Series), CategoryEntry::unknownCount);
        lists.countsFromAllItems[type] = {{QStringLiteral("10"), 2}};
        QCOMPARE(catalogue._getCategoryCount(SelectedCategory::provider(QStringLiteral("10")), type), 2);
        QCOMPARE(catalogue._getCategoryCount(SelectedCategory::provider(QStringLiteral("11")), type), 0);
        QCOMPARE(catalogue._getCategoryCount(SelectedCategory::provider(QStringLiteral("all")), type), 7);
        screen.personalLists()._toggleFavorite(favourite);
    }

    void currentListFollowsItsInputs()
    {
        PlayerScreenState screen;
        CatalogueLists &lists = screen.catalogue().lists();
        screen.catalogue().changeTab(1);
        lists.allContentByType[ContentType::Movie] = SourceList(movies({"beta", "Alpha", "Ágora"}));
        screen.redraw();
        QCOMPARE(screen.catalogue().contentCount(), 3);
        screen.catalogue().setSearchText(QStringLiteral("ALP"));
        QCOMPARE(screen.catalogue().searchQuery(), QStringLiteral("alp"));
        QCOMPARE(screen.catalogue().contentCount(), 1);
        screen.catalogue().setSearchText(QString());
        screen.catalogue().toggleSort();
        QCOMPARE(screen.catalogue().contentModel()->index(0).data(ContentListModel::NameRole).toString(), QStringLiteral("Ágora"));
        screen.catalogue().chooseCategory(1);
        QCOMPARE(screen.catalogue().contentCount(), 0);
        QCOMPARE(screen.catalogue().emptyStateMessage(), QStringLiteral("Nenhum favorito\nadicione conteúdos\nclicando no ❤️"));
        screen.catalogue().chooseCategory(0);
        screen.catalogue().setSearchText(QStringLiteral("zzz"));
        QCOMPARE(screen.catalogue().emptyStateMessage(), QStringLiteral("Nenhum resultado\npara \"zzz\""));
    }

    // Typing narrows the shown list instead of searching the whole list again: each step must
    // still show exactly what a fresh search shows, through backspaces, a sort switched on midway,
    // a query that keeps the old one inside but not at its start, and a new delivered list.
    void typedSearchShowsWhatAFreshSearchShows_data()
    {
        QTest::addColumn<QStringList>("steps"); // a query, or "sort" / "new list"
        QTest::newRow("letter by letter") << QStringList{"s", "so", "som", "somb", "sombra"};
        QTest::newRow("backspace widens again") << QStringList{"ac", "aca", "ac", "a", ""};
        QTest::newRow("sort switched on midway") << QStringList{"a", "sort", "ac", "aca"};
        QTest::newRow("old query inside the new one") << QStringList{"um", "m um", "drama"};
        QTest::newRow("a new list while searching") << QStringList{"a", "new list", "ac"};
    }

    void typedSearchShowsWhatAFreshSearchShows()
    {
        QFETCH(QStringList, steps);
        const QStringList first{"Sombra", "Ação", "Acaso", "Um Drama", "Film um", "Sombrio", "Alpha"};
        const QStringList second{"Acre", "Baca", "Cacau"};
        const QStringList plots{QString(), "um drama de ação", QString(), "comédia", "m um"};
        PlayerScreenState screen;
        CatalogueLists &lists = screen.catalogue().lists();
        screen.catalogue().changeTab(1);
        lists.allContentByType[ContentType::Movie] = SourceList(movies(first, plots));
        screen.redraw();
        for (const QString &step : steps) {
            if (step == QLatin1String("sort"))
                screen.catalogue().toggleSort();
            else if (step == QLatin1String("new list"))
                lists.allContentByType[ContentType::Movie] = SourceList(movies(second));
            else
                screen.catalogue().setSearchText(step);
            screen.redraw();
            const CurrentContent fresh = _getFilteredContent(lists.allContentByType.value(ContentType::Movie),
                                                             screen.catalogue().searchQuery(), screen.catalogue().sortAlphabetically());
            QCOMPARE(names(screen.catalogue().contentModel()->content()), names(fresh));
        }
    }
};

int main(int argc, char *argv[])
{
    isolatePreferences();
    QCoreApplication app(argc, argv);
    TestContentFilter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_content_filter.moc"
