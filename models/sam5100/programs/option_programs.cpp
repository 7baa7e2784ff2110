#include "models/sam5100/programs/programs.h"

#include <string>

#include "framework/record_layout.h"
#include "framework/table_def.h"
#include "models/sam5100/programs/records.h"
#include "models/sam5100/sam5100_format.h"
#include "platform/core/cp1252.h"
#include "platform/core/currency.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using sam5100::TSysOptionsSpecial;

namespace {

// A setting's byte, as BufFromRec writes it.
TRecordField specialByte(const TSysOptionsSpecial &Special)
{
    return {Special.Pos, 1, TRecordCodec::BinBE, Special.Column};
}

} // namespace

void tEcrPrgSam5100SysOptions::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos,
                                        std::int16_t Index)
{
    tEcrPrgSam5100::BufToRec(Table, Buf, Pos, Index);
    for (const TSysOptionsSpecial &s : sam5100::kSysOptionsSpecials) {
        const std::int64_t n = BcdNumFromBuf(Buf, Pos + s.Pos, 1, false);
        db::Field &field = Table.FieldByName(s.Column);
        if (s.Rule == TSysOptionsSpecial::CurrencySign)
            field.SetAsString(std::string(1, char(n == 0 ? s.Value : n)));
        else
            field.SetAsInteger(n == 0 ? s.Value : n);
    }
}

// An empty "Curr Sym" is sent as 0, the register's "$".
void tEcrPrgSam5100SysOptions::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam5100::BufFromRec(Buf, Table, Pos, Index);
    for (const TSysOptionsSpecial &s : sam5100::kSysOptionsSpecials) {
        const db::Field &field = Table.FieldByName(s.Column);
        std::int64_t n = 0;
        if (s.Rule == TSysOptionsSpecial::CurrencySign) {
            const std::string sign = field.AsString();
            n = sign.empty() ? 0 : std::uint8_t(sign[0]);
        } else {
            n = ColumnUnits(specialByte(s), field);
        }
        if (s.Rule != TSysOptionsSpecial::ZeroReadsAs && n == s.Value)
            n = 0;
        CodedNumberToBuf(specialByte(s), s.Column, Buf, Pos + s.Pos, n);
    }
}

// The numbers among them go out as one byte.
std::optional<TTypedRule> tEcrPrgSam5100SysOptions::SendRule(const db::Field &Field)
{
    for (const TSysOptionsSpecial &s : sam5100::kSysOptionsSpecials)
        if (s.Rule != TSysOptionsSpecial::CurrencySign && plat::sameTextNoCase(Field.FieldName(), s.Column))
            return FieldTypedRule(specialByte(s));
    return tEcrPrgSam5100::SendRule(Field);
}

namespace {

// The tax record beyond its GST flags: the amounts in hundredths and the
// counts of a break table, then the rate in thousandths of the other types,
// each written for every type (binary, most significant byte first, as
// BcdNumToBuf writes it); and the breaks of a break table.
constexpr int kTaxAmountDecimals = 2, kTaxRateDecimals = 3;
constexpr TRecordField taxNumbers[] = {
    {0, 4, TRecordCodec::BinBE, "First Amount", kTaxAmountDecimals, TRecordScale::Truncate},
    {4, 4, TRecordCodec::BinBE, "Non Taxable Amount", kTaxAmountDecimals, TRecordScale::Truncate},
    {8, 4, TRecordCodec::BinBE, "Last Non Repeat Break", kTaxAmountDecimals, TRecordScale::Truncate},
    {12, 4, TRecordCodec::BinBE, "Diff Repeat Break", kTaxAmountDecimals, TRecordScale::Truncate},
    {16, 1, TRecordCodec::BinBE, "Non Repeat Break Count"},
    {17, 1, TRecordCodec::BinBE, "Repeat Break Count"},
    {138, 4, TRecordCodec::BinBE, "Tax Rate", kTaxRateDecimals, TRecordScale::Truncate},
};
const TRecordLayout taxBreakTableNumbers = TRecordLayout(taxNumbers).first(6);
const TRecordLayout taxRateNumber = TRecordLayout(taxNumbers).last(1);
constexpr int kBreaks = 60;
constexpr TRecordField kBreakField{18, 2, TRecordCodec::BinBE, "Break "};
constexpr std::int16_t kTypeAt = 142;
constexpr std::uint8_t kBreakTableBit = 3;
constexpr std::uint8_t kVatBit = 4;
// The register's types: 0 a rate added on, 1 a break table, 2 VAT.
constexpr TTypedRule kTaxTypes{.Least = 0, .Greatest = 2};
// The break that ends the register's table.
constexpr std::int64_t kNoMoreBreaks = 0xFFFF;

std::string breakColumn(int i)
{
    return "Break " + std::to_string(i);
}

// What a break takes: its two bytes short of the table's end mark.
TTypedRule breakRule()
{
    TTypedRule rule = FieldTypedRule(kBreakField);
    rule.Greatest = kNoMoreBreaks - 1;
    return rule;
}

} // namespace

