#include "http_body.h"

namespace demo {

void serveBytes(httplib::Response &response, std::shared_ptr<const std::string> bytes, const char *type)
{
    // A provider of known length: cpp-httplib answers range requests on it with 206 and never
    // compresses it. Its on-the-fly brotli (Qt offers "br") takes seconds per megabyte.
    const size_t size = bytes->size();
    response.set_content_provider(size, type, [bytes](size_t offset, size_t length, httplib::DataSink &sink) {
        sink.write(bytes->data() + offset, length);
        return true;
    });
}

void sendBody(httplib::Response &response, std::string body, const char *type)
{
    serveBytes(response, std::make_shared<const std::string>(std::move(body)), type);
}

} // namespace demo
