/*
 * Times are OLE dates held as doubles: whole days plus a fraction of the day, so hours convert by
 * dividing or multiplying by 24. A finish is cut at the start day's end as EndOfDayTime gives it,
 * and KeptDuration compares the cut finish with the uncut one. For example, 22:00 plus 5 h stops
 * at 23:59 and keeps 119/60 hours.
 */
#include "dialogs/DayTimeRules.h"

#include <cmath>

#include "document/model/DateFunctions.h"
#include "foundation/Locale.h"
#include "foundation/TimeParser.h"

double FinishFromDuration(double start, double durationHours)
{
    const double dayEnd = OleDateFloor(start) + EndOfDayTime();
    const double finish = start + durationHours / 24.0;
    return finish > dayEnd ? dayEnd : finish;
}

double DurationFromTimes(double start, double finish)
{
    return (finish - start) * 24.0;
}

double KeptDuration(double start, double durationHours)
{
    const double finish = FinishFromDuration(start, durationHours);
    return finish < start + durationHours / 24.0 ? DurationFromTimes(start, finish) : durationHours;
}

bool TimeChanged(double before, double after)
{
    // Half a second in day units; smaller differences count as the same typed time.
    return std::fabs(after - before) * 86400.0 >= 0.5;
}

double ProposedDuration(double estimation, double scheduled, bool recurring)
{
    if (recurring)
        return estimation;
    return scheduled < estimation ? estimation - scheduled : 0.5;
}

EString FormatHoursText(double hours)
{
    // Rounded to hundredths first; 1/3 gives 33, shown as "0.33".
    const long long hundredths = std::llround(std::fabs(hours) * 100.0);
    EString text = EString::Formatted(L"%lld%c%02lld", hundredths / 100, Locale::GetDecimalSeparator(), hundredths % 100);
    text.TrimRight(L"0");
    text.TrimRight(L".,");
    if (text.empty())
        text = L"0";
    if (hours < 0 && hundredths != 0)
        text.insert(0, 1, L'-');
    return text;
}
