#include <string>

#include "framework/record_layout.h"
#include "framework/typed_rule.h"
#include "framework/wire_codecs.h"
#include "models/sam6500/programs/programs.h"
#include "platform/core/cp1252.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

constexpr int kTaxes = 4;
constexpr int kTypeByte = 3;
// The register's tax types: 0 "%-Add On", 1 "Tax By Table", 2 "Tax By VAT",
// held in the low two bits of the type byte.
constexpr TTypedRule kTaxTypes{.Least = 0, .Greatest = 2};
constexpr std::int32_t kTypeBits = 3;
constexpr std::int32_t kTableTax = 1;
// The GST flags of rates 1 to 3 in the type byte.
constexpr std::int32_t kGstFlags = 0x70;

// The type byte the detail's OK writes for Type: the type, and the row's GST
// flags but for a tax by table.
std::int32_t typeByte(std::int32_t Type, std::int32_t Byte)
{
    return Type == kTableTax ? Type : Type | (Byte & kGstFlags);
}

} // namespace

std::string tEcrPrgSamTaxTbl::GetTableName()
{
    return "EcrPrgSamTaxTbl";
}

std::int32_t tEcrPrgSamTaxTbl::GetDefltRecs()
{
    return kTaxes;
}

// What is typed into "Type" or "GST Type" (a grid's cell, a pasted text)
// changes the other as well: the register takes the type from "GST Type"
// alone.
void tEcrPrgSamTaxTbl::AfterTyped(db::Field &Field)
{
    if (Field.IsNull())
        return;
    db::DataSet &row = Field.DataSet();
    if (plat::sameTextNoCase(Field.FieldName(), "Type")) {
        db::Field &byte = row.FieldByName("GST Type");
        byte.SetAsInteger(typeByte(Field.AsInteger(), byte.AsInteger()));
    } else if (plat::sameTextNoCase(Field.FieldName(), "GST Type")) {
        const std::int64_t value = Field.AsLargeInt();
        if (!RuleTakes(kTaxTypes, value & kTypeBits))
            throw plat::EConvertError(Field.GetDisplayLabel() +
                                      " must hold a tax type of 0, 1 or 2 in its two lowest bits");
        row.FieldByName("Type").SetAsInteger(value & kTypeBits);
    }
}

void tEcrPrgSamTaxTbl::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam6500::BufFromRec(Buf, Table, Pos, Index);
    const std::int64_t type = ColumnWhole(Table.FieldByName("Type"));
    const std::int64_t sent = Buf[Pos + kTypeByte] & kTypeBits;
    if (type != sent)
        throw EFieldConvertError("Type", std::to_string(type) + " is not the type the row sends: GST Type " +
                                             Table.FieldByName("GST Type").AsString() + " holds type " +
                                             std::to_string(sent));
}

std::optional<TTypedRule> tEcrPrgSamTaxTbl::SendRule(const db::Field &Field)
{
    if (plat::sameTextNoCase(Field.FieldName(), "Type"))
        return kTaxTypes;
    return tEcrPrgSam6500::SendRule(Field);
}

void tEcrPrgSamTaxTbl::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam6500::BufToRec(Table, Buf, Pos, Index);
    const std::uint32_t type = wire::BitsFromBuf(Buf, Pos + kTypeByte, 0, 2);
    Table.FieldByName("Type").SetAsInteger(type);
    if (type == kTableTax)
        Table.FieldByName("Rate").SetAsFloat(0);
}

void tEcrPrgSamTaxTbl::CreateDeflt(db::Table &Table)
{
    for (int number = 1; number <= kTaxes; ++number) {
        Table.Append();
        for (int i = 0; i < Table.FieldCount(); ++i)
            Table.Fields(i).SetAsInteger(0);
        Table.FieldByName("Number").SetAsInteger(number);
        Table.Post();
    }
}
