#include "demo_provider.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QStandardPaths>

DemoProvider::DemoProvider()
{
    connect(&m_process, &QProcess::readyReadStandardError, this, &DemoProvider::readLog);
}

DemoProvider::~DemoProvider()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool DemoProvider::start(const QStringList &extraArguments)
{
    const QString mediaDir =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/velmora-demo-provider";
    m_process.start(VELMORA_DEMO_PROVIDER_BIN,
                    QStringList{"--port", "0", "--media-dir", mediaDir} + extraArguments);
    const QByteArray prefix = "listening on 127.0.0.1:";
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        if (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith(prefix)) {
                m_baseUrl = "http://127.0.0.1:" + QString::fromLatin1(line.mid(prefix.size()));
                return true;
            }
            continue;
        }
        m_process.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 1000)));
    }
    qWarning("demo provider did not start: %s", qPrintable(requestLog().join('\n')));
    return false;
}

QString DemoProvider::apiUrl(const QString &query) const
{
    return m_baseUrl + "/player_api.php?username=" + username + "&password=" + password + query;
}

void DemoProvider::readLog()
{
    m_partialLine += m_process.readAllStandardError();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qsizetype end = 0;
    while ((end = m_partialLine.indexOf('\n')) >= 0) {
        m_log.append({now, QString::fromUtf8(m_partialLine.left(end))});
        m_partialLine.remove(0, end + 1);
    }
}

QStringList DemoProvider::requestLog() const
{
    QStringList lines;
    for (const TimedLine &line : m_log)
        lines << line.second;
    return lines;
}

int DemoProvider::countRequests(const QString &substring) const
{
    int count = 0;
    for (const TimedLine &line : m_log)
        count += line.second.contains(substring) ? 1 : 0;
    return count;
}
