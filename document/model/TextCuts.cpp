/*
 * Cuts texts to their TextLimits and tallies, for each kind, how many were cut and the name of the
 * first record cut. The record overloads write a text back only when it was cut. FitTask,
 * FitCategory and FitEntry do the same work on loose strings before a record exists. Every path
 * ends in FitText, which cuts and then calls Note.
 */
#include "document/model/TextCuts.h"

#include "document/model/TextLimits.h"

void TextCuts::Fit(TaskCard& task)
{
    FitName(task, TextLimits::kTaskName, kTaskNames);
    // The name is fitted first, so a cut description is noted under the name as it was kept.
    FitDescription(task, task.GetName());
}

void TextCuts::FitTask(EString& name, EString& description)
{
    // Name before description here too, so the next line notes a cut description under the name
    // already cut.
    FitText(name, TextLimits::kTaskName, kTaskNames, name);
    FitText(description, TextLimits::kDescription, kDescriptions, name);
}

void TextCuts::FitCategory(EString& name, EString& description)
{
    FitText(name, TextLimits::kCategoryName, kCategoryNames, name);
    FitText(description, TextLimits::kDescription, kDescriptions, name);
}

void TextCuts::FitEntry(EString& description, const EString& taskName)
{
    FitText(description, TextLimits::kDescription, kDescriptions, taskName);
}

void TextCuts::Fit(Category& category)
{
    FitName(category, TextLimits::kCategoryName, kCategoryNames);
    FitDescription(category, category.GetName());
}

void TextCuts::Fit(TaskPlanEntry& entry, const EString& taskName)
{
    FitDescription(entry, taskName);
}

bool TextCuts::Any() const
{
    for (const Cut& cut : m_cuts)
        if (cut.count > 0)
            return true;
    return false;
}

void TextCuts::FitName(NamedEntry& record, size_t limit, Kind kind)
{
    EString name = record.GetName();
    if (FitText(name, limit, kind, name))
        record.SetName(std::move(name));
}

void TextCuts::FitDescription(NamedEntry& record, const EString& owner)
{
    EString description = record.GetDescription();
    if (FitText(description, TextLimits::kDescription, kDescriptions, owner))
        record.SetDescription(std::move(description));
}

// The owner is named by reference: a name being cut is noted as it was kept.
bool TextCuts::FitText(EString& text, size_t limit, Kind kind, const EString& owner)
{
    if (!TextLimits::Cut(text, limit))
        return false;
    Note(kind, owner);
    return true;
}

void TextCuts::Note(Kind kind, const EString& name)
{
    Cut& cut = m_cuts[kind];
    // Only the cut that finds count at 0 sets first; every later cut of that kind only adds to the
    // count.
    if (cut.count++ == 0)
        cut.first = name;
}
