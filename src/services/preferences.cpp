/*
 * Stores one provider's lists in the program's QSettings, each key escaped and placed under that
 * provider's group. Reads and writes build the full path through storedKey, while entries walks
 * the group and undoes the escaping to give back the original keys. The static functions move the
 * older shared group over: adoptLegacyLists copies without removing, so dropLegacyLists belongs
 * after it.
 */
#include "services/preferences.h"

#include <array>
#include <utility>

namespace velmora {

namespace {

const QString legacyGroup = QStringLiteral("personal");

// QSettings can be neither copied nor moved; the braced return builds it directly in the caller's
// object.
QSettings programSettings()
{
    return {QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora"), QStringLiteral("Velmora Player")};
}

QString providerGroup(const QString &storageKey)
{
    return QStringLiteral("providers/%1/personal").arg(storageKey);
}

// Keys of the personal lists contain characters QSettings treats as group separators ("/"), so
// each key is stored under a group of its own with the raw key text as its only value. '%' comes
// first: escaping replaces it before the others bring theirs in, unescaping after them.
const std::array<std::pair<QLatin1String, QLatin1String>, 3> escapes{{{QLatin1String("%"), QLatin1String("%25")},
                                                                      {QLatin1String("/"), QLatin1String("%2F")},
                                                                      {QLatin1String("\\"), QLatin1String("%5C")}}};

// The key "a/b%" first becomes "a/b%25", then "a%2Fb%25".
QString escaped(const QString &key)
{
    QString text = key;
    for (const auto &[plain, code] : escapes)
        text.replace(plain, code);
    return text;
}

// Walks the table backwards so that '%' is restored last. The key "%2F" is stored as "%252F";
// restoring '%' first would give "%2F" and then, wrongly, "/".
QString unescaped(const QString &stored)
{
    QString text = stored;
    for (auto it = escapes.rbegin(); it != escapes.rend(); ++it)
        text.replace(it->second, it->first);
    return text;
}

} // namespace

Preferences::Preferences(QString storageKey) : m_settings(programSettings()), m_group(providerGroup(storageKey))
{
}

QString Preferences::storedKey(const QString &key) const
{
    return m_group + u'/' + escaped(key);
}

std::optional<QString> Preferences::getString(const QString &key) const
{
    // An invalid value means the key was never written, which callers can tell from a stored empty
    // text.
    const QVariant value = m_settings.value(storedKey(key));
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

std::optional<QStringList> Preferences::getStringList(const QString &key) const
{
    const QVariant value = m_settings.value(storedKey(key));
    if (!value.isValid())
        return std::nullopt;
    // A list of one that came back as a plain text is turned into a list of one again here.
    return value.toStringList();
}

void Preferences::setString(const QString &key, const QString &value)
{
    m_settings.setValue(storedKey(key), value);
}

void Preferences::setStringList(const QString &key, const QStringList &value)
{
    m_settings.setValue(storedKey(key), value);
}

QVariantMap Preferences::entries() const
{
    QVariantMap entries;
    const QString prefix = m_group + u'/';
    // A second QSettings object opens the group, because storedKey gives full paths and m_settings
    // must stay at the root. Objects on the same store in one process see each other's changes at
    // once.
    QSettings settings(programSettings());
    settings.beginGroup(m_group);
    const QStringList keys = settings.allKeys();
    settings.endGroup();
    for (const QString &key : keys)
        entries.insert(unescaped(key), m_settings.value(prefix + key));
    return entries;
}

void Preferences::setEntries(const QVariantMap &entries)
{
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->typeId() == QMetaType::QStringList)
            setStringList(it.key(), it->toStringList());
        else
            setString(it.key(), it->toString());
    }
}

void Preferences::flush()
{
    m_settings.sync();
}

bool Preferences::hasLegacyLists()
{
    QSettings settings(programSettings());
    return settings.childGroups().contains(legacyGroup);
}

void Preferences::adoptLegacyLists(const QString &storageKey)
{
    QSettings settings(programSettings());
    settings.beginGroup(legacyGroup);
    const QStringList keys = settings.allKeys();
    settings.endGroup();
    const QString target = providerGroup(storageKey);
    for (const QString &key : keys) {
        // The old key is already in its escaped form, so it is joined as it stands; escaping it
        // again would turn "%2F" into "%252F".
        const QString newKey = target + u'/' + key;
        if (!settings.contains(newKey))
            settings.setValue(newKey, settings.value(legacyGroup + u'/' + key));
    }
}

void Preferences::dropLegacyLists()
{
    programSettings().remove(legacyGroup);
}

} // namespace velmora
