// ArrangeDeadlinesCommand: the schedule chosen in its dialog, the deadlines arranged by it.
#include "app/ArrangeDeadlinesCommand.h"

#include "document/PelquornDoc.h"
#include "foundation/Clock.h"

LRESULT ArrangeDeadlinesCommand::OnArrangeDeadlines(WORD, WORD, HWND, bool&)
{
    double startDate = Clock::Now() + 1.0;
    double loadFactor = m_document.GetLoadFactor();
    if (!m_dialogs.ChooseDeadlineSchedule(startDate, loadFactor))
        return 0;
    m_document.ArrangeDeadlines(startDate, loadFactor);
    m_document.SetLoadFactor(loadFactor);
    m_document.Notify(nullptr, NotifyCode::kTasksChanged);
    return 0;
}
