#include "screens/player/library/personal_lists.h"

#include "core/clock.h"
#include "core/console_log.h"
#include "core/end_zone.h"
#include "core/failure.h"
#include "screens/player/library/stored_entry.h"
#include "services/preferences.h"

#include <QLoggingCategory>

#include <algorithm>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcPersonalLists, "velmora.personallists")

using Entry = PersonalLists::Entry;

std::string utf8(const QString &text)
{
    return text.toStdString();
}

QString encode(const Entry &entry)
{
    return QString::fromStdString(entry.dump());
}

QString errorText(const std::exception &error)
{
    return failureText(error);
}

QString favoritesKey(ContentType type)
{
    return QStringLiteral("favorites_") + contentTypeKey(type);
}

QString continueKey(ContentType type)
{
    return QStringLiteral("continue_watching_") + contentTypeKey(type);
}

QString positionKey(const QString &contentId)
{
    return QStringLiteral("video_position_") + contentId;
}

const QString watchedKey = QStringLiteral("watched_episodes");

bool hasContentId(const Entry &entry, const QString &id)
{
    return entry.is_object() && jsonTextAt(entry, "contentId") == id;
}

// Whether a stored text is an intact entry of the id; a damaged text matches nothing, so it is
// neither removed nor replaced and stays stored as it was.
bool storesContentId(const QString &text, const QString &id)
{
    const auto entry = usableStoredEntry(text);
    return entry && hasContentId(*entry, id);
}

void logContinueLoadFailure(ContentType type, const std::exception &error)
{
    logLine(QStringLiteral("❌ Erro ao carregar Continuar Assistindo (%1): %2").arg(contentTypeKey(type), errorText(error)));
}

qint64 timestampOf(const Entry &entry)
{
    const auto found = entry.find("timestamp");
    return found != entry.end() ? jsonWholeNumber(*found) : 0;
}

} // namespace

PersonalLists::PersonalLists(QObject *parent) : QObject(parent) {}

PersonalLists::~PersonalLists() = default;

void PersonalLists::usePreferences(std::unique_ptr<Preferences> preferences)
{
    m_prefs = std::move(preferences);
}

Preferences &PersonalLists::prefs() const
{
    if (!m_prefs)
        fail(QStringLiteral("Preferências ainda não disponíveis"));
    return *m_prefs;
}

void PersonalLists::_loadWatchedEpisodes()
{
    try {
        const QStringList stored = prefs().getStringList(watchedKey).value_or(QStringList());
        m_watchedEpisodes.clear();
        for (const QString &id : stored) {
            if (!m_watchedEpisodes.contains(id))
                m_watchedEpisodes.append(id);
        }
        Q_EMIT watchedEpisodesChanged();
        logLine(QStringLiteral("✅ Episódios vistos carregados: %1").arg(m_watchedEpisodes.size()));
    } catch (const std::exception &error) {
        qCWarning(lcPersonalLists) << "loading the watched episodes failed:" << errorText(error);
    }
}

void PersonalLists::_loadAllFavorites()
{
    for (ContentType type : catalogueTypes)
        _loadFavoritesForType(type);
}

void PersonalLists::_loadFavoritesForType(ContentType type)
{
    try {
        showFavorites(type, prefs().getStringList(favoritesKey(type)).value_or(QStringList()));
    } catch (const std::exception &error) {
        logLine(QStringLiteral("❌ Erro ao carregar favoritos (%1): %2").arg(contentTypeKey(type), errorText(error)));
    }
}

void PersonalLists::showFavorites(ContentType type, const QStringList &stored)
{
    if (!m_favoritesByType.contains(type))
        fail(QStringLiteral("Tipo sem lista de favoritos: %1").arg(contentTypeKey(type)));
    auto &list = m_favoritesByType[type];
    list = readStoredEntries(stored, [](const std::exception &error) {
        logLine(QStringLiteral("❌ Erro ao decodificar favorito: %1").arg(errorText(error)));
    });
    Q_EMIT favoritesChanged();
    logLine(QStringLiteral("⭐ Favoritos (%1) carregados: %2 itens").arg(contentTypeKey(type)).arg(list.size()));
}

