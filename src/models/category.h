#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace velmora {

// A catalogue category of one content type ("live", "movie" or "series"); the services build them.
struct Category
{
    QString id;
    QString name;
    QString type;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] QString toString() const;
};

} // namespace velmora
