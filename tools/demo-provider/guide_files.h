#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace demo {

struct ServedFile
{
    std::shared_ptr<const std::string> bytes;
    std::string etag; // quoted
};

// The XMLTV guide as it is served: the document and its gzip file, built once before listening.
struct GuideFiles
{
    ServedFile plain;
    ServedFile gzip;
    std::int64_t builtAt = 0;
    std::string lastModified; // builtAt as an HTTP date
};

GuideFiles prepareGuideFiles(std::string xml, std::int64_t builtAt);

} // namespace demo
