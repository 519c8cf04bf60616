#include "core/settings.h"

namespace velmora {

namespace {

const char *const geometryKey = "window/geometry";
const char *const maximizedKey = "window/maximized";
const char *const volumeKey = "player/volume";
const char *const mutedKey = "player/muted";
const char *const pictureCacheKey = "pictures/cacheMegabytes";
const char *const guideCacheKey = "guides/cacheMegabytes";
const char *const providerUserAgentKey = "userAgent";
const char *const providerGuideAddressesKey = "guideAddresses";
const char *const providerPlaylistSourceKey = "playlistSource";

QString providerKey(const QString &storageKey, const char *name)
{
    return QStringLiteral("providers/%1/%2").arg(storageKey, QLatin1String(name));
}

} // namespace

QRect Settings::windowGeometry() const
{
    return m_settings.value(geometryKey).toRect();
}

void Settings::setWindowGeometry(const QRect &geometry)
{
    m_settings.setValue(geometryKey, geometry);
}

bool Settings::windowMaximized() const
{
    return m_settings.value(maximizedKey, false).toBool();
}

void Settings::setWindowMaximized(bool maximized)
{
    m_settings.setValue(maximizedKey, maximized);
}

std::optional<int> Settings::volumePercent() const
{
    bool isNumber = false;
    const int percent = m_settings.value(volumeKey).toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return percent;
}

bool Settings::muted() const
{
    return m_settings.value(mutedKey, false).toBool();
}

void Settings::setVolume(int percent, bool muted)
{
    m_settings.setValue(volumeKey, percent);
    m_settings.setValue(mutedKey, muted);
}

std::optional<qint64> Settings::pictureCacheMegabytes() const
{
    return number(pictureCacheKey);
}

void Settings::setPictureCacheMegabytes(qint64 megabytes)
{
    m_settings.setValue(pictureCacheKey, megabytes);
}

std::optional<qint64> Settings::guideCacheMegabytes() const
{
    return number(guideCacheKey);
}

void Settings::setGuideCacheMegabytes(qint64 megabytes)
{
    m_settings.setValue(guideCacheKey, megabytes);
}

QString Settings::providerUserAgent(const QString &storageKey) const
{
    return m_settings.value(providerKey(storageKey, providerUserAgentKey)).toString();
}

void Settings::setProviderUserAgent(const QString &storageKey, const QString &userAgent)
{
    m_settings.setValue(providerKey(storageKey, providerUserAgentKey), userAgent);
}

QStringList Settings::providerGuideAddresses(const QString &storageKey) const
{
    return m_settings.value(providerKey(storageKey, providerGuideAddressesKey)).toStringList();
}

void Settings::setProviderGuideAddresses(const QString &storageKey, const QStringList &addresses)
{
    m_settings.setValue(providerKey(storageKey, providerGuideAddressesKey), addresses);
}

QString Settings::providerPlaylistSource(const QString &storageKey) const
{
    return m_settings.value(providerKey(storageKey, providerPlaylistSourceKey)).toString();
}

void Settings::setProviderPlaylistSource(const QString &storageKey, const QString &path)
{
    m_settings.setValue(providerKey(storageKey, providerPlaylistSourceKey), path);
}

std::optional<qint64> Settings::number(const char *key) const
{
    const QVariant value = m_settings.value(key);
    bool isNumber = false;
    const qint64 result = value.toLongLong(&isNumber);
    if (!value.isValid() || !isNumber)
        return std::nullopt;
    return result;
}

} // namespace velmora
