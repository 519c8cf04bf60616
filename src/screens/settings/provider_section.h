#pragma once

#include "models/provider_config.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace velmora {

// The settings page's section of the current provider: its tile name and colour, the user agent of
// its requests, its extra XMLTV guides (checked as the form of "Adicionar provedor" checks them) and,
// for a playlist file, copying the file again. What is saved reaches the provider's record in the
// keyring, its tile and its settings; saved() then hands on the record to open the provider with.
class ProviderSection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::ProviderConfig provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(QString storageKey READ storageKey NOTIFY providerChanged)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY fieldsChanged)
    Q_PROPERTY(QString color MEMBER m_color NOTIFY fieldsChanged)
    Q_PROPERTY(QString userAgent MEMBER m_userAgent NOTIFY fieldsChanged)
    Q_PROPERTY(QString guideAddresses MEMBER m_guideAddresses NOTIFY fieldsChanged)
    // Whether the provider is a playlist file copied from disk (what "Atualizar lista" copies again).
    Q_PROPERTY(bool hasPlaylistFile READ hasPlaylistFile NOTIFY fieldsChanged)
    Q_PROPERTY(QStringList palette READ palette CONSTANT)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool refused READ refused NOTIFY messageChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY messageChanged)

public:
    explicit ProviderSection(QObject *parent = nullptr);

    [[nodiscard]] const ProviderConfig &provider() const { return m_provider; }
    void setProvider(const ProviderConfig &provider);
    [[nodiscard]] QString storageKey() const { return m_provider.storageKey(); }
    [[nodiscard]] bool hasPlaylistFile() const { return m_hasPlaylistFile; }
    [[nodiscard]] static QStringList palette();
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] bool refused() const { return m_refused; }
    [[nodiscard]] bool isBusy() const { return m_isBusy; }

    // The fields as kept for the provider (when the page opens); no message.
    Q_INVOKABLE void load();
    // "SALVAR": checks the fields, then keeps them.
    Q_INVOKABLE void save() { _save(); }
    // "ATUALIZAR LISTA": copies the playlist file again from where it was chosen.
    Q_INVOKABLE void refreshPlaylist() { _refreshPlaylist(); }

    QCoro::Task<void> _save();
    QCoro::Task<void> _refreshPlaylist();

Q_SIGNALS:
    void providerChanged();
    void fieldsChanged();
    void messageChanged();
    // The provider's record and options are kept: its main screen opens again with them.
    void saved(const velmora::ProviderConfig &provider);

private:
    [[nodiscard]] ProviderConfig edited() const;
    QCoro::Task<void> keepRecord(ProviderConfig provider);
    void showMessage(const QString &message, bool refused);

    ProviderConfig m_provider;
    QString m_name;
    QString m_color;
    QString m_userAgent;
    QString m_guideAddresses;
    bool m_hasPlaylistFile{false};
    QString m_message;
    bool m_refused{false};
    bool m_isBusy{false};
};

} // namespace velmora
