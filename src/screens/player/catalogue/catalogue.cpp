#include "screens/player/catalogue/catalogue.h"

#include "core/console_log.h"
#include "core/failure.h"
#include "platform/heap_trim.h"
#include "screens/player/common/mounted_guard.h"
#include "screens/player/player_screen_state.h"
#include "screens/player/common/screen_timings.h"
#include "services/off_thread.h"

#include <QCoreApplication>
#include <QThreadPool>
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

// The answer and decode of a big list, and then its first frames (delegates, shader compilation in a
// software renderer), leave megabytes free in the heap: once those frames are drawn, it hands them
// back to the system (about 16 MB after 100k movies).
void trimHeapOnceSettled()
{
    QTimer::singleShot(ScreenTimings::current().heapTrimDelay, QCoreApplication::instance(),
                       [] { QThreadPool::globalInstance()->start(&returnFreedHeapToSystem); });
}

const QString liveType = QStringLiteral("live");
const QString movieType = QStringLiteral("movie");
const QString seriesType = QStringLiteral("series");

} // namespace

PlayerScreenFields &Catalogue::fields() const
{
    return m_owner.fields();
}

int Catalogue::fixedEntryCount(const QString &type)
{
    return type == liveType ? 2 : 3;
}

QString Catalogue::_getCurrentType() const
{
    switch (fields().tabController) {
    case 1: return movieType;
    case 2: return seriesType;
    default: return liveType;
    }
}

QCoro::Task<void> Catalogue::_loadCategories()
{
    const MountedGuard guard(m_owner);
    auto service = fields().service;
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
        fields().categoriesByType = {{liveType, live}, {movieType, movies}, {seriesType, series}};
        logLine(QStringLiteral("✅ Categorias carregadas:"));
        logLine(QStringLiteral("   - Live: %1 categorias").arg(live.size()));
        logLine(QStringLiteral("   - Movie: %1 categorias").arg(movies.size()));
        logLine(QStringLiteral("   - Series: %1 categorias").arg(series.size()));
        _initializeCategoryStructures();
        const QString type = _getCurrentType();
        if (!fields().categoriesByType.value(type).isEmpty()) {
            co_await _loadAllContentForType(type);
            if (!guard.mounted())
                co_return;
        }
        fields().isLoading = false;
    } catch (const std::exception &error) {
        if (!guard.mounted())
            co_return;
        logLine(QStringLiteral("❌ Erro ao carregar categorias: %1").arg(failureText(error)));
        fields().isLoading = false;
        fields().errorMessage = QStringLiteral("Erro ao carregar categorias: %1").arg(failureText(error));
    }
    m_owner.redraw();
}

void Catalogue::_initializeCategoryStructures()
{
    for (const QString &type : {liveType, movieType, seriesType}) {
        fields().categoryContent[type] = SourceList();
        fields().allContentByType[type] = SourceList();
    }
    for (const auto &categories : std::as_const(fields().categoriesByType)) {
        for (const Category &category : categories)
            fields().loadingCategories[category.id] = false;
    }
}

QCoro::Task<SourceList> Catalogue::fetchItems(std::shared_ptr<IPlaylistService> service, QString type,
                                              std::optional<QString> categoryId)
{
    SourceList items;
    if (type == liveType)
        items = SourceList(co_await service->getLiveStreams(categoryId));
    else if (type == movieType)
        items = SourceList(co_await service->getMovies(categoryId));
    else if (type == seriesType)
        items = SourceList(co_await service->getSeries(categoryId));
    // The search texts of 100,000 items take a tenth of a second to build.
    co_await runOffThread([&items] {
        items.prepareSearch();
        return true;
    });
    if (items.size() >= SourceList::bigListSize)
        trimHeapOnceSettled();
    co_return items;
}

