/*
 * Packs the PLU flags and type into a decimal status number and unpacks them again. Each digit but
 * the type's holds flags as bits, and kPluStatusFlags says which digit and bit belong to which
 * column, so both directions follow the same table.
 */
#include "models/sam5100/programs/plu_status.h"

#include <string>
#include <vector>

#include "framework/errors.h"
#include "framework/record_layout.h"
#include "models/sam5100/programs/records.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace sam5100 {

namespace {

constexpr int kDigits = 8;
constexpr const char *kPluType = "PLU Type";

// The flag columns and "PLU Type" of a table, looked up once for as long as
// the table keeps its fields (the last table only: a receive stores its rows
// into one).
struct TStatusColumns {
    const db::DataSet *Table = nullptr;
    std::uint64_t Serial = 0;
    std::vector<db::Field *> Flags;
    db::Field *Type = nullptr;
};

const TStatusColumns &statusColumns(const db::DataSet &Row)
{
    static TStatusColumns last;
    // The serial is compared as well as the address, so that field pointers are looked up again
    // once the table's fields have changed.
    if (last.Table != &Row || last.Serial != Row.FieldsSerial()) {
        TStatusColumns made;
        for (const TPluStatusFlag &f : kPluStatusFlags)
            made.Flags.push_back(&Row.FieldByName(f.Column));
        made.Type = &Row.FieldByName(kPluType);
        made.Table = &Row;
        made.Serial = Row.FieldsSerial();
        last = std::move(made);
    }
    return last;
}

} // namespace

std::int64_t PluStatusFromRow(const db::DataSet &Row)
{
    // Digits count from 1 at the left, and element 0 stays unused. Flags on bits 0 and 2 of one
    // digit make it 5.
    int digits[kDigits + 1] = {};
    for (const TPluStatusFlag &f : kPluStatusFlags)
        if (Row.FieldByName(f.Column).AsBoolean())
            digits[f.Digit] |= 1 << f.Bit;
    const std::int64_t type = ColumnWhole(Row.FieldByName(kPluType));
    CheckRange(type, 0, 9);
    digits[kPluTypeDigit] = int(type);
    std::int64_t status = 0;
    for (int i = 1; i <= kDigits; ++i)
        status = status * 10 + digits[i];
    return status;
}

void PluStatusToRow(std::int64_t Status, db::DataSet &Row)
{
    // Status 1203 becomes "00001203", so digit 5 is 1 and digit 8 is 3.
    std::string s = std::to_string(Status);
    if (s.size() < kDigits)
        s.insert(0, kDigits - s.size(), '0');
    auto digit = [&s](int i) { return s[std::size_t(i - 1)] - '0'; };
    const TStatusColumns &columns = statusColumns(Row);
    // Flags was filled in the order of kPluStatusFlags, so the running index pairs each flag with
    // its field.
    std::size_t at = 0;
    for (const TPluStatusFlag &f : kPluStatusFlags)
        columns.Flags[at++]->SetAsBoolean((digit(f.Digit) >> f.Bit) & 1);
    columns.Type->SetAsInteger(digit(kPluTypeDigit));
}

} // namespace sam5100
