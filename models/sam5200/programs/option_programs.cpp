/*
 * Supplies default rows for the function key and system option tables, and converts the M tax
 * status between table columns and its byte in the record. For that byte the base tax class
 * handles the record first, then the code here writes or reads the status on top. Sending,
 * receiving and the rule for typed values share one test of the tax number, which decides whether
 * the low digit holds flags or is part of the status.
 */
#include <string>

#include "framework/record_layout.h"
#include "framework/table_def.h"
#include "framework/wire_codecs.h"
#include "models/sam5200/programs/programs.h"
#include "platform/core/cp1252.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// Position is the key number less one, so reordering these renames keys.
const char *const defaultKeys[tEcrPrgSam5200FunctionKeys::kKeys] = {
    "Nosale",      "%1",         "%2",          "%3",         "%4",         "%5",         "X/Time",
    "Add Check",   "Cancel",     "Cash",        "Charge 1",   "Charge 2",   "Charge 3",   "Charge 4",
    "Charge 5",    "Charge 6",   "Charge 7",    "Charge 8",   "Check Cash", "Endorse",    "Check",
    "Check #",     "Clear",      "Clerk",       "Conv1",      "Conv2",      "Conv3",      "Conv4",
    "Drive thru",  "Eat in",     "Error Corr",  "FD Shift",   "FD Subtotal", "FD Tend",   "Guest",
    "PLU Key",     "Macro 1",    "Macro 2",     "Macro 3",    "Macro 4",    "Macro 5",    "Macro 6",
    "Macro 7",     "Macro 8",    "Macro 9",     "Macro 10",   "Return",     "Modifier 1", "Modifier 2",
    "Modifier 3",  "Modifier 4", "Modifier 5",  "P/BAL",      "PO 1",       "PO 2",       "PO 3",
    "Feed key",    "Print Check", "Promo",      "RA 1",       "RA 2",       "RA 3",       "Subtotal",
    "Scale",       "Service",    "Table",       "Tare",       "Take Out",   "Tax Exempt", "Tax 1",
    "Tax 2",       "Tax 3",      "Tax 4",       "Tip",        "VOID",       "Waste",      "Validation",
    "Rcpt On/Off", "JFEED",      "InActive",    "NonAdd#",    "Finalize",   "Payment",    "Paytend"};

// The M tax status byte: two decimal digits, one a nibble.
constexpr int kStatusTens = 10;
constexpr int kFirstGstTax = 4;
// The index is the flag's bit in the low digit: GSTTax1 adds 1, GSTTax2 adds 2 and GSTTax3 adds 4.
const char *const gstColumns[] = {"GSTTax1", "GSTTax2", "GSTTax3"};
constexpr TRecordField kStatusField{tEcrPrgSam5200MTax::kStatusAt, 1, TRecordCodec::Bcd, "TStatus"};

// Whether tax Number is one of those whose status holds GST flags.
bool gstTax(std::optional<std::int64_t> Number)
{
    // An empty Number compares less than any value, so a row without a tax number counts as not
    // GST.
    return Number >= kFirstGstTax;
}

// Whether the row's tax, as it shows, is one of those (a fraction is no tax's number).
bool gstTax(const db::DataSet &Row)
{
    return gstTax(HeldWhole(Row.FieldByName("Tax Number")));
}

// The status a tax takes: the whole byte's two digits, or for a GST tax its
// tens digit alone.
TTypedRule statusRule(bool Gst)
{
    // Allows 0, 10 and 20 only, which leaves the units digit free for the flags.
    if (Gst)
        return {.Least = 0, .Greatest = 2 * kStatusTens, .Step = kStatusTens};
    return FieldTypedRule(kStatusField);
}

} // namespace

const char *tEcrPrgSam5200FunctionKeys::DefaultDescription(int Number)
{
    // Must come before the lookup, which would otherwise read outside the array.
    CheckRange(Number, 1, kKeys);
    return defaultKeys[Number - 1];
}

