#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace velmora {

// The plain persistent key-value store of one provider's personal lists (favourites, continue
// watching, watched episodes, saved positions), under "providers/<storageKey>/personal/". QSettings
// answers with the value last written at once and persists it later, which is what the list
// operations rely on: a read right after a write sees it.
class Preferences
{
public:
    explicit Preferences(QString storageKey);

    [[nodiscard]] std::optional<QString> getString(const QString &key) const;
    [[nodiscard]] std::optional<QStringList> getStringList(const QString &key) const;
    void setString(const QString &key, const QString &value);
    void setStringList(const QString &key, const QStringList &value);

    // Every entry of the provider's lists by its key, each a text or a list of texts (a list of one
    // text may come back as that text: both are stored alike). For a backup.
    [[nodiscard]] QVariantMap entries() const;
    // Writes each entry, a list of texts as a list and anything else as a text, over the one of its key.
    void setEntries(const QVariantMap &entries);

    // Writes pending changes to disk now; the store also does this by itself.
    void flush();

    // The lists of a single-provider home, kept under "personal/" for whichever provider was in use.
    [[nodiscard]] static bool hasLegacyLists();
    // Copies them to the provider's lists, leaving alone any entry the provider already has.
    static void adoptLegacyLists(const QString &storageKey);
    static void dropLegacyLists();

private:
    [[nodiscard]] QString storedKey(const QString &key) const;

    QSettings m_settings;
    QString m_group;
};

} // namespace velmora
