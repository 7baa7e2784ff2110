#include "models/sam5100/programs/programs.h"

#include <functional>
#include <string>

#include "framework/table_def.h"
#include "models/sam5100/programs/records.h"
#include "models/sam5100/sam5100_format.h"
#include "platform/core/cp1252.h"
#include "platform/core/currency.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using sam5100::TSysOptionsSpecial;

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
            n = field.AsLargeInt();
        }
        if (s.Rule != TSysOptionsSpecial::ZeroReadsAs && n == s.Value)
            n = 0;
        ConvertField(s.Column, [&] { BcdNumToBuf(Buf, Pos + s.Pos, 1, false, n); });
    }
}

// The numbers among them go out as one byte.
std::optional<TTypedRule> tEcrPrgSam5100SysOptions::SendRule(const db::Field &Field)
{
    for (const TSysOptionsSpecial &s : sam5100::kSysOptionsSpecials)
        if (s.Rule != TSysOptionsSpecial::CurrencySign && plat::sameTextNoCase(Field.FieldName(), s.Column))
            return FieldTypedRule({s.Pos, 1, TRecordCodec::BinBE, s.Column});
    return tEcrPrgSam5100::SendRule(Field);
}

namespace {

// The tax record beyond its GST flags.
struct TTaxField {
    std::int16_t Pos;
    const char *Column;
};
const TTaxField taxAmounts[] = {
    {0, "First Amount"}, {4, "Non Taxable Amount"}, {8, "Last Non Repeat Break"}, {12, "Diff Repeat Break"}};
const TTaxField taxCounts[] = {{16, "Non Repeat Break Count"}, {17, "Repeat Break Count"}};
constexpr int kBreaks = 60;
constexpr std::int16_t kBreaksAt = 18;
constexpr std::int16_t kRateAt = 138;
constexpr std::int16_t kTypeAt = 142;
constexpr std::uint8_t kBreakTableBit = 3;
constexpr std::uint8_t kVatBit = 4;
constexpr std::int64_t kNoMoreBreaks = 0xFFFF;
constexpr int kTaxAmountDecimals = 2, kTaxRateDecimals = 3;

std::string breakColumn(int i)
{
    return "Break " + std::to_string(i);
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
    for (const TTaxField &a : taxAmounts) {
        const std::int64_t cents = breakTable ? BcdNumFromBuf(Buf, Pos + a.Pos, 4, false) : 0;
        Table.FieldByName(a.Column).SetAsFloat(sam5100::UnitsToValue(cents, kTaxAmountDecimals));
    }
    for (const TTaxField &c : taxCounts)
        Table.FieldByName(c.Column).SetAsInteger(breakTable ? BcdNumFromBuf(Buf, Pos + c.Pos, 1, false) : 0);
    for (int i = 1; i <= kBreaks; ++i) {
        const std::int64_t value = breakTable ? BcdNumFromBuf(Buf, Pos + kBreaksAt + 2 * (i - 1), 2, false) : 0;
        Table.FieldByName(breakColumn(i)).SetAsFloat(double(value == kNoMoreBreaks ? 0 : value));
    }
    const std::int64_t rate = breakTable ? 0 : BcdNumFromBuf(Buf, Pos + kRateAt, 4, false);
    Table.FieldByName("Tax Rate").SetAsFloat(sam5100::UnitsToValue(rate, kTaxRateDecimals));
}

// The amounts, counts and rate are written for every type, the breaks for a
// break table only: the first break of 0 ends the table as FF FF.
void tEcrPrgSam5100TaxTable::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam5100::BufFromRec(Buf, Table, Pos, Index);
    auto number = [&](const char *Column, std::int32_t At, std::uint8_t Len,
                      const std::function<std::int64_t()> &Value) {
        ConvertField(Column, [&] { BcdNumToBuf(Buf, Pos + At, Len, false, Value()); });
    };
    for (const TTaxField &a : taxAmounts)
        number(a.Column, a.Pos, 4,
               [&] { return sam5100::ValueToUnits(Table.FieldByName(a.Column).AsFloat(), kTaxAmountDecimals); });
    for (const TTaxField &c : taxCounts)
        number(c.Column, c.Pos, 1, [&] { return Table.FieldByName(c.Column).AsLargeInt(); });
    const std::int64_t type = Table.FieldByName("Tax Type").AsLargeInt();
    if (type == 1) {
        bool ended = false;
        for (int i = 1; i <= kBreaks; ++i) {
            const std::string column = breakColumn(i);
            number(column.c_str(), kBreaksAt + 2 * (i - 1), 2, [&]() -> std::int64_t {
                const std::int64_t value = plat::Currency::FromDouble(Table.FieldByName(column).AsFloat())
                                               .ToUnits(0, plat::Currency::Rounding::HalfEven);
                if (value != 0 || ended)
                    return value;
                ended = true;
                return kNoMoreBreaks;
            });
        }
    }
    number("Tax Rate", kRateAt, 4,
           [&] { return sam5100::ValueToUnits(Table.FieldByName("Tax Rate").AsFloat(), kTaxRateDecimals); });
    BitToBuf(Buf, Pos + kTypeAt, kBreakTableBit, type == 1);
    BitToBuf(Buf, Pos + kTypeAt, kVatBit, type == 2);
}

// As BufFromRec writes them (BcdNumToBuf, binary most significant byte
// first): amounts and the rate 4 bytes, the counts 1 byte and the breaks 2,
// short of the table's end mark.
std::optional<TTypedRule> tEcrPrgSam5100TaxTable::SendRule(const db::Field &Field)
{
    using C = TRecordCodec;
    const std::string &column = Field.FieldName();
    for (const TTaxField &a : taxAmounts)
        if (plat::sameTextNoCase(column, a.Column))
            return FieldTypedRule({a.Pos, 4, C::BinBE, a.Column, kTaxAmountDecimals, TRecordScale::Truncate});
    for (const TTaxField &c : taxCounts)
        if (plat::sameTextNoCase(column, c.Column))
            return FieldTypedRule({c.Pos, 1, C::BinBE, c.Column});
    if (plat::sameTextNoCase(column, "Tax Rate"))
        return FieldTypedRule({kRateAt, 4, C::BinBE, "Tax Rate", kTaxRateDecimals, TRecordScale::Truncate});
    if (IsNumberedColumn(column, "Break ")) {
        // FF FF ends the table: a break of 65535 would end it there.
        TTypedRule rule = FieldTypedRule({kBreaksAt, 2, C::BinBE, "Break "});
        rule.Greatest = kNoMoreBreaks - 1;
        return rule;
    }
    return tEcrPrgSam5100::SendRule(Field);
}
