#pragma once

#include "models/provider_config.h"
#include "services/provider_options.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velmora {

// The form of "Adicionar provedor": a provider of one's own, Xtream by server address and account,
// an M3U playlist by address, or a playlist file copied from disk; with an optional name, tile
// colour, extra XMLTV guides and user agent. Nothing is kept until the provider answered as a
// directory provider must; then the login is saved and added() hands on the new provider.
class OwnProviderForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::OwnProviderForm::Kind kind MEMBER m_kind NOTIFY changed)
    Q_PROPERTY(QString address MEMBER m_address NOTIFY changed)
    Q_PROPERTY(QString username MEMBER m_username NOTIFY changed)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY changed)
    Q_PROPERTY(QString filePath READ filePath NOTIFY changed)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(QString color MEMBER m_color NOTIFY changed)
    Q_PROPERTY(QString guideAddresses MEMBER m_guideAddresses NOTIFY changed)
    Q_PROPERTY(QString userAgent MEMBER m_userAgent NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY changed)
    Q_PROPERTY(QStringList palette READ palette CONSTANT)
    // Where the file dialog opens: the home folder.
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT)

public:
    enum class Kind
    {
        Xtream,
        M3UAddress,
        M3UFile
    };
    Q_ENUM(Kind)

    // What the user typed, as the checks read it.
    struct Fields
    {
        Kind kind{Kind::Xtream};
        QString address;
        QString username;
        QString password;
        QString filePath;
        QString guideAddresses;  // separated by spaces or new lines
        QString userAgent;
    };

    static constexpr const char *defaultColor = "#2196F3";

    explicit OwnProviderForm(QObject *parent = nullptr);

    // The first fault of the fields, in Portuguese; none when they may be checked against the provider.
    [[nodiscard]] static std::optional<QString> fault(const Fields &fields);
    // The tile name when none is given: the server's host, or the file's name without its extension.
    [[nodiscard]] static QString defaultName(const Fields &fields);
    [[nodiscard]] static ProviderOptions optionsOf(const Fields &fields);

    // Empties every field (the dialog opens on a blank form).
    Q_INVOKABLE void reset();
    // The file the file dialog chose.
    Q_INVOKABLE void chooseFile(const QUrl &file);
    // "ADICIONAR": checks the fields, then the provider, then saves.
    Q_INVOKABLE void submit();

    QCoro::Task<void> add();

    [[nodiscard]] const QString &filePath() const { return m_filePath; }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] bool isChecking() const { return m_isChecking; }
    [[nodiscard]] static QStringList palette();
    [[nodiscard]] static QUrl startFolder();

Q_SIGNALS:
    void changed();
    // The login of the new provider is saved: the main screen opens on it.
    void added(const velmora::ProviderConfig &provider);

private:
    [[nodiscard]] Fields fields() const;
    [[nodiscard]] ProviderConfig record() const;
    static QCoro::Task<void> keep(ProviderConfig provider, ProviderOptions options, Fields typed);
    void setError(const QString &message);

    Kind m_kind{Kind::Xtream};
    QString m_address;
    QString m_username;
    QString m_password;
    QString m_filePath;
    QString m_name;
    QString m_color{QString::fromLatin1(defaultColor)};
    QString m_guideAddresses;
    QString m_userAgent;
    QString m_error;
    bool m_isChecking{false};
};

} // namespace velmora
