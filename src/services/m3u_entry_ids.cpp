/*
 * Turns entry URLs into the fixed-width suffix of their ids. fnv1aHashes sends full groups of
 * eight through fnv1aLanes and the remainder through fnv1a; both give the same hash for the same
 * text, so an id does not depend on its place in a batch.
 */
#include "services/m3u_entry_ids.h"

#include <algorithm>
#include <array>

namespace velmora {

namespace {

constexpr quint64 fnvOffset = 14695981039346656037ull;
constexpr quint64 fnvPrime = 1099511628211ull;

quint64 fnv1a(std::string_view text)
{
    quint64 hash = fnvOffset;
    // The cast keeps bytes from 0x80 up from being sign-extended into the high bits where char is
    // signed; the product wraps modulo 2^64.
    for (const char c : text)
        hash = (hash ^ uchar(c)) * fnvPrime;
    return hash;
}

// Eight texts side by side: first the length they all have, then the rest with the lanes that
// have ended left as they are.
constexpr size_t lanes = 8;

void fnv1aLanes(const std::string_view *texts, quint64 *hashes)
{
    std::array<quint64, lanes> hash;
    hash.fill(fnvOffset);
    size_t shortest = texts[0].size(), longest = 0;
    for (size_t lane = 0; lane < lanes; ++lane) {
        shortest = std::min(shortest, texts[lane].size());
        longest = std::max(longest, texts[lane].size());
    }
    for (size_t at = 0; at < shortest; ++at) {
        for (size_t lane = 0; lane < lanes; ++lane)
            hash[lane] = (hash[lane] ^ uchar(texts[lane][at])) * fnvPrime;
    }
    for (size_t at = shortest; at < longest; ++at) {
        for (size_t lane = 0; lane < lanes; ++lane) {
            const bool inside = at < texts[lane].size();
            // An ended lane is fed 0 instead of a byte past its text, and the result is then
            // discarded, so its hash stays final.
            const quint64 next = (hash[lane] ^ uchar(inside ? texts[lane][at] : 0)) * fnvPrime;
            hash[lane] = inside ? next : hash[lane];
        }
    }
    std::copy(hash.begin(), hash.end(), hashes);
}

} // namespace

void fnv1aHashes(std::span<const std::string_view> texts, std::span<quint64> hashes)
{
    size_t done = 0;
    // Twenty texts make two rounds of eight, then four single hashes; hashes needs room for as
    // many values as there are texts.
    for (; done + lanes <= texts.size(); done += lanes)
        fnv1aLanes(texts.data() + done, hashes.data() + done);
    for (; done < texts.size(); ++done)
        hashes[done] = fnv1a(texts[done]);
}

void writeM3UIdSuffix(char *to, quint64 urlHash)
{
    to[0] = '_';
    // Filled from the last digit back, lowest four bits first, so leading zeros stay: 0x1f ends in
    // "001f". No terminating null is written.
    for (size_t digit = m3uIdSuffixSize - 1; digit > 0; --digit, urlHash >>= 4)
        to[digit] = "0123456789abcdef"[urlHash & 0xF];
}

} // namespace velmora
