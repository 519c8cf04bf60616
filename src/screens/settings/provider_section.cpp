/*
 * Holds editable copies of a provider's name, colour, user agent and guide addresses apart from
 * its stored record, so typing changes nothing until a save. Setting a provider with another
 * storage key fills the fields again from what is kept. A save checks the fields, writes the
 * record and then the options, and hands the new record on through saved(). Saving and copying the
 * playlist are coroutines that share one busy flag, so one asked for while the other waits returns
 * at once.
 */
#include "screens/settings/provider_section.h"

#include "core/failure.h"
#include "core/settings.h"
#include "screens/login/own_provider_form.h"
#include "services/local_playlist.h"
#include "services/provider_options.h"
#include "services/xtream_auth_service.h"

#include <QPointer>

namespace velmora {

ProviderSection::ProviderSection(QObject *parent) : QObject(parent) {}

void ProviderSection::setProvider(const ProviderConfig &provider)
{
    if (provider == m_provider)
        return;
    // The record saved here comes back renamed: the fields and the message stay.
    const bool another = provider.storageKey() != m_provider.storageKey();
    // Replaced only after the storage keys were compared, and before load(), which takes the key
    // and the fields from m_provider.
    m_provider = provider;
    Q_EMIT providerChanged();
    if (another)
        load();
}

QStringList ProviderSection::palette()
{
    return OwnProviderForm::palette();
}

void ProviderSection::load()
{
    const QString key = m_provider.storageKey();
    const ProviderOptions options = ProviderOptions::storedFor(key);
    m_name = m_provider.name();
    m_color = m_provider.primaryColor();
    m_userAgent = options.userAgent;
    m_guideAddresses.clear();
    for (const QUrl &guide : options.extraGuides)
        m_guideAddresses += (m_guideAddresses.isEmpty() ? QString() : QStringLiteral(" ")) + guide.toString();
    m_hasPlaylistFile = !Settings().providerPlaylistSource(key).isEmpty();
    Q_EMIT fieldsChanged();
    showMessage(QString(), false);
}

ProviderConfig ProviderSection::edited() const
{
    // Only the name and colour come from the fields; the rest is carried over from the current
    // record.
    const ProviderConfig &p = m_provider;
    return ProviderConfig(p.id(), m_name.trimmed(), p.dnsUrl(), p.authType(), p.logo(), m_color,
                          p.secondaryColor(), p.active());
}

QCoro::Task<void> ProviderSection::_save()
{
    if (m_isBusy)
        co_return;
    if (m_name.trimmed().isEmpty()) {
        showMessage(QStringLiteral("Informe o nome do provedor"), true);
        co_return;
    }
    if (const auto fault = ProviderOptions::fault(m_userAgent, m_guideAddresses)) {
        showMessage(*fault, true);
        co_return;
    }
    // The object can be destroyed while the coroutine is suspended; after each wait this pointer
    // is tested before a member is touched.
    QPointer<ProviderSection> self(this);
    // Record and options are copied before the first wait, so what is typed during the save does
    // not mix into it.
    const ProviderConfig provider = edited();
    const ProviderOptions options = ProviderOptions::typed(m_userAgent, m_guideAddresses);
    // isBusy is notified through messageChanged, so the flag must change before showMessage()
    // emits that signal.
    m_isBusy = true;
    showMessage(QString(), false);
    try {
        // With name and colour unchanged the keyring is left alone and only the options are
        // written.
        if (provider != m_provider)
            co_await keepRecord(provider);
        options.storeFor(provider.storageKey());
    } catch (const std::exception &error) {
        if (self) {
            m_isBusy = false;
            showMessage(failureText(error), true);
        }
        co_return;
    }
    if (!self)
        co_return;
    m_isBusy = false;
    showMessage(QStringLiteral("Salvo. O provedor foi aberto de novo com estes dados."), false);
    Q_EMIT saved(provider);
}

// The record lives in the provider's keyring secret, beside its login, which stays as it is.
QCoro::Task<void> ProviderSection::keepRecord(ProviderConfig provider)
{
    // Saving needs the username and password again, so they are read first; without a saved login
    // it throws before writing anything, and _save() shows the text.
    const StoredLogin login = co_await XtreamAuthService::savedLogin(provider.storageKey());
    if (!login.isLoggedIn())
        throw Failure(QStringLiteral("O login deste provedor não está mais salvo"));
    co_await XtreamAuthService::saveLoginData(provider, login.credentials->value(QStringLiteral("username")),
                                              login.credentials->value(QStringLiteral("password")));
}

QCoro::Task<void> ProviderSection::_refreshPlaylist()
{
    if (m_isBusy)
        co_return;
    QPointer<ProviderSection> self(this);
    m_isBusy = true;
    showMessage(QString(), false);
    try {
        co_await LocalPlaylist::copyAgain(m_provider.storageKey());
    } catch (const std::exception &error) {
        if (self) {
            m_isBusy = false;
            showMessage(QStringLiteral("A lista não foi atualizada: ") + failureText(error), true);
        }
        co_return;
    }
    if (!self)
        co_return;
    m_isBusy = false;
    showMessage(QStringLiteral("Lista atualizada. O provedor foi aberto de novo com ela."), false);
    // The record is the same as before; the signal is sent so that the provider opens again with
    // the new list.
    Q_EMIT saved(m_provider);
}

void ProviderSection::showMessage(const QString &message, bool refused)
{
    m_message = message;
    m_refused = refused;
    Q_EMIT messageChanged();
}

} // namespace velmora
