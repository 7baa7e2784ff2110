/*
 * Converts a function key's table row to and from its 20-byte record and fills the table with
 * default rows. keyRecord describes bytes 0 to 15, which are left to the base class, and
 * optionFields describes the last four for the key at hand. BufFromRec, BufToRec and SendRule all
 * ask optionFields, so a changed rule reaches all three. The two firmware variants share this code
 * and differ in form class and default descriptors.
 */
#include "models/sam1000/programs/function_keys.h"

#include "framework/record_layout.h"
#include "framework/table_def.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace sam1000 {

namespace {

using C = TRecordCodec;

const TRecordField keyRecord[] = {
    {0, 12, C::Text, "Descriptor"},
    {12, 4, C::Bcd, "Halo", 2, TRecordScale::HalfEven},
};

// An option byte is one plain byte unless a rule for its key says otherwise.
const TRecordField plainOptions[] = {
    {16, 1, C::BinBE, "Pattern1"},
    {17, 1, C::BinBE, "Pattern2"},
    {18, 1, C::BinBE, "Pattern3"},
    {19, 1, C::BinBE, "Pattern4"},
};

// The option bytes of keys First to Last that travel otherwise. The cash
// key keeps its number in bits 4 to 6; the "# / No Sale" key's Pattern3 is
// the one BCD byte 18, its Pattern4 byte 19 like every key's.
struct TOptionRule {
    int First, Last;
    TRecordField Field;
};

// Field.Pos must lie between 16 and 19, because optionFields turns it into an array index. In the
// rule for key 18 the length 3 counts bits, not bytes.
const TOptionRule optionRules[] = {
    {190, 190, {16, 1, C::Bcd, "Pattern1"}},
    {26, 30, {17, 1, C::Bcd, "Pattern2"}},
    {136, 145, {17, 1, C::Bcd, "Pattern2"}},
    {18, 18, {18, 3, C::Bits, "Pattern3", 4}},
    {26, 30, {18, 1, C::Bcd, "Pattern3"}},
    {38, 39, {18, 1, C::Bcd, "Pattern3"}},
    {136, 145, {18, 1, C::Bcd, "Pattern3"}},
    {147, 147, {18, 1, C::Bcd, "Pattern3"}},
    {223, 223, {18, 1, C::Bcd, "Pattern3"}},
    {197, 200, {19, 1, C::Bcd, "Pattern4"}},
    {214, 217, {19, 1, C::Bcd, "Pattern4"}},
};

// The four option fields of the key's record.
struct TOptionFields {
    TRecordField Fields[4];
    TRecordLayout Layout() const { return Fields; }
};

TOptionFields optionFields(std::int64_t Key)
{
    TOptionFields out{{plainOptions[0], plainOptions[1], plainOptions[2], plainOptions[3]}};
    // The loop goes on after a match because a key can have several rules. For key 27, Pos 17 and
    // 18 give indexes 1 and 2, so Pattern2 and Pattern3 become BCD while Pattern1 and Pattern4
    // stay plain. If two rules named the same byte, the later one would win.
    for (const TOptionRule &rule : optionRules)
        if (Key >= rule.First && Key <= rule.Last)
            out.Fields[rule.Field.Pos - 16] = rule.Field;
    return out;
}

db::TableDef functionKeyTable()
{
    return TTableDefBuilder()
        .Columns({{"Key Number", db::ftInteger},
                  {"Descriptor", db::ftString, 12},
                  {"Halo", db::ftCurrency},
                  {"Pattern1", db::ftSmallint},
                  {"Pattern2", db::ftSmallint},
                  {"Pattern3", db::ftSmallint},
                  {"Pattern4", db::ftSmallint},
                  {"Rate", db::ftCurrency}})
        .Primary("Key Number")
        .Index("Descriptor", "Descriptor", db::ixCaseInsensitive)
        .Def();
}

const db::TableDef &FunctionKeyTable()
{
    // functionKeys hands out the function rather than the definition, so the table is built on the
    // first call and not while the global program infos are initialised.
    static const db::TableDef def = functionKeyTable();
    return def;
}

const char *const optionColumns[] = {"Pattern*"};
// Rate is in neither keyRecord nor the option fields, so it has no bytes in the record.
const char *const localColumns[] = {"Rate"};

TPrgInfo functionKeys(const char *Form)
{
    return {.PrgName = "Function Keys", .Code = {2}, .RecSize = 20, .RecsInBlk = 65, .FormClass = Form,
            .Table = FunctionKeyTable, .Layout = keyRecord, .NumberColumn = "Key Number",
            .Places = tEcrPrgSam1000FunctionKeys::kKeys,
            .CodedColumns = optionColumns, .LocalColumns = localColumns};
}

} // namespace

const TPrgInfo kFunctionKeysInfo = functionKeys("TfrmEcrPrgSam1000FunctionKeys");
const TPrgInfo kFunctionKeys324Info = functionKeys("TfrmEcrPrgSam1000FunctionKeys324");

} // namespace sam1000

void tEcrPrgSam1000FunctionKeys::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam1000::BufFromRec(Buf, Table, Pos, Index);
    // The row's own key number picks the option rules, not Index.
    const std::int64_t key = ColumnWhole(Table.FieldByName("Key Number"));
    RecordToBuf(sam1000::optionFields(key).Layout(), Buf, Pos, GetPrgRecSize(), Table);
}

std::optional<TTypedRule> tEcrPrgSam1000FunctionKeys::SendRule(const db::Field &Field)
{
    // With no key number in the row, or for a column outside the option fields such as Halo, the
    // base class decides.
    if (const std::optional<std::int64_t> key = HeldWhole(Field.DataSet().FieldByName("Key Number")))
        if (std::optional<TTypedRule> rule = LayoutRule(sam1000::optionFields(*key).Layout(), Field.FieldName()))
            return rule;
    return tEcrPrgSam1000::SendRule(Field);
}

void tEcrPrgSam1000FunctionKeys::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos,
                                          std::int16_t Index)
{
    tEcrPrgSam1000::BufToRec(Table, Buf, Pos, Index);
    // The key comes from the record's index here, whereas BufFromRec reads the Key Number column.
    // Both must mean the same key, or a byte written as BCD would be read back as plain.
    RecordFromBuf(sam1000::optionFields(RecordNumber(Index)).Layout(), Table, Buf, Pos, GetPrgRecSize());
}

void tEcrPrgSam1000FunctionKeys::CreateDeflt(db::Table &Table)
{
    const std::vector<std::string> &descriptors = DefaultDescriptors();
    // Key 20 gets a row too, although the catalogue leaves it out. The descriptors come from a
    // virtual method, so the 3.24 class reuses this loop with its own list.
    for (int key = 1; key <= kKeys; ++key) {
        Table.Append();
        Table.FieldByName("Key Number").SetAsInteger(key);
        Table.FieldByName("Descriptor").SetAsString(descriptors[std::size_t(key)]);
        Table.FieldByName("Halo").SetAsFloat(0);
        Table.Post();
    }
}

const std::vector<std::string> &tEcrPrgSam1000FunctionKeys::DefaultDescriptors()
{
    return sam1000::FunctionKeyDescriptors(false);
}

const std::vector<std::string> &tEcrPrgSam1000FunctionKeys324::DefaultDescriptors()
{
    return sam1000::FunctionKeyDescriptors(true);
}
