#include "conditional_get.h"

#include <ctime>

namespace demo {

namespace {

constexpr const char *kHttpDateFormat = "%a, %d %b %Y %H:%M:%S GMT";

bool parseHttpDate(const std::string &text, std::int64_t &seconds)
{
    std::tm fields{};
    const char *end = strptime(text.c_str(), kHttpDateFormat, &fields);
    if (!end || *end != '\0')
        return false;
    seconds = timegm(&fields);
    return true;
}

} // namespace

std::string httpDate(std::int64_t seconds)
{
    const std::time_t time = seconds;
    std::tm fields{};
    gmtime_r(&time, &fields);
    char text[64];
    std::strftime(text, sizeof text, kHttpDateFormat, &fields);
    return text;
}

bool isNotModified(const httplib::Request &request, const std::string &etag, std::int64_t lastModified)
{
    // If-None-Match wins when both are sent: the tag is exact, the date only to the second.
    if (request.has_header("If-None-Match")) {
        const std::string tags = request.get_header_value("If-None-Match");
        return tags == "*" || tags.find(etag) != std::string::npos;
    }
    std::int64_t since = 0;
    return request.has_header("If-Modified-Since") &&
           parseHttpDate(request.get_header_value("If-Modified-Since"), since) && since >= lastModified;
}

} // namespace demo
