#pragma once

#include <string>
#include <string_view>

// The bytes as one gzip member, as a server or a ".gz" file sends them.
std::string gzipped(std::string_view text);
