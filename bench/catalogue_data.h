#pragma once

#include <string>

// Realistic, deterministic provider answers generated in memory for the benchmarks.

// An extended M3U playlist of `entries` entries (~220 bytes each): live channels, movies and
// series episodes with tvg attributes, logos and group titles.
std::string generateM3U(int entries);

// A playlist of `entries` entries (~220 bytes each) shaped like those providers publish: entries
// grouped by group title, long logo addresses, names with accents, emoji and quality marks, CRLF
// line ends on a third of the lines, #EXTVLCOPT and #EXTGRP lines, and the live, movie and series
// URL shapes of Xtream panels.
std::string generateRealStyleM3U(int entries);

// A get_vod_streams answer of `items` movie objects (~400 bytes each), as Xtream panels send it.
std::string generateVodStreams(int items);

// A get_series answer of `items` series objects (~500 bytes each) whose "backdrop_path" and
// "category_ids" members are arrays, as newer panels send them: nobody reads them, so the decoder
// only checks them.
std::string generateSeries(int items);
