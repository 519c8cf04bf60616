#include "screens/player/catalogue/source_list.h"

#include "screens/player/catalogue/name_order.h"

#include <QThreadPool>

namespace velmora {

namespace {

// The texts search reads, in place: a channel has no description.
std::string_view descriptionOf(const ChannelList &, const Channel::Record &)
{
    return {};
}

template<class Item>
std::string_view descriptionOf(const RecordList<Item> &list, const typename Item::Record &record)
{
    return list.view(record.plot);
}

template<class Item>
void appendTexts(SearchTexts &texts, const RecordList<Item> &list)
{
    for (qsizetype index = 0; index < list.size(); ++index) {
        const auto &record = list.record(index);
        texts.append(list.view(record.name), descriptionOf(list, record));
    }
}

void appendTexts(SearchTexts &texts, const QList<nlohmann::ordered_json> &entries)
{
    for (const nlohmann::ordered_json &entry : entries) {
        const ContentItem item(entry);
        texts.append(_getContentName(item), _getContentDescription(item).value_or(QString()));
    }
}

} // namespace

SourceList::SourceList(Items items) : m_data(std::make_shared<Data>(std::move(items)))
{
}

qsizetype SourceList::size() const
{
    if (!m_data)
        return 0;
    return std::visit([](const auto &list) { return list.size(); }, m_data->items);
}

ContentItem SourceList::at(qsizetype index) const
{
    return std::visit([index](const auto &list) { return ContentItem(list.at(index)); }, m_data->items);
}

bool SourceList::mayHoldChannels() const
{
    return m_data && !std::holds_alternative<VodList>(m_data->items) && !std::holds_alternative<SeriesList>(m_data->items);
}

const SearchTexts &SourceList::searchTexts() const
{
    static const SearchTexts none;
    ensureSearchTexts();
    return m_data ? m_data->searchTexts : none;
}

const std::vector<std::uint32_t> &SourceList::nameRanks() const
{
    static const std::vector<std::uint32_t> none;
    if (!m_data)
        return none;
    const SearchTexts &texts = searchTexts();
    std::call_once(m_data->nameRanksBuilt, [&data = *m_data, &texts, items = size()] {
        // The lower-cased names serve: the order ignores case anyway.
        data.nameRanks = velmora::nameRanks(items, [&texts](qsizetype index) {
            const std::string_view name = texts.name(index);
            return QString::fromUtf8(name.data(), qsizetype(name.size()));
        });
    });
    return m_data->nameRanks;
}

void SourceList::prepareSearchOffThread() const
{
    if (m_data)
        QThreadPool::globalInstance()->start([list = *this] { list.prepareSearch(); });
}

void SourceList::ensureSearchTexts() const
{
    if (!m_data)
        return;
    std::call_once(m_data->searchTextsBuilt, [&data = *m_data, items = size()] {
        data.searchTexts.reserve(items);
        std::visit([&data](const auto &list) { appendTexts(data.searchTexts, list); }, data.items);
        data.searchTexts.squeeze();
    });
}

} // namespace velmora
