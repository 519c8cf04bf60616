/*
 * Tests the login state object directly: the layout chosen from a window size, the focus signal
 * that follows, and what happens to the form when a provider is missing, chosen or dropped. Tests
 * that need an object build their own, so no state passes between them. Where a signal matters, a
 * QSignalSpy is made before the call under test, because a spy records nothing emitted before it
 * exists.
 */
#include "screens/login/login_screen_state.h"

#include "async_test.h"

#include <QSignalSpy>
#include <QtTest>

using velmora::LoginScreenState;
using velmora::ProviderConfig;

// The login screen's decisions that need no window and no network.
class TestLoginScreenState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decidesTvLayout_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("tv");

        QTest::newRow("1280x720") << QSizeF(1280, 720) << true;
        // Width decides here: 960 is enough at ratio 1.2, while 900 at 1.29 in the next row is
        // not. A narrower window needs a ratio above 1.6, so 805/500 = 1.61 passes and 800/500 =
        // 1.6 does not.
        QTest::newRow("960 wide, ratio 1.2") << QSizeF(960, 800) << true;
        QTest::newRow("900x700, ratio 1.29") << QSizeF(900, 700) << false;
        QTest::newRow("ratio just above 1.6") << QSizeF(805, 500) << true;
        QTest::newRow("ratio exactly 1.6") << QSizeF(800, 500) << false;
        QTest::newRow("square") << QSizeF(1000, 1000) << false;
        QTest::newRow("portrait") << QSizeF(600, 900) << false;
        QTest::newRow("wide portrait") << QSizeF(1080, 1920) << false;
    }

    void decidesTvLayout()
    {
        QFETCH(QSizeF, size);
        QFETCH(bool, tv);
        QCOMPARE(LoginScreenState::isTvSize(size), tv);
    }

    void tvLayoutFocusesTheProviderButton()
    {
        LoginScreenState state;
        QSignalSpy focus(&state, &LoginScreenState::focusRequested);
        // The portrait size goes first to show that deciding on the other layout asks for no
        // focus; the count then rises from 0 to 1 with the TV size.
        state.decideLayout(QSizeF(600, 900));
        QCOMPARE(focus.size(), 0);
        state.decideLayout(QSizeF(1280, 720));
        QCOMPARE(focus.size(), 1);
        QCOMPARE(focus.first().first().value<LoginScreenState::FocusTarget>(),
                 LoginScreenState::FocusTarget::Provider);
    }

    void loginWithoutProviderAsksForOne()
    {
        LoginScreenState state;
        state.usernameController = QStringLiteral("a");
        state.passwordController = QStringLiteral("b");
        // Both text fields are filled, so the missing provider is the one thing left to complain
        // about.
        QVERIFY(runTask(state._handleLogin()));
        QCOMPARE(state.loginError, std::optional(QStringLiteral("Selecione um provedor")));
        QVERIFY(!state.isLoggingIn);
    }

    void choosingAProviderClearsTheForm()
    {
        LoginScreenState state;
        state.usernameController = QStringLiteral("a");
        state.passwordController = QStringLiteral("b");
        state.loginError = QStringLiteral("Credenciais inválidas ou servidor offline");
        QSignalSpy focus(&state, &LoginScreenState::focusRequested);
        const ProviderConfig provider = ProviderConfig::fromJson(nlohmann::ordered_json{{"id", "p"}});
        state._selectProvider(provider);
        QCOMPARE(state.selectedProvider, std::optional(provider));
        QVERIFY(state.usernameController.isEmpty());
        QVERIFY(state.passwordController.isEmpty());
        QVERIFY(!state.loginError);
        QCOMPARE(focus.first().first().value<LoginScreenState::FocusTarget>(),
                 LoginScreenState::FocusTarget::Username);

        QSignalSpy selector(&state, &LoginScreenState::providerSelectorRequested);
        state.changeProvider();
        QVERIFY(!state.selectedProvider);
        QCOMPARE(selector.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLoginScreenState)
#include "tst_login_screen_state.moc"
