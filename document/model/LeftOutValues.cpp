#include "document/model/LeftOutValues.h"

#include "document/model/TextLimits.h"

void LeftOutValues::Note(Kind kind, long row, const EString& record, const EString& text)
{
    ++m_count;
    if (m_named.size() >= kNamed)
        return;
    // A value of a file may be a hundred thousand characters of anything.
    EString quoted = text;
    if (TextLimits::Cut(quoted, kQuoted))
        quoted += L"...";
    m_named.push_back(Value{kind, row, record, std::move(quoted)});
}
