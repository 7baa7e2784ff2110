/*
 * Reads fields by name on top of the index-based row interface, and keeps rows in memory behind a
 * cursor that starts on the first row.
 */
#include "platform/print/row_source.h"

#include "platform/core/cp1252.h"
#include "platform/print/errors.h"

namespace print {

Value RowSource::field(std::string_view name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw EReportError("Field \"" + std::string(name) + "\" not found");
    return value(index);
}

MemoryRows::MemoryRows(std::vector<std::string> fields) : fields_(std::move(fields)) {}

void MemoryRows::add(std::vector<Value> row)
{
    // Brings each row to the column count: short rows gain default values, and surplus values are
    // cut off.
    row.resize(fields_.size());
    rows_.push_back(std::move(row));
}

bool MemoryRows::first()
{
    current_ = 0;
    return !rows_.empty();
}

bool MemoryRows::next()
{
    // Stays on the last row at the end: with three rows, current_ stops at 2. Adding 1 instead of
    // subtracting it from size() keeps the test right for an empty list.
    if (current_ + 1 >= rows_.size())
        return false;
    ++current_;
    return true;
}

int MemoryRows::fieldIndex(std::string_view name) const
{
    for (size_t i = 0; i < fields_.size(); ++i)
        if (plat::sameTextNoCase(fields_[i], name))
            return int(i);
    return -1;
}

Value MemoryRows::value(int field) const
{
    if (rows_.empty() || field < 0 || size_t(field) >= fields_.size())
        return {};
    return rows_[current_][field];
}

} // namespace print