void PersonalLists::_loadAllContinueWatching()
{
    _loadContinueWatchingForType(ContentType::Movie);
    _loadContinueWatchingForType(ContentType::Series);
}

void PersonalLists::_loadContinueWatchingForType(ContentType type)
{
    try {
        showContinueWatching(type, prefs().getStringList(continueKey(type)).value_or(QStringList()));
    } catch (const std::exception &error) {
        logContinueLoadFailure(type, error);
    }
}

void PersonalLists::showContinueWatching(ContentType type, const QStringList &stored)
{
    // A damaged text is reported and left out; the other entries are still shown.
    QList<Entry> entries =
        readStoredEntries(stored, [&type](const std::exception &error) { logContinueLoadFailure(type, error); });
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return timestampOf(a) > timestampOf(b); });
    m_continueWatchingByType[type] = entries;
    Q_EMIT continueWatchingChanged();
}

bool PersonalLists::_isFavorite(const ContentItem &item) const
{
    if (std::holds_alternative<std::monostate>(item))
        return false;
    return _isFavoriteById(_getContentId(item, m_playingSeries), _getContentType(item));
}

bool PersonalLists::_isFavoriteById(const QString &id, ContentType type) const
{
    const auto list = m_favoritesByType.constFind(type);
    if (list == m_favoritesByType.constEnd())
        return false;
    return std::any_of(list->begin(), list->end(), [&id](const Entry &entry) { return hasContentId(entry, id); });
}

Entry PersonalLists::favoriteEntry(const ContentFacts &facts)
{
    return Entry{
        {"contentId", utf8(facts.id)},
        {"contentType", utf8(contentTypeKey(facts.type))},
        {"contentName", utf8(facts.name)},
        {"contentDescription", facts.description ? Entry(utf8(*facts.description)) : Entry(nullptr)},
        {"cover", utf8(facts.cover)},
        {"timestamp", Clock::nowMs()},
    };
}

void PersonalLists::_toggleFavorite(const ContentItem &item)
{
    try {
        const ContentFacts facts = readContentFacts(item, m_playingSeries);
        const ContentType type = facts.type;
        const QString &id = facts.id;
        const Entry entry = favoriteEntry(facts);
        QStringList stored = prefs().getStringList(favoritesKey(type)).value_or(QStringList());
        const auto removed =
            stored.removeIf([&id](const QString &text) { return storesContentId(text, id); });
        if (removed > 0) {
            Q_EMIT noticeRequested(QStringLiteral("Removido dos favoritos! 💔"));
        } else {
            stored.append(encode(entry));
            Q_EMIT noticeRequested(QStringLiteral("Adicionado aos favoritos! 💖"));
        }
        prefs().setStringList(favoritesKey(type), stored);
        // What was just written is what the list shows: the store is not read back.
        showFavorites(type, stored);
        logLine(QStringLiteral("⭐ Favorito %1 (%2): %3")
                    .arg(removed > 0 ? QStringLiteral("removido") : QStringLiteral("adicionado"), contentTypeKey(type),
                         facts.name));
    } catch (const std::exception &error) {
        logLine(QStringLiteral("❌ Erro ao alternar favorito: %1").arg(errorText(error)));
        Q_EMIT errorRequested(QStringLiteral("Erro ao gerenciar favoritos"));
    }
}

bool PersonalLists::_isWatched(const QString &id) const
{
    return m_watchedEpisodes.contains(id);
}

