// Backup through the settings page's state against the real keyring (GNOME Keyring on a private
// D-Bus session): what is exported comes back whole into an empty home, an import over kept data
// asks and does what the answer says, and a file that is not a whole backup of ours changes nothing.
#include "core/settings.h"
#include "screens/login/login_screen_state.h"
#include "screens/settings/backup_section_state.h"
#include "services/backup_document.h"
#include "services/local_playlist.h"
#include "services/playlist_factory.h"
#include "services/preferences.h"
#include "services/saved_providers.h"
#include "services/secure_store.h"
#include "services/xtream_auth_service.h"

#include "async_test.h"
#include "screen_test_env.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// A provider with the login it is saved with. Tests build it afresh from the functions below, so
// they compare against values that no store has touched.
struct Sample
{
    ProviderConfig provider;
    QString username;
    QString password;
};

// The only sample of the "xtream" type and the only one with a picture address. Its password must
// not turn up in a backup.
Sample xtream()
{
    return {ProviderConfig(QStringLiteral("bk-x"), QStringLiteral("Provedor X"), QStringLiteral("http://127.0.0.1:9"),
                           QStringLiteral("xtream"), QStringLiteral("http://127.0.0.1:9/x.png"),
                           QStringLiteral("#1E88E5"), QStringLiteral("#FFC107"), true),
            QStringLiteral("usuario-x"), QStringLiteral("senha-x-secreta")};
}

// A playlist with an address of its own. It has a login too, so the tests can see what becomes of
// a playlist's password.
Sample playlist()
{
    return {ProviderConfig(QStringLiteral("bk-m"), QStringLiteral("Lista M"), QStringLiteral("http://127.0.0.1:9/m.m3u"),
                           QStringLiteral("m3u"), std::nullopt, QStringLiteral("#43A047"), QStringLiteral("#FFFFFF"),
                           true),
            QStringLiteral("usuario-m"), QStringLiteral("senha-m-secreta")};
}

// A playlist copied from a local file: no address and no login, only the kind that marks it as a
// file.
Sample playlistFile()
{
    return {ProviderConfig(QStringLiteral("bk-f"), QStringLiteral("Arquivo F"), QString(), PlaylistFactory::localFileKind,
                           std::nullopt, QStringLiteral("#FF9800"), QStringLiteral("#FFFFFF"), true),
            QString(), QString()};
}

// This order only serves the loops. seedHome() saves the providers in another one, which is the
// order that Settings then keeps.
QList<Sample> samples()
{
    return {xtream(), playlist(), playlistFile()};
}

// The key under which settings, personal lists and login of a provider are found.
QString keyOf(const Sample &sample)
{
    return sample.provider.storageKey();
}

// Everything a backup should bring back, as the stores read it.
struct Home
{
    QStringList order;
    QVariantMap program;
    // Both maps are keyed by the provider's storage key.
    QMap<QString, QVariantMap> providerSettings;
    QMap<QString, QVariantMap> personal;

    // Reads all three samples whether they are saved or not, so values left behind by a removed
    // provider would show up in a comparison. Keyring secrets are not part of the snapshot;
    // keyringNow() covers them.
    static Home now()
    {
        const Settings settings;
        Home home{settings.providerOrder(), settings.programValues(), {}, {}};
        for (const Sample &sample : samples()) {
            home.providerSettings.insert(keyOf(sample), settings.providerValues(keyOf(sample)));
            home.personal.insert(keyOf(sample), Preferences(keyOf(sample)).entries());
        }
        return home;
    }
    // Compares all four members, so a changed provider order counts as a difference too.
    friend bool operator==(const Home &, const Home &) = default;
};

