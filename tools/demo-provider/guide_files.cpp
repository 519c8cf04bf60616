#include "guide_files.h"

#include "conditional_get.h"
#include "gzip.h"

#include <cstdio>
#include <functional>
#include <string_view>

namespace demo {

namespace {

ServedFile servedFile(std::string bytes)
{
    // Only this run's clients see the tags, so the standard library's hash (fast on hundreds of
    // megabytes) is enough; the length makes a collision less likely still.
    char etag[48];
    std::snprintf(etag, sizeof etag, "\"%016zx-%zx\"", std::hash<std::string_view>{}(bytes), bytes.size());
    return {std::make_shared<const std::string>(std::move(bytes)), etag};
}

} // namespace

GuideFiles prepareGuideFiles(std::string xml, std::int64_t builtAt)
{
    std::string compressed = gzipCompressed(xml);
    return {servedFile(std::move(xml)), servedFile(std::move(compressed)), builtAt, httpDate(builtAt)};
}

} // namespace demo
