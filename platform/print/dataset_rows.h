#pragma once

#include <vector>

#include "platform/print/row_source.h"

namespace db {
class DataSet;
class Field;
} // namespace db

namespace print {

// A report's rows read from a table or query of the table engine. Stepping
// moves the data set's own current row, as the report printer did with its
// data set; fields are read through their typed values, as each shows its row
// (db::Field::ShownValue), blank fields and those the row does not carry as null.
class DataSetRows : public RowSource {
public:
    explicit DataSetRows(db::DataSet &dataSet) : dataSet_(dataSet) {}

    bool first() override;
    bool next() override;
    int fieldIndex(std::string_view name) const override;
    Value value(int field) const override;

private:
    db::DataSet &dataSet_;
};

} // namespace print