void tEcrPrgSam5200FunctionKeys::CreateDeflt(db::Table &Table)
{
    for (int number = 1; number <= kKeys; ++number) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(number);
        Table.FieldByName("Description").SetAsString(DefaultDescription(number));
        Table.Post();
    }
}

void tEcrPrgSam5200SysOptions25::CreateDeflt(db::Table &Table)
{
    Table.Append();
    Table.FieldByName("DisplayType").SetAsInteger(0);
    Table.Post();
}

void tEcrPrgSam5200SysOptions46::CreateDeflt(db::Table &Table)
{
    // DisplayType is a boolean in this table but an integer in the SysOptions25 one, so the two
    // defaults are set differently.
    Table.Append();
    Table.FieldByName("DisplayType").SetAsBoolean(false);
    Table.FieldByName("Embedded Barcodes").SetAsInteger(0);
    Table.Post();
}

void tEcrPrgSam5200MTax::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam5200Tax::BufFromRec(Buf, Table, Pos, Index);
    // Two decimal digits, as the register writes it and a receive reads it.
    const bool gst = gstTax(ColumnWhole(Table.FieldByName("Tax Number")));
    const std::int64_t status = ColumnUnits(kStatusField, Table.FieldByName("TStatus"));
    // Checked before packing, since the arithmetic below relies on a status of at most two digits
    // and, for a GST tax, on a zero units digit.
    CheckCodedNumber("TStatus", status, statusRule(gst));
    // Status 15 becomes 1 * 16 + 5, the byte 15 hex.
    std::int64_t byte = (status / kStatusTens) * 16 + status % kStatusTens;
    // The flags add at most 7, so the low nibble stays a decimal digit: status 10 with GSTTax1 and
    // GSTTax3 gives 15 hex.
    if (gst)
        for (int bit = 0; bit < 3; ++bit)
            if (Table.FieldByName(gstColumns[bit]).AsBoolean())
                byte += 1 << bit;
    try {
        wire::BinToBuf(Buf, Pos + kStatusAt, 1, false, false, byte);
    } catch (const std::exception &e) {
        throw EFieldConvertError("TStatus", e.what());
    }
}

bool tEcrPrgSam5200MTax::CarriesOnRow(const db::Field &Field)
{
    // The GST flag columns count only on rows whose tax has them; other columns do on every row.
    const std::string &column = Field.FieldName();
    return !IsNumberedColumn(column, "GSTTax") || gstTax(Field.DataSet());
}

std::optional<TTypedRule> tEcrPrgSam5200MTax::SendRule(const db::Field &Field)
{
    if (plat::sameTextNoCase(Field.FieldName(), "TStatus"))
        return statusRule(gstTax(Field.DataSet()));
    return tEcrPrgSam5200Tax::SendRule(Field);
}

void tEcrPrgSam5200MTax::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam5200Tax::BufToRec(Table, Buf, Pos, Index);
    const std::uint8_t byte = Buf[std::size_t(Pos + kStatusAt)];
    // A nibble above 9 is refused before any column below is set.
    if ((byte >> 4) > 9 || (byte & 0x0F) > 9)
        throw plat::EConvertError("Tax status byte " + std::to_string(byte) + " is not two decimal digits");
    int v = (byte >> 4) * kStatusTens + (byte & 0x0F);
    int status = v;
    if (gstTax(Table)) {
        // Splits the value into status and flags: 15 hex reads as 15, giving status 10 and a
        // remainder of 5, so GSTTax1 and GSTTax3 are set.
        status = v >= 20 ? 20 : v >= 10 ? 10 : 0;
        v -= status;
    } else {
        // Leaves no bits for the loop below, so the flags of other taxes are stored as false.
        v = 0;
    }
    Table.FieldByName("TStatus").SetAsInteger(status);
    // A remainder above 7 sets no flag at all: 18 gives status 10 and remainder 8.
    for (int bit = 0; bit < 3; ++bit)
        Table.FieldByName(gstColumns[bit]).SetAsBoolean(v <= 7 && (v >> bit) & 1);
}
