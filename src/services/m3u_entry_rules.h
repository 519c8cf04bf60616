#pragma once

#include <QString>
#include <QStringView>
#include <string_view>

namespace velmora {

// How M3U entries are classified and grouped: words in the names decide the content type, and
// group titles and series names become ids by lower-casing and joining with "_".

// "series", "movie" or "live", from the lower-cased entry name (UTF-8).
[[nodiscard]] std::string_view m3uContentType(std::string_view lowerName);
// Names that getMovies / getSeries list besides the entries of their own type.
[[nodiscard]] bool m3uNameLooksLikeMovie(QStringView lowerName);
[[nodiscard]] bool m3uNameLooksLikeSeries(QStringView lowerName);
// The same from an entry's id (UTF-8), which starts with the lower-cased name: no type word holds
// the "_" that spaces become, nor can one run on into the hex digits of the id's URL part.
[[nodiscard]] bool m3uIdLooksLikeMovie(std::string_view id);
[[nodiscard]] bool m3uIdLooksLikeSeries(std::string_view id);
// The name lower-cased with every space replaced by "_": category ids and series ids.
[[nodiscard]] QString m3uDerivedId(const QString &text);
// "Novela Temporada 2 Ep 10" → "Novela": the name cut at its first season or episode mark.
[[nodiscard]] QString m3uSeriesName(const QString &name);

} // namespace velmora
