// GoalsWizardCommand: the goals wizard: the goals offered in their dialog, the chosen ones made tasks; also after every new plan.
#pragma once

#include <windows.h>

#include "document/IDocumentDialogs.h"
#include "document/INewPlanListener.h"
#include "foundation/MessageMap.h"
#include "resources/DocumentCommandIds.h"

class CPelquornDoc;

class GoalsWizardCommand : public INewPlanListener {
public:
    GoalsWizardCommand(CPelquornDoc& document, IDocumentDialogs& dialogs) : m_document(document), m_dialogs(dialogs) {}

    BEGIN_MIXIN_MESSAGE_MAP(GoalsWizardCommand)
        ON_COMMAND(ID_FIND_GOALS_WIZARD, OnFindGoalsWizard)
    END_MESSAGE_MAP()

    // Cancel adds nothing; OK adds the chosen goals, none as well.
    LRESULT OnFindGoalsWizard(WORD code, WORD id, HWND control, bool& handled);
    void OnNewPlan() override;

private:
    CPelquornDoc& m_document;
    IDocumentDialogs& m_dialogs;
};
