#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace demo {

// Writes an XMLTV document by appending to one reserved text: millions of programmes are written
// at start-up, so no streams and no per-element documents.
class XmltvWriter
{
public:
    explicit XmltvWriter(size_t expectedBytes);

    void channel(std::string_view id, std::string_view name, std::string_view icon);
    // Times in seconds since the epoch, written as local times of the given offset from UTC.
    void openProgramme(std::string_view channelId, std::int64_t start, std::int64_t stop,
                       int utcOffsetMinutes);
    void text(std::string_view element, std::string_view text); // <element lang="pt">text</element>
    void episode(int season, int episode);                      // zero-based, xmltv_ns
    void closeProgramme();
    // Text written as it is, for entries that are broken on purpose.
    void raw(std::string_view text);
    [[nodiscard]] std::string finish();

private:
    std::string m_text;
};

// "20240115203000 -0300": the instant as local time of the offset, as XMLTV writes it.
std::string xmltvTime(std::int64_t seconds, int utcOffsetMinutes);

} // namespace demo
