// LoginCommand: the Login command: the online account's dialog, offered again until a login succeeds or is cancelled.
#pragma once

#include <windows.h>

#include "document/Document.h"
#include "document/IDocumentDialogs.h"
#include "document/IOnlineSession.h"
#include "foundation/MessageMap.h"
#include "resources/DocumentCommandIds.h"

class LoginCommand {
public:
    // A failed login is shown through the document's prompts.
    LoginCommand(CDocument& document, IDocumentDialogs& dialogs, IOnlineSession& session)
        : m_document(document), m_dialogs(dialogs), m_session(session)
    {
    }

    BEGIN_MIXIN_MESSAGE_MAP(LoginCommand)
        ON_COMMAND(ID_LOGIN, OnLogin)
    END_MESSAGE_MAP()

    // Starts from the remembered user and the password the session keeps.
    LRESULT OnLogin(WORD code, WORD id, HWND control, bool& handled);

private:
    CDocument& m_document;
    IDocumentDialogs& m_dialogs;
    IOnlineSession& m_session;
};