void PersonalLists::_markAsWatched(const QString &id)
{
    if (_isWatched(id))
        return;
    m_watchedEpisodes.append(id);
    Q_EMIT watchedEpisodesChanged();
    try {
        prefs().setStringList(watchedKey, m_watchedEpisodes);
        logLine(QStringLiteral("👀 Marcado como visto: %1").arg(id));
    } catch (const std::exception &error) {
        qCWarning(lcPersonalLists) << "storing the watched episodes failed:" << errorText(error);
    }
}

Entry PersonalLists::continueEntry(const ContentItem &item, qint64 savedSeconds) const
{
    const auto &series = m_playingSeries;
    const ContentFacts facts = readContentFacts(item, series);
    Entry entry{
        {"contentId", utf8(facts.id)},
        {"contentName", utf8(facts.name)},
        {"contentType", utf8(contentTypeKey(facts.type))},
        {"cover", utf8(facts.cover)},
        {"timestamp", Clock::nowMs()},
        {"savedPosition", savedSeconds},
    };
    if (const auto *episode = std::get_if<Episode>(&item)) {
        entry["isEpisode"] = true;
        entry["episodeTitle"] = utf8(episode->title);
        entry["season"] = utf8(episode->season);
        entry["episodeNumber"] = utf8(episode->episodeNum);
        if (series) {
            entry["seriesId"] = utf8(series->seriesId);
            entry["seriesName"] = utf8(series->name);
        }
    }
    return entry;
}

void PersonalLists::storeVideoPosition(const QString &contentId, qint64 seconds, std::optional<qint64> lengthSeconds)
{
    // The length is known only while the media plays; a save without it keeps the one stored.
    const std::optional<qint64> length = lengthSeconds ? lengthSeconds : storedLength(contentId);
    Entry saved{{"position", seconds}, {"timestamp", Clock::nowMs()}};
    if (length)
        saved["length"] = *length;
    prefs().setString(positionKey(contentId), encode(saved));
}

std::optional<qint64> PersonalLists::storedLength(const QString &contentId) const
{
    const auto text = prefs().getString(positionKey(contentId));
    const auto saved = text ? usableStoredEntry(*text) : std::nullopt;
    if (!saved)
        return std::nullopt;
    const auto found = saved->find("length");
    if (found == saved->end() || !found->is_number())
        return std::nullopt;
    return jsonWholeNumber(*found);
}

bool PersonalLists::isWatchedToTheEnd(const QString &contentId) const
{
    const auto length = storedLength(contentId);
    const auto position = length ? _loadVideoPosition(contentId) : std::nullopt;
    return position && isInEndZone(double(position->count()), double(*length));
}

std::optional<std::chrono::seconds> PersonalLists::resumePosition(const QString &contentId) const
{
    if (isWatchedToTheEnd(contentId))
        return std::nullopt;
    return _loadVideoPosition(contentId);
}

void PersonalLists::_saveToContinueWatching(const ContentItem &item, std::optional<std::chrono::milliseconds> position,
                                            std::optional<std::chrono::milliseconds> length)
{
    try {
        const ContentType type = _getContentType(item);
        if (type == ContentType::Live)
            return;
        // An episode without its series would be stored under its bare id and could not be
        // found again from the list.
        if (std::holds_alternative<Episode>(item) && !m_playingSeries)
            return;
        const QString id = _getContentId(item, m_playingSeries);
        const qint64 seconds = position ? std::chrono::duration_cast<std::chrono::seconds>(*position).count() : 0;
        if (position && seconds > 30)
            storeVideoPosition(id, seconds,
                               length ? std::optional(std::chrono::duration_cast<std::chrono::seconds>(*length).count())
                                      : std::nullopt);
        QStringList stored = prefs().getStringList(continueKey(type)).value_or(QStringList());
        const Entry entry = continueEntry(item, seconds);
        stored.removeIf([&id](const QString &text) { return storesContentId(text, id); });
        stored.prepend(encode(entry));
        if (stored.size() > 20)
            stored.resize(20);
        prefs().setStringList(continueKey(type), stored);
        showContinueWatching(type, stored);
    } catch (const std::exception &error) {
        logLine(QStringLiteral("❌ Erro ao salvar continuar assistindo: %1").arg(errorText(error)));
    }
}

