#include "app/app_config.h"

#include <QCommandLineParser>
#include <QJSEngine>
#include <QRegularExpression>

namespace velmora {

AppConfig::AppConfig(QObject *parent) : QObject(parent) {}

QString AppConfig::parse(const QStringList &arguments, const QString &environmentDirectoryUrl)
{
    QCommandLineParser parser;
    const QCommandLineOption directoryOption(QStringLiteral("directory-url"),
                                             QStringLiteral("Provider directory base URL."),
                                             QStringLiteral("url"));
    const QCommandLineOption sizeOption(QStringLiteral("window-size"),
                                        QStringLiteral("Initial window size, WxH."),
                                        QStringLiteral("size"));
    parser.addOption(directoryOption);
    parser.addOption(sizeOption);
    if (!parser.parse(arguments))
        return parser.errorText();

    if (parser.isSet(directoryOption))
        m_directoryUrl = parser.value(directoryOption);
    else if (!environmentDirectoryUrl.isEmpty())
        m_directoryUrl = environmentDirectoryUrl;

    m_windowSize = defaultWindowSize;
    m_windowSizeGiven = parser.isSet(sizeOption);
    if (m_windowSizeGiven) {
        static const QRegularExpression sizePattern(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
        const auto match = sizePattern.match(parser.value(sizeOption));
        if (!match.hasMatch())
            return QStringLiteral("--window-size expects WxH, for example 1280x720");
        m_windowSize = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    return {};
}

AppConfig &AppConfig::instance()
{
    static AppConfig config(nullptr);
    return config;
}

AppConfig *AppConfig::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

} // namespace velmora
