#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velmora {

// Equal texts read from one provider answer share one QString buffer. Category ids and names,
// years and ratings repeat across 100k items: sharing saves an allocation per field and the
// memory of every copy.
class TextPool
{
public:
    [[nodiscard]] QString text(std::string_view utf8);

private:
    // Lookup by the bytes as read, so a known text is found without building a string.
    struct ByteHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
    };
    std::unordered_map<std::string, QString, ByteHash, std::equal_to<>> m_texts;
};

} // namespace velmora
