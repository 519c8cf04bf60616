// A playlist body as the M3U service gets it, through the parser and the rules that make movies
// and series of its entries; read in small pieces on several threads, it must give the very
// playlist one reading gives.
#include "m3u_playlist_difference.h"
#include "models/lower_case.h"
#include "models/series_item.h"
#include "models/vod_item.h"
#include "services/m3u_entry_rules.h"
#include "services/m3u_parser.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace velmora;
    const std::string_view body(reinterpret_cast<const char *>(data), size);
    const M3UPlaylist playlist = parseM3UContent(body, M3UParseSplit());
    const QString difference = m3uPlaylistDifference(playlist, parseM3UContent(body, {.minimumPieceBytes = 1, .maximumPieces = 8}));
    if (!difference.isEmpty()) {
        std::fprintf(stderr, "read in pieces: %s\n", qPrintable(difference));
        std::abort();
    }
    for (const M3UGroup &group : playlist.groups)
        (void)m3uDerivedId(group.title);
    const ChannelList &entries = playlist.channels;
    auto movies = std::make_shared<MappedVector<VodItem::Record>>();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const Channel::Record &entry = entries.record(index);
        (void)m3uIdLooksLikeMovie(entries.view(entry.id));
        (void)m3uIdLooksLikeSeries(entries.view(entry.id));
        movies->push_back(VodItem::fromM3UEntry(entry, entries.view(entry.name)));
    }
    for (const VodItem &movie : entries.sharingTexts<VodItem>(std::move(movies)))
        (void)movie;
    for (const Channel &channel : playlist.channels) {
        const QString lowerName = lowerCased(channel.name);
        (void)m3uNameLooksLikeMovie(lowerName);
        (void)m3uNameLooksLikeSeries(lowerName);
        (void)VodItem::fromM3UChannel(channel);
        (void)SeriesItem::fromM3UChannel(channel, m3uSeriesName(channel.name));
    }
    return 0;
}