// The sync writes out pending changes first, so the bytes are those of the finished file. A file
// that cannot be opened gives an empty array.
QByteArray settingsFileBytes()
{
    Settings().sync();
    QFile file(QSettings().fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Goes by the list of secret keys kept in the settings. A read that yields no value and a secret
// that is absent both end up as nullopt.
QMap<QString, std::optional<QString>> keyringNow()
{
    QMap<QString, std::optional<QString>> secrets;
    for (const QString &key : Settings().secretKeys())
        secrets.insert(key, runTask(SecureStore::read(key)).value_or(std::nullopt));
    return secrets;
}

// The sample is taken by value: the coroutine may be suspended, and a reference to a caller's
// temporary could then dangle.
QCoro::Task<void> save(Sample sample)
{
    co_await XtreamAuthService::saveLoginData(sample.provider, sample.username, sample.password);
}

// Lets the tests write JSON without escaping quotes. Every apostrophe becomes a double quote, so
// the text itself must not contain one.
QByteArray json(const char *text)
{
    return QByteArray(text).replace('\'', '"');
}

} // namespace

// init() runs before each test and each data row, so they all start from the same three saved
// providers. The helpers stand outside the slots section, because Qt Test runs private slots as
// tests. The temporary directory is shared by all tests and lasts as long as the object.
class TestBackup : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Removing must also succeed for a provider that is not saved, since init() calls this on a
    // home that may be empty. The providers go first, while their settings still exist, and the
    // clear then drops the rest. A failing QVERIFY leaves only this helper, but Qt Test still
    // records the failure.
    void clearHome()
    {
        for (const Sample &sample : samples())
            QVERIFY(runTask(XtreamAuthService::removeProvider(keyOf(sample))));
        QSettings().clear();
    }

    // Three saved providers (the Xtream one current) with lists and settings of their own, and the
    // program's settings; also what a backup leaves out.
    void seedHome()
    {
        // A real file, because the file provider's settings name it as the source and a later
        // refresh reads it again.
        QFile source(path(QStringLiteral("origem.m3u")));
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write("#EXTM3U\n#EXTINF:-1,Canal\nhttp://127.0.0.1:9/1.ts\n");
        source.close();
        // The Xtream sample comes last; the tests count on it being the current provider and on
        // the order Lista M, Arquivo F, Provedor X.
        for (const Sample &sample : {playlist(), playlistFile(), xtream()})
            QVERIFY(runTask(save(sample)));

        Settings settings;
        settings.setTvMode(Settings::TvMode::Never);
        settings.setStartAction(Settings::StartAction::LastChannel);
        settings.setHardwareDecoding(Settings::HardwareDecoding::Off);
        settings.setGuideRefreshHours(6);
        settings.setGuideCacheMegabytes(256);
        settings.setPictureCacheMegabytes(128);
        settings.setVolume(35, true);
        settings.setDirectoryUrl(QStringLiteral("http://127.0.0.1:8799"));
        // Stored so that the export test can show that window geometry stays out of the file.
        settings.setWindowGeometry(QRect(10, 20, 800, 600));
        settings.setProviderUserAgent(keyOf(xtream()), QStringLiteral("Agente/2.0"));
        settings.setProviderGuideAddresses(keyOf(xtream()), {QStringLiteral("http://127.0.0.1:9/guia.xml")});
        settings.setLastChannel(keyOf(xtream()), QStringLiteral("42"));
        settings.setProviderPlaylistSource(keyOf(playlistFile()), source.fileName());

        Preferences lists(keyOf(xtream()));
        // The comma inside a name must not split the list into more items.
        lists.setStringList(QStringLiteral("favorites_live"), {json("{'id':'1','name':'Um, dois'}"), json("{'id':'2'}")});
        lists.setStringList(QStringLiteral("watched_episodes"), {QStringLiteral("ep-1")});
        // Slash, backslash and percent sign are characters that a settings file treats specially
        // in keys; this one has to come back unchanged.
        lists.setString(QStringLiteral("video_position_a/b\\c%2F"), json("{'position':120}"));
        Preferences(keyOf(playlist())).setStringList(QStringLiteral("favorites_movie"), {json("{'id':'m'}")});
    }

    // Fails when the export is refused or leaves no file. The state's message is printed, as it
    // holds the reason.
    void exportTo(const QString &file)
    {
        BackupSectionState state;
        QVERIFY(runTask(state.exportFile(file)));
        QVERIFY2(!state.refused(), qPrintable(state.message()));
        QVERIFY(QFile::exists(file));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void init()
    {
        clearHome();
        seedHome();
    }

    // Exports the seeded home, looks at the text of the file, empties the home and imports into
    // it. The snapshot from before must then equal the new one, while login state and current
    // provider are checked apart, because they are not meant to come back.
    void exportedHomeComesBackWholeIntoAnEmptyOne()
    {
        const QString file = path(QStringLiteral("backup.json"));
        exportTo(file);
        const Home before = Home::now();
        // Makes sure the snapshot holds the two lists and the position that were seeded; two empty
        // snapshots would be equal as well.
        QCOMPARE(before.personal.value(keyOf(xtream())).size(), 3);

        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        // The file provider has no password, and contains() is true for an empty text, so that
        // sample is skipped.
        for (const Sample &sample : samples())
            QVERIFY2(sample.password.isEmpty() || !text.contains(sample.password.toUtf8()), text.constData());
        QVERIFY(text.contains("usuario-x"));
        QVERIFY(!text.contains("window/geometry"));
        QVERIFY(!text.contains("secrets/keys"));
        // The order key itself is not in the file, yet the order has to come back, because
        // Home::order is part of the comparison further down.
        QVERIFY(!text.contains("providers/order"));

        clearHome();
        // Shows that the home is really empty, so what is found after the import can only come
        // from the file.
        QCOMPARE(SavedProviders::keys(), QStringList());
        BackupSectionState state;
        QSignalSpy asked(&state, &BackupSectionState::questionRequested);
        QSignalSpy imported(&state, &BackupSectionState::imported);
        QVERIFY(runTask(state.importFile(file)));
        QVERIFY2(!state.refused(), qPrintable(state.message()));
        // Nothing in an empty home can collide, so the import finishes without a question and
        // reports itself once.
        QCOMPARE(asked.count(), 0);
        QCOMPARE(imported.count(), 1);
        QVERIFY2(state.message().contains(QStringLiteral("3 provedores novos")), qPrintable(state.message()));

        QCOMPARE(Home::now(), before);
        // The Xtream provider was current before the export, but an import does not choose one for
        // the user.
        QCOMPARE(SavedProviders::current(), QString());
        // The Xtream provider waits for its password, its user name kept; the playlists have none.
        const StoredLogin login = runTask(XtreamAuthService::savedLogin(keyOf(xtream()))).value();
        QCOMPARE(login.provider, std::optional(xtream().provider));
        QVERIFY(!login.isLoggedIn());
        QCOMPARE(login.username, std::optional(xtream().username));
        for (const Sample &sample : {playlist(), playlistFile()}) {
            const StoredLogin ready = runTask(XtreamAuthService::savedLogin(keyOf(sample))).value();
            QCOMPARE(ready.provider, std::optional(sample.provider));
            QVERIFY(ready.isLoggedIn());
            // Lista M was saved with a password, yet it comes back ready to use with an empty one,
            // because the backup carries no password.
            QCOMPARE(ready.credentials->value(QStringLiteral("password")), QString());
        }
        QCOMPARE(Settings().providerTile(keyOf(xtream()))->name, QStringLiteral("Provedor X"));
        // Chosen on the login screen, it asks for the password with the user name filled in.
        LoginScreenState loginScreen;
        loginScreen.openSavedProvider(keyOf(xtream()));
        // openSavedProvider() is not awaited, so the check is repeated while the event loop runs.
        QTRY_VERIFY(loginScreen.selectedProvider);
        QCOMPARE(loginScreen.usernameController, xtream().username);
        QCOMPARE(loginScreen.passwordController, QString());
        // "Atualizar" copies the playlist file again from where it came.
        QVERIFY(runTask(LocalPlaylist::refreshCopy(keyOf(playlistFile()))));
        // The source file is still there: clearHome() empties the stores but does not touch the
        // temporary directory.
        QVERIFY(LocalPlaylist::readCopy(keyOf(playlistFile())).contains("Canal"));
    }

    // Each row runs the whole test again on a freshly seeded home; the text picks which answer is
    // given.
    void importOverKeptDataAsks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("replace") << "replace";
        QTest::newRow("keep the current ones") << "keep";
        QTest::newRow("cancel") << "cancel";
    }

    // Exports, then changes some values and removes one provider, so the import meets data that
    // collides, data that is new and data that only this home has. The three answers share the
    // checks up to the question, and "cancel" returns early after its own.
    void importOverKeptDataAsks()
    {
        QFETCH(QString, answer);
        const QString file = path(QStringLiteral("over.json"));
        exportTo(file);
        const Home exported = Home::now();
        const QString key = keyOf(xtream());
        {
            // The inner scope ends these two objects before the edited state is read.
            Settings settings;
            settings.setTvMode(Settings::TvMode::Always);
            settings.setProviderUserAgent(key, QStringLiteral("Local/1"));
            Preferences lists(key);
            lists.setStringList(QStringLiteral("favorites_live"), {json("{'id':'9'}")});
            // The backup does not know this entry, so it must survive whatever the answer is.
            lists.setString(QStringLiteral("video_position_local"), QStringLiteral("{}"));
        }
        // Lista M now exists only in the backup. It counts as new and must not be named in the
        // question.
        QVERIFY(runTask(XtreamAuthService::removeProvider(keyOf(playlist()))));
        const Home edited = Home::now();
        const QByteArray editedFile = settingsFileBytes();

        BackupSectionState state;
        QSignalSpy asked(&state, &BackupSectionState::questionRequested);
        QVERIFY(runTask(state.importFile(file)));
        // One question covers the whole import, however many kinds of data collide.
        QCOMPARE(asked.count(), 1);
        // What collides is what was edited above: the two providers still saved, the one list
        // favorites_live, the one provider setting for the user agent, and the TV mode. The local
        // video position is not counted, as the backup has no such entry.
        for (const QString &part : {QStringLiteral("provedores já salvos: Arquivo F e Provedor X"),
                                    QStringLiteral("1 item das listas pessoais"),
                                    QStringLiteral("1 configuração de provedor"), QStringLiteral("configurações: Modo TV")})
            QVERIFY2(state.question().contains(part), qPrintable(state.question()));
        QCOMPARE(settingsFileBytes(), editedFile);  // nothing is written before the answer

        // The answers return without a task to wait for, so the end of the import is seen by
        // polling busy().
        if (answer == u"replace")
            state.replaceExisting();
        else if (answer == u"keep")
            state.keepExisting();
        else
            state.cancelImport();
        QTRY_VERIFY(!state.busy());

        const Home after = Home::now();
        const Preferences lists(key);
        if (answer == u"cancel") {
            // Checked twice: the values as the stores read them, and the file byte for byte, which
            // would also show a stray key.
            QCOMPARE(after, edited);
            QCOMPARE(settingsFileBytes(), editedFile);
            QCOMPARE(state.message(), QStringLiteral("Importação cancelada: nada foi alterado."));
            return;
        }
        // Either way the removed provider is back (at the end of the list), and what only this home
        // has stays.
        QCOMPARE(after.order, (QStringList{keyOf(playlistFile()), key, keyOf(playlist())}));
        // The lists of the removed provider come from the backup with either answer, since nothing
        // was there to collide with.
        QCOMPARE(after.personal.value(keyOf(playlist())), exported.personal.value(keyOf(playlist())));
        QVERIFY(lists.getString(QStringLiteral("video_position_local")));
        const bool replaced = answer == u"replace";
        QCOMPARE(Settings().tvMode(), replaced ? Settings::TvMode::Never : Settings::TvMode::Always);
        QCOMPARE(Settings().providerUserAgent(key), replaced ? QStringLiteral("Agente/2.0") : QStringLiteral("Local/1"));
        // The lists are not merged: replacing gives the two exported favourites, keeping leaves
        // the single local one, and a merge would have given three.
        QCOMPARE(lists.getStringList(QStringLiteral("favorites_live"))->size(), replaced ? 2 : 1);
        // The current provider stays current and logged in.
        QCOMPARE(SavedProviders::current(), key);
        // The backup has no password for this provider, so the one in the keyring must still be
        // there even after "replace".
        const auto credentials = runTask(XtreamAuthService::getUserCredentials()).value();
        QVERIFY(credentials);
        QCOMPARE(credentials->value(QStringLiteral("password")), xtream().password);
    }

    // Each row pairs the bytes of a file with the exact message they must lead to.
    void whatIsNotOursChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString notOurs = QStringLiteral("Backup não importado: o arquivo não é um backup do Velmora Player");
        // Its TV mode is "always" while the seeded home has Never, so a partial import of the cut
        // file would be noticed in the settings.
        const QByteArray valid = BackupDocument::write(Backup{{{QStringLiteral("display/tvMode"), QStringLiteral("always")}},
                                                              {ProviderBackup{xtream().provider, {}, {}, {}}}});
        QTest::newRow("not ours") << json("{'providers':[],'settings':{'display/tvMode':'always'}}") << notOurs;
        // Without its last 5 bytes the document no longer closes, so it has to be refused as
        // incomplete.
        QTest::newRow("truncated") << valid.left(valid.size() - 5) << notOurs + QStringLiteral(" ou está incompleto");
        // The length is given because the text contains zero bytes, at which a plain C string
        // would end.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << notOurs + QStringLiteral(" ou está incompleto");
        // One byte over the limit, the smallest file that has to be refused for its size.
        QTest::newRow("too big") << QByteArray(BackupDocument::maxBytes + 1, ' ')
                                 << QStringLiteral("Backup não importado: o arquivo é grande demais para ser um backup do Velmora Player");
        // The settings in it would be valid; the version number alone must stop the import.
        QTest::newRow("newer version") << json("{'velmora_backup':2,'settings':{'display/tvMode':'always'}}")
                                       << QStringLiteral("Backup não importado: o backup vem de uma versão mais nova do Velmora Player");
        QTest::newRow("missing file") << QByteArray() << QStringLiteral("Backup não importado: não foi possível ler o arquivo");
    }

    // Writes the bytes to a file, imports it and expects a refusal with the given message, no
    // question, no imported signal, and both settings file and keyring as they were.
    void whatIsNotOursChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString file = path(QStringLiteral("bad.json"));
        // The rows share one file name, so the file of the row before has to go, or the
        // missing-file row would find it.
        QFile::remove(file);
        // The row for the missing file is known by the end of its message; for that one no file is
        // written.
        if (!message.endsWith(QStringLiteral("ler o arquivo"))) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        const QByteArray settingsBefore = settingsFileBytes();
        const auto keyringBefore = keyringNow();

        BackupSectionState state;
        QSignalSpy asked(&state, &BackupSectionState::questionRequested);
        QSignalSpy imported(&state, &BackupSectionState::imported);
        // The task itself completes even when the file is refused; the refusal is read from the
        // state.
        QVERIFY(runTask(state.importFile(file)));
        QVERIFY(state.refused());
        QCOMPARE(state.message(), message);
        QCOMPARE(asked.count(), 0);
        QCOMPARE(imported.count(), 0);
        QCOMPARE(settingsFileBytes(), settingsBefore);
        QCOMPARE(keyringNow(), keyringBefore);
    }

    // Values the program would not take from the user are left out, and said so; the rest comes in.
    void valuesThatDoNotFitAreLeftOut()
    {
        // Starts from an empty home, so no question interrupts the import and what is stored
        // afterwards comes from the file alone.
        clearHome();
        // A provider whose type the import does not support: it is left out as a whole and named
        // in the message.
        ProviderBackup unknown{ProviderConfig(QStringLiteral("bk-s"), QStringLiteral("Portal S"),
                                              QStringLiteral("http://127.0.0.1:9"), QStringLiteral("stalker"),
                                              std::nullopt, QStringLiteral("#000000"), QStringLiteral("#FFFFFF"), true),
                               {}, {}, {}};
        // Of the five settings only lastChannel fits: the others are a user agent with a line
        // break, a guide address that is a local file, a relative source path and a tile name. Of
        // the two personal entries the list fits, while the position is a number where seedHome()
        // stores text.
        ProviderBackup known{xtream().provider, xtream().username,
                             {{QStringLiteral("userAgent"), QStringLiteral("Agente\r\nX-Outro: 1")},
                              {QStringLiteral("guideAddresses"), QStringList{QStringLiteral("file:///etc/passwd")}},
                              {QStringLiteral("playlistSource"), QStringLiteral("relativo.m3u")},
                              {QStringLiteral("lastChannel"), QStringLiteral("7")},
                              {QStringLiteral("tile/name"), QStringLiteral("Outro nome")}},
                             {{QStringLiteral("favorites_live"), QStringList{QStringLiteral("{}")}},
                              {QStringLiteral("video_position_1"), qint64(5)}}};
        // Only the volume of 50 is acceptable. The last two keys belong to this home's own
        // bookkeeping and are not taken from a backup.
        const QVariantMap program{{QStringLiteral("display/tvMode"), QStringLiteral("sometimes")},
                                  {QStringLiteral("directory/url"), QStringLiteral("ftp://127.0.0.1")},
                                  {QStringLiteral("guides/refreshHours"), qint64(100000)},
                                  {QStringLiteral("player/volume"), qint64(50)},
                                  {QStringLiteral("secrets/keys"), QStringList{QStringLiteral("x")}},
                                  {QStringLiteral("window/geometry"), QStringLiteral("@Rect(0 0 1 1)")}};
        const QString file = path(QStringLiteral("mixed.json"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(BackupDocument::write(Backup{program, {unknown, known}}));
        out.close();

        BackupSectionState state;
        QVERIFY(runTask(state.importFile(file)));
        QVERIFY2(!state.refused(), qPrintable(state.message()));
        // The 10 are made up of 4 provider settings, 1 personal entry and 5 program settings. The
        // unsupported provider is reported separately.
        QVERIFY2(state.message().contains(QStringLiteral("Ficaram de fora 10 valores")), qPrintable(state.message()));
        QVERIFY2(state.message().contains(QStringLiteral("tipo não suportado: Portal S")), qPrintable(state.message()));
        QCOMPARE(SavedProviders::keys(), QStringList{keyOf(xtream())});
        const Settings settings;
        QCOMPARE(settings.programValues(), (QVariantMap{{QStringLiteral("player/volume"), qint64(50)}}));
        QCOMPARE(settings.providerValues(keyOf(xtream())), (QVariantMap{{QStringLiteral("lastChannel"), QStringLiteral("7")}}));
        // The name comes from the provider itself, not from the "tile/name" value in the file.
        QCOMPARE(settings.providerTile(keyOf(xtream()))->name, QStringLiteral("Provedor X"));
        QCOMPARE(Preferences(keyOf(xtream())).entries().keys(), QStringList{QStringLiteral("favorites_live")});
        // The list of secrets names only the provider just imported; the "x" from the file has not
        // entered it.
        QVERIFY(settings.secretKeys() == QStringList{QStringLiteral("provider/") + keyOf(xtream())});
    }
};

int main(int argc, char *argv[])
{
    // Runs ahead of the application object and everything that opens settings.
    isolatePreferences();
    QCoreApplication app(argc, argv);
    // A QSettings object made without arguments finds its file by the organisation and application
    // names, so these have to be in place before a test runs.
    nameApplication();
    TestBackup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_backup.moc"