QCoro::Task<void> Catalogue::_loadAllContentForType(QString type)
{
    const MountedGuard guard(m_owner);
    fields().isLoadingContent = true;
    m_owner.redraw();
    logLine(QStringLiteral("🎬 Carregando todo o conteúdo para: %1").arg(type));
    try {
        SourceList items = co_await fetchItems(fields().service, type, std::nullopt);
        if (!guard.mounted())
            co_return;
        fields().allContentByType[type] = items;
        if (type == liveType && !items.isEmpty())
            afterRedraw(m_owner.guide(), [guide = m_owner.guide()] { guide->_loadEpgForAllChannels(); });
        logLine(QStringLiteral("✅ Conteúdo carregado para %1: %2 itens").arg(type).arg(items.size()));
    } catch (const std::exception &error) {
        if (!guard.mounted())
            co_return;
        logLine(QStringLiteral("❌ Erro ao carregar conteúdo para %1: %2").arg(type, failureText(error)));
    }
    fields().isLoadingContent = false;
    m_owner.redraw();
}

QCoro::Task<void> Catalogue::_loadCategoryContent(QString categoryId, QString type)
{
    if (fields().loadingCategories.value(categoryId))
        co_return;
    const MountedGuard guard(m_owner);
    fields().loadingCategories[categoryId] = true;
    fields().selectedCategoryId = SelectedCategory::provider(categoryId);
    fields().isLoadingContent = true;
    m_owner.redraw();
    logLine(QStringLiteral("📥 Carregando conteúdo da categoria: %1 (%2)").arg(categoryId, type));
    try {
        SourceList items = co_await fetchItems(fields().service, type, categoryId);
        if (!guard.mounted())
            co_return;
        fields().categoryContent[type] = items;
        fields().categoryCounts[type][categoryId] = int(items.size());
        if (type == liveType && !items.isEmpty())
            afterRedraw(m_owner.guide(), [guide = m_owner.guide(), channels = items.channels()] {
                guide->_loadEpgForChannels(channels);
            });
        logLine(QStringLiteral("✅ Conteúdo carregado: %1 itens").arg(items.size()));
    } catch (const std::exception &error) {
        if (!guard.mounted())
            co_return;
        logLine(QStringLiteral("❌ Erro ao carregar conteúdo da categoria: %1").arg(failureText(error)));
        fields().errorMessage = QStringLiteral("Erro ao carregar conteúdo: %1").arg(failureText(error));
    }
    fields().isLoadingContent = false;
    fields().loadingCategories[categoryId] = false;
    m_owner.redraw();
}

SourceList Catalogue::currentSource() const
{
    const QString type = _getCurrentType();
    const auto &selected = fields().selectedCategoryId;
    switch (selected.kind) {
    case SelectedCategory::Kind::Favorites: {
        QList<nlohmann::ordered_json> entries;
        for (const auto &entry : fields().favoritesByType.value(type))
            entries.append(m_owner.personalLists()._createContentFromFavorite(entry));
        return SourceList(entries);
    }
    case SelectedCategory::Kind::ContinueWatching: {
        QList<nlohmann::ordered_json> entries;
        for (const auto &entry : fields().continueWatchingByType.value(type))
            entries.append(m_owner.personalLists()._createContentFromContinue(entry));
        return SourceList(entries);
    }
    case SelectedCategory::Kind::All: return fields().allContentByType.value(type);
    case SelectedCategory::Kind::Provider: return fields().categoryContent.value(type);
    }
    return SourceList();
}

void Catalogue::_onTabChanged()
{
    const int index = fields().tabController;
    logLine(QStringLiteral("🔄 Mudando para tab: %1").arg(fields().tabTitles.value(index)));
    fields().selectedCategoryId = SelectedCategory();
    fields().searchQuery.clear();
    fields().searchController.clear();
    m_owner.playback().forgetSeries();
    if (m_owner.tvFocus().isTvMode())
        m_owner.tvFocus().moveTo(0, index);
    m_owner.redraw();
    const QString type = _getCurrentType();
    if (fields().allContentByType.value(type).isEmpty() && !fields().categoriesByType.value(type).isEmpty()) {
        logLine(QStringLiteral("📥 Carregando conteúdo inicial para: %1").arg(type));
        _loadAllContentForType(type);
    }
}

