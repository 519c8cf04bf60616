/*
 * Packs the lower-cased texts of the items end to end and notes where each begins, so items must
 * be appended in list order.
 */
#include "screens/player/catalogue/search_texts.h"

#include "models/lower_case.h"

namespace velmora {

void SearchTexts::appendLowerCased(std::string_view text)
{
    m_scratch.clear();
    velmora::appendLowerCased(m_scratch, text);
    m_bytes.append(m_scratch.data(), m_scratch.size());
}

void SearchTexts::append(std::string_view name, std::string_view description)
{
    // Offsets are 32 bits, like those of the texts the lists hold.
    m_starts.push_back(std::uint32_t(m_bytes.size()));
    // "Ab" with "xyz" as the first item gives starts 0 and 2, and the next item starts at 5.
    appendLowerCased(name);
    m_starts.push_back(std::uint32_t(m_bytes.size()));
    appendLowerCased(description);
}

void SearchTexts::append(const QString &name, const QString &description)
{
    // Both temporary strings live until the call ends, so the views stay valid throughout it.
    append(std::string_view(name.toStdString()), std::string_view(description.toStdString()));
}

void SearchTexts::reserve(qsizetype items)
{
    m_starts.reserve(size_t(items) * 2);
}

void SearchTexts::squeeze()
{
    m_bytes.shrinkToFit();
    m_starts.shrinkToFit();
}

} // namespace velmora
