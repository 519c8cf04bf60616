#include "screens/player/source_list.h"

#include <QThreadPool>

namespace velmora {

namespace {

// Freeing 100,000 records holds a thread for a tenth of a second: lists this big are freed on the
// thread pool, so a reload, a logout or closing the window does not stall the UI.
constexpr qsizetype freedInBackgroundFrom = 10000;

} // namespace

SourceList::SourceList(Items items)
    : m_data(new Data{std::move(items), {}, {}}, [](Data *data) {
          QThreadPool *pool = QThreadPool::globalInstance();
          if (pool && std::visit([](const auto &list) { return list.size(); }, data->items) >= freedInBackgroundFrom)
              pool->start([data] { delete data; });
          else
              delete data;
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

const QString &SourceList::lowerName(qsizetype index) const
{
    ensureLowerTexts();
    return m_data->lowerNames[size_t(index)];
}

const QString &SourceList::lowerDescription(qsizetype index) const
{
    ensureLowerTexts();
    return m_data->lowerDescriptions[size_t(index)];
}

void SourceList::ensureLowerTexts() const
{
    if (!m_data || !m_data->lowerNames.empty() || isEmpty())
        return;
    const auto count = size_t(size());
    m_data->lowerNames.reserve(count);
    m_data->lowerDescriptions.reserve(count);
    for (qsizetype index = 0; index < qsizetype(count); ++index) {
        const ContentItem item = at(index);
        m_data->lowerNames.push_back(_getContentName(item).toLower());
        m_data->lowerDescriptions.push_back(_getContentDescription(item).value_or(QString()).toLower());
    }
}

} // namespace velmora