// Tax type 1 is a break table; types 0 and 2 use the rate. The fields of the
// other kind read as 0.
void tEcrPrgSam5100TaxTable::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam5100::BufToRec(Table, Buf, Pos, Index);
    const int type = BitFromBuf(Buf, Pos + kTypeAt, kVatBit)          ? 2
                     : BitFromBuf(Buf, Pos + kTypeAt, kBreakTableBit) ? 1
                                                                      : 0;
    Table.FieldByName("Tax Type").SetAsInteger(type);
    const bool breakTable = type == 1;
    for (const TRecordField &f : taxNumbers)
        Table.FieldByName(f.Column).SetAsInteger(0);
    RecordFromBuf(breakTable ? taxBreakTableNumbers : taxRateNumber, Table, Buf, Pos, GetPrgRecSize());
    for (int i = 1; i <= kBreaks; ++i) {
        const std::int64_t value =
            breakTable ? BcdNumFromBuf(Buf, Pos + kBreakField.Pos + 2 * (i - 1), 2, false) : 0;
        Table.FieldByName(breakColumn(i)).SetAsFloat(double(value == kNoMoreBreaks ? 0 : value));
    }
}

// The amounts, counts and rate are written for every type, the breaks for a
// break table only: the first break of 0 ends the table as FF FF, and a break
// of 65535, which would end it there, is refused.
void tEcrPrgSam5100TaxTable::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam5100::BufFromRec(Buf, Table, Pos, Index);
    RecordToBuf(taxNumbers, Buf, Pos, GetPrgRecSize(), Table);
    const std::int64_t type = ColumnWhole(Table.FieldByName("Tax Type"));
    CheckCodedNumber("Tax Type", type, kTaxTypes);
    if (type == 1) {
        bool ended = false;
        for (int i = 1; i <= kBreaks; ++i) {
            const std::string column = breakColumn(i);
            std::int64_t value = ColumnUnits(kBreakField, Table.FieldByName(column));
            if (value == 0 && !ended) {
                ended = true;
                value = kNoMoreBreaks;
            } else if (value == kNoMoreBreaks) {
                throw EFieldConvertError(column, std::to_string(value) + " ends the register's break table");
            } else {
                CheckCodedNumber(column, value, breakRule());
            }
            CodedNumberToBuf(kBreakField, column, Buf, Pos + kBreakField.Pos + 2 * (i - 1), value);
        }
    }
    BitToBuf(Buf, Pos + kTypeAt, kBreakTableBit, type == 1);
    BitToBuf(Buf, Pos + kTypeAt, kVatBit, type == 2);
}

bool tEcrPrgSam5100TaxTable::CarriesOnRow(const db::Field &Field)
{
    return !IsNumberedColumn(Field.FieldName(), "Break ") || HeldWhole(Field.DataSet().FieldByName("Tax Type")) == 1;
}

// As BufFromRec writes them.
std::optional<TTypedRule> tEcrPrgSam5100TaxTable::SendRule(const db::Field &Field)
{
    if (std::optional<TTypedRule> rule = LayoutRule(taxNumbers, Field.FieldName()))
        return rule;
    if (IsNumberedColumn(Field.FieldName(), "Break "))
        return breakRule();
    if (plat::sameTextNoCase(Field.FieldName(), "Tax Type"))
        return kTaxTypes;
    return tEcrPrgSam5100::SendRule(Field);
}
