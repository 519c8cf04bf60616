#pragma once

#include "core/settings.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velmora {

// What the settings page ("Configurações") shows and changes: the app-wide settings, each written
// through Settings the moment it changes. The choices are the indices of Settings' enums, in their
// order (the page's option lists follow it).
class SettingsPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString directoryUrl READ directoryUrl NOTIFY directoryUrlChanged)
    Q_PROPERTY(bool directoryUrlGiven READ directoryUrlGiven CONSTANT)
    Q_PROPERTY(QString runDirectoryUrl READ runDirectoryUrl CONSTANT)
    Q_PROPERTY(QString directoryMessage READ directoryMessage NOTIFY directoryMessageChanged)
    Q_PROPERTY(bool directoryRefused READ directoryRefused NOTIFY directoryMessageChanged)
    Q_PROPERTY(int tvMode READ tvMode WRITE setTvMode NOTIFY tvModeChanged)
    Q_PROPERTY(int startAction READ startAction WRITE setStartAction NOTIFY startActionChanged)
    Q_PROPERTY(int hardwareDecoding READ hardwareDecoding WRITE setHardwareDecoding NOTIFY hardwareDecodingChanged)
    Q_PROPERTY(int guideRefreshHours READ guideRefreshHours WRITE setGuideRefreshHours NOTIFY guideRefreshHoursChanged)
    Q_PROPERTY(int guideCacheMegabytes READ guideCacheMegabytes WRITE setGuideCacheMegabytes NOTIFY guideCacheMegabytesChanged)
    Q_PROPERTY(int pictureCacheMegabytes READ pictureCacheMegabytes WRITE setPictureCacheMegabytes NOTIFY pictureCacheMegabytesChanged)
    Q_PROPERTY(int maxGuideRefreshHours READ maxRefreshHours CONSTANT)
    Q_PROPERTY(int minCacheMegabytes READ minCache CONSTANT)
    Q_PROPERTY(int maxCacheMegabytes READ maxCache CONSTANT)
    Q_PROPERTY(QString cacheUsage READ cacheUsage NOTIFY cacheUsageChanged)
    Q_PROPERTY(QString cacheMessage READ cacheMessage NOTIFY cacheMessageChanged)

public:
    static constexpr int maxGuideRefreshHours = Settings::maxGuideRefreshHours;
    static constexpr int minCacheMegabytes = Settings::minCacheMegabytes;
    static constexpr int maxCacheMegabytes = Settings::maxCacheMegabytes;

    explicit SettingsPageState(QObject *parent = nullptr);

    [[nodiscard]] QString directoryUrl() const;
    [[nodiscard]] bool directoryUrlGiven() const;
    [[nodiscard]] QString runDirectoryUrl() const;
    [[nodiscard]] QString directoryMessage() const { return m_directoryMessage; }
    [[nodiscard]] bool directoryRefused() const { return m_directoryRefused; }
    // Keeps the address when it is a plain web address (an empty one brings back the default);
    // otherwise says why not and keeps the one before. True when it was kept.
    Q_INVOKABLE bool applyDirectoryUrl(const QString &text);

    [[nodiscard]] int tvMode() const;
    void setTvMode(int mode);
    [[nodiscard]] int startAction() const;
    void setStartAction(int action);
    [[nodiscard]] int hardwareDecoding() const;
    void setHardwareDecoding(int decoding);

    [[nodiscard]] int guideRefreshHours() const;
    void setGuideRefreshHours(int hours);
    [[nodiscard]] int guideCacheMegabytes() const;
    void setGuideCacheMegabytes(int megabytes);
    [[nodiscard]] int pictureCacheMegabytes() const;
    void setPictureCacheMegabytes(int megabytes);

    [[nodiscard]] QString cacheUsage() const { return m_cacheUsage; }
    [[nodiscard]] QString cacheMessage() const { return m_cacheMessage; }
    // Measures the cache folders again (when the page opens).
    Q_INVOKABLE void refresh();
    // The settings changed underneath (a backup was imported): every value is read again.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void clearCaches();

Q_SIGNALS:
    void directoryUrlChanged();
    void directoryMessageChanged();
    // A new directory address is in use: the login screen loads the directory again.
    void directoryApplied();
    void tvModeChanged();
    void startActionChanged();
    void hardwareDecodingChanged();
    void guideRefreshHoursChanged();
    void guideCacheMegabytesChanged();
    void pictureCacheMegabytesChanged();
    void cacheUsageChanged();
    void cacheMessageChanged();

private:
    [[nodiscard]] int maxRefreshHours() const { return maxGuideRefreshHours; }
    [[nodiscard]] int minCache() const { return minCacheMegabytes; }
    [[nodiscard]] int maxCache() const { return maxCacheMegabytes; }
    void showDirectoryMessage(const QString &message, bool refused);

    QString m_directoryMessage;
    bool m_directoryRefused{false};
    QString m_cacheUsage;
    QString m_cacheMessage;
};

} // namespace velmora
