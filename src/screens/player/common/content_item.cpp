#include "screens/player/common/content_item.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velmora {

namespace {

template<class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

// The whole part of a real; outside the range of qint64 (where a cast is undefined) the nearest
// end of the range.
qint64 wholePart(double value)
{
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (std::isnan(value))
        return 0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value < -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

} // namespace

const nlohmann::ordered_json *mapEntry(const ContentItem &item)
{
    const auto *json = std::get_if<nlohmann::ordered_json>(&item);
    return json && json->is_object() ? json : nullptr;
}

std::optional<QString> jsonTextAt(const nlohmann::ordered_json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return std::nullopt;
    if (found->is_string())
        return fromUtf8(found->get<std::string>());
    return fromUtf8(found->dump());
}

qint64 jsonWholeNumber(const nlohmann::ordered_json &value)
{
    if (value.is_number_unsigned())
        return qint64(std::min<std::uint64_t>(value.get<std::uint64_t>(), std::numeric_limits<qint64>::max()));
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_float())
        return wholePart(value.get<double>());
    const QString text = value.is_string() ? fromUtf8(value.get<std::string>()) : fromUtf8(value.dump());
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

std::optional<QString> firstJsonText(const nlohmann::ordered_json &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        if (auto text = jsonTextAt(object, key))
            return text;
    }
    return std::nullopt;
}

QString _getEpisodeUniqueId(const SeriesItem &series, const Episode &episode)
{
    return QStringLiteral("series_%1_season_%2_episode_%3").arg(series.seriesId, episode.season, episode.episodeNum);
}

QString _getContentId(const ContentItem &item, const std::optional<SeriesItem> &currentSeries)
{
    if (const auto *map = mapEntry(item))
        return firstJsonText(*map, {"contentId", "id"}).value_or(QString());
    return std::visit(Overloaded{
                          [](const Channel &channel) { return channel.id; },
                          [](const VodItem &movie) { return movie.streamId; },
                          [](const SeriesItem &series) { return series.seriesId; },
                          [&](const Episode &episode) {
                              return currentSeries ? _getEpisodeUniqueId(*currentSeries, episode) : episode.id;
                          },
                          [](const Category &category) { return category.id; },
                          [](const auto &) { return QString(); },
                      },
                      item);
}

ContentType _getContentType(const ContentItem &item)
{
    if (const auto *map = mapEntry(item))
        return contentTypeOfKey(firstJsonText(*map, {"contentType", "type"}).value_or(QStringLiteral("unknown")));
    return std::visit(Overloaded{
                          [](const std::monostate &) { return ContentType::None; },
                          [](const Channel &) { return ContentType::Live; },
                          [](const VodItem &) { return ContentType::Movie; },
                          [](const SeriesItem &) { return ContentType::Series; },
                          [](const Episode &) { return ContentType::Series; },
                          [](const auto &) { return ContentType::Unknown; },
                      },
                      item);
}

QString _getContentName(const ContentItem &item)
{
    if (const auto *map = mapEntry(item))
        return firstJsonText(*map, {"name", "contentName"}).value_or(QString());
    return std::visit(Overloaded{
                          [](const std::monostate &) { return QString(); },
                          [](const Channel &channel) { return channel.name; },
                          [](const VodItem &movie) { return movie.name; },
                          [](const SeriesItem &series) { return series.name; },
                          [](const Episode &episode) { return episode.title; },
                          [](const Category &category) { return category.name; },
                          [](const nlohmann::ordered_json &) { return QStringLiteral("Conteúdo desconhecido"); },
                      },
                      item);
}

std::optional<QString> _getContentDescription(const ContentItem &item)
{
    if (const auto *map = mapEntry(item))
        return firstJsonText(*map, {"contentDescription", "plot", "description"});
    return std::visit(Overloaded{
                          [](const VodItem &movie) { return movie.plot; },
                          [](const SeriesItem &series) { return series.plot; },
                          [](const Episode &episode) { return episode.plot; },
                          [](const auto &) { return std::optional<QString>(); },
                      },
                      item);
}

QString _getContentCover(const ContentItem &item)
{
    if (const auto *map = mapEntry(item))
        return jsonTextAt(*map, "cover").value_or(QString());
    return std::visit(Overloaded{
                          [](const Channel &channel) { return channel.logo.value_or(QString()); },
                          [](const VodItem &movie) { return movie.streamIcon.value_or(QString()); },
                          [](const SeriesItem &series) { return series.cover.value_or(QString()); },
                          [](const auto &) { return QString(); },
                      },
                      item);
}

ContentFacts readContentFacts(const ContentItem &item, const std::optional<SeriesItem> &currentSeries)
{
    return {.id = _getContentId(item, currentSeries),
            .type = _getContentType(item),
            .name = _getContentName(item),
            .description = _getContentDescription(item),
            .cover = _getContentCover(item)};
}

} // namespace velmora
