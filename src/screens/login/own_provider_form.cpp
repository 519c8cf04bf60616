#include "screens/login/own_provider_form.h"

#include "core/failure.h"
#include "core/settings.h"
#include "models/address_scheme.h"
#include "services/local_playlist.h"
#include "services/off_thread.h"
#include "services/playlist_factory.h"
#include "services/xtream_auth_service.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUuid>

namespace velmora {

namespace {

QString kindName(OwnProviderForm::Kind kind)
{
    switch (kind) {
    case OwnProviderForm::Kind::Xtream:
        return QStringLiteral("xtream");
    case OwnProviderForm::Kind::M3UAddress:
        return QStringLiteral("m3u");
    case OwnProviderForm::Kind::M3UFile:
        break;
    }
    return PlaylistFactory::localFileKind;
}

// `what` names the address in the messages: "do servidor", "da playlist".
std::optional<QString> addressFault(const QString &address, const QString &what)
{
    if (address.isEmpty())
        return QStringLiteral("Informe o endereço ") + what;
    if (const auto reason = webAddressRefusal(address))
        return QStringLiteral("Endereço %1 recusado: %2").arg(what, *reason);
    if (addressAuthority(address).value_or(QStringView()).isEmpty())
        return QStringLiteral("Endereço %1 sem o nome do servidor").arg(what);
    return std::nullopt;
}

std::optional<QString> sourceFault(const OwnProviderForm::Fields &fields)
{
    switch (fields.kind) {
    case OwnProviderForm::Kind::Xtream:
        if (const auto fault = addressFault(fields.address, QStringLiteral("do servidor")))
            return fault;
        if (fields.username.isEmpty())
            return QStringLiteral("Informe o usuário");
        if (fields.password.isEmpty())
            return QStringLiteral("Informe a senha");
        return std::nullopt;
    case OwnProviderForm::Kind::M3UAddress:
        return addressFault(fields.address, QStringLiteral("da playlist"));
    case OwnProviderForm::Kind::M3UFile:
        break;
    }
    if (fields.filePath.isEmpty())
        return QStringLiteral("Escolha o arquivo da playlist");
    return std::nullopt;
}

// Why the provider did not answer as it must, by kind.
QString refusalOf(OwnProviderForm::Kind kind)
{
    if (kind == OwnProviderForm::Kind::Xtream)
        return QStringLiteral("Credenciais inválidas ou servidor offline");
    return QStringLiteral("A playlist não respondeu: servidor offline ou endereço errado");
}

} // namespace

OwnProviderForm::OwnProviderForm(QObject *parent) : QObject(parent) {}

std::optional<QString> OwnProviderForm::fault(const Fields &fields)
{
    if (const auto fault = sourceFault(fields))
        return fault;
    return ProviderOptions::fault(fields.userAgent, fields.guideAddresses);
}

QString OwnProviderForm::defaultName(const Fields &fields)
{
    const QString name = fields.kind == Kind::M3UFile ? QFileInfo(fields.filePath).completeBaseName()
                                                      : QUrl(fields.address).host();
    return name.isEmpty() ? QStringLiteral("Meu provedor") : name;
}

ProviderOptions OwnProviderForm::optionsOf(const Fields &fields)
{
    return ProviderOptions::typed(fields.userAgent, fields.guideAddresses);
}

QStringList OwnProviderForm::palette()
{
    return {QString::fromLatin1(defaultColor), QStringLiteral("#F44336"), QStringLiteral("#4CAF50"),
            QStringLiteral("#FF9800"), QStringLiteral("#9C27B0"), QStringLiteral("#009688"),
            QStringLiteral("#E91E63"), QStringLiteral("#607D8B")};
}

QUrl OwnProviderForm::startFolder()
{
    return QUrl::fromLocalFile(QDir::homePath());
}

void OwnProviderForm::reset()
{
    m_kind = Kind::Xtream;
    for (QString *field : {&m_address, &m_username, &m_password, &m_filePath, &m_name, &m_guideAddresses,
                           &m_userAgent, &m_error})
        field->clear();
    m_color = QString::fromLatin1(defaultColor);
    Q_EMIT changed();
}

void OwnProviderForm::chooseFile(const QUrl &file)
{
    m_filePath = file.toLocalFile();
    m_error.clear();
    Q_EMIT changed();
}

void OwnProviderForm::submit()
{
    if (!m_isChecking)
        add();
}

OwnProviderForm::Fields OwnProviderForm::fields() const
{
    return {m_kind, m_address.trimmed(), m_username.trimmed(), m_password.trimmed(), m_filePath, m_guideAddresses,
            m_userAgent};
}

ProviderConfig OwnProviderForm::record() const
{
    const Fields typed = fields();
    const QString name = m_name.trimmed().isEmpty() ? defaultName(typed) : m_name.trimmed();
    const QString color = palette().contains(m_color) ? m_color : QString::fromLatin1(defaultColor);
    // Its own id, so that its storage key (secret, settings, folders) is its own too.
    const QString id = QStringLiteral("own-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString address = typed.kind == Kind::M3UFile ? QString() : typed.address;
    return ProviderConfig(id, name, address, kindName(typed.kind), std::nullopt, color, QStringLiteral("#FFA500"),
                          true);
}

QCoro::Task<void> OwnProviderForm::add()
{
    const Fields typed = fields();
    if (const auto reason = fault(typed)) {
        setError(*reason);
        co_return;
    }
    QPointer<OwnProviderForm> self(this);
    const ProviderConfig provider = record();
    const ProviderOptions options = optionsOf(typed);
    m_isChecking = true;
    setError(QString());
    try {
        if (typed.kind == Kind::M3UFile) {
            const QString key = provider.storageKey();
            co_await runOffThread([&typed, &key] {
                LocalPlaylist::copyFrom(typed.filePath, key);
                return true;
            });
        }
        const bool accepted = co_await XtreamAuthService::testProviderLogin(
            provider, typed.username, typed.password, XtreamAuthService::requestLimit, options);
        if (!accepted)
            throw Failure(refusalOf(typed.kind));
        co_await keep(provider, options, typed);
    } catch (const std::exception &error) {
        if (typed.kind == Kind::M3UFile)
            LocalPlaylist::removeCopy(provider.storageKey());
        if (self) {
            m_isChecking = false;
            setError(failureText(error));
        }
        co_return;
    }
    if (!self)
        co_return;
    m_isChecking = false;
    Q_EMIT changed();
    Q_EMIT added(provider);
}

QCoro::Task<void> OwnProviderForm::keep(ProviderConfig provider, ProviderOptions options, Fields typed)
{
    co_await XtreamAuthService::saveLoginData(provider, typed.username, typed.password);
    options.storeFor(provider.storageKey());
    if (typed.kind == Kind::M3UFile)
        Settings().setProviderPlaylistSource(provider.storageKey(), typed.filePath);
}

void OwnProviderForm::setError(const QString &message)
{
    m_error = message;
    Q_EMIT changed();
}

} // namespace velmora
