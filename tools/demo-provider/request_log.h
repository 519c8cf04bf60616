#pragma once

#include <httplib.h>

#include <string>

namespace demo {

// One stderr line per request as it arrives: method, path and query values, with the user name
// and password taken out of both (stream paths carry them as segments).
std::string requestLogLine(const httplib::Request &request);
void logRequest(const httplib::Request &request);

} // namespace demo
