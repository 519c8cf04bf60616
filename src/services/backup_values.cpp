/*
 * Decides which values of a backup may be written and compares them with those kept. fits() picks
 * the test from the key's form and hands single texts on to fitsText(). The two checked functions
 * filter whole maps and add their refusals to the caller's leftOut without resetting it, so one
 * counter can run through several calls. differing() relies on same() for equality, while
 * onlyNew() looks at keys alone.
 */
#include "services/backup_values.h"

#include "models/address_scheme.h"
#include "services/provider_options.h"

#include <QDir>

#include <algorithm>

namespace velmora {

namespace {

using Form = Settings::ValueForm;

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

bool isTextList(const QVariant &value)
{
    return value.typeId() == QMetaType::QStringList;
}

// Tests the stored type, not convertibility: the text "5" or the floating-point 5.0 is refused.
bool isWholeNumber(const QVariant &value)
{
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
}

// An empty address passes, but an empty path is refused, since QDir does not count it as absolute.
// Forms not named here take any text.
bool fitsText(Form form, const QString &text, const Settings::BackedUpKey &key)
{
    switch (form) {
    case Form::Line:
        return !ProviderOptions::userAgentFault(text);
    case Form::Address:
        return text.isEmpty() || !serverAddressRefusal(text);
    case Form::Path:
        return QDir::isAbsolutePath(text);
    case Form::Choice:
        return key.choices.contains(text);
    default:
        return true;
    }
}

} // namespace

bool BackupValues::fits(const Settings::BackedUpKey &key, const QVariant &value)
{
    switch (key.form) {
    case Form::Number:
        return isWholeNumber(value) && value.toLongLong() >= key.least && value.toLongLong() <= key.most;
    case Form::Flag:
        return value.typeId() == QMetaType::Bool;
    case Form::Addresses: {
        // toStringList() also turns a single text into a list of one, so the type is tested as
        // well; an empty list passes.
        const QStringList addresses = value.toStringList();
        return isTextList(value) &&
               std::none_of(addresses.begin(), addresses.end(),
                            [](const QString &address) { return webAddressRefusal(address).has_value(); });
    }
    default:
        return isText(value) && fitsText(key.form, value.toString(), key);
    }
}

QVariantMap BackupValues::checkedSettings(const QList<Settings::BackedUpKey> &keys, const QVariantMap &values,
                                          int &leftOut)
{
    QVariantMap checked;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const auto key = std::find_if(keys.begin(), keys.end(), [&it](const Settings::BackedUpKey &known) {
            return known.key == it.key();
        });
        if (key != keys.end() && fits(*key, *it))
            checked.insert(it.key(), *it);
        else
            ++leftOut;
    }
    return checked;
}

QVariantMap BackupValues::checkedEntries(const QVariantMap &entries, int &leftOut)
{
    QVariantMap checked;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (!it.key().isEmpty() && (isText(*it) || isTextList(*it)))
            checked.insert(it.key(), *it);
        else
            ++leftOut;
    }
    return checked;
}

bool BackupValues::same(const QVariant &first, const QVariant &second)
{
    // Qt converts a text to a list of one, so "a" equals a list holding only "a", whichever side
    // is the list.
    if (isTextList(first) || isTextList(second))
        return first.toStringList() == second.toStringList();
    return first == second;
}

// A key missing from current is not counted. Incoming a=1, b=2, c=3 against current a=1, b=9 gives
// 1, for b, while onlyNew() returns c alone.
int BackupValues::differing(const QVariantMap &incoming, const QVariantMap &current)
{
    int count = 0;
    for (auto it = incoming.begin(); it != incoming.end(); ++it) {
        if (const auto found = current.find(it.key()); found != current.end() && !same(*it, *found))
            ++count;
    }
    return count;
}

QVariantMap BackupValues::onlyNew(const QVariantMap &incoming, const QVariantMap &current)
{
    QVariantMap fresh;
    for (auto it = incoming.begin(); it != incoming.end(); ++it) {
        if (!current.contains(it.key()))
            fresh.insert(it.key(), *it);
    }
    return fresh;
}

} // namespace velmora