std::optional<std::chrono::seconds> PersonalLists::_loadVideoPosition(const QString &contentId) const
{
    try {
        const auto text = prefs().getString(positionKey(contentId));
        if (!text)
            return std::nullopt;
        const Entry saved = readStoredObject(*text);
        const auto found = saved.find("position");
        if (found == saved.end())
            return std::chrono::seconds(0);
        if (!found->is_number_integer())
            fail(QStringLiteral("Posição inválida: %1").arg(QString::fromStdString(found->dump())));
        return std::chrono::seconds(jsonWholeNumber(*found));
    } catch (const std::exception &error) {
        logLine(QStringLiteral("❌ Erro ao carregar posição: %1").arg(errorText(error)));
        return std::nullopt;
    }
}

Entry PersonalLists::_createGenericContent(const QString &id, const QString &name, const QString &description,
                                           const QString &cover, const QString &type, bool isFavorite, bool isEpisode,
                                           const std::optional<QString> &seriesId,
                                           const std::optional<Entry> &episodeDetails)
{
    Entry content{
        {"id", utf8(id)},
        {"name", utf8(name)},
        {"description", utf8(description)},
        {"cover", utf8(cover)},
        {"type", utf8(type)},
        {"isFavorite", isFavorite},
        {"isSpecial", true},
        {"isEpisode", isEpisode},
    };
    if (seriesId)
        content["seriesId"] = utf8(*seriesId);
    if (episodeDetails) {
        for (const auto &[key, value] : episodeDetails->items())
            content[key] = value;
    }
    return content;
}

Entry PersonalLists::_createContentFromFavorite(const Entry &entry) const
{
    const auto text = [&entry](const char *key) { return jsonTextAt(entry, key).value_or(QString()); };
    return _createGenericContent(text("contentId"), text("contentName"), text("contentDescription"), text("cover"),
                                 text("contentType"), true);
}

Entry PersonalLists::_createContentFromContinue(const Entry &entry) const
{
    const auto text = [&entry](const char *key) { return jsonTextAt(entry, key).value_or(QString()); };
    const QString id = text("contentId");
    const bool favorite = _isFavorite(ContentItem(entry));
    const auto isEpisode = entry.find("isEpisode");
    if (isEpisode != entry.end() && *isEpisode == true) {
        const QString title = jsonTextAt(entry, "episodeTitle").value_or(QStringLiteral("Episódio"));
        const QString season = jsonTextAt(entry, "season").value_or(QStringLiteral("1"));
        const QString number = jsonTextAt(entry, "episodeNumber").value_or(QStringLiteral("1"));
        const auto saved = entry.find("savedPosition");
        const Entry details{
            {"episodeTitle", utf8(title)},
            {"season", utf8(season)},
            {"episodeNumber", utf8(number)},
            {"savedPosition", saved != entry.end() && !saved->is_null() ? *saved : Entry(0)},
        };
        return _createGenericContent(id, firstJsonText(entry, {"seriesName", "contentName"}).value_or(QString()),
                                     QStringLiteral("▶️ %1 • Temp %2 • Ep %3").arg(title, season, number),
                                     text("cover"), text("contentType"), favorite, true,
                                     jsonTextAt(entry, "seriesId"), details);
    }
    Entry content = _createGenericContent(id, text("contentName"), QStringLiteral("▶️ Novo • ") + text("contentDescription"),
                                          text("cover"), text("contentType"), favorite);
    if (const auto saved = _loadVideoPosition(id))
        content["position"] = saved->count();
    else if (const auto found = entry.find("savedPosition"); found != entry.end() && found->is_number())
        content["position"] = *found;
    return content;
}

} // namespace velmora
