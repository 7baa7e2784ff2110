/*
 * Holds the byte maps of the PLU group's records and the definitions of the tables they are kept
 * in. A map entry gives offset, width, codec and column, then a bit number for flags or the
 * decimals for numbers. Most tables are derived from their map through columnsOf, with column
 * types overridden where needed and columns added that the record lacks. An offset must therefore
 * agree with the record sizes in the class rows, and a column name with the code that looks it up.
 * Each definition is built on the first call and then shared by reference.
 */
#include "models/sam1000/programs/plu_layouts.h"

#include <string>
#include <vector>

#include "framework/table_def.h"
#include "models/sam1000/programs/records.h"
#include "models/sam1000/programs/tables.h"

namespace sam1000 {

using namespace db;

namespace {

using C = TRecordCodec;
constexpr TRecordScale HalfEven = TRecordScale::HalfEven;

// A PLU code: 14 BCD digits, the column's value to the nearest whole number.
#define SAM1000_PLU_CODE(At, Column) {At, 7, C::Bcd, Column, 0, Nearest}

// The price columns are absent, since their number depends on the register's price levels. Bytes 0
// to 32 are the same for each; the last one holds three flags.
const TRecordField plu[] = {
    SAM1000_PLU_CODE(0, "Code"),
    {7, 16, C::Text, "Descriptor"},
    {23, 1, C::Bcd, "Lnk Grp1"},
    {24, 2, C::Bcd, "Lnk Stat Grp"},
    {26, 2, C::Bcd, "Lnk WLU"},
    {28, 2, C::Bcd, "Count"},
    {30, 2, C::Bcd, "Lnk Recipe"},
    {32, 1, C::Bit, "Inactive", 6},
    {32, 1, C::Bit, "Preset", 5},
    {32, 1, C::Bit, "Override", 4},
};

// Byte 2 is shared: two bits say what the second field contains, and a separate bit is the price
// check. The width of 2 there counts bits, as "Tab F2" already starts at byte 3.
const TRecordField nonPlu[] = {
    {0, 1, C::Bcd, "Length F1"},
    {1, 1, C::Bcd, "Length F2"},
    {2, 2, C::Bits, "Content F2", 5},
    {2, 1, C::Bit, "Price Chk", 2},
    {3, 1, C::Bcd, "Tab F2"},
};

// The status group of every generation up to its 38th byte.
#define SAM1000_STATUS_GROUP                                                                       \
    {0, 12, C::Text, "Descriptor"},                                                                \
        SAM1000_FLAGS6(12, "Tax Rate1", "Tax Rate2", "Tax Rate3", "Tax Rate4", "Tax Rate5", "Tax Rate6"), \
        SAM1000_FLAGS6(13, "Inactive", "Single Item", "Condiment", "Comp Condiment", "Negative", "Hash"), \
        SAM1000_FLAGS6(14, "Gallon", "Food Stamp", "Scale", "Auto Scale", "Memo", "Stock"),       \
        SAM1000_FLAGS6(15, "Neg Inventory", "Promo", "Waste", "Discount", "Surcharge", "Validation"), \
        SAM1000_FLAGS6(16, "Non Add", "Print KV", "Print KP1", "Print KP2", "Print KP3", "Print KP4"), \
        SAM1000_FLAGS6(17, "Print KP5", "Print KP6", "Print KP7", "Print KP8", "Print KP9", "Red KP"), \
        SAM1000_FLAGS6(18, "Receipt", "Journal", "Screen", "Guest Chk", "Price Chk", "Rcpt Dtl"),  \
        {19, 1, C::Bit, "Grill", 6}, {19, 1, C::Bit, "Red Receipt", 4}, {19, 1, C::Bit, "Print KP", 2}, \
        {20, 1, C::Bcd, "Auto Tare"}, {21, 1, C::Bcd, "Display Color"}, {22, 1, C::Bcd, "Auto Grill"}, \
        {23, 1, C::Bcd, "Grp Link2"}, {24, 1, C::Bcd, "Grp Link3"}, {25, 2, C::Bcd, "PMix Grp1"},  \
        {27, 2, C::Bcd, "PMix Grp2"}, SAM1000_PLU_CODE(29, "Lnkd PLU"), {36, 1, C::Bcd, "KV Grp"}, \
        {37, 1, C::Bcd, "Donut"}

// The last field, "Donut", is byte 37, which gives the record its 38 bytes.
const TRecordField statusGrp[] = {SAM1000_STATUS_GROUP};
// One byte more at offset 38, matching the 39 bytes of the class row.
const TRecordField statusGrp047[] = {SAM1000_STATUS_GROUP, {38, 1, C::Bcd, "Age Verf"}};
// Repeats byte 38 and adds two bytes at 39 and 40, for 41 in all. The link holds up to four BCD
// digits.
const TRecordField statusGrp324[] = {SAM1000_STATUS_GROUP, {38, 1, C::Bcd, "Age Verf"},
                                     {39, 2, C::Bcd, "MandMLink"}};

// The count is missing on purpose: its width follows from the register's memory, and the stock
// class codes it after these 7 bytes.
const TRecordField pluStock[] = {SAM1000_PLU_CODE(0, "Code")};

// The price in cents, halves to the even cent.
const TRecordField mandM[] = {
    {0, 12, C::Text, "Descriptor"},
    {12, 1, C::Bcd, "TripLevel"},
    {13, 4, C::Bcd, "Price", 2, HalfEven},
};

// The grown option records: the records of the first firmware and what
// later firmware added to them.
const TRecordField printOption324[] = {SAM1000_PRINT_OPTION, {26, 1, C::Bit, "TipOnReceipt", 1},
                                       {27, 1, C::Bcd, "LanTranReceipt"}};
// The added flag uses a bit of byte 4 within the record; no byte is appended by this entry.
const TRecordField reportOption324[] = {SAM1000_REPORT_OPTION, {4, 1, C::Bit, "DisplayZRpts", 5}};
// "IndivPlus" in bit 3, which no other flag byte of these records uses.
const TRecordField rptPrintOption324[] = {SAM1000_RPT_PRINT_OPTION, {2, 1, C::Bit, "IndivPlus", 3},
                                          {2, 1, C::Bit, "AutoCutString", 2}};
// The 3.24 entries again, plus bit 1 of the same byte. A change to the shared flags has to be made
// in both arrays.
const TRecordField rptPrintOption345[] = {SAM1000_RPT_PRINT_OPTION, {2, 1, C::Bit, "IndivPlus", 3},
                                          {2, 1, C::Bit, "AutoCutString", 2}, {2, 1, C::Bit, "PrintInOut", 1}};
const TRecordField taxOption324[] = {SAM1000_TAX_OPTION, {3, 1, C::Bit, "Print On Vat", 0}};
const TRecordField sModeOption324[] = {SAM1000_SMODE_OPTION, {0, 1, C::Bit, "RefreshRate", 1}};

// The status-group table of a layout: numbered, with its "Descriptor"
// index; a linked PLU code of 14 digits in a number column.
TableDef statusGroupTable(TRecordLayout Layout, const std::vector<TColDef> &Extra)
{
    // Fourteen digits do not fit a 32-bit integer, while a double holds whole numbers exactly up
    // to 2^53, about 9.007e15.
    std::vector<TColDef> cols = columnsOf(Layout, {{"Lnkd PLU", ftFloat}});
    // Extra takes the columns that the table needs but the layout does not carry; they follow the
    // record's own columns.
    cols.insert(cols.end(), Extra.begin(), Extra.end());
    return numbered("Number", cols, true);
}

} // namespace

// The arrays above are local to this file; these constants are the names by which the class rows
// refer to them.
const TRecordLayout kPluRecord = plu;
const TRecordLayout kNonPluRecord = nonPlu;
const TRecordLayout kPluStatusGrpRecord = statusGrp;
const TRecordLayout kPluStatusGrp047Record = statusGrp047;
const TRecordLayout kPluStatusGrp324Record = statusGrp324;
const TRecordLayout kPluStockRecord = pluStock;
const TRecordLayout kMandMRecord = mandM;
const TRecordLayout kPrintOption324Record = printOption324;
const TRecordLayout kReportOption324Record = reportOption324;
const TRecordLayout kRptPrintOption324Record = rptPrintOption324;
const TRecordLayout kRptPrintOption345Record = rptPrintOption345;
const TRecordLayout kTaxOption324Record = taxOption324;
const TRecordLayout kSModeOption324Record = sModeOption324;

// Every price level's price and level number in turn, then the dates only
// this system keeps. The code is found through "PLU Code", a group's PLUs
// through "LinkGroup".
const TableDef &PluTable()
{
    static const TableDef def = [] {
        // The code becomes a floating-point column, wide enough for its 14 digits.
        std::vector<TColDef> cols = columnsOf(kPluRecord, {{"Code", ftFloat}});
        // The columns run Price1, Price Lvl1, Price2 and so on. All five levels are created
        // whatever the register holds, so the table does not change with its memory.
        for (int level = 1; level <= 5; ++level) {
            cols.push_back({"Price" + std::to_string(level), ftCurrency});
            cols.push_back({"Price Lvl" + std::to_string(level), ftInteger});
        }
        for (const char *date : {"DtModified", "DtDeleted", "DtAdded"})
            cols.push_back({date, ftDateTime});
        TableDef t = numbered("Number", cols, true);
        t.Indexes.Add("PLU Code", "Code");
        // Sorted by group and then by number, so the PLUs of one group lie together in number
        // order.
        t.Indexes.Add("LinkGroup", "Lnk Grp1;Number");
        return t;
    }();
    return def;
}

// The label of the code kind beside its record.
const TableDef &NonPluTable()
{
    static const TableDef def = [] {
        // Eight characters hold labels such as "PLU#02~", which have seven. The column is added by
        // hand because the record has no text.
        std::vector<TColDef> cols = {{"Descriptor", ftString, 8}};
        const std::vector<TColDef> record = columnsOf(kNonPluRecord);
        cols.insert(cols.end(), record.begin(), record.end());
        return numbered("Number", cols, false);
    }();
    return def;
}

const TableDef &PluStatusGrpTable()
{
    // The table serves both the 38-byte and the 39-byte record, so it needs "Age Verf" even though
    // the smaller layout lacks it; the class sets it to 0 for that record.
    static const TableDef def = statusGroupTable(kPluStatusGrpRecord, {{"Age Verf", ftInteger}});
    return def;
}

const TableDef &PluStatusGrp324Table()
{
    // Nothing to add here: the layout already carries both "Age Verf" and "MandMLink".
    static const TableDef def = statusGroupTable(kPluStatusGrp324Record, {});
    return def;
}

const TableDef &PluStockTable()
{
    // Written out by hand, since the layout knows only the code. The count is a floating-point
    // column because it has hundredths.
    static const TableDef def = numbered("Number", {{"Code", ftFloat}, {"Count", ftFloat}}, false);
    return def;
}

const TableDef &MandMTable()
{
    static const TableDef def = [] {
        TableDef t = numbered("Number", columnsOf(kMandMRecord, {{"Price", ftCurrency}}), false);
        // The limits are what the record can hold: one BCD byte ends at 99, and four bytes are
        // eight digits, two of them decimals, so 999999.99.
        t.Fields[t.Fields.IndexOf("TripLevel")].MaxValue = 99;
        t.Fields[t.Fields.IndexOf("Price")].MaxValue = 999999.99;
        return t;
    }();
    return def;
}

// One row a key position; all but "Number" and "Key Code" is the key's
// appearance, which stays here.
const TableDef &KeyboardTable()
{
    // Only the name of the code column is passed in; the columns for the appearance come from the
    // shared builder.
    static const TableDef def = KeyboardTableDef("Key Code");
    return def;
}

const TableDef &PrintOption324Table()
{
    static const TableDef def = plain(columnsOf(kPrintOption324Record));
    return def;
}

const TableDef &ReportOption324Table()
{
    static const TableDef def = plain(columnsOf(kReportOption324Record));
    return def;
}

const TableDef &RptPrintOption324Table()
{
    // Separate from the 3.45 table below, which has the additional "PrintInOut" column; each table
    // follows the layout of its own program.
    static const TableDef def = plain(columnsOf(kRptPrintOption324Record));
    return def;
}

const TableDef &RptPrintOption345Table()
{
    static const TableDef def = plain(columnsOf(kRptPrintOption345Record));
    return def;
}

const TableDef &TaxOption324Table()
{
    static const TableDef def = plain(columnsOf(kTaxOption324Record));
    return def;
}

// The base table's columns, "RefreshRate" after "Error".
const TableDef &SModeOption324Table()
{
    static const TableDef def = [] {
        std::vector<TColDef> cols;
        // Walks the base definition instead of the layout, so the columns keep the base table's
        // order.
        for (const FieldDef &f : SModeOptionTable().Fields) {
            // Only name, type and size are taken over; other settings of a base field, such as a
            // MaxValue, would not come along.
            cols.push_back({f.Name, f.DataType, f.Size});
            // The new column depends on this name: were "Error" renamed in the base table,
            // "RefreshRate" would silently be left out although the layout still carries it.
            if (f.Name == "Error")
                cols.push_back({"RefreshRate", ftBoolean});
        }
        return plain(cols);
    }();
    return def;
}

} // namespace sam1000
