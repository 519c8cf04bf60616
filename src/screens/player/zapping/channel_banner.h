#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace velmora {

// The on-screen banner of a channel that starts playing (or is asked about): its number in the
// list, logo and name for a few seconds. The view reads what is on air from the guide by the
// channel's id.
class ChannelBanner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the channel zapper")
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
    Q_PROPERTY(int number READ number NOTIFY channelChanged)
    Q_PROPERTY(QString name READ name NOTIFY channelChanged)
    Q_PROPERTY(QString logo READ logo NOTIFY channelChanged)
    Q_PROPERTY(QString channelId READ channelId NOTIFY channelChanged)

public:
    struct Channel
    {
        // The position in the list counted from 1; 0 for a channel that is in no list.
        int number{0};
        QString name;
        QString logo;
        QString id;
    };

    explicit ChannelBanner(QObject *parent = nullptr);

    [[nodiscard]] bool isShown() const { return m_shown; }
    [[nodiscard]] int number() const { return m_channel.number; }
    [[nodiscard]] const QString &name() const { return m_channel.name; }
    [[nodiscard]] const QString &logo() const { return m_channel.logo; }
    [[nodiscard]] const QString &channelId() const { return m_channel.id; }

    void show(const Channel &channel);
    Q_INVOKABLE void hide();

Q_SIGNALS:
    void shownChanged();
    void channelChanged();

private:
    void setShown(bool shown);

    Channel m_channel;
    bool m_shown{false};
    QTimer m_hideTimer;
};

} // namespace velmora
