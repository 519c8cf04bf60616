#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <array>

namespace velmora {

// The kind of a content item. Stored entries, list keys and the views know it by its key text.
enum class ContentType { None, Live, Movie, Series, Unknown };

// The three kinds a catalogue has, in tab order.
inline constexpr std::array<ContentType, 3> catalogueTypes{ContentType::Live, ContentType::Movie, ContentType::Series};

// "live", "movie", "series"; "" for none and "unknown" for anything else.
[[nodiscard]] QString contentTypeKey(ContentType type);
// The type a key text names: "" is none, a text that names no type is unknown.
[[nodiscard]] ContentType contentTypeOfKey(QStringView key);

inline size_t qHash(ContentType type, size_t seed = 0) noexcept
{
    return ::qHash(int(type), seed);
}

} // namespace velmora
