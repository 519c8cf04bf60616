#include "request_log.h"

#include <cstdio>
#include <mutex>
#include <regex>

namespace demo {

std::string requestLogLine(const httplib::Request &request)
{
    static const std::regex credentialSegments(R"(^/(live|movie|series|timeshift)/[^/]*/[^/]*/)");
    std::string line = request.method + " " + std::regex_replace(request.path, credentialSegments, "/$1/");
    for (const auto &[name, value] : request.params)
        if (name != "username" && name != "password")
            line += " " + name + "=" + value;
    return line;
}

void logRequest(const httplib::Request &request)
{
    static std::mutex mutex;
    const std::string line = requestLogLine(request) + "\n";
    const std::lock_guard lock(mutex);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

} // namespace demo
