/*
 * Holds a record's deadline, 0 for none, and gives it as a floored day, as display text or as XML
 * date text; TakeEditedDeadline compares by those floored days.
 */
#include "document/model/EstimatedCard.h"

#include <cmath>

#include "foundation/Clock.h"
#include "foundation/Locale.h"
#include "foundation/TimeParser.h"

EstimatedCard::EstimatedCard(int id, const EString& name, const EString& description, double deadline)
    : NamedEntry(id, name, description), m_deadline(deadline)
{
}

double EstimatedCard::GetDeadline() const
{
    return std::floor(m_deadline == 0 ? Clock::Now() : m_deadline);
}

void EstimatedCard::TakeEditedDeadline(double shown, double edited)
{
    // With no deadline the editor is shown today, say 45000; an edit to 45000.6 floors to the same
    // day, so the deadline stays 0.
    if (std::floor(edited) != std::floor(shown))
        m_deadline = edited;
}

EString EstimatedCard::GetDeadlineText() const
{
    return FormatOleDate(GetDeadline());
}

EString EstimatedCard::GetDeadlineXmlText() const
{
    return DateParser::FormatDate(m_deadline);
}

void EstimatedCard::SetDeadlineXmlText(const EString& text)
{
    m_deadline = DateParser::ParseDate(text);
}

bool EstimatedCard::operator==(const EstimatedCard& other) const
{
    return NamedEntry::operator==(other) && m_deadline == other.m_deadline;
}
