#include "guide_routes.h"

#include "conditional_get.h"
#include "http_body.h"
#include "options.h"

namespace demo {

namespace {

enum class GuideForm
{
    Negotiated, // gzip as a Content-Encoding when the client accepts it, else plain
    Plain,
    File, // the .gz file itself, with no Content-Encoding
};

void serveGuide(const GuideFiles &guide, GuideForm form, const httplib::Request &request,
                httplib::Response &response)
{
    const bool acceptsGzip = request.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
    const bool gzip = form == GuideForm::File || (form == GuideForm::Negotiated && acceptsGzip);
    const ServedFile &file = gzip ? guide.gzip : guide.plain;
    response.set_header("ETag", file.etag);
    response.set_header("Last-Modified", guide.lastModified);
    if (form == GuideForm::Negotiated)
        response.set_header("Vary", "Accept-Encoding");
    if (isNotModified(request, file.etag, guide.builtAt)) {
        response.status = 304;
        return;
    }
    // Compressed once at start: serveBytes keeps cpp-httplib from compressing it again.
    if (form == GuideForm::Negotiated && gzip)
        response.set_header("Content-Encoding", "gzip");
    serveBytes(response, file.bytes, form == GuideForm::File ? "application/gzip" : "application/xml");
}

} // namespace

void installGuideRoutes(httplib::Server &server, const GuideFiles &guide, bool withXmltv)
{
    server.Get("/xmltv.php", [&guide, withXmltv](const httplib::Request &request, httplib::Response &response) {
        if (!hasCredentials(request.get_param_value("username"), request.get_param_value("password"))) {
            response.status = 401;
            return;
        }
        if (!withXmltv) {
            response.status = 404;
            return;
        }
        serveGuide(guide, GuideForm::Negotiated, request, response);
    });
    server.Get("/guide.xml", [&guide](const httplib::Request &request, httplib::Response &response) {
        serveGuide(guide, GuideForm::Plain, request, response);
    });
    server.Get("/guide.xml.gz", [&guide](const httplib::Request &request, httplib::Response &response) {
        serveGuide(guide, GuideForm::File, request, response);
    });
}

} // namespace demo
