#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <exception>
#include <optional>

namespace velmora {

// Personal-list entries as read back from the preferences store, a plain file that an older
// version, another program or a hand edit may have damaged. A damaged entry (no JSON object, or a
// member the lists read holding another JSON type than the program writes) is left out of what
// the lists show and match; its text stays in the stored list as it was.

// The JSON object a stored text holds; fails when it holds none.
[[nodiscard]] nlohmann::ordered_json readStoredObject(const QString &text);
// The favourite or continue-watching entry a stored text holds; fails with the reason when the
// entry is damaged.
[[nodiscard]] nlohmann::ordered_json readStoredEntry(const QString &text);
// The entry, or none for a damaged text.
[[nodiscard]] std::optional<nlohmann::ordered_json> usableStoredEntry(const QString &text);

// The intact entries of a stored list in their order; damaged(error) is called for every other text.
template <typename OnDamaged>
QList<nlohmann::ordered_json> readStoredEntries(const QStringList &texts, OnDamaged damaged)
{
    QList<nlohmann::ordered_json> entries;
    for (const QString &text : texts) {
        try {
            entries.append(readStoredEntry(text));
        } catch (const std::exception &error) {
            damaged(error);
        }
    }
    return entries;
}

} // namespace velmora
