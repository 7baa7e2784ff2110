/*
 * Converts the function-key table to and from one record: a row of key slots with a block of
 * look-up bytes behind it. On a send, BufFromTbl has the base build the block, BufFromRec fills it
 * slot by slot and the look-ups come from the last key's row; BufToRec takes the same path back.
 * The price is converted by hand in SlotToBuf and SlotFromBuf because its scale depends on the
 * key's number and status, and SendRule builds its rule from the same keyPrice, so the two agree.
 * The key catalogues at the end are fixed tables apart from this conversion.
 */
#include "models/sam650/programs/function_keys.h"

#include <string>

#include "framework/class_list.h"
#include "framework/record_layout.h"
#include "models/sam650/programs/records.h"
#include "platform/core/cp1252.h"
#include "platform/core/currency.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

constexpr int kKeys = 100;
// A key slot, and the two look-ups of 8 keys behind the slots.
constexpr int kSlotBytes = 21, kLookUpBytes = 16;
// The slot's price: 4 bytes after the description; its status byte 1.
constexpr int kPriceAt = 12, kStatus1At = 16;
// The percentage keys ("%1" to "%5").
constexpr int kFirstRateKey = 2, kLastRateKey = 6;
// "Not Assigned" in a function look-up: key 0 + 92.
constexpr int kNotAssigned = 92;

// Decimals of the price of key Number whose Status1 is Status.
int priceDecimals(int Number, std::int64_t Status)
{
    // Both conditions count: key 3 with Status1 0 has 3 decimals, with Status1 1 it has 2, and key
    // 10 has 2 whatever its status.
    const bool rate = Number >= kFirstRateKey && Number <= kLastRateKey && (Status & 1) == 0;
    return rate ? 3 : 2;
}

// The price of key Number whose Status1 is Status: 4 binary bytes, in cents
// or a rate's thousandths.
TRecordField keyPrice(int Number, std::int64_t Status)
{
    // Built anew for each row, since the decimals vary. The position counts from the start of the
    // slot, so a caller adds the slot's own offset.
    return {kPriceAt, 4, TRecordCodec::BinLE, "Price", std::uint8_t(priceDecimals(Number, Status)),
            TRecordScale::Truncate};
}

} // namespace

IMPLEMENT_ABSTRACT_OBJ_CLASS(tEcrPrgSam650FunctionKeys, tEcrPrgSam650)

int tEcrPrgSam650FunctionKeys::KeySlots()
{
    return kKeys;
}

int tEcrPrgSam650FunctionKeys::PartRows()
{
    return KeySlots();
}

TRecordLayout tEcrPrgSam650FunctionKeys::LookUps()
{
    return sam650::kFunctionKeyLookUps;
}

std::int16_t tEcrPrgSam650FunctionKeys::GetPrgRecSize()
{
    // 100 x 21 + 16 = 2116 bytes, the look-ups starting at offset 2100. The result must fit 16
    // bits, so an override of KeySlots can go no higher than 1559.
    return std::int16_t(KeySlots() * kSlotBytes + kLookUpBytes);
}

// The count word of a send block: the key slots.
std::int16_t tEcrPrgSam650FunctionKeys::BlockCountWord(std::int16_t)
{
    return std::int16_t(KeySlots());
}

void tEcrPrgSam650FunctionKeys::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len,
                                           db::Table &Table)
{
    tEcrPrgSam650::BufFromTbl(Buf, BlkNum, Len, Table);
    // The one record holds every row.
    if (Len > 0) {
        // Moves the cursor past the last row, so that a loop running to the table's end finds no
        // second record to send. With Len 0 the cursor stays where the base left it.
        Table.Last();
        Table.Next();
    }
}

