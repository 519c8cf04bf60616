#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace velmora {

// A channel number typed digit by digit, as on a television: the number is shown while it is
// typed and taken once no digit came for a moment, or at once on Enter. It also shows a short
// notice in the same place (a number that names no channel).
class ChannelNumberEntry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the channel zapper")
    // The digits typed so far, or the notice; empty while there is nothing to show.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool isTyping READ isTyping NOTIFY textChanged)

public:
    // More digits than any channel list has positions for are ignored.
    static constexpr int maxDigits = 5;

    explicit ChannelNumberEntry(QObject *parent = nullptr);

    [[nodiscard]] QString text() const { return isTyping() ? m_digits : m_notice; }
    [[nodiscard]] bool isTyping() const { return !m_digits.isEmpty(); }

    void typeDigit(int digit);
    // Takes the number typed so far; nothing happens while none is typed.
    void commit();
    // Drops the number being typed and any notice.
    void cancel();
    void showNotice(const QString &notice);

Q_SIGNALS:
    void textChanged();
    void numberEntered(int number);

private:
    QString m_digits;
    QString m_notice;
    QTimer m_commitTimer;
    QTimer m_noticeTimer;
};

} // namespace velmora
