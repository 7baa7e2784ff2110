#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/print/value.h"

namespace print {

// Where a report's rows come from: a cursor that steps through rows and reads
// the fields of the current one by name. A table cursor of the database layer
// is wrapped in one of these; lists and tests use MemoryRows.
class RowSource {
public:
    virtual ~RowSource() = default;
    // Moves to the first row; false when there is none.
    virtual bool first() = 0;
    // Moves to the next row; false when there is none (the source may then
    // keep showing its last row, as a table cursor at its end does).
    virtual bool next() = 0;
    // The index of a field (names match without regard to case), -1 when unknown.
    virtual int fieldIndex(std::string_view name) const = 0;
    // A field of the current row.
    virtual Value value(int field) const = 0;

    // A field of the current row by name; EReportError for an unknown name.
    Value field(std::string_view name) const;
};

// Rows held in memory, with named columns.
class MemoryRows : public RowSource {
public:
    explicit MemoryRows(std::vector<std::string> fields);

    // Appends a row; missing trailing values are null.
    void add(std::vector<Value> row);
    size_t size() const { return rows_.size(); }
    // The value of a field of any row, for tests and handlers that edit rows.
    Value &at(size_t row, int field) { return rows_.at(row).at(field); }

    bool first() override;
    bool next() override;
    int fieldIndex(std::string_view name) const override;
    Value value(int field) const override;

private:
    std::vector<std::string> fields_;
    std::vector<std::vector<Value>> rows_;
    size_t current_ = 0;
};

} // namespace print
