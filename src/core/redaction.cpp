#include "core/redaction.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <array>

namespace velmora {

namespace {

// The state and the patterns are never destroyed: Qt can still report a message while the
// program's static objects are being torn down at exit.
// The unnamed entry is the login being checked or used; the named ones are the saved providers'.
struct Secrets
{
    QMutex mutex;
    QHash<QString, QString> byOwner;
};

Secrets &secrets()
{
    static auto *const shared = new Secrets;
    return *shared;
}

QList<QString> currentSecrets()
{
    const QMutexLocker lock(&secrets().mutex);
    return secrets().byOwner.values();
}

void setOwnedSecret(const QString &owner, const QString &password)
{
    const QMutexLocker lock(&secrets().mutex);
    if (password.isEmpty())
        secrets().byOwner.remove(owner);
    else
        secrets().byOwner.insert(owner, password);
}

const QString &mask()
{
    static const auto *const text = new QString(QStringLiteral("***"));
    return *text;
}

const QRegularExpression &
lastingPattern(const char *text,
               QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption)
{
    return *new QRegularExpression(QString::fromLatin1(text), options);
}

// The user info ends at the last "@" before the host ends.
QString maskUserInfo(const QString &line)
{
    static const QRegularExpression &userInfo = lastingPattern(R"((?<=://)[^/?#\s]+@)");
    if (!line.contains(u'@'))
        return line;
    return QString(line).replace(userInfo, mask() + u'@');
}

QString maskStreamPaths(const QString &line)
{
    static const QRegularExpression &streamPath =
        lastingPattern(R"((/(?:live|movie|series|timeshift)/)[^/?#\s]*/[^/?#\s]*/)",
                       QRegularExpression::CaseInsensitiveOption);
    if (!line.contains(u'/'))
        return line;
    return QString(line).replace(streamPath, QStringLiteral("\\1") + mask() + u'/' + mask() + u'/');
}

// The short form of an Xtream stream address, "scheme://host/USER/PASS/ID" with an optional
// extension: a path of exactly three segments after the host, the last a number.
QString maskShortStreamPaths(const QString &line)
{
    static const QRegularExpression &shortPath = lastingPattern(
        R"(([A-Za-z][A-Za-z0-9+.-]*://[^/?#\s]+/)[^/?#\s]+/[^/?#\s]+(/\d+(?:\.[A-Za-z0-9]{1,5})?)(?=[.,;:)]?(?:[?#\s"'<>]|$)))");
    if (!line.contains(QStringLiteral("://")))
        return line;
    return QString(line).replace(shortPath,
                                 QStringLiteral("\\1") + mask() + u'/' + mask() + QStringLiteral("\\2"));
}

bool isCredentialName(const QString &encodedName)
{
    static constexpr std::array<QStringView, 9> names{u"username", u"password", u"pass", u"pwd", u"token",
                                                      u"u",        u"p",        u"key",  u"auth"};
    const QString name = QUrl::fromPercentEncoding(encodedName.toUtf8()).toLower();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Only the values are replaced, so the rest of the query reads as it was written. A value ends
// where the query item ends, at white space or at a quote around the address.
QString maskQueryValues(const QString &line)
{
    static const QRegularExpression &queryItem = lastingPattern(R"([?&]([^=&#?\s]+)=([^&#\s"'<>]+))");
    if (!line.contains(u'='))
        return line;
    QString masked;
    qsizetype copied = 0;
    for (auto items = queryItem.globalMatch(line); items.hasNext();) {
        const QRegularExpressionMatch item = items.next();
        if (!isCredentialName(item.captured(1)))
            continue;
        masked += QStringView(line).mid(copied, item.capturedStart(2) - copied);
        masked += mask();
        copied = item.capturedEnd(2);
    }
    if (copied == 0)
        return line;
    masked += QStringView(line).mid(copied);
    return masked;
}

// The longest first: a password that holds another one is masked whole.
QString maskSecrets(const QString &line)
{
    QList<QString> texts = currentSecrets();
    std::sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QString masked = line;
    for (const QString &text : texts)
        if (text.size() >= Redaction::minimumSecretLength && masked.contains(text))
            masked.replace(text, mask());
    return masked;
}

} // namespace

QString Redaction::apply(const QString &line)
{
    // The address rules come first: a password that is also part of a path ("live") would
    // otherwise hide the path that tells where the user name is.
    return maskSecrets(maskQueryValues(maskShortStreamPaths(maskStreamPaths(maskUserInfo(line)))));
}

QString Redaction::withoutAddresses(const QString &line)
{
    // A sentence's closing punctuation after an address stays.
    static const QRegularExpression &address =
        lastingPattern(R"([A-Za-z][A-Za-z0-9+.-]*://[^\s'"<>]*[^\s'"<>.,;:)])");
    if (!line.contains(QStringLiteral("://")))
        return line;
    return QString(line).replace(address, QStringLiteral("<endereço>"));
}

void Redaction::setSecret(const QString &password)
{
    setOwnedSecret(QString(), password);
}

void Redaction::setSavedSecret(const QString &storageKey, const QString &password)
{
    Q_ASSERT(!storageKey.isEmpty());
    setOwnedSecret(storageKey, password);
}

void Redaction::dropSavedSecret(const QString &storageKey)
{
    setOwnedSecret(storageKey, QString());
}

void Redaction::clearSecret()
{
    const QMutexLocker lock(&secrets().mutex);
    secrets().byOwner.clear();
}

} // namespace velmora
