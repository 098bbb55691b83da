// LoginCommand: the login dialog and the session's answer.
#include "app/LoginCommand.h"

#include "foundation/Options.h"

LRESULT LoginCommand::OnLogin(WORD, WORD, HWND, bool&)
{
    EString user = Options::GetUserName();
    EString password = m_session.GetStoredPassword();
    // Remember starts checked only when both user name and stored password are non-empty.
    bool remember = !user.IsEmpty() && !password.IsEmpty();
    while (m_dialogs.EditLogin(user, password, remember)) {
        if (m_session.Login(user, password, remember))
            break;
        // The dialog then reopens with the values the user last entered.
        m_document.Prompts().ShowError(m_session.GetLastError());
    }
    return 0;
}
