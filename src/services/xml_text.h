#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Character data of an XML document as UTF-8: entity and character references replaced, CDATA
// sections taken as they stand, white space at both ends trimmed. Text without any of these is
// given back as it is, without a copy; otherwise the result is built in scratch.
class XmlText
{
public:
    // Whether the document's bytes are ISO-8859-1 (or windows-1252) rather than UTF-8.
    void setLatin1(bool latin1) { m_latin1 = latin1; }

    [[nodiscard]] std::string_view decoded(std::string_view raw, std::string &scratch) const;

private:
    void appendRaw(std::string &out, std::string_view raw) const;
    void appendWithReferences(std::string &out, std::string_view raw) const;

    bool m_latin1{false};
};

// raw without its leading and trailing XML white space.
[[nodiscard]] std::string_view trimmedXml(std::string_view raw);

} // namespace velmora
