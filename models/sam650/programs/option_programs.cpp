/*
 * Gives the printer and system option programs their table names and a count word equal to the
 * record size in place of a number of records. The system program also carries one option bit
 * itself, after the base has converted the rest of the record, in both directions.
 */
#include "framework/record_layout.h"
#include "framework/wire_codecs.h"
#include "models/sam650/programs/programs.h"
#include "platform/core/cp1252.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// "Tender Validation": bit 3 of byte 22 of the system-option record.
constexpr int kTenderByte = 22;
constexpr std::uint8_t kTenderBit = 3;
constexpr TRecordField kTenderField{kTenderByte, 1, TRecordCodec::Bits, "Tender Validation", kTenderBit};

} // namespace

std::string tEcrPrgSam650Prnt::GetTableName()
{
    return "tEcrPrgSam650Prnt";
}

std::int16_t tEcrPrgSam650Prnt::BlockCountWord(std::int16_t)
{
    return GetPrgRecSize();
}

std::string tEcrPrgSam650Sys::GetTableName()
{
    return "tEcrPrgSam650Sys";
}

std::int16_t tEcrPrgSam650Sys::BlockCountWord(std::int16_t)
{
    return GetPrgRecSize();
}

void tEcrPrgSam650Sys::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam650::BufFromRec(Buf, Table, Pos, Index);
    // Comes after the base call so that the base's conversion cannot overwrite the bit. The offset
    // counts from the record's start, so Pos must still point there.
    CodedNumberToBuf(kTenderField, kTenderField.Column, Buf, Pos + kTenderByte,
                     ColumnUnits(kTenderField, Table.FieldByName(kTenderField.Column)));
}

std::optional<TTypedRule> tEcrPrgSam650Sys::SendRule(const db::Field &Field)
{
    if (plat::sameTextNoCase(Field.FieldName(), kTenderField.Column))
        return FieldTypedRule(kTenderField);
    return tEcrPrgSam650::SendRule(Field);
}

void tEcrPrgSam650Sys::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam650::BufToRec(Table, Buf, Pos, Index);
    // Takes one bit: a byte of 8 gives 1, a byte of 7 gives 0.
    Table.FieldByName("Tender Validation").SetAsInteger(std::int32_t(wire::BitsFromBuf(Buf, Pos + kTenderByte, kTenderBit, 1)));
}
