#include "core/settings.h"

namespace velmora {

namespace {

const char *const geometryKey = "window/geometry";
const char *const maximizedKey = "window/maximized";
const char *const volumeKey = "player/volume";
const char *const mutedKey = "player/muted";
const char *const pictureCacheKey = "pictures/cacheMegabytes";
const char *const guideCacheKey = "guides/cacheMegabytes";
const char *const providerOrderKey = "providers/order";
const char *const currentProviderKey = "providers/current";
const char *const secretKeysKey = "secrets/keys";
const char *const migratedKey = "migration/singleProviderHome";

const QString tileName = QStringLiteral("/name");
const QString tileLogo = QStringLiteral("/logo");
const QString tilePrimaryColor = QStringLiteral("/primaryColor");
const QString tileSecondaryColor = QStringLiteral("/secondaryColor");
const QString tileKind = QStringLiteral("/kind");

QString providerGroup(const QString &storageKey)
{
    return QStringLiteral("providers/") + storageKey;
}

QString tileGroup(const QString &storageKey)
{
    return providerGroup(storageKey) + QStringLiteral("/tile");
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

QStringList Settings::providerOrder() const
{
    return m_settings.value(providerOrderKey).toStringList();
}

void Settings::setProviderOrder(const QStringList &storageKeys)
{
    m_settings.setValue(providerOrderKey, storageKeys);
}

QString Settings::currentProvider() const
{
    return m_settings.value(currentProviderKey).toString();
}

void Settings::setCurrentProvider(const QString &storageKey)
{
    m_settings.setValue(currentProviderKey, storageKey);
}

std::optional<ProviderTile> Settings::providerTile(const QString &storageKey) const
{
    const QString group = tileGroup(storageKey);
    const auto field = [&](const QString &name) { return m_settings.value(group + name).toString(); };
    if (!m_settings.contains(group + tileName))
        return std::nullopt;
    return ProviderTile{field(tileName), field(tileLogo), field(tilePrimaryColor), field(tileSecondaryColor),
                        field(tileKind)};
}

void Settings::setProviderTile(const QString &storageKey, const ProviderTile &tile)
{
    const QString group = tileGroup(storageKey);
    m_settings.setValue(group + tileName, tile.name);
    m_settings.setValue(group + tileLogo, tile.logo);
    m_settings.setValue(group + tilePrimaryColor, tile.primaryColor);
    m_settings.setValue(group + tileSecondaryColor, tile.secondaryColor);
    m_settings.setValue(group + tileKind, tile.kind);
}

void Settings::removeProviderGroup(const QString &storageKey)
{
    m_settings.remove(providerGroup(storageKey));
}

QStringList Settings::secretKeys() const
{
    return m_settings.value(secretKeysKey).toStringList();
}

void Settings::setSecretKeys(const QStringList &keys)
{
    m_settings.setValue(secretKeysKey, keys);
}

bool Settings::singleProviderHomeMigrated() const
{
    return m_settings.value(migratedKey, false).toBool();
}

void Settings::setSingleProviderHomeMigrated(bool migrated)
{
    m_settings.setValue(migratedKey, migrated);
}

void Settings::sync()
{
    m_settings.sync();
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
