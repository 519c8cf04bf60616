#pragma once

#include <QString>

#include <optional>

namespace velmora {

// Which category of the current type the content list shows. The kind keeps a provider category
// whose id happens to read "all", "favorites_special" or "continue_special" apart from the
// pseudo-categories of the same name.
struct SelectedCategory
{
    enum class Kind { All, Favorites, ContinueWatching, Provider };

    Kind kind{Kind::All};
    QString id;  // the provider category's id; empty for the other kinds

    static constexpr const char *favoritesId = "favorites_special";
    static constexpr const char *continueId = "continue_special";
    static constexpr const char *allId = "all";

    [[nodiscard]] static SelectedCategory provider(const QString &categoryId) { return {Kind::Provider, categoryId}; }
    // The category id as the views and logs know it: none for all items.
    [[nodiscard]] std::optional<QString> categoryId() const;

    friend bool operator==(const SelectedCategory &, const SelectedCategory &) = default;
};

inline std::optional<QString> SelectedCategory::categoryId() const
{
    switch (kind) {
    case Kind::All: return std::nullopt;
    case Kind::Favorites: return QString::fromLatin1(favoritesId);
    case Kind::ContinueWatching: return QString::fromLatin1(continueId);
    case Kind::Provider: return id;
    }
    return std::nullopt;
}

} // namespace velmora
