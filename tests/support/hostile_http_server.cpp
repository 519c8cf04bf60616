#include "hostile_http_server.h"

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

HostileHttpServer::HostileHttpServer()
{
    m_server.server().Get(R"(/([a-z-]+)(/.*)?)", [this](const httplib::Request &request, httplib::Response &response) {
        answer(request.matches[1], response);
    });
    m_server.start();
}

HostileHttpServer::~HostileHttpServer()
{
    m_stopping = true;
}

QString HostileHttpServer::url(const QString &behaviour, const QString &rest) const
{
    return m_server.baseUrl() + u'/' + behaviour + rest;
}

void HostileHttpServer::stall(int generation) const
{
    while (stalling(generation))
        std::this_thread::sleep_for(5ms);
}

void HostileHttpServer::answer(const std::string &behaviour, httplib::Response &response)
{
    const int generation = m_generation;
    const std::string chunk(4096, 'x');
    if (behaviour == "silent") {
        stall(generation);
    } else if (behaviour == "announced") {
        response.set_content_provider(size_t(1) << 30, "application/octet-stream",
                                      [this, generation](size_t, size_t, httplib::DataSink &) {
                                          std::this_thread::sleep_for(5ms);
                                          return stalling(generation);
                                      });
    } else if (behaviour == "over-cap") {
        response.set_chunked_content_provider("application/json", [chunk](size_t offset, httplib::DataSink &sink) {
            if (offset >= size_t(overCapBytes))
                sink.done();
            else
                sink.write(chunk.data(), chunk.size());
            return true;
        });
    } else if (behaviour == "endless") {
        ++m_openStreams;
        response.set_chunked_content_provider(
            "video/mp2t",
            [this, chunk](size_t, httplib::DataSink &sink) {
                std::this_thread::sleep_for(2ms);
                return !m_stopping && sink.write(chunk.data(), chunk.size());
            },
            [this](bool) {
                --m_openStreams;
                ++m_endedStreams;
            });
    } else if (behaviour == "headers" || behaviour == "partial") {
        const bool firstBytes = behaviour == "partial";
        response.set_chunked_content_provider(
            "application/json", [this, generation, firstBytes](size_t offset, httplib::DataSink &sink) {
                if (firstBytes && offset == 0)
                    return sink.write("[{\"stream_id\":", 14);
                std::this_thread::sleep_for(5ms);
                return stalling(generation);
            });
    } else if (behaviour == "dripping") {
        response.set_chunked_content_provider("application/xml", [this](size_t, httplib::DataSink &sink) {
            std::this_thread::sleep_for(20ms);
            return !m_stopping && sink.write("<", 1);
        });
    } else {
        response.status = 404;
    }
}
