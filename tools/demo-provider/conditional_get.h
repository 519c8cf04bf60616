#pragma once

#include <httplib.h>

#include <cstdint>
#include <string>

namespace demo {

// "Sun, 06 Nov 1994 08:49:37 GMT"
std::string httpDate(std::int64_t seconds);

// Whether the request's validators show the client holds this version already: a matching
// If-None-Match, or without one an If-Modified-Since not older than lastModified.
bool isNotModified(const httplib::Request &request, const std::string &etag, std::int64_t lastModified);

} // namespace demo
