#pragma once

#include "models/full_guide.h"
#include "services/xml_text.h"

#include <array>
#include <string>
#include <string_view>

namespace velmora {

struct XmlChild;

// Reads an XMLTV document as its bytes arrive, in pieces of any size, into a guide builder. It holds
// no more than the element being read: a guide of hundreds of megabytes is never whole in memory.
// A broken element (an unclosed tag, a bad time, a programme without a title) is skipped and the
// reading goes on with the next one.
class XmltvReader
{
public:
    explicit XmltvReader(FullGuide::Builder &builder) : m_builder(builder) {}

    void feed(std::string_view bytes);
    // The document has ended: whatever is left is read as far as it goes.
    void finish();

    [[nodiscard]] qsizetype programmesRead() const { return m_read; }
    // Programmes that could not be read: broken elements, bad times, no title.
    [[nodiscard]] qsizetype programmesSkipped() const { return m_skipped; }

    // An element larger than this without its end tag is taken as broken.
    static constexpr size_t largestElement = size_t(4) << 20;

private:
    // What has been read of a programme's children so far.
    struct ProgrammeReading
    {
        FullGuide::ProgrammeTexts texts;
        bool onScreenEpisode{false};
    };

    size_t readElements(std::string_view data, bool atEnd);
    size_t incomplete(std::string_view data, size_t at, bool atEnd, bool programme);
    void readDeclaration(std::string_view declaration);
    size_t readProgramme(std::string_view data, size_t at, bool atEnd);
    void take(const XmlChild &child, ProgrammeReading &reading);
    void store(std::string_view tag, const ProgrammeReading &reading);
    size_t readChannel(std::string_view data, size_t at, bool atEnd);

    FullGuide::Builder &m_builder;
    XmlText m_text;
    std::string m_pending;  // the start of an element whose end has not arrived yet
    // Room for the decoded texts of one element, each kept until the element is stored.
    enum Scratch { TitleText, SubTitleText, DescriptionText, CategoryText, EpisodeText, NumberedEpisodeText, ChannelText, ScratchCount };
    std::array<std::string, ScratchCount> m_scratch;
    bool m_declarationSeen{false};
    qsizetype m_read{0};
    qsizetype m_skipped{0};
};

} // namespace velmora