void tEcrPrgSam650FunctionKeys::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t)
{
    // The last slot is never written.
    SlotsToBuf(Buf, Table, Pos, KeySlots() - 1);
    // Makes the last key's row current, as RecordToBuf reads the look-ups from the current row.
    // Without such a row nothing is written to the look-up bytes here.
    if (Table.FindKey({db::Value(KeySlots())}))
        RecordToBuf(LookUps(), Buf, Pos, GetPrgRecSize(), Table);
}

void tEcrPrgSam650FunctionKeys::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t)
{
    // Unlike a send, this reads the last slot too. It must come before the look-ups: RecordFromBuf
    // is given no key and writes to the row that is current after the slots.
    SlotsFromBuf(Table, Buf, Pos, KeySlots());
    RecordFromBuf(LookUps(), Table, Buf, Pos, GetPrgRecSize());
}

void tEcrPrgSam650FunctionKeys::SlotToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos, int Number)
{
    // The row's own status picks the scale: 7.5 on key 3 goes out as 7500 with Status1 0, and as
    // 750 with Status1 1.
    const TRecordField price = keyPrice(Number, ColumnWhole(Table.FieldByName("Status1")));
    CodedNumberToBuf(price, "Price", Buf, Pos + price.Pos, ColumnUnits(price, Table.FieldByName("Price")));
}

void tEcrPrgSam650FunctionKeys::SlotFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos, int Number)
{
    // The status comes from the slot's bytes, not from the column, so the result does not depend
    // on Status1 being stored first. For key 4, 12500 units give 12.5 with bit 0 clear and 125
    // with it set.
    const int decimals = priceDecimals(Number, Buf[std::size_t(Pos + kStatus1At)]);
    const std::int64_t units = BinNumFromBuf(Buf, Pos + kPriceAt, 4, false);
    Table.FieldByName("Price").SetAsFloat(plat::Currency::FromUnits(units, decimals).ToDouble());
}

std::optional<TTypedRule> tEcrPrgSam650FunctionKeys::SendRule(const db::Field &Field)
{
    if (std::optional<TTypedRule> rule = LayoutRule(LookUps(), Field.FieldName()))
        return rule;
    // Price is the one column outside the look-ups whose rule changes with the row; the others
    // keep the base's rule.
    if (!plat::sameTextNoCase(Field.FieldName(), "Price"))
        return tEcrPrgSam650::SendRule(Field);
    // As SlotToBuf writes it; a key whose number or status is no whole number has none.
    const db::DataSet &row = Field.DataSet();
    const std::optional<std::int64_t> number = HeldWhole(row.FieldByName("Number"));
    const std::optional<std::int64_t> status = HeldWhole(row.FieldByName("Status1"));
    if (!number || !status)
        return std::nullopt;
    return FieldTypedRule(keyPrice(int(*number), *status));
}

bool tEcrPrgSam650FunctionKeys::CarriesOnRow(const db::Field &Field)
{
    const std::string &column = Field.FieldName();
    if (plat::sameTextNoCase(column, "Number"))
        return true;
    // True when both sides agree: on row 100 a look-up column is carried and Price is not, on row
    // 5 the reverse. A Number that holds no whole number compares unequal and counts as an
    // ordinary key.
    const bool lookUps = HeldWhole(Field.DataSet().FieldByName("Number")) == KeySlots();
    return lookUps == LayoutRule(LookUps(), column).has_value();
}

void tEcrPrgSam650FunctionKeys::CreateDeflt(db::Table &Table)
{
    for (int n = 1; n <= KeySlots(); ++n) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(n);
        Table.FieldByName("Description").SetAsString("Key " + std::to_string(n));
        Table.FieldByName("Price").SetAsFloat(0);
        for (int s = 1; s <= 5; ++s)
            Table.FieldByName("Status" + std::to_string(s)).SetAsInteger(0);
        // The 2 x 8 columns match the 16 look-up bytes. The other rows leave these columns unset,
        // as a send reads them from the last row alone.
        if (n == KeySlots())
            for (const char *list : {"FL 1 Key ", "FL 2 Key "})
                for (int k = 1; k <= 8; ++k)
                    Table.FieldByName(list + std::to_string(k)).SetAsInteger(kNotAssigned);
        Table.Post();
    }
}

