#pragma once

#include "screens/player/common/content_item.h"
#include "screens/player/catalogue/search_texts.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <variant>
#include <vector>

namespace velmora {

// One list the content list can show, kept as the service delivered it (shared, never copied item
// by item), with its lower-cased names and descriptions worked out once, on the first search, so
// that every later search pass is a plain substring scan.
class SourceList
{
public:
    using Items = std::variant<ChannelList, VodList, SeriesList, QList<nlohmann::ordered_json>>;

    SourceList() = default;
    explicit SourceList(Items items);

    [[nodiscard]] qsizetype size() const;
    [[nodiscard]] bool isEmpty() const { return size() == 0; }
    [[nodiscard]] ContentItem at(qsizetype index) const;
    // The items when this is a list of T (Channel, VodItem, SeriesItem), else an empty list.
    template<class T>
    [[nodiscard]] RecordList<T> itemsOf() const
    {
        const auto *items = m_data ? std::get_if<RecordList<T>>(&m_data->items) : nullptr;
        return items ? *items : RecordList<T>();
    }
    [[nodiscard]] ChannelList channels() const { return itemsOf<Channel>(); }
    // A list of channels, or of stored entries that may name channels; never a movie or series list.
    [[nodiscard]] bool mayHoldChannels() const;
    // Builds the lower-cased texts the search reads, which would otherwise be built on the first
    // search. Any thread may build them, once: a search that comes while they are being built waits
    // for that build.
    void prepareSearch() const { ensureSearchTexts(); }
    // Starts prepareSearch() on the thread pool and returns at once, so a new list is shown without
    // waiting for its texts (a tenth of a second for 100,000 items on a slow machine).
    void prepareSearchOffThread() const;
    [[nodiscard]] const SearchTexts &searchTexts() const;
    // Each item's place in the name order (nameRanks), worked out on the first sort of the list.
    [[nodiscard]] const std::vector<std::uint32_t> &nameRanks() const;

    // Same identity: the same delivered list, so nothing derived from it needs recomputing.
    [[nodiscard]] const void *identity() const { return m_data.get(); }

private:
    struct Data
    {
        Items items;
        SearchTexts searchTexts;
        std::once_flag searchTextsBuilt;
        std::vector<std::uint32_t> nameRanks;
        std::once_flag nameRanksBuilt;
    };
    void ensureSearchTexts() const;

    std::shared_ptr<Data> m_data;
};

} // namespace velmora
