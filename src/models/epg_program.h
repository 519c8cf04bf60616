#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace velmora {

// One programme of a live channel's guide. The derived views (isNow, progress, ...) read the
// injectable Clock, so they change as time passes.
struct EpgProgram
{
    QString title;
    std::optional<QString> description;
    QDateTime start;  // local time
    QDateTime end;    // local time, always later than start
    std::optional<QString> category;
    std::optional<QString> icon;
    QString channelId;

    // Never fails: missing or malformed times become "now", missing texts their defaults.
    [[nodiscard]] static EpgProgram fromXtreamJson(const nlohmann::ordered_json &item, const QString &channelId);

    [[nodiscard]] bool isNow() const;
    [[nodiscard]] double progress() const;        // 0.0 to 1.0, 0.0 unless on now
    [[nodiscard]] QString timeRemaining() const;  // "1h 5m", "45m", "Finalizado", "Não iniciado"
    [[nodiscard]] QString timeRange() const;      // "20:00 - 21:30"

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] QString toString() const;
};

} // namespace velmora
