#pragma once

#include <cstdint>
#include <string>

// An XMLTV guide as real ones look: each channel declared, then its programmes in time order, every
// programme with a title, sub-title, description, category and episode number (~400 bytes each).
// Programmes last `minutes` and run from `start` (seconds since the epoch) for `days` days.
struct XmltvShape
{
    int channels;
    int days;
    int minutes;
    std::int64_t start;
};

std::string generateXmltvHead(const XmltvShape &shape);
// The programmes of one channel, appended to out.
void appendXmltvChannelProgrammes(std::string &out, const XmltvShape &shape, int channel);
std::string generateXmltv(const XmltvShape &shape);
