/*
 * Collects typed digits into a number and emits it after a pause or an explicit commit, sharing
 * one display text with a timed notice.
 */
#include "screens/player/zapping/channel_number_entry.h"

#include "screens/player/common/screen_timings.h"

namespace velmora {

ChannelNumberEntry::ChannelNumberEntry(QObject *parent) : QObject(parent)
{
    m_commitTimer.setSingleShot(true);
    m_noticeTimer.setSingleShot(true);
    m_commitTimer.callOnTimeout(this, &ChannelNumberEntry::commit);
    m_noticeTimer.callOnTimeout(this, [this] {
        m_notice.clear();
        Q_EMIT textChanged();
    });
}

void ChannelNumberEntry::typeDigit(int digit)
{
    // A sixth digit is dropped, yet it still restarts the commit timer below.
    if (m_digits.size() < maxDigits)
        m_digits.append(QChar(u'0' + digit));
    m_notice.clear();
    m_noticeTimer.stop();
    m_commitTimer.start(ScreenTimings::current().channelNumberEntry);
    Q_EMIT textChanged();
}

void ChannelNumberEntry::commit()
{
    m_commitTimer.stop();
    if (m_digits.isEmpty())
        return;
    // The digits are emptied before the signals go out, so a listener that shows a notice or
    // cancels finds no typing in progress. Typing 0, 0, 7 emits 7.
    const int number = std::exchange(m_digits, QString()).toInt();
    Q_EMIT textChanged();
    Q_EMIT numberEntered(number);
}

void ChannelNumberEntry::cancel()
{
    m_commitTimer.stop();
    m_noticeTimer.stop();
    if (m_digits.isEmpty() && m_notice.isEmpty())
        return;
    m_digits.clear();
    m_notice.clear();
    Q_EMIT textChanged();
}

void ChannelNumberEntry::showNotice(const QString &notice)
{
    m_notice = notice;
    m_noticeTimer.start(ScreenTimings::current().channelNotice);
    Q_EMIT textChanged();
}

} // namespace velmora
