#pragma once

#include <httplib.h>

#include <memory>
#include <string>

namespace demo {

// Answers with bytes held in memory, without copying them per request.
void serveBytes(httplib::Response &response, std::shared_ptr<const std::string> bytes, const char *type);
void sendBody(httplib::Response &response, std::string body, const char *type);

} // namespace demo
