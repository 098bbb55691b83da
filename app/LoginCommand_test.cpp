/*
 * Drives the Login command through the fixture's scripted dialogs and session: a failed login
 * shows the session's error and reopens the dialog as the user left it, a success ends the loop,
 * and the remember box starts from the stored name and password.
 */
#include <gtest/gtest.h>

#include "app/LoginCommand.h"
#include "document/PelquornDocTestSupport.h"
#include "foundation/Options.h"

namespace {

class LoginCommandTest : public PlanDocTest {
protected:
    void Command()
    {
        SendCommandTo(command, ID_LOGIN);
    }

    LoginCommand command{document, dialogs, session};
};

} // namespace

TEST_F(LoginCommandTest, LoginIsOfferedAgainUntilItSucceedsOrIsCancelled)
{
    Options::SetUserName(L"ann");
    session.storedPassword = L"secret";
    dialogs.logins = {ScriptedDialogs::Login{L"ann", L"wrong", true}, ScriptedDialogs::Login{L"ann", L"right", false}};
    // The first attempt fails, so the dialog reopens; the second succeeds and ends the loop.
    session.loginAnswers = {false, true};
    Command();
    EXPECT_EQ(session.loginUsers.size(), 2u);
    EXPECT_EQ(prompts.errors, std::vector<EString>{L"Wrong password"});
    ASSERT_EQ(dialogs.shownLogins.size(), 2u);
    EXPECT_EQ(dialogs.shownLogins[0].user, L"ann");
    EXPECT_EQ(dialogs.shownLogins[0].password, L"secret");
    EXPECT_TRUE(dialogs.shownLogins[0].remember);
    EXPECT_EQ(dialogs.shownLogins[1].password, L"wrong") << "as the user left it";
    EXPECT_TRUE(session.IsLoggedIn());

    const struct {
        EString user;
        EString stored;
        bool remember;
    } cases[] = {{L"", L"secret", false}, {L"ann", L"", false}, {L"ann", L"pw", true}};
    for (const auto& c : cases) {
        Options::SetUserName(c.user);
        session.storedPassword = c.stored;
        // Cleared so each case counts only its own dialog.
        dialogs.shownLogins.clear();
        Command();
        ASSERT_EQ(dialogs.shownLogins.size(), 1u);
        EXPECT_EQ(dialogs.shownLogins[0].remember, c.remember);
    }
}
