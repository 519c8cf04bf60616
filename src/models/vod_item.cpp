#include "models/vod_item.h"

#include "models/item_fields.h"
#include "models/json_text.h"
#include "models/pattern_chars.h"

namespace velmora {

namespace {

// \b(19|20)\d{2}\b at position i.
bool yearAt(const QString &text, qsizetype i)
{
    if (i + 4 > text.size() || (i > 0 && isPatternWordCharacter(text[i - 1])))
        return false;
    if (i + 4 < text.size() && isPatternWordCharacter(text[i + 4]))
        return false;
    const QStringView century = QStringView(text).mid(i, 2);
    return (century == u"19" || century == u"20") && isPatternDigit(text[i + 2]) && isPatternDigit(text[i + 3]);
}

} // namespace

QString VodItem::_extractYear(const QString &text)
{
    for (qsizetype i = 0; i + 4 <= text.size(); ++i) {
        if (yearAt(text, i))
            return text.mid(i, 4);
    }
    return QString();
}

namespace {

enum : size_t { StreamId, Name, StreamIcon, Rating, Rating5, Year, Duration, Runtime, Plot, Description, CategoryId, CategoryName };
constexpr KeySet<12> vodKeys{{"stream_id", "name", "stream_icon", "rating", "rating_5based", "year", "duration",
                              "runtime", "plot", "description", "category_id", "category_name"}};

VodItem fromFields(const ItemFields<12> &fields, TextPool *pool)
{
    VodItem movie;
    movie.id = fields.text({StreamId}).value_or(QString());
    movie.name = fields.text({Name}).value_or(QStringLiteral("Sem nome"));
    movie.streamId = movie.id;
    movie.streamIcon = fields.text({StreamIcon});
    movie.rating = fields.text({Rating, Rating5}, pool);
    movie.year = fields.text({Year}, pool);
    movie.duration = fields.text({Duration, Runtime}, pool);
    movie.plot = fields.text({Plot, Description});
    movie.categoryId = fields.text({CategoryId}, pool);
    movie.categoryName = fields.text({CategoryName}, pool);
    return movie;
}

} // namespace

VodItem VodItem::fromXtreamJson(simdjson::dom::object item)
{
    return fromFields(vodKeys.read(item), nullptr);
}

VodItem VodItem::fromXtreamJson(simdjson::ondemand::object item, TextPool &pool)
{
    return fromFields(vodKeys.read(item), &pool);
}

VodItem VodItem::fromM3UChannel(const Channel &channel)
{
    VodItem movie;
    movie.id = channel.id;
    movie.name = channel.name;
    movie.streamId = channel.id;
    movie.streamIcon = channel.logo;
    movie.year = _extractYear(channel.name);
    movie.categoryName = channel.category;
    return movie;
}

nlohmann::ordered_json VodItem::toJson() const
{
    return {{"id", jsonValue(id)},
            {"name", jsonValue(name)},
            {"stream_id", jsonValue(streamId)},
            {"stream_icon", jsonValue(streamIcon)},
            {"rating", jsonValue(rating)},
            {"year", jsonValue(year)},
            {"duration", jsonValue(duration)},
            {"plot", jsonValue(plot)},
            {"category_id", jsonValue(categoryId)},
            {"category_name", jsonValue(categoryName)}};
}

QString VodItem::toString() const
{
    return QStringLiteral("VodItem{id: %1, name: %2, year: %3}").arg(id, name, textOrNull(year));
}

} // namespace velmora
