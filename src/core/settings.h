#pragma once

#include <QRect>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace velmora {

// What the lists of saved providers show of one provider. Never its address nor its user name: an
// M3U address often carries the credentials, and those belong in the keyring only.
struct ProviderTile
{
    QString name;
    QString logo;
    QString primaryColor;
    QString secondaryColor;
    QString kind;

    friend bool operator==(const ProviderTile &, const ProviderTile &) = default;
};

// Every program setting, by its key, in the settings file (QSettings with the application's
// organisation and name; tests move it with XDG_CONFIG_HOME). Values are read as they are now,
// so a second object sees what the first wrote at once.
class Settings
{
public:
    static constexpr qint64 defaultPictureCacheMegabytes = 512;
    static constexpr qint64 defaultGuideCacheMegabytes = 512;
    static constexpr int defaultGuideRefreshHours = 12;
    // What the settings page lets the user choose, and a backup may bring back.
    static constexpr int maxGuideRefreshHours = 168;
    static constexpr int minCacheMegabytes = 16;
    static constexpr int maxCacheMegabytes = 16384;

    // Whether the screens take the TV layout: by the window's shape (Automatic), or always, or never.
    enum class TvMode { Automatic, Always, Never };
    // What the main screen does once the catalogue is there: nothing more, or play the last live
    // channel played on that provider.
    enum class StartAction { HomeScreen, LastChannel };
    // mpv's hwdec: "auto-safe", or "no".
    enum class HardwareDecoding { Automatic, Off };

    // The plain (windowed) geometry the window had when it closed, and whether it was maximised.
    [[nodiscard]] QRect windowGeometry() const;
    void setWindowGeometry(const QRect &geometry);
    [[nodiscard]] bool windowMaximized() const;
    void setWindowMaximized(bool maximized);

    // None when no volume was kept, or what was kept is not a number.
    [[nodiscard]] std::optional<int> volumePercent() const;
    [[nodiscard]] bool muted() const;
    void setVolume(int percent, bool muted);

    // The size limits of the picture cache and of the guides folder, in megabytes, as written:
    // the users of each clamp them.
    [[nodiscard]] std::optional<qint64> pictureCacheMegabytes() const;
    void setPictureCacheMegabytes(qint64 megabytes);
    [[nodiscard]] std::optional<qint64> guideCacheMegabytes() const;
    void setGuideCacheMegabytes(qint64 megabytes);

    // The provider directory's base URL the user chose; empty when none was (the compiled-in one).
    [[nodiscard]] QString directoryUrl() const;
    void setDirectoryUrl(const QString &url);

    // Each falls back to its first value when nothing or something unknown is stored.
    [[nodiscard]] TvMode tvMode() const;
    void setTvMode(TvMode mode);
    // Whether a screen takes the TV layout, given what the window's shape says under Automatic.
    [[nodiscard]] bool tvLayout(bool byWindowShape) const;
    [[nodiscard]] StartAction startAction() const;
    void setStartAction(StartAction action);
    [[nodiscard]] HardwareDecoding hardwareDecoding() const;
    void setHardwareDecoding(HardwareDecoding decoding);

    // How old a stored full guide may be before it is fetched again; the default unless a positive
    // number of hours is stored.
    [[nodiscard]] int guideRefreshHours() const;
    void setGuideRefreshHours(int hours);

    // The id of the last live channel played on the provider with this storage key; empty if none.
    [[nodiscard]] QString lastChannel(const QString &storageKey) const;
    void setLastChannel(const QString &storageKey, const QString &channelId);

    // Options of a provider added by hand, under "providers/<storageKey>/": the user agent of its
    // requests (empty for the program's own), its extra XMLTV guide addresses, and for a playlist
    // file the file it was copied from (what "Atualizar" copies again).
    [[nodiscard]] QString providerUserAgent(const QString &storageKey) const;
    void setProviderUserAgent(const QString &storageKey, const QString &userAgent);
    [[nodiscard]] QStringList providerGuideAddresses(const QString &storageKey) const;
    void setProviderGuideAddresses(const QString &storageKey, const QStringList &addresses);
    [[nodiscard]] QString providerPlaylistSource(const QString &storageKey) const;
    void setProviderPlaylistSource(const QString &storageKey, const QString &path);

    // The saved providers by storage key, in the order they were first saved, and the one in use
    // (empty when none is).
    [[nodiscard]] QStringList providerOrder() const;
    void setProviderOrder(const QStringList &storageKeys);
    [[nodiscard]] QString currentProvider() const;
    void setCurrentProvider(const QString &storageKey);
    // None when the provider has no tile.
    [[nodiscard]] std::optional<ProviderTile> providerTile(const QString &storageKey) const;
    void setProviderTile(const QString &storageKey, const ProviderTile &tile);
    // Everything kept under the provider's group: its tile, personal lists and settings.
    void removeProviderGroup(const QString &storageKey);

    // The keyring keys this program wrote: the keyring cannot list them.
    [[nodiscard]] QStringList secretKeys() const;
    void setSecretKeys(const QStringList &keys);

    // Whether the login and lists of a single-provider home were moved to their per-provider places.
    [[nodiscard]] bool singleProviderHomeMigrated() const;
    void setSingleProviderHomeMigrated(bool migrated);

    // What a kept value must look like: a text; a line without control characters; a web address
    // (empty for none); a list of web addresses; a local file path; one of the names of a choice; a
    // whole number within bounds; a yes or no. A backup carries each value in its form, and what it
    // brings back is checked by it first.
    enum class ValueForm { Text, Line, Address, Addresses, Path, Choice, Number, Flag };
    struct BackedUpKey
    {
        QString key{};
        // As the settings page names it (the program's keys).
        QString label{};
        ValueForm form{ValueForm::Text};
        QStringList choices{};
        qint64 least{0};
        qint64 most{0};
    };
    // The program's settings a backup carries: what the settings page shows, and the volume. Not the
    // window's placement, the bookkeeping of the saved providers and their secrets, nor the marks
    // of migrations.
    [[nodiscard]] static const QList<BackedUpKey> &programBackupKeys();
    // A saved provider's settings a backup carries, by their names inside its group: all it has
    // but its tile and personal lists, which follow from its record and have their own store.
    [[nodiscard]] static const QList<BackedUpKey> &providerBackupKeys();
    // The stored values of those keys, each in its form (a number as a number); keys with nothing
    // stored, or a number that is none, are left out.
    [[nodiscard]] QVariantMap programValues() const;
    [[nodiscard]] QVariantMap providerValues(const QString &storageKey) const;
    // Writes the values of those keys as given (the caller checked them); others are ignored.
    void setProgramValues(const QVariantMap &values);
    void setProviderValues(const QString &storageKey, const QVariantMap &values);

    // Writes pending changes to disk now.
    void sync();

private:
    [[nodiscard]] std::optional<qint64> number(const char *key) const;
    // The index of the stored name among names, 0 when it is none of them.
    [[nodiscard]] int choice(const char *key, std::initializer_list<const char *> names) const;
    [[nodiscard]] QVariantMap storedValues(const QList<BackedUpKey> &keys, const QString &prefix) const;
    void setKnownValues(const QList<BackedUpKey> &keys, const QString &prefix, const QVariantMap &values);

    QSettings m_settings;
};

} // namespace velmora
