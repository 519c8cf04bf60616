#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace velmora {

// Process-wide settings from the command line and the environment (the program interface other
// tools drive): the provider directory's base URL and the first window size.
class AppConfig : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QSize windowSize READ windowSize CONSTANT)

public:
    static constexpr const char *defaultDirectoryUrl = "http://127.0.0.1:8787";
    static constexpr QSize defaultWindowSize{1280, 720};

    // Not default-constructible on purpose: Qt 6.4 builds a QML singleton with a default
    // constructor when there is one, ignoring create(), and QML would see a second, unparsed copy.
    explicit AppConfig(QObject *parent);

    // Reads --directory-url URL (else VELMORA_DIRECTORY_URL, else the default) and --window-size WxH.
    // Returns an error text for a malformed option, empty on success. --help and --version leave
    // their text in answer() instead, whatever else the command line holds.
    QString parse(const QStringList &arguments, const QString &environmentDirectoryUrl);

    // What --help or --version asks to print instead of running; empty when the program runs.
    [[nodiscard]] QString answer() const { return m_answer; }

    // The directory of this run: the command line's or the environment's, else the one chosen on
    // the settings page, else the default.
    [[nodiscard]] QString directoryUrl() const;
    // True when the command line or the environment named the directory: it wins for this run.
    [[nodiscard]] bool directoryUrlGiven() const { return !m_directoryUrl.isEmpty(); }
    [[nodiscard]] QSize windowSize() const { return m_windowSize; }
    // True when --window-size was given: it then wins over the placement of the last run.
    [[nodiscard]] bool windowSizeGiven() const { return m_windowSizeGiven; }

    static AppConfig &instance();
    static AppConfig *create(QQmlEngine *, QJSEngine *);

private:
    QString m_directoryUrl;  // given for this run; empty when not
    QSize m_windowSize{defaultWindowSize};
    bool m_windowSizeGiven{false};
    QString m_answer;
};

} // namespace velmora
