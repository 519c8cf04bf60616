#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

// The plain persistent key-value store of the personal lists (favourites, continue watching,
// watched episodes, saved positions). QSettings answers with the value last written at once and
// persists it later, which is what the list operations rely on: a read right after a write sees it.
class Preferences
{
public:
    Preferences();

    [[nodiscard]] std::optional<QString> getString(const QString &key) const;
    [[nodiscard]] std::optional<QStringList> getStringList(const QString &key) const;
    void setString(const QString &key, const QString &value);
    void setStringList(const QString &key, const QStringList &value);

    // Writes pending changes to disk now; the store also does this by itself.
    void flush();

private:
    QSettings m_settings;
};

} // namespace velmora
