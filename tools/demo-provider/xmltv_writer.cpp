#include "xmltv_writer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace demo {

namespace {

void appendDigits(std::string &out, unsigned value, int width)
{
    char digits[10];
    for (int i = width - 1; i >= 0; --i, value /= 10)
        digits[i] = char('0' + value % 10);
    out.append(digits, size_t(width));
}

// Writing a guide of hundreds of megabytes costs a page fault per 4 KiB page, about a third of the
// time taken; with huge pages there are few.
void adviseHugePages(char *data, size_t length)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (std::uintptr_t(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(data) + length) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
}

void appendNumber(std::string &out, int value)
{
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void appendTime(std::string &out, std::int64_t seconds, int utcOffsetMinutes)
{
    using namespace std::chrono;
    const sys_seconds local{std::chrono::seconds(seconds + utcOffsetMinutes * 60)};
    const sys_days day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss time{local - day};
    appendDigits(out, unsigned(int(date.year())), 4);
    appendDigits(out, unsigned(date.month()), 2);
    appendDigits(out, unsigned(date.day()), 2);
    appendDigits(out, unsigned(time.hours().count()), 2);
    appendDigits(out, unsigned(time.minutes().count()), 2);
    appendDigits(out, unsigned(time.seconds().count()), 2);
    out += utcOffsetMinutes < 0 ? " -" : " +";
    const int offset = std::abs(utcOffsetMinutes);
    appendDigits(out, unsigned(offset / 60), 2);
    appendDigits(out, unsigned(offset % 60), 2);
}

const char *entityFor(char c)
{
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    default:
        return nullptr;
    }
}

void appendEscaped(std::string &out, std::string_view text)
{
    size_t plainFrom = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (const char *entity = entityFor(text[i])) {
            out.append(text.substr(plainFrom, i - plainFrom));
            out += entity;
            plainFrom = i + 1;
        }
    }
    out.append(text.substr(plainFrom));
}

} // namespace

XmltvWriter::XmltvWriter(size_t expectedBytes)
{
    m_text.reserve(expectedBytes);
    adviseHugePages(m_text.data(), expectedBytes);
    m_text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
             "<tv generator-info-name=\"Velmora Demo\">\n";
}

void XmltvWriter::channel(std::string_view id, std::string_view name, std::string_view icon)
{
    m_text += "<channel id=\"";
    appendEscaped(m_text, id);
    m_text += "\"><display-name>";
    appendEscaped(m_text, name);
    m_text += "</display-name>";
    if (!icon.empty()) {
        m_text += "<icon src=\"";
        appendEscaped(m_text, icon);
        m_text += "\"/>";
    }
    m_text += "</channel>\n";
}

void XmltvWriter::openProgramme(std::string_view channelId, std::int64_t start, std::int64_t stop,
                                int utcOffsetMinutes)
{
    m_text += "<programme start=\"";
    appendTime(m_text, start, utcOffsetMinutes);
    m_text += "\" stop=\"";
    appendTime(m_text, stop, utcOffsetMinutes);
    m_text += "\" channel=\"";
    appendEscaped(m_text, channelId);
    m_text += "\">";
}

void XmltvWriter::text(std::string_view element, std::string_view text)
{
    m_text += '<';
    m_text += element;
    m_text += " lang=\"pt\">";
    appendEscaped(m_text, text);
    m_text += "</";
    m_text += element;
    m_text += '>';
}

void XmltvWriter::episode(int season, int episode)
{
    m_text += "<episode-num system=\"xmltv_ns\">";
    appendNumber(m_text, season);
    m_text += '.';
    appendNumber(m_text, episode);
    m_text += ".0/1</episode-num>";
}

void XmltvWriter::closeProgramme()
{
    m_text += "</programme>\n";
}

void XmltvWriter::raw(std::string_view text)
{
    m_text += text;
}

std::string XmltvWriter::finish()
{
    m_text += "</tv>\n";
    return std::move(m_text);
}

std::string xmltvTime(std::int64_t seconds, int utcOffsetMinutes)
{
    std::string text;
    appendTime(text, seconds, utcOffsetMinutes);
    return text;
}

} // namespace demo
