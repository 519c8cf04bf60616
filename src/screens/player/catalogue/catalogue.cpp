#include "screens/player/catalogue/catalogue.h"

#include "core/console_log.h"
#include "core/failure.h"
#include "screens/player/catalogue/category_counts.h"
#include "screens/player/common/mounted_guard.h"
#include "screens/player/guide/epg_guide.h"
#include "screens/player/library/personal_lists.h"
#include "screens/player/playback/playback_flow.h"
#include "screens/player/tv/tv_focus.h"
#include "screens/player/common/notifying_value.h"
#include "screens/player/common/screen_timings.h"
#include "services/i_playlist_service.h"

#include <QTimer>

namespace velmora {

namespace {

// Guide loads start "after the next frame": once the redraw of the change that triggers them has
// been handled, and never after the guide (and so the screen) is gone.
template<typename Action>
void afterRedraw(QObject *context, Action action)
{
    QTimer::singleShot(0, context, std::move(action));
}

} // namespace

Catalogue::Catalogue(CatalogueNeighbours neighbours, QObject *parent)
    : QObject(parent)
    , m_neighbours(neighbours)
    , m_contentModel({
          [&lists = neighbours.personalLists](const ContentItem &item) { return lists._isFavorite(item); },
          [&lists = neighbours.personalLists](const QString &id, ContentType type) {
              return lists._isFavoriteById(id, type);
          },
      })
{
}

bool Catalogue::ContentInputs::sameListAs(const ContentInputs &shown) const
{
    ContentInputs sameVersion = *this;
    sameVersion.personalListsVersion = shown.personalListsVersion;
    return personalListsVersion != 0 && sameVersion == shown;
}

bool Catalogue::ContentInputs::narrows(const ContentInputs &shown) const
{
    ContentInputs sameSearch = *this;
    sameSearch.query = shown.query;
    return source && !shown.query.isEmpty() && query.contains(shown.query) && sameSearch == shown;
}

void Catalogue::setLoadingContent(bool loading)
{
    assignAndNotify(this, m_isLoadingContent, loading, &Catalogue::isLoadingContentChanged);
}

void Catalogue::setSelectedCategory(const SelectedCategory &category)
{
    m_selectedCategory = category;
}

void Catalogue::changeTab(int index)
{
    if (index == m_tab || index < 0 || index >= m_tabTitles.size())
        return;
    m_tab = index;
    Q_EMIT currentTabChanged();
    _onTabChanged();
}

void Catalogue::setSearchText(const QString &text)
{
    if (assignAndNotify(this, m_searchText, text, &Catalogue::searchTextChanged))
        _onSearchChanged();
}

bool Catalogue::hasCategories() const
{
    return !m_lists.categoriesByType.value(_getCurrentType()).isEmpty();
}

QString Catalogue::emptyStateMessage() const
{
    switch (m_selectedCategory.kind) {
    case SelectedCategory::Kind::Favorites: return QStringLiteral("Nenhum favorito\nadicione conteúdos\nclicando no ❤️");
    case SelectedCategory::Kind::ContinueWatching:
        return QStringLiteral("Nada para continuar\nos conteúdos que você\nassistir aparecerão aqui");
    default: break;
    }
    if (!m_searchQuery.isEmpty())
        return QStringLiteral("Nenhum resultado\npara \"%1\"").arg(m_searchQuery);
    return QStringLiteral("Nenhum conteúdo\ndisponível");
}

QString Catalogue::categoryListKey() const
{
    return QStringLiteral("category_list_%1").arg(currentTypeKey());
}

QString Catalogue::contentListKey() const
{
    return QStringLiteral("content_list_%1_%2")
        .arg(m_selectedCategory.categoryId().value_or(QStringLiteral("null")), currentTypeKey());
}

QString Catalogue::portraitContentListKey() const
{
    return QStringLiteral("content_list_portrait_%1_%2")
        .arg(m_selectedCategory.categoryId().value_or(QString::fromLatin1(SelectedCategory::allId)),
             currentTypeKey());
}

Catalogue::ContentInputs Catalogue::contentInputs() const
{
    const auto kind = m_selectedCategory.kind;
    const bool fromPersonalLists =
        kind == SelectedCategory::Kind::Favorites || kind == SelectedCategory::Kind::ContinueWatching;
    return ContentInputs{
        _getCurrentType(),
        m_selectedCategory,
        fromPersonalLists ? nullptr : currentSource().identity(),
        m_searchQuery,
        m_sortAlphabetically,
        fromPersonalLists ? m_personalListsVersion : 0,
    };
}

void Catalogue::personalListChanged(PersonalList list)
{
    ++m_personalListsVersion;
    if (list == PersonalList::Favorites)
        ++m_favoritesVersion;
    Q_EMIT listsChanged();
}

void Catalogue::showContent(const ContentInputs &inputs)
{
    if (m_contentInputs && inputs.sameListAs(*m_contentInputs))
        m_contentModel.updateContent(_getFilteredContent(currentSource(), m_searchQuery, m_sortAlphabetically));
    else if (m_contentInputs && inputs.narrows(*m_contentInputs))
        m_contentModel.setContent(narrowFilteredContent(m_contentModel.content(), m_searchQuery));
    else
        m_contentModel.setContent(_getFilteredContent(currentSource(), m_searchQuery, m_sortAlphabetically));
    m_contentInputs = inputs;
}

void Catalogue::refresh()
{
    const ContentInputs inputs = contentInputs();
    if (inputs != m_contentInputs)
        showContent(inputs);
    else if (m_shownFavoritesVersion != m_favoritesVersion)
        m_contentModel.refreshFavorites();
    m_shownFavoritesVersion = m_favoritesVersion;
    m_categoryModel.setEntries(categoryEntries());
    announceDerived();
}

void Catalogue::announceDerived()
{
    assignAndNotify(this, m_announced.hasCategories, hasCategories(), &Catalogue::hasCategoriesChanged);
    assignAndNotify(this, m_announced.contentCount, contentCount(), &Catalogue::contentCountChanged);
    assignAndNotify(this, m_announced.emptyStateMessage, emptyStateMessage(), &Catalogue::emptyStateMessageChanged);
    assignAndNotify(this, m_announced.categoryListKey, categoryListKey(), &Catalogue::categoryListKeyChanged);
    assignAndNotify(this, m_announced.contentListKey, contentListKey(), &Catalogue::contentListKeyChanged);
    assignAndNotify(this, m_announced.portraitContentListKey, portraitContentListKey(),
                    &Catalogue::portraitContentListKeyChanged);
}

int Catalogue::fixedEntryCount(ContentType type)
{
    return type == ContentType::Live ? 2 : 3;
}

ContentType Catalogue::_getCurrentType() const
{
    switch (m_tab) {
    case 1: return ContentType::Movie;
    case 2: return ContentType::Series;
    default: return ContentType::Live;
    }
}

QString Catalogue::currentTypeKey() const
{
    return contentTypeKey(_getCurrentType());
}

QCoro::Task<void> Catalogue::_loadCategories()
{
    const MountedGuard guard(*this);
    auto service = m_service;
    logLine(QStringLiteral("📡 Buscando categorias..."));
    try {
        auto live = co_await service->getLiveCategories();
        if (!guard.mounted())
            co_return;
        auto movies = co_await service->getMovieCategories();
        if (!guard.mounted())
            co_return;
        auto series = co_await service->getSeriesCategories();
        if (!guard.mounted())
            co_return;
        m_lists.categoriesByType = {{ContentType::Live, live}, {ContentType::Movie, movies}, {ContentType::Series, series}};
        logLine(QStringLiteral("✅ Categorias carregadas:"));
        logLine(QStringLiteral("   - Live: %1 categorias").arg(live.size()));
        logLine(QStringLiteral("   - Movie: %1 categorias").arg(movies.size()));
        logLine(QStringLiteral("   - Series: %1 categorias").arg(series.size()));
        _initializeCategoryStructures();
        const ContentType type = _getCurrentType();
        if (!m_lists.categoriesByType.value(type).isEmpty()) {
            co_await _loadAllContentForType(type);
            if (!guard.mounted())
                co_return;
        }
        Q_EMIT startupListsLoaded();
        reloadShownCategory();
    } catch (const std::exception &error) {
        if (!guard.mounted())
            co_return;
        logLine(QStringLiteral("❌ Erro ao carregar categorias: %1").arg(failureText(error)));
        Q_EMIT startupListsLoaded();
        Q_EMIT loadFailed(QStringLiteral("Erro ao carregar categorias: %1").arg(failureText(error)));
    }
    Q_EMIT listsChanged();
}

// New categories reset every list: the provider category on screen is fetched again rather than
// left empty, and one the provider no longer has gives way to all items.
void Catalogue::reloadShownCategory()
{
    if (m_selectedCategory.kind != SelectedCategory::Kind::Provider)
        return;
    if (_getCategoryIndex(m_selectedCategory) >= 0)
        _loadCategoryContent(m_selectedCategory.id, _getCurrentType());
    else
        m_selectedCategory = SelectedCategory();
}

void Catalogue::_initializeCategoryStructures()
{
    for (ContentType type : catalogueTypes) {
        m_lists.categoryContent[type] = SourceList();
        m_lists.allContentByType[type] = SourceList();
    }
    m_lists.countsFromAllItems.clear();
    for (const auto &categories : std::as_const(m_lists.categoriesByType)) {
        for (const Category &category : categories)
            m_lists.loadingCategories[category.id] = false;
    }
}

QCoro::Task<SourceList> Catalogue::fetchItems(std::shared_ptr<IPlaylistService> service, ContentType type,
                                              std::optional<QString> categoryId)
{
    SourceList items;
    if (type == ContentType::Live)
        items = SourceList(co_await service->getLiveStreams(categoryId));
    else if (type == ContentType::Movie)
        items = SourceList(co_await service->getMovies(categoryId));
    else if (type == ContentType::Series)
        items = SourceList(co_await service->getSeries(categoryId));
    items.prepareSearchOffThread();
    co_return items;
}

QCoro::Task<void> Catalogue::_loadAllContentForType(ContentType type)
{
    const MountedGuard guard(*this);
    const auto service = m_service;
    setLoadingContent(true);
    logLine(QStringLiteral("🎬 Carregando todo o conteúdo para: %1").arg(contentTypeKey(type)));
    try {
        SourceList items = co_await fetchItems(service, type, std::nullopt);
        if (!guard.mounted())
            co_return;
        m_lists.allContentByType[type] = items;
        const auto counts = service->allItemsNameTheirCategory() ? countByCategory(items) : std::nullopt;
        if (counts)
            m_lists.countsFromAllItems[type] = *counts;
        else
            m_lists.countsFromAllItems.remove(type);
        if (type == ContentType::Live && !items.isEmpty())
            afterRedraw(&m_neighbours.guide, [guide = &m_neighbours.guide] {
                guide->_loadEpgForAllChannels();
                guide->loadFullGuide();
            });
        logLine(QStringLiteral("✅ Conteúdo carregado para %1: %2 itens").arg(contentTypeKey(type)).arg(items.size()));
    } catch (const std::exception &error) {
        if (!guard.mounted())
            co_return;
        logLine(QStringLiteral("❌ Erro ao carregar conteúdo para %1: %2").arg(contentTypeKey(type), failureText(error)));
    }
    setLoadingContent(false);
    Q_EMIT listsChanged();
}

QCoro::Task<void> Catalogue::_loadCategoryContent(QString categoryId, ContentType type)
{
    if (m_lists.loadingCategories.value(categoryId))
        co_return;
    const MountedGuard guard(*this);
    m_lists.loadingCategories[categoryId] = true;
    m_selectedCategory = SelectedCategory::provider(categoryId);
    setLoadingContent(true);
    Q_EMIT listsChanged();
    logLine(QStringLiteral("📥 Carregando conteúdo da categoria: %1 (%2)").arg(categoryId, contentTypeKey(type)));
    try {
        SourceList items = co_await fetchItems(m_service, type, categoryId);
        if (!guard.mounted())
            co_return;
        m_lists.categoryContent[type] = items;
        m_lists.categoryCounts[type][categoryId] = int(items.size());
        if (type == ContentType::Live && !items.isEmpty())
            afterRedraw(&m_neighbours.guide, [guide = &m_neighbours.guide, channels = items.channels()] {
                guide->_loadEpgForChannels(channels);
            });
        logLine(QStringLiteral("✅ Conteúdo carregado: %1 itens").arg(items.size()));
    } catch (const std::exception &error) {
        if (!guard.mounted())
            co_return;
        logLine(QStringLiteral("❌ Erro ao carregar conteúdo da categoria: %1").arg(failureText(error)));
        Q_EMIT loadFailed(QStringLiteral("Erro ao carregar conteúdo: %1").arg(failureText(error)));
    }
    setLoadingContent(false);
    m_lists.loadingCategories[categoryId] = false;
    Q_EMIT listsChanged();
}

SourceList Catalogue::currentSource() const
{
    const ContentType type = _getCurrentType();
    switch (m_selectedCategory.kind) {
    case SelectedCategory::Kind::Favorites: {
        QList<nlohmann::ordered_json> entries;
        for (const auto &entry : m_neighbours.personalLists.favoritesByType().value(type))
            entries.append(m_neighbours.personalLists._createContentFromFavorite(entry));
        return SourceList(entries);
    }
    case SelectedCategory::Kind::ContinueWatching: {
        QList<nlohmann::ordered_json> entries;
        for (const auto &entry : m_neighbours.personalLists.continueWatchingByType().value(type))
            entries.append(m_neighbours.personalLists._createContentFromContinue(entry));
        return SourceList(entries);
    }
    case SelectedCategory::Kind::All: return m_lists.allContentByType.value(type);
    case SelectedCategory::Kind::Provider: return m_lists.categoryContent.value(type);
    }
    return SourceList();
}

void Catalogue::_onTabChanged()
{
    const int index = m_tab;
    logLine(QStringLiteral("🔄 Mudando para tab: %1").arg(m_tabTitles.value(index)));
    m_selectedCategory = SelectedCategory();
    assignAndNotify(this, m_searchQuery, QString(), &Catalogue::searchQueryChanged);
    assignAndNotify(this, m_searchText, QString(), &Catalogue::searchTextChanged);
    // The series and episode of what plays stay: auto-play, the watched mark and the saved
    // position need them at the episode's end, whatever tab is shown then.
    if (m_neighbours.tvFocus.isTvMode())
        m_neighbours.tvFocus.moveTo(FocusArea::TopBar, index);
    Q_EMIT listsChanged();
    const ContentType type = _getCurrentType();
    if (m_lists.allContentByType.value(type).isEmpty() && !m_lists.categoriesByType.value(type).isEmpty()) {
        logLine(QStringLiteral("📥 Carregando conteúdo inicial para: %1").arg(contentTypeKey(type)));
        _loadAllContentForType(type);
    }
}

void Catalogue::_onSearchChanged()
{
    assignAndNotify(this, m_searchQuery, m_searchText.toLower(), &Catalogue::searchQueryChanged);
    Q_EMIT listsChanged();
}

void Catalogue::_toggleSort()
{
    m_sortAlphabetically = !m_sortAlphabetically;
    Q_EMIT sortAlphabeticallyChanged();
    Q_EMIT listsChanged();
}

int Catalogue::_getCategoryCount(const SelectedCategory &category, ContentType type) const
{
    switch (category.kind) {
    case SelectedCategory::Kind::All: {
        const SourceList all = m_lists.allContentByType.value(type);
        return all.identity() ? int(all.size()) : CategoryEntry::unknownCount;
    }
    case SelectedCategory::Kind::Favorites: return int(m_neighbours.personalLists.favoritesByType().value(type).size());
    case SelectedCategory::Kind::ContinueWatching:
        return int(m_neighbours.personalLists.continueWatchingByType().value(type).size());
    case SelectedCategory::Kind::Provider: return providerCategoryCount(category.id, type);
    }
    return 0;
}

// The length of its last fetch, else its share of all items where those name their category.
int Catalogue::providerCategoryCount(const QString &categoryId, ContentType type) const
{
    const auto fetched = m_lists.categoryCounts.value(type);
    if (const auto count = fetched.constFind(categoryId); count != fetched.cend())
        return *count;
    const auto counted = m_lists.countsFromAllItems.constFind(type);
    if (counted == m_lists.countsFromAllItems.cend())
        return CategoryEntry::unknownCount;
    return counted->value(categoryId, 0);
}

int Catalogue::_getCategoryIndex(const SelectedCategory &category) const
{
    switch (category.kind) {
    case SelectedCategory::Kind::All: return 0;
    case SelectedCategory::Kind::Favorites: return 1;
    case SelectedCategory::Kind::ContinueWatching: return 2;
    case SelectedCategory::Kind::Provider: break;
    }
    const ContentType type = _getCurrentType();
    const auto categories = m_lists.categoriesByType.value(type);
    for (qsizetype index = 0; index < categories.size(); ++index) {
        if (categories[index].id == category.id)
            return int(index) + fixedEntryCount(type);
    }
    return -1;
}

int Catalogue::_getCategoriesCount(ContentType type) const
{
    return int(m_lists.categoriesByType.value(type).size()) + fixedEntryCount(type);
}

QList<CategoryEntry> Catalogue::categoryEntries() const
{
    using Kind = SelectedCategory::Kind;
    const ContentType type = _getCurrentType();
    QList<CategoryEntry> entries{
        {{Kind::All, {}}, QStringLiteral("📺 Todos"), QStringLiteral("Todos")},
        {{Kind::Favorites, {}}, QStringLiteral("❤️ Favoritos"), QStringLiteral("❤️ Favoritos")},
    };
    if (type != ContentType::Live)
        entries.append({{Kind::ContinueWatching, {}}, QStringLiteral("⏱️ Continuar"), QStringLiteral("⏱️ Continuar")});
    for (const Category &category : m_lists.categoriesByType.value(type)) {
        entries.append({SelectedCategory::provider(category.id), category.name, category.name, 0,
                        m_lists.loadingCategories.value(category.id)});
    }
    for (CategoryEntry &entry : entries) {
        entry.count = _getCategoryCount(entry.category, type);
        entry.isSelected = entry.category == m_selectedCategory;
    }
    return entries;
}

void Catalogue::chooseCategory(int index)
{
    const auto entries = categoryEntries();
    if (index < 0 || index >= entries.size())
        return;
    const SelectedCategory &category = entries[index].category;
    const ContentType type = _getCurrentType();
    if (category.kind == SelectedCategory::Kind::Provider) {
        _loadCategoryContent(category.id, type);
        return;
    }
    setSelectedCategory(category);
    Q_EMIT listsChanged();
    if (category.kind == SelectedCategory::Kind::All && m_lists.allContentByType.value(type).isEmpty())
        _loadAllContentForType(type);
}

void Catalogue::_selectContent(int index)
{
    const CurrentContent &content = m_contentModel.content();
    if (index < 0 || index >= content.size())
        return;
    m_neighbours.playback._playContent(content.at(index));
    m_neighbours.tvFocus.setIndex(index);
    m_neighbours.tvFocus.rememberIndex(FocusArea::Content, index);
    Q_EMIT listsChanged();
}

} // namespace velmora
