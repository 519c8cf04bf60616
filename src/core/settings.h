#pragma once

#include <QRect>
#include <QSettings>
#include <QStringList>

#include <optional>

namespace velmora {

// Every program setting, by its key, in the settings file (QSettings with the application's
// organisation and name; tests move it with XDG_CONFIG_HOME). Values are read as they are now,
// so a second object sees what the first wrote at once.
class Settings
{
public:
    static constexpr qint64 defaultPictureCacheMegabytes = 512;
    static constexpr qint64 defaultGuideCacheMegabytes = 512;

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

    // Options of a provider added by hand, under "providers/<storageKey>/": the user agent of its
    // requests (empty for the program's own), its extra XMLTV guide addresses, and for a playlist
    // file the file it was copied from (what "Atualizar" copies again).
    [[nodiscard]] QString providerUserAgent(const QString &storageKey) const;
    void setProviderUserAgent(const QString &storageKey, const QString &userAgent);
    [[nodiscard]] QStringList providerGuideAddresses(const QString &storageKey) const;
    void setProviderGuideAddresses(const QString &storageKey, const QStringList &addresses);
    [[nodiscard]] QString providerPlaylistSource(const QString &storageKey) const;
    void setProviderPlaylistSource(const QString &storageKey, const QString &path);

private:
    [[nodiscard]] std::optional<qint64> number(const char *key) const;

    QSettings m_settings;
};

} // namespace velmora
