/*
 * Supplies the conversions, default rows and class names in which the SAM600 programs differ from
 * their SAM650 bases. On sending, BufFromRec lets the base write the layout's fields and then adds
 * the one value the layout leaves out; BufToRec reads that value back after the base has filled
 * the row. SendRule gives the range for that same column, matching its name without regard to
 * case, and hands other columns to the base. Offsets added here count from Pos after the base
 * call, so they rely on Pos still standing at the start of the record.
 */
#include <string>

#include "framework/record_layout.h"
#include "framework/wire_codecs.h"
#include "models/sam600/programs/programs.h"
#include "models/sam600/programs/records.h"
#include "platform/core/cp1252.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

constexpr int kDefaultGroups = 30;
constexpr int kPorts = 4;
// "Device Function": byte 4 of a port record, written as a plain byte and
// read as BCD (the two agree up to 15): a function of the port's list.
constexpr TRecordField kDevice{4, 1, TRecordCodec::BinLE, "Device Function"};
// The limit also keeps the round trip exact: 16 would go out as hex 10 and come back through the
// BCD reader as 10.
constexpr TTypedRule kDeviceFunctions{.Least = 0, .Greatest = 11};
// The SAM600 PLU record's Price 1.
constexpr int kPrice1At = 38;
// The memory sizes stand two bytes into the block.
constexpr std::int16_t kMaxInfoOffset = 2;
// "EFTDraft": bit 5 of byte 28 of the "3.4" system options.
constexpr int kEftByte = 28;
// Byte 28 is shared: layout fields take bits 0 to 4 and bit 6, which leaves bit 5 to this one.
constexpr std::uint8_t kEftBit = 5;
constexpr TRecordField kEftField{kEftByte, 1, TRecordCodec::Bits, "EFTDraft", kEftBit};
constexpr int kFunctionKeys = 110;

} // namespace

// Kind is the bare suffix, so "Tax" gives "tEcrPrgSam600Tax".
std::string tEcrPrgSam600::FamilyPrg(const std::string &Kind) const
{
    return "tEcrPrgSam600" + Kind;
}

void tEcrPrgSam600Grp::CreateDeflt(db::Table &Table)
{
    for (int number = 1; number <= kDefaultGroups; ++number) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(number);
        Table.FieldByName("Description").SetAsString("Group" + std::to_string(number));
        for (const TRecordField &f : sam600::kGroupRecord) {
            // Driven by the layout, so a flag added to kGroupRecord gets its default here. The
            // text field matches neither branch and keeps the description set above.
            if (f.Codec == TRecordCodec::Bit)
                Table.FieldByName(f.Column).SetAsBoolean(std::string(f.Column) == "Add To Group TTL");
            else if (f.Codec == TRecordCodec::Bcd)
                Table.FieldByName(f.Column).SetAsInteger(0);
        }
        Table.Post();
    }
}

std::int16_t tEcrPrgSam600MaxInfo::GetRecOffset()
{
    return kMaxInfoOffset;
}

void tEcrPrgSam600ComOpt::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam600::BufFromRec(Buf, Table, Pos, Index);
    const std::int64_t device = ColumnUnits(kDevice, Table.FieldByName(kDevice.Column));
    // The range check stands before the write, so the value is judged before byte 4 is touched.
    CheckCodedNumber(kDevice.Column, device, kDeviceFunctions);
    CodedNumberToBuf(kDevice, kDevice.Column, Buf, Pos + kDevice.Pos, device);
}

std::optional<TTypedRule> tEcrPrgSam600ComOpt::SendRule(const db::Field &Field)
{
    if (plat::sameTextNoCase(Field.FieldName(), kDevice.Column))
        return kDeviceFunctions;
    return tEcrPrgSam600::SendRule(Field);
}

void tEcrPrgSam600ComOpt::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam600::BufToRec(Table, Buf, Pos, Index);
    Table.FieldByName(kDevice.Column).SetAsInteger(std::int32_t(wire::BcdFromBuf(Buf, Pos + kDevice.Pos, 1, false)));
}

void tEcrPrgSam600ComOpt::CreateDeflt(db::Table &Table)
{
    for (int port = 1; port <= kPorts; ++port) {
        Table.Append();
        // Goes by the table's own field names, so a new column starts at 0 without a change here,
        // provided it accepts an integer.
        for (const std::string &name : Table.GetFieldNames())
            Table.FieldByName(name).SetAsInteger(name == "Number" ? port : 0);
        Table.Post();
    }
}

int tEcrPrgSam600Plu::Price1At() { return kPrice1At; }
// The two PLU classes derive from SAM650 classes and not from tEcrPrgSam600, so they have to
// repeat its naming rule.
std::string tEcrPrgSam600Plu::FamilyPrg(const std::string &Kind) const { return "tEcrPrgSam600" + Kind; }
int tEcrPrgSam600PluCO::Price1At() { return kPrice1At; }
std::string tEcrPrgSam600PluCO::FamilyPrg(const std::string &Kind) const { return "tEcrPrgSam600" + Kind; }

void tEcrPrgSam600PluCO::PrgFlFromTbl(const std::string &FileName, bool NewFile)
{
    // Must come before the base call, since building the file may move the mark that LastSnt()
    // returns.
    PrevLastSnt = LastSnt();
    tEcrPrgSam650PluCO::PrgFlFromTbl(FileName, NewFile);
}

std::string tEcrPrgSam600Sys34::GetTableName()
{
    return ClassName();
}

void tEcrPrgSam600Sys34::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam600Sys::BufFromRec(Buf, Table, Pos, Index);
    // Follows the base call because the neighbouring bits of this byte come from the layout.
    CodedNumberToBuf(kEftField, kEftField.Column, Buf, Pos + kEftByte,
                     ColumnUnits(kEftField, Table.FieldByName(kEftField.Column)));
}

std::optional<TTypedRule> tEcrPrgSam600Sys34::SendRule(const db::Field &Field)
{
    if (plat::sameTextNoCase(Field.FieldName(), kEftField.Column))
        return FieldTypedRule(kEftField);
    return tEcrPrgSam600Sys::SendRule(Field);
}

void tEcrPrgSam600Sys34::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam600Sys::BufToRec(Table, Buf, Pos, Index);
    Table.FieldByName("EFTDraft").SetAsInteger(std::int32_t(wire::BitsFromBuf(Buf, Pos + kEftByte, kEftBit, 1)));
}

int tEcrPrgSam600Fnct::KeySlots()
{
    return kFunctionKeys;
}

TRecordLayout tEcrPrgSam600Fnct::LookUps()
{
    return sam600::kFunctionKeyLookUps;
}
