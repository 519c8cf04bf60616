#include "models/text_pool.h"

#include "models/json_text.h"

namespace velmora {

QString TextPool::text(std::string_view utf8)
{
    const auto found = m_texts.find(utf8);
    if (found != m_texts.end())
        return found->second;
    return m_texts.emplace(utf8, utf8Text(utf8)).first->second;
}

} // namespace velmora
