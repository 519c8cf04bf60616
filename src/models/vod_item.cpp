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

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The same for UTF-8 text: word characters are ASCII, so any byte of anything else bounds a word.
bool yearAt(std::string_view utf8, size_t i)
{
    const auto wordByte = [](char c) { return isPatternWordCharacter(QChar(uchar(c))); };
    if (i + 4 > utf8.size() || (i > 0 && wordByte(utf8[i - 1])) || (i + 4 < utf8.size() && wordByte(utf8[i + 4])))
        return false;
    const std::string_view century = utf8.substr(i, 2);
    return (century == "19" || century == "20") && isAsciiDigit(utf8[i + 2]) && isAsciiDigit(utf8[i + 3]);
}

} // namespace

VodItem::Record VodItem::fromM3UEntry(const Channel::Record &entry, std::string_view name)
{
    TextRef year;
    for (size_t i = 0; i + 4 <= name.size(); ++i) {
        if (yearAt(name, i)) {
            year = {entry.name.offset + std::uint32_t(i), 4};
            break;
        }
    }
    return {.id = entry.id, .name = entry.name, .streamId = entry.id, .streamIcon = entry.logo, .year = year, .categoryName = entry.category};
}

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

// The record of an item, by the rules of its fields.
VodItem::Record recordOf(const ItemFields<12> &fields, TextArena &texts)
{
    constexpr bool shared = true;
    const TextRef id = fields.store({StreamId}, texts);
    const TextRef name = fields.store({Name}, texts);
    return {.id = id,
            .name = name.isAbsent() ? texts.add("Sem nome") : name,
            .streamId = id,
            .streamIcon = fields.store({StreamIcon}, texts),
            .rating = fields.store({Rating, Rating5}, texts, shared),
            .year = fields.store({Year}, texts, shared),
            .duration = fields.store({Duration, Runtime}, texts, shared),
            .plot = fields.store({Plot, Description}, texts),
            .categoryId = fields.store({CategoryId}, texts, shared),
            .categoryName = fields.store({CategoryName}, texts, shared)};
}

} // namespace

VodItem::Record VodItem::readXtreamJson(simdjson::dom::object item, TextArena &texts)
{
    return recordOf(vodKeys.read(item), texts);
}

VodItem::Record VodItem::readXtreamJson(simdjson::ondemand::object item, TextArena &texts)
{
    return recordOf(vodKeys.read(item), texts);
}

VodItem VodItem::fromXtreamJson(simdjson::dom::object item)
{
    TextArena texts;
    return fromRecord(readXtreamJson(item, texts), texts);
}

VodItem VodItem::fromRecord(const Record &record, const TextArena &texts)
{
    VodItem movie;
    movie.id = texts.text(record.id);
    movie.name = texts.text(record.name);
    movie.streamId = record.streamId == record.id ? movie.id : texts.text(record.streamId);
    movie.streamIcon = texts.optionalText(record.streamIcon);
    movie.rating = texts.optionalText(record.rating);
    movie.year = texts.optionalText(record.year);
    movie.duration = texts.optionalText(record.duration);
    movie.plot = texts.optionalText(record.plot);
    movie.categoryId = texts.optionalText(record.categoryId);
    movie.categoryName = texts.optionalText(record.categoryName);
    return movie;
}

VodItem::Record VodItem::storeIn(TextArena &texts) const
{
    const TextRef idRef = texts.store(id);
    return {.id = idRef,
            .name = texts.store(name),
            .streamId = streamId == id ? idRef : texts.store(streamId),
            .streamIcon = texts.store(streamIcon),
            .rating = texts.store(rating),
            .year = texts.store(year),
            .duration = texts.store(duration),
            .plot = texts.store(plot),
            .categoryId = texts.store(categoryId),
            .categoryName = texts.store(categoryName)};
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
