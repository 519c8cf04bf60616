#include "app/app_config.h"

#include "core/settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QJSEngine>
#include <QRegularExpression>

namespace velmora {

namespace {

QString helpText(const QCommandLineParser &parser, const QStringList &arguments)
{
    QString text = parser.helpText();
    // Before the application object exists (main answers --help then, so that no display is
    // needed) Qt does not know the program's name and writes a placeholder instead.
    if (!arguments.isEmpty())
        text.replace(QStringLiteral("<executable_name>"), QFileInfo(arguments.first()).fileName());
    return text;
}

} // namespace

AppConfig::AppConfig(QObject *parent) : QObject(parent) {}

QString AppConfig::parse(const QStringList &arguments, const QString &environmentDirectoryUrl)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A desktop IPTV client: live channels, movies and series of the providers "
                       "that a provider directory lists."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption directoryOption(
        QStringLiteral("directory-url"),
        QStringLiteral("Provider directory base URL (else VELMORA_DIRECTORY_URL, else the one saved on "
                       "the settings page, else %1).")
            .arg(QLatin1String(defaultDirectoryUrl)),
        QStringLiteral("url"));
    const QCommandLineOption sizeOption(QStringLiteral("window-size"),
                                        QStringLiteral("Initial window size, WxH."),
                                        QStringLiteral("size"));
    parser.addOption(directoryOption);
    parser.addOption(sizeOption);
    m_answer.clear();
    if (!parser.parse(arguments))
        return parser.errorText();

    // In the order QCommandLineParser::process() answers them; process() itself would end the
    // process on the spot.
    if (parser.isSet(versionOption)) {
        m_answer = QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion()
                   + u'\n';
        return {};
    }
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        m_answer = helpText(parser, arguments);
        return {};
    }

    m_directoryUrl.clear();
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

QString AppConfig::directoryUrl() const
{
    if (directoryUrlGiven())
        return m_directoryUrl;
    const QString chosen = Settings().directoryUrl();
    return chosen.isEmpty() ? QString::fromLatin1(defaultDirectoryUrl) : chosen;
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