void Catalogue::_onSearchChanged()
{
    fields().searchQuery = fields().searchController.toLower();
    m_owner.redraw();
}

void Catalogue::_toggleSort()
{
    fields().sortAlphabetically = !fields().sortAlphabetically;
    m_owner.redraw();
}

int Catalogue::_getCategoryCount(const SelectedCategory &category, const QString &type) const
{
    switch (category.kind) {
    case SelectedCategory::Kind::All: return int(fields().allContentByType.value(type).size());
    case SelectedCategory::Kind::Favorites: return int(fields().favoritesByType.value(type).size());
    case SelectedCategory::Kind::ContinueWatching: return int(fields().continueWatchingByType.value(type).size());
    case SelectedCategory::Kind::Provider: return fields().categoryCounts.value(type).value(category.id, 0);
    }
    return 0;
}

int Catalogue::_getCategoryIndex(const SelectedCategory &category) const
{
    switch (category.kind) {
    case SelectedCategory::Kind::All: return 0;
    case SelectedCategory::Kind::Favorites: return 1;
    case SelectedCategory::Kind::ContinueWatching: return 2;
    case SelectedCategory::Kind::Provider: break;
    }
    const QString type = _getCurrentType();
    const auto categories = fields().categoriesByType.value(type);
    for (qsizetype index = 0; index < categories.size(); ++index) {
        if (categories[index].id == category.id)
            return int(index) + fixedEntryCount(type);
    }
    return -1;
}

int Catalogue::_getCategoriesCount(const QString &type) const
{
    return int(fields().categoriesByType.value(type).size()) + fixedEntryCount(type);
}

QList<CategoryEntry> Catalogue::categoryEntries() const
{
    using Kind = SelectedCategory::Kind;
    const QString type = _getCurrentType();
    QList<CategoryEntry> entries{
        {{Kind::All, {}}, QStringLiteral("📺 Todos"), QStringLiteral("Todos")},
        {{Kind::Favorites, {}}, QStringLiteral("❤️ Favoritos"), QStringLiteral("❤️ Favoritos")},
    };
    if (type != liveType)
        entries.append({{Kind::ContinueWatching, {}}, QStringLiteral("⏱️ Continuar"), QStringLiteral("⏱️ Continuar")});
    for (const Category &category : fields().categoriesByType.value(type)) {
        entries.append({SelectedCategory::provider(category.id), category.name, category.name, 0,
                        fields().loadingCategories.value(category.id)});
    }
    for (CategoryEntry &entry : entries) {
        entry.count = _getCategoryCount(entry.category, type);
        entry.isSelected = entry.category == fields().selectedCategoryId;
    }
    return entries;
}

void Catalogue::chooseCategory(int index)
{
    const auto entries = categoryEntries();
    if (index < 0 || index >= entries.size())
        return;
    const SelectedCategory &category = entries[index].category;
    const QString type = _getCurrentType();
    if (category.kind == SelectedCategory::Kind::Provider) {
        _loadCategoryContent(category.id, type);
        return;
    }
    fields().selectedCategoryId = category;
    m_owner.redraw();
    if (category.kind == SelectedCategory::Kind::All && fields().allContentByType.value(type).isEmpty())
        _loadAllContentForType(type);
}

void Catalogue::_selectContent(int index)
{
    const CurrentContent &content = m_owner.contentModel()->content();
    if (index < 0 || index >= content.size())
        return;
    m_owner.playback()._playContent(content.at(index));
    m_owner.tvFocus().setIndex(index);
    m_owner.tvFocus().rememberIndex(2, index);
    m_owner.redraw();
}

void Catalogue::_updateContentInfo(const ContentItem &item)
{
    if (!m_owner.isMounted())
        return;
    m_owner.playback().showInfo(_getContentName(item), _getContentDescription(item).value_or(QString()));
    m_owner.redraw();
}

} // namespace velmora
