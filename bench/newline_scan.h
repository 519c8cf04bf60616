#pragma once

#include <benchmark/benchmark.h>

#include <cstring>

// The physical floor of any parse: finding every line end of the same bytes.
template<typename Text>
void scanLines(benchmark::State &state, const Text &text)
{
    for (auto _ : state) {
        size_t lines = 0;
        for (const char *at = text.data(), *end = text.data() + text.size();
             (at = static_cast<const char *>(std::memchr(at, '\n', size_t(end - at)))); ++at)
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
