#include "screens/player/catalogue/source_list.h"

#include "platform/heap_trim.h"

#include <QThreadPool>

namespace velmora {

SourceList::SourceList(Items items)
    : m_data(new Data{std::move(items), {}}, [](Data *data) {
          QThreadPool *pool = QThreadPool::globalInstance();
          if (pool && std::visit([](const auto &list) { return list.size(); }, data->items) >= bigListSize) {
              pool->start([data] {
                  delete data;
                  returnFreedHeapToSystem();
              });
          } else {
              delete data;
          }
      })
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

const SearchTexts &SourceList::searchTexts() const
{
    static const SearchTexts none;
    ensureSearchTexts();
    return m_data ? m_data->searchTexts : none;
}

void SourceList::ensureSearchTexts() const
{
    if (!m_data || !m_data->searchTexts.isEmpty() || isEmpty())
        return;
    const qsizetype count = size();
    m_data->searchTexts.reserve(count);
    for (qsizetype index = 0; index < count; ++index) {
        const ContentItem item = at(index);
        m_data->searchTexts.append(_getContentName(item), _getContentDescription(item).value_or(QString()));
    }
    m_data->searchTexts.squeeze();
}

} // namespace velmora
