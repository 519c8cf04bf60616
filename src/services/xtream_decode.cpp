#include "services/xtream_decode.h"

#include "models/json_depth.h"
#include "models/json_text.h"
#include "services/off_thread.h"

#include <algorithm>

namespace velmora {

namespace {

// Providers' list items run to a few hundred bytes each.
constexpr size_t bytesPerItemGuess = 128;

// The parser's buffers take 4 and 5/3 bytes per byte of answer. malloc maps blocks of 32 MB or more
// on their own and unmaps them when freed; a smaller mapped block, once freed (when the parser
// grows from a short answer to a long one), raises malloc's mapping threshold to its size for the
// rest of the run, and with it what every thread's heap may keep free: up to twice that each. From
// this capacity on, both buffers are past 32 MB. Only the pages an answer uses become resident.
constexpr size_t leastParserCapacity = size_t(20) << 20;

// The decoding thread's parser, kept for the next answer (see listDecodingThread), with room for
// an answer of `bytes`. simdjson picks its fastest kernel for the processor at run time for the
// structural scan, the part that reads every byte; reading the items walks that index.
simdjson::ondemand::parser &listParser(size_t bytes)
{
    thread_local simdjson::ondemand::parser parser;
    if (parser.capacity() < bytes) {
        if (const auto error = parser.allocate(std::max(bytes, leastParserCapacity)))
            failJson(error);
    }
    return parser;
}

// Reads each element of a JSON array into a record of the list, its texts in the list's arena, in
// one pass over the text: no document tree is built. Members nobody reads are still checked, so a
// malformed answer fails as a whole-document parse would.
template<class Item>
RecordList<Item> decodeList(simdjson::padded_string_view utf8)
{
    simdjson::ondemand::document document = checkedJson(listParser(utf8.size()).iterate(utf8));
    simdjson::ondemand::array items = checkedJson(document.get_array());
    // The texts of a list take less room than its answer: reserving that much maps the arena once.
    // Counting the items first would walk the whole answer twice; the records' room is a guess from
    // the size instead (mapped, so the unused part costs nothing and a short guess only grows it).
    typename RecordList<Item>::Builder list(utf8.size() / bytesPerItemGuess, utf8.size());
    for (auto item : items)
        list.append(Item::readXtreamJson(checkedJson(checkedJsonRef(item).get_object()), list.texts()));
    // Past the array's end the document must be exhausted: nothing after it but white space.
    if (const char *rest = nullptr; document.current_location().get(rest) == simdjson::SUCCESS)
        failJson(simdjson::TRAILING_CONTENT);
    return std::move(list).finish();
}

QList<Episode> decodeEpisodeArray(simdjson::dom::array items, const std::optional<QString> &season)
{
    QList<Episode> episodes;
    for (const simdjson::dom::element item : items)
        episodes.append(Episode::fromXtreamJson(checkedJson(item.get_object()), season));
    return episodes;
}

} // namespace

QThreadPool &listDecodingThread()
{
    static QThreadPool *const pool = newOneThreadPool();
    return *pool;
}

QList<Category> decodeCategories(simdjson::padded_string_view utf8, const QString &type)
{
    simdjson::dom::parser parser = depthLimitedParser();
    const simdjson::dom::array items = checkedJson(parser.parse(utf8.data(), utf8.size(), false).get_array());
    QList<Category> categories;
    categories.reserve(qsizetype(items.size()));
    for (const simdjson::dom::element element : items) {
        const simdjson::dom::object item = checkedJson(element.get_object());
        simdjson::dom::element id;
        const bool hasId = item.at_key("category_id").get(id) == simdjson::SUCCESS;
        categories.append(Category{hasId ? jsonText(id).value_or(QStringLiteral("null")) : QStringLiteral("null"),
                                   utf8Text(checkedJson(item.at_key("category_name").get_string())), type});
    }
    return categories;
}

ChannelList decodeChannels(simdjson::padded_string_view utf8)
{
    return decodeList<Channel>(utf8);
}

VodList decodeVodItems(simdjson::padded_string_view utf8)
{
    return decodeList<VodItem>(utf8);
}

SeriesList decodeSeriesItems(simdjson::padded_string_view utf8)
{
    return decodeList<SeriesItem>(utf8);
}

QList<Episode> decodeEpisodes(simdjson::dom::element answer)
{
    simdjson::dom::element episodes;
    if (checkedJson(answer.get_object()).at_key("episodes").get(episodes) != simdjson::SUCCESS)
        return {};
    if (episodes.is_array())
        return decodeEpisodeArray(episodes.get_array().value_unsafe(), std::nullopt);
    QList<Episode> result;
    if (!episodes.is_object())
        return result;
    const simdjson::dom::object seasons = episodes.get_object().value_unsafe();
    for (const auto season : seasons) {
        if (season.value.is_array())
            result.append(decodeEpisodeArray(season.value.get_array().value_unsafe(), utf8Text(season.key)));
    }
    return result;
}

} // namespace velmora
