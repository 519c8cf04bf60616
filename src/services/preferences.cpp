#include "services/preferences.h"

namespace velmora {

namespace {
// Keys of the personal lists contain characters QSettings treats as group separators ("/"), so
// each key is stored under a group of its own with the raw key text as its only value.
QString storageKey(const QString &key)
{
    QString escaped = key;
    escaped.replace(QLatin1Char('%'), QLatin1String("%25"));
    escaped.replace(QLatin1Char('/'), QLatin1String("%2F"));
    escaped.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return QStringLiteral("personal/") + escaped;
}
} // namespace

Preferences::Preferences()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                 QStringLiteral("Velmora Player"))
{
}

std::optional<QString> Preferences::getString(const QString &key) const
{
    const QVariant value = m_settings.value(storageKey(key));
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

std::optional<QStringList> Preferences::getStringList(const QString &key) const
{
    const QVariant value = m_settings.value(storageKey(key));
    if (!value.isValid())
        return std::nullopt;
    return value.toStringList();
}

void Preferences::setString(const QString &key, const QString &value)
{
    m_settings.setValue(storageKey(key), value);
}

void Preferences::setStringList(const QString &key, const QStringList &value)
{
    m_settings.setValue(storageKey(key), value);
}

void Preferences::flush()
{
    m_settings.sync();
}

} // namespace velmora
