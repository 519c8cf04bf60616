#include "artwork.h"

namespace demo {

namespace {

std::string escapeXml(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string card(int width, int height, const std::string &background, const std::string &foreground,
                 const std::string &text, int fontSize)
{
    const std::string w = std::to_string(width), h = std::to_string(height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h + "\"><rect width=\"" + w + "\" height=\"" + h +
           "\" rx=\"16\" fill=\"" + background +
           "\"/><text x=\"50%\" y=\"50%\" dominant-baseline=\"middle\" text-anchor=\"middle\" "
           "font-family=\"DejaVu Sans\" "
           "font-weight=\"bold\" font-size=\"" +
           std::to_string(fontSize) + "\" fill=\"" + foreground + "\">" + escapeXml(text) + "</text></svg>";
}

} // namespace

std::string logoSvg(const std::string &background, const std::string &foreground, const std::string &text)
{
    return card(256, 256, background, foreground, text, 56);
}

std::string coverSvg(int seed, const std::string &title)
{
    static const char *palette[] = {"#3949AB", "#00897B", "#C62828", "#6D4C41", "#8E24AA", "#F9A825"};
    return card(200, 300, palette[seed % 6], "#FFFFFF", title, 18);
}

} // namespace demo
