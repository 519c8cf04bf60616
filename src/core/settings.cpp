#include "core/settings.h"

namespace velmora {

namespace {

const char *const geometryKey = "window/geometry";
const char *const maximizedKey = "window/maximized";
const char *const volumeKey = "player/volume";
const char *const mutedKey = "player/muted";
const char *const pictureCacheKey = "pictures/cacheMegabytes";
const char *const guideCacheKey = "guides/cacheMegabytes";
const char *const guideRefreshKey = "guides/refreshHours";
const char *const directoryUrlKey = "directory/url";
const char *const tvModeKey = "display/tvMode";
const char *const startActionKey = "start/action";
const char *const hardwareDecodingKey = "player/hardwareDecoding";
const char *const lastChannelName = "lastChannel";

// Stored by name, in the order of the enums, so that the file reads plainly.
const std::initializer_list<const char *> tvModeNames{"automatic", "always", "never"};
const std::initializer_list<const char *> startActionNames{"home", "lastChannel"};
const std::initializer_list<const char *> hardwareDecodingNames{"auto", "off"};

QString nameAt(std::initializer_list<const char *> names, int index)
{
    return QString::fromLatin1(names.begin()[index]);
}
const char *const providerUserAgentKey = "userAgent";
const char *const providerGuideAddressesKey = "guideAddresses";
const char *const providerPlaylistSourceKey = "playlistSource";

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

QString providerKey(const QString &storageKey, const char *name)
{
    return providerGroup(storageKey) + QLatin1Char('/') + QLatin1String(name);
}

QString tileGroup(const QString &storageKey)
{
    return providerGroup(storageKey) + QStringLiteral("/tile");
}

QStringList namesOf(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list.append(QLatin1String(name));
    return list;
}

// The stored value in the key's form; invalid when it has none (a number that is no number).
QVariant inForm(const QVariant &stored, Settings::ValueForm form)
{
    switch (form) {
    case Settings::ValueForm::Number: {
        bool isNumber = false;
        const qint64 number = stored.toLongLong(&isNumber);
        return isNumber ? QVariant(number) : QVariant();
    }
    case Settings::ValueForm::Flag:
        return stored.toBool();
    case Settings::ValueForm::Addresses:
        return stored.toStringList();
    default:
        return stored.toString();
    }
}

} // namespace

const QList<Settings::BackedUpKey> &Settings::programBackupKeys()
{
    using Form = ValueForm;
    static const QList<BackedUpKey> keys{
        {.key = directoryUrlKey, .label = QStringLiteral("Diretório de provedores"), .form = Form::Address},
        {.key = tvModeKey, .label = QStringLiteral("Modo TV"), .form = Form::Choice, .choices = namesOf(tvModeNames)},
        {.key = startActionKey, .label = QStringLiteral("Ao iniciar"), .form = Form::Choice,
         .choices = namesOf(startActionNames)},
        {.key = hardwareDecodingKey, .label = QStringLiteral("Decodificação por hardware"), .form = Form::Choice,
         .choices = namesOf(hardwareDecodingNames)},
        {.key = guideRefreshKey, .label = QStringLiteral("Atualização do guia completo"), .form = Form::Number,
         .least = 1, .most = maxGuideRefreshHours},
        {.key = guideCacheKey, .label = QStringLiteral("Espaço para guias guardados"), .form = Form::Number,
         .least = minCacheMegabytes, .most = maxCacheMegabytes},
        {.key = pictureCacheKey, .label = QStringLiteral("Espaço para imagens"), .form = Form::Number,
         .least = minCacheMegabytes, .most = maxCacheMegabytes},
        {.key = volumeKey, .label = QStringLiteral("Volume"), .form = Form::Number, .least = 0, .most = 100},
        {.key = mutedKey, .label = QStringLiteral("Sem som"), .form = Form::Flag},
    };
    return keys;
}

const QList<Settings::BackedUpKey> &Settings::providerBackupKeys()
{
    using Form = ValueForm;
    static const QList<BackedUpKey> keys{
        {.key = lastChannelName, .form = Form::Text},
        {.key = providerUserAgentKey, .form = Form::Line},
        {.key = providerGuideAddressesKey, .form = Form::Addresses},
        {.key = providerPlaylistSourceKey, .form = Form::Path},
    };
    return keys;
}

QVariantMap Settings::programValues() const
{
    return storedValues(programBackupKeys(), QString());
}

QVariantMap Settings::providerValues(const QString &storageKey) const
{
    return storedValues(providerBackupKeys(), providerGroup(storageKey) + QLatin1Char('/'));
}

void Settings::setProgramValues(const QVariantMap &values)
{
    setKnownValues(programBackupKeys(), QString(), values);
}

void Settings::setProviderValues(const QString &storageKey, const QVariantMap &values)
{
    setKnownValues(providerBackupKeys(), providerGroup(storageKey) + QLatin1Char('/'), values);
}

QVariantMap Settings::storedValues(const QList<BackedUpKey> &keys, const QString &prefix) const
{
    QVariantMap values;
    for (const BackedUpKey &key : keys) {
        const QVariant stored = m_settings.value(prefix + key.key);
        if (!stored.isValid())
            continue;
        if (const QVariant value = inForm(stored, key.form); value.isValid())
            values.insert(key.key, value);
    }
    return values;
}

void Settings::setKnownValues(const QList<BackedUpKey> &keys, const QString &prefix, const QVariantMap &values)
{
    for (const BackedUpKey &key : keys) {
        if (const auto found = values.find(key.key); found != values.end())
            m_settings.setValue(prefix + key.key, *found);
    }
}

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

QString Settings::directoryUrl() const
{
    return m_settings.value(directoryUrlKey).toString();
}

void Settings::setDirectoryUrl(const QString &url)
{
    m_settings.setValue(directoryUrlKey, url);
}

Settings::TvMode Settings::tvMode() const
{
    return TvMode(choice(tvModeKey, tvModeNames));
}

void Settings::setTvMode(TvMode mode)
{
    m_settings.setValue(tvModeKey, nameAt(tvModeNames, int(mode)));
}

bool Settings::tvLayout(bool byWindowShape) const
{
    switch (tvMode()) {
    case TvMode::Always: return true;
    case TvMode::Never: return false;
    case TvMode::Automatic: break;
    }
    return byWindowShape;
}

Settings::StartAction Settings::startAction() const
{
    return StartAction(choice(startActionKey, startActionNames));
}

void Settings::setStartAction(StartAction action)
{
    m_settings.setValue(startActionKey, nameAt(startActionNames, int(action)));
}

Settings::HardwareDecoding Settings::hardwareDecoding() const
{
    return HardwareDecoding(choice(hardwareDecodingKey, hardwareDecodingNames));
}

void Settings::setHardwareDecoding(HardwareDecoding decoding)
{
    m_settings.setValue(hardwareDecodingKey, nameAt(hardwareDecodingNames, int(decoding)));
}

int Settings::guideRefreshHours() const
{
    const qint64 hours = number(guideRefreshKey).value_or(defaultGuideRefreshHours);
    return hours > 0 && hours <= 24 * 365 ? int(hours) : defaultGuideRefreshHours;
}

void Settings::setGuideRefreshHours(int hours)
{
    m_settings.setValue(guideRefreshKey, hours);
}

QString Settings::lastChannel(const QString &storageKey) const
{
    return m_settings.value(providerKey(storageKey, lastChannelName)).toString();
}

void Settings::setLastChannel(const QString &storageKey, const QString &channelId)
{
    m_settings.setValue(providerKey(storageKey, lastChannelName), channelId);
}

int Settings::choice(const char *key, std::initializer_list<const char *> names) const
{
    const QString stored = m_settings.value(key).toString();
    for (int index = 0; index < int(names.size()); ++index) {
        if (stored == QLatin1String(names.begin()[index]))
            return index;
    }
    return 0;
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