namespace sam650 {

namespace {

// The keys both catalogues offer, in key order.
#define SAM650_FUNCTION_KEYS                                                                       \
    {1, "No Sale", 7}, {2, "%1", 3}, {3, "%2", 3}, {4, "%3", 3}, {5, "%4", 3}, {6, "%5", 3},       \
        {8, "Add Check", 18}, {9, "Cancel", 4}, {10, "Cash", 1}, {11, "Charge 1", 15},             \
        {12, "Charge 2", 15}, {13, "Charge 3", 15}, {14, "Charge 4", 15}, {15, "Charge 5", 15},    \
        {16, "Charge 6", 15}, {17, "Charge 7", 15}, {18, "Charge 8", 15}, {19, "Check Cashing", 5}, \
        {20, "Endorsement", 25}, {21, "Check", 2}, {22, "Check Track", 23}, {25, "Conv 1", 16},    \
        {26, "Conv 2", 16}, {27, "Conv 3", 16}, {28, "Conv 4", 16}, {29, "Drive Thru", 8},         \
        {30, "Eat In", 8}, {31, "Error Correct", 4}, {33, "F/S Subtotal", 24}, {34, "F/S Tend", 9}, \
        {37, "Guest", 10}

// Kept apart from the first list so that the later catalogue can put keys 39 to 53 between the two
// and stay in key order.
#define SAM650_FUNCTION_KEYS_FROM_54                                                               \
    {54, "Return", 4}, {55, "Modifier 1", 17}, {56, "Modifier 2", 17}, {57, "Modifier 3", 17},     \
        {58, "Modifier 4", 17}, {59, "Modifier 5", 17}, {60, "Previous Balance", 11},              \
        {63, "Paid Out 1", 5}, {64, "Paid Out 2", 5}, {65, "Paid Out 3", 5}, {68, "Print Check", 12}, \
        {69, "Promo", 13}, {70, "Rec On Acct 1", 5}, {71, "Rec On Acct 2", 5},                     \
        {72, "Rec On Acct 3", 5}, {73, "Subtotal", 26}, {74, "Scale", 6}, {75, "Service", 21},     \
        {76, "Table #", 14}, {77, "Tare Key", 22}, {78, "Take Out", 8}, {79, "Tax Exempt", 19},    \
        {84, "Time In/Out", 27}, {85, "Tip Menu", 20}, {86, "Void Item", 4}, {87, "Waste", 5},     \
        {89, "Validation Key", 28}

// The numbers have gaps, so an index is not a key number: the seventh entry is key 8.
const TFunctionKeyRow keys[] = {SAM650_FUNCTION_KEYS, SAM650_FUNCTION_KEYS_FROM_54};

// Key 0 stands for no key and has no slot, since slots start at 1. The total is 1 + 31 + 15 + 27 =
// 74.
const TFunctionKeyRow keys33[] = {
    {0, "Not Assigned", 0}, SAM650_FUNCTION_KEYS,
    {39, "Level 1", 26},    {40, "Level 2", 26},   {41, "Level 3", 26},   {42, "Level 4", 26},
    {43, "Level 5", 26},    {44, "Macro 01", 0},   {45, "Macro 02", 0},   {46, "Macro 03", 0},
    {47, "Macro 04", 0},    {48, "Macro 05", 0},   {49, "Macro 06", 0},   {50, "Macro 07", 0},
    {51, "Macro 08", 0},    {52, "Macro 09", 0},   {53, "Macro 10", 0},   SAM650_FUNCTION_KEYS_FROM_54};

} // namespace

std::span<const TFunctionKeyRow> FunctionKeys()
{
    return keys;
}

std::span<const TFunctionKeyRow> FunctionKeys33()
{
    return keys33;
}

} // namespace sam650
