// GoalsWizardCommand: the document's goals offered, the chosen ones handed back to it.
#include "app/GoalsWizardCommand.h"

#include "document/PelquornDoc.h"

LRESULT GoalsWizardCommand::OnFindGoalsWizard(WORD, WORD, HWND, bool&)
{
    std::vector<Goal> offered;
    m_document.DownloadGoals(offered);
    std::vector<Goal> chosen;
    if (m_dialogs.ChooseGoals(offered, chosen))
        m_document.AddGoalTasks(chosen);
    return 0;
}

void GoalsWizardCommand::OnNewPlan()
{
    bool handled = true;
    OnFindGoalsWizard(0, ID_FIND_GOALS_WIZARD, nullptr, handled);
}
