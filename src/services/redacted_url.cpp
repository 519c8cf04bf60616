/*
 * Masks the user info and the secret query values of a URL, leaving other query items as they are.
 */
#include "services/redacted_url.h"

#include <QStringList>
#include <QUrl>

namespace velmora {

namespace {

const QString hidden = QStringLiteral("***");

bool isSecretParameter(const QString &encodedName)
{
    // The name is decoded and lower-cased first, so "p%61ss" and "PASS" are both recognised as
    // "pass".
    const QString name = QUrl::fromPercentEncoding(encodedName.toUtf8()).toLower();
    return name == u"password" || name == u"pass" || name == u"pwd";
}

// Rewrites only the secret values so the rest of the query stays as written.
QString redactedQuery(const QString &query, bool &changed)
{
    QStringList items = query.split(u'&');
    for (QString &item : items) {
        const qsizetype equals = item.indexOf(u'=');
        // An item without "=" has no value to hide and stays. "username=u1&password=x1" becomes
        // "username=u1&password=***".
        if (equals >= 0 && isSecretParameter(item.left(equals))) {
            item = item.left(equals + 1) + hidden;
            changed = true;
        }
    }
    return items.join(u'&');
}

} // namespace

QString redactedUrl(const QString &url)
{
    QUrl parsed(url);
    if (!parsed.isValid())
        return url;
    bool changed = false;
    if (!parsed.userInfo().isEmpty()) {
        parsed.setUserInfo(hidden);
        changed = true;
    }
    // Reading the query fully encoded and setting it in strict mode keeps an escaped "%26" inside
    // a value from turning into a separator.
    if (parsed.hasQuery())
        parsed.setQuery(redactedQuery(parsed.query(QUrl::FullyEncoded), changed), QUrl::StrictMode);
    // With nothing hidden the given text is returned as it was, since toString() may write the
    // same URL differently.
    return changed ? parsed.toString() : url;
}

} // namespace velmora
