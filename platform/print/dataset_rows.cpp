/*
 * Feeds a report from a data set: first() and next() move its current row and tell whether there
 * is one, and value() reads that row's fields by the index fieldIndex() found.
 */
#include "platform/print/dataset_rows.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace print {

bool DataSetRows::first()
{
    dataSet_.First();
    return !dataSet_.Eof();
}

bool DataSetRows::next()
{
    dataSet_.Next();
    return !dataSet_.Eof();
}

int DataSetRows::fieldIndex(std::string_view name) const
{
    // Compares addresses, so which names match is left to FindField; a null result equals no
    // field's address and ends in -1.
    for (int i = 0; i < dataSet_.FieldCount(); ++i)
        if (&dataSet_.Fields(i) == dataSet_.FindField(name)) return i;
    return -1;
}

Value DataSetRows::value(int index) const
{
    const db::Field &f = dataSet_.Fields(index);
    const db::Value shown = f.ShownValue();
    if (shown.isNull()) return {};
    // The field's declared type picks the kind; ftCurrency is read as a float too but becomes
    // money.
    switch (f.DataType()) {
    case db::ftSmallint:
    case db::ftInteger:
    case db::ftAutoInc:
    case db::ftLargeint: return Value::ofInteger(shown.asInteger());
    case db::ftFloat:
    case db::ftBCD: return Value::ofFloat(shown.asFloat());
    case db::ftCurrency: return Value::ofMoney(shown.asFloat());
    case db::ftBoolean: return Value::ofBoolean(shown.asBoolean());
    case db::ftDate: return Value::ofDate(shown.asDateTime());
    case db::ftTime: return Value::ofTime(shown.asDateTime());
    case db::ftDateTime: return Value::ofDateTime(shown.asDateTime());
    default: return Value::ofText(shown.asString());
    }
}

} // namespace print
