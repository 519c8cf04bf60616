#pragma once

#include <string>
#include <string_view>

namespace demo {

// The bytes as a gzip file (RFC 1952), for a body sent compressed as it is. Large inputs are
// compressed in slices on all cores.
std::string gzipCompressed(std::string_view bytes);

} // namespace demo
