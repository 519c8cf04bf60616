// What a provider kind can do is asked of the playlist service (short guides, channel addresses,
// the account) or of the factory (credentials, the login check), never read from the kind's name:
// so a kind added to the factory is served by every view as it is. This reads the views and the
// screens' code and fails on any line that asks for the kind by name.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// "file:line text" for each line that asks for a kind by name.
QStringList findingsIn(const QString &file, const QString &source)
{
    static const QRegularExpression kindName(QStringLiteral("[\"'](xtream|m3u)[\"']"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression comparison(
        QStringLiteral(R"(==|!=|\bcompare\s*\(|\bcase\b|startsWith|endsWith|indexOf|contains\s*\()"));
    QStringList found;
    const QStringList lines = source.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const bool asks = line.contains(QLatin1String("isXtream")) ||
                          // The start-up line names the service it made; nothing else reads that name.
                          (line.contains(QLatin1String("getServiceType")) &&
                           !line.contains(QStringLiteral("Serviço criado"))) ||
                          (kindName.match(line).hasMatch() && comparison.match(line).hasMatch());
        if (asks)
            found << QStringLiteral("%1:%2 %3").arg(file).arg(i + 1).arg(line.trimmed());
    }
    return found;
}

// Every view, and the code of the screens, the application and the widgets; the services and
// records are where the kinds are defined.
QStringList askingFiles(const QString &sourceDir)
{
    QStringList files;
    QDirIterator views(sourceDir, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (views.hasNext())
        files << views.next();
    for (const char *folder : {"screens", "app", "widgets", "platform"}) {
        QDirIterator code(sourceDir + u'/' + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                          QDir::Files, QDirIterator::Subdirectories);
        while (code.hasNext())
            files << code.next();
    }
    return files;
}

} // namespace

class TestKindFreeViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The check itself, on single lines: what it must find and what it must let pass.
    void check_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("found");

        QTest::newRow("the guide's old property") << "readonly property bool xtream: guide.isXtream" << true;
        QTest::newRow("kind compared in a view") << "visible: provider.authType === \"m3u\"" << true;
        QTest::newRow("kind compared the other way round") << "visible: 'XTREAM' != kind" << true;
        QTest::newRow("service type compared")
            << "if (service->getServiceType() == QLatin1String(\"m3u\"))" << true;
        QTest::newRow("service type read") << "const QString type = service->getServiceType();" << true;
        QTest::newRow("auth type compared without case")
            << "if (provider.authType().compare(QStringLiteral(\"m3u\"), Qt::CaseInsensitive) == 0)" << true;
        QTest::newRow("kind as a case") << "case \"xtream\":" << true;
        QTest::newRow("kind looked for in a text") << "if (url.contains(u\"m3u\"))" << true;

        QTest::newRow("the start-up line") << "logLine(QStringLiteral(\"✅ Serviço criado: %1\").arg(service->getServiceType()));"
                                           << false;
        QTest::newRow("a capability") << "name: line.shortGuides ? line.channelName : line.currentTitle" << false;
        QTest::newRow("a kind written, not compared") << "authType: \"m3u\"" << false;
        QTest::newRow("a title naming the format") << "text: \"Lista M3U\"" << false;
        QTest::newRow("the kind as an enum") << "case ProviderKind::M3u:" << false;
        QTest::newRow("the record's kind passed on")
            << "PlaylistFactory::createService(m_provider.authType(), serverUrl, username, password);" << false;
    }

    void check()
    {
        QFETCH(QString, line);
        QFETCH(bool, found);
        QCOMPARE(findingsIn(QStringLiteral("Test.qml"), QStringLiteral("import QtQuick\n") + line).size(),
                 found ? 1 : 0);
    }

    void noViewOrScreenAsksForTheKindByName()
    {
        const QString sourceDir = QStringLiteral(VELMORA_SOURCE_DIR);
        const QStringList files = askingFiles(sourceDir);
        QVERIFY(files.contains(sourceDir + QStringLiteral("/screens/player/guide/ChannelEpgLine.qml")));
        QVERIFY(files.contains(sourceDir + QStringLiteral("/screens/player/playback/playback_flow.cpp")));
        QStringList found;
        for (const QString &path : files) {
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            found << findingsIn(QDir(sourceDir).relativeFilePath(path), QString::fromUtf8(file.readAll()));
        }
        for (const QString &finding : std::as_const(found))
            qWarning().noquote() << finding;
        QVERIFY2(found.isEmpty(), "views or screens ask for a provider kind by name (listed above)");
    }
};

QTEST_GUILESS_MAIN(TestKindFreeViews)
#include "tst_kind_free_views.moc"
