// PropertiesCommand: the plan's properties read, edited in their dialog and stored.
#include "app/PropertiesCommand.h"

#include "document/PelquornDoc.h"

LRESULT PropertiesCommand::OnProperties(WORD, WORD, HWND, bool&)
{
    DocProperties properties;
    if (m_document.GetProperties(properties) && m_dialogs.EditProperties(properties))
        m_document.SetProperties(properties);
    return 0;
}
