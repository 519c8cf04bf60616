#pragma once

#include <string>

namespace demo {

// A square logo or a portrait cover as SVG: a coloured card with a short text. Generated per
// request; cheap and needs no files.
std::string logoSvg(const std::string &background, const std::string &foreground, const std::string &text);
std::string coverSvg(int seed, const std::string &title);

} // namespace demo
