// Minimal start of the local demo provider; the full catalogue arrives with the services work.
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    int port = 8787;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--port") == 0)
            port = std::atoi(argv[i + 1]);
    httplib::Server server;
    server.Get("/api/providers", [](const httplib::Request &, httplib::Response &response) {
        response.set_content(R"({"success":true,"providers":[]})", "application/json");
    });
    std::fprintf(stderr, "demo provider on 127.0.0.1:%d\n", port);
    return server.listen("127.0.0.1", port) ? 0 : 1;
}
