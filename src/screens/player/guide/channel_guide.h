#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class EpgGuide;

// The guide of one channel as a card's line and the guide panel show it. It tells its views when
// that channel's guide changed (or the guide as a whole), so a guide arriving for one channel
// repaints only the views of that channel. Made and owned by the guide: EpgGuide::channel().
class ChannelGuide : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The guide makes one per channel")
    Q_PROPERTY(bool hasGuide READ hasGuide NOTIFY changed)
    Q_PROPERTY(QVariantMap onAir READ onAir NOTIFY changed)
    Q_PROPERTY(QVariantMap next READ next NOTIFY changed)
    Q_PROPERTY(QVariantMap coming READ coming NOTIFY changed)

public:
    ChannelGuide(const EpgGuide &guide, QString channelId, QObject *parent);

    [[nodiscard]] bool hasGuide() const;
    [[nodiscard]] QVariantMap onAir() const;
    [[nodiscard]] QVariantMap next() const;
    [[nodiscard]] QVariantMap coming() const;

Q_SIGNALS:
    void changed();

private:
    const EpgGuide &m_guide;
    const QString m_channelId;
};

} // namespace velmora
