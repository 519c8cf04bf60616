#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The bytes as one gzip member, as a server or a ".gz" file sends them.
std::string gzipped(std::string_view text);

// part(0), ..., part(count - 1) one after another as one gzip member, compressed as they are made:
// a small file that inflates to far more than the test ever holds at once.
std::string gzippedParts(size_t count, const std::function<std::string(size_t)> &part);
