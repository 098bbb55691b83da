// LeftOutValues: the values of records brought in from outside that could not be read and were left out, for one notice.
#pragma once

#include <vector>

#include "foundation/EString.h"

class LeftOutValues {
public:
    enum Kind { kDeadline, kEstimation };
    struct Value {
        Kind kind = kDeadline;
        // The row of the file an import script named the record by; 0 when none.
        long row = 0;
        // The record's name, for a record without a row.
        EString record;
        // As the record held it, its start only.
        EString text;
    };
    // The values kept to be named; those after them are only counted.
    static constexpr size_t kNamed = 5;
    // The start of a value kept to name it.
    static constexpr size_t kQuoted = 40;

    void Note(Kind kind, long row, const EString& record, const EString& text);

    int Count() const { return m_count; }
    const std::vector<Value>& Named() const { return m_named; }

private:
    int m_count = 0;
    std::vector<Value> m_named;
};
