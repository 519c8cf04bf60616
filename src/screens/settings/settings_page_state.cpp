/*
 * Links the settings page to the stored settings. A setting's getter reads Settings on each call,
 * and its setter brings the number into range, stores it and emits the change signal, so the page
 * reads back what was really kept. The members hold no setting, only messages and the cache usage
 * text. The directory address goes through a check that can refuse it, and the cache actions
 * rebuild their texts after measuring or emptying the folders.
 */
#include "screens/settings/settings_page_state.h"

#include "app/app_config.h"
#include "app/cache_folders.h"
#include "core/console_log.h"
#include "core/settings.h"
#include "models/address_scheme.h"

#include <QLocale>

#include <algorithm>

namespace velmora {

namespace {

QString sizeText(qint64 bytes)
{
    // The locale is fixed, whatever the system's is; the traditional format divides by 1024, so
    // 1572864 bytes become "1,5 MB".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// The choice as the enum, kept within its values.
template<class Enum>
Enum choiceOf(int index, Enum last)
{
    // Needs an enum numbered from 0 without gaps, with its highest value as last: if that is 2,
    // then 7 becomes 2 and -1 becomes 0. A value added to the enum after last stays out of reach
    // until the caller passes it.
    return Enum(std::clamp(index, 0, int(last)));
}

} // namespace

SettingsPageState::SettingsPageState(QObject *parent) : QObject(parent) {}

QString SettingsPageState::directoryUrl() const
{
    // An empty stored address means the default.
    const QString chosen = Settings().directoryUrl();
    return chosen.isEmpty() ? QString::fromLatin1(AppConfig::defaultDirectoryUrl) : chosen;
}

bool SettingsPageState::directoryUrlGiven() const
{
    return AppConfig::instance().directoryUrlGiven();
}

QString SettingsPageState::runDirectoryUrl() const
{
    return AppConfig::instance().directoryUrl();
}

bool SettingsPageState::applyDirectoryUrl(const QString &text)
{
    QString address = text.trimmed();
    // Every trailing slash goes, so a text of slashes alone, such as "///", ends up empty and
    // restores the default like an empty field.
    while (address.endsWith(u'/'))
        address.chop(1);
    if (!address.isEmpty()) {
        // A refusal returns before anything is stored, so directoryUrl() still gives the earlier
        // address.
        if (const auto reason = serverAddressRefusal(address)) {
            showDirectoryMessage(QStringLiteral("Endereço do diretório recusado: %1").arg(*reason), true);
            return false;
        }
    }
    Settings().setDirectoryUrl(address);
    Q_EMIT directoryUrlChanged();
    showDirectoryMessage(address.isEmpty() ? QStringLiteral("Endereço padrão restaurado")
                                           : QStringLiteral("Endereço do diretório salvo"),
                         false);
    logLine(QStringLiteral("⚙️ Endereço do diretório de provedores alterado"));
    // When the address was given for this run, the new one is stored but not announced as applied,
    // so the directory is not loaded again because of it.
    if (!directoryUrlGiven())
        Q_EMIT directoryApplied();
    return true;
}

void SettingsPageState::showDirectoryMessage(const QString &message, bool refused)
{
    m_directoryMessage = message;
    m_directoryRefused = refused;
    Q_EMIT directoryMessageChanged();
}

int SettingsPageState::tvMode() const
{
    return int(Settings().tvMode());
}

void SettingsPageState::setTvMode(int mode)
{
    Settings().setTvMode(choiceOf(mode, Settings::TvMode::Never));
    Q_EMIT tvModeChanged();
}

int SettingsPageState::startAction() const
{
    return int(Settings().startAction());
}

void SettingsPageState::setStartAction(int action)
{
    Settings().setStartAction(choiceOf(action, Settings::StartAction::LastChannel));
    Q_EMIT startActionChanged();
}

int SettingsPageState::hardwareDecoding() const
{
    return int(Settings().hardwareDecoding());
}

void SettingsPageState::setHardwareDecoding(int decoding)
{
    Settings().setHardwareDecoding(choiceOf(decoding, Settings::HardwareDecoding::Off));
    Q_EMIT hardwareDecodingChanged();
}

int SettingsPageState::guideRefreshHours() const
{
    return Settings().guideRefreshHours();
}

void SettingsPageState::setGuideRefreshHours(int hours)
{
    // The lower bound is 1, so 0 or a negative number is stored as one hour.
    Settings().setGuideRefreshHours(std::clamp(hours, 1, maxGuideRefreshHours));
    Q_EMIT guideRefreshHoursChanged();
}

int SettingsPageState::guideCacheMegabytes() const
{
    // An unset size counts as the default. The clamp works on 64 bits before the cast, so a huge
    // stored number becomes the maximum instead of overflowing the int.
    return int(std::clamp<qint64>(Settings().guideCacheMegabytes().value_or(Settings::defaultGuideCacheMegabytes),
                                  minCacheMegabytes, maxCacheMegabytes));
}

void SettingsPageState::setGuideCacheMegabytes(int megabytes)
{
    Settings().setGuideCacheMegabytes(std::clamp(megabytes, minCacheMegabytes, maxCacheMegabytes));
    Q_EMIT guideCacheMegabytesChanged();
}

int SettingsPageState::pictureCacheMegabytes() const
{
    return int(std::clamp<qint64>(Settings().pictureCacheMegabytes().value_or(Settings::defaultPictureCacheMegabytes),
                                  minCacheMegabytes, maxCacheMegabytes));
}

void SettingsPageState::setPictureCacheMegabytes(int megabytes)
{
    Settings().setPictureCacheMegabytes(std::clamp(megabytes, minCacheMegabytes, maxCacheMegabytes));
    Q_EMIT pictureCacheMegabytesChanged();
}

void SettingsPageState::refresh()
{
    m_cacheUsage = QStringLiteral("Em uso: %1").arg(sizeText(CacheFolders::usedBytes()));
    Q_EMIT cacheUsageChanged();
    // The message of an earlier clearing is dropped here, which is why clearCaches() sets its own
    // only after calling refresh().
    m_cacheMessage.clear();
    Q_EMIT cacheMessageChanged();
}

void SettingsPageState::reload()
{
    // Nothing is stored or cached here: emitting each signal makes the bindings call the getters
    // again. A new setting needs its signal in this list, or the page keeps showing the old value
    // after an import.
    for (void (SettingsPageState::*changed)() :
         {&SettingsPageState::directoryUrlChanged, &SettingsPageState::tvModeChanged,
          &SettingsPageState::startActionChanged, &SettingsPageState::hardwareDecodingChanged,
          &SettingsPageState::guideRefreshHoursChanged, &SettingsPageState::guideCacheMegabytesChanged,
          &SettingsPageState::pictureCacheMegabytesChanged})
        Q_EMIT(this->*changed)();
}

void SettingsPageState::clearCaches()
{
    const qint64 freed = CacheFolders::clear();
    logLine(QStringLiteral("🧹 Caches limpos: %1 liberados").arg(sizeText(freed)));
    // Measures what is left after the clearing, so the usage shown matches the message set next.
    refresh();
    m_cacheMessage = QStringLiteral("Caches limpos: %1 liberados").arg(sizeText(freed));
    Q_EMIT cacheMessageChanged();
}

} // namespace velmora
