/*
 * Converts tax rows to and from the register's record, adding the tax type to what the base class
 * handles. The type shares a byte with other flags, so it is packed and unpacked here by hand.
 * TaxAt and TypeOfFlags adapt the same two conversions to record variants.
 */
#include <string>

#include "framework/record_layout.h"
#include "framework/table_def.h"
#include "framework/wire_codecs.h"
#include "models/sam650/programs/programs.h"
#include "platform/core/cp1252.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// Offsets in the tax record.
constexpr int kFlagsAt = 142;
// The lower of the two type bits: type 2 is stored as 2 << 4, or 32.
constexpr std::uint8_t kTypeBit = 4;
constexpr int kBreaks = 60;
constexpr int kTaxTable = 1;
// The register's types: 0 Add-On, 1 Tax Table, 2 VAT.
constexpr TTypedRule kTaxTypes{.Least = 0, .Greatest = 2};

} // namespace

int tEcrPrgSam650Tax::TaxAt()
{
    return 0;
}

int tEcrPrgSam650Tax::TypeOfFlags(std::uint8_t Flags)
{
    // A bit pair of 3 falls to the default and reads as 0.
    switch ((Flags >> kTypeBit) & 3) {
    case 1: return 1;
    case 2: return 2;
    default: return 0;
    }
}

void tEcrPrgSam650Tax::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam650::BufFromRec(Buf, Table, Pos, Index);
    const std::int64_t type = ColumnWhole(Table.FieldByName("Tax Type"));
    // Two bits could also hold 3, so the range is checked before packing.
    CheckCodedNumber("Tax Type", type, kTaxTypes);
    wire::BitsToBuf(Buf, Pos + TaxAt() + kFlagsAt, kTypeBit, 2, type);
}

std::optional<TTypedRule> tEcrPrgSam650Tax::SendRule(const db::Field &Field)
{
    if (plat::sameTextNoCase(Field.FieldName(), "Tax Type"))
        return kTaxTypes;
    return tEcrPrgSam650::SendRule(Field);
}

void tEcrPrgSam650Tax::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam650::BufToRec(Table, Buf, Pos, Index);
    const int type = TypeOfFlags(Buf[Pos + TaxAt() + kFlagsAt]);
    Table.FieldByName("Tax Type").SetAsInteger(type);
    // Clears the fields the type has no use for: the rate for a tax table, the amounts, counts and
    // breaks otherwise.
    if (type == kTaxTable) {
        Table.FieldByName("Tax Rate").SetAsFloat(0);
        return;
    }
    for (const char *amount : {"First Amount", "Non Taxable Amount", "Non Repeat Break Total", "Repeat Break Total"})
        Table.FieldByName(amount).SetAsFloat(0);
    for (const char *count : {"Non Repeat Break Count", "Repeat Break Count"})
        Table.FieldByName(count).SetAsInteger(0);
    for (int n = 1; n <= kBreaks; ++n)
        Table.FieldByName(NumberedColumn("Break ", n, 0)).SetAsInteger(0);
}

int tEcrPrgSam650Tax058::TaxAt()
{
    // Moves the flags byte to 12 + 142 = 154.
    return 12;
}

int tEcrPrgSam650Tax058::TypeOfFlags(std::uint8_t Flags)
{
    // Compares the whole byte: 16 to 31 gives 1, and 32 or more gives 2, whatever the higher bits
    // are.
    return Flags < 16 ? 0 : Flags < 32 ? 1 : 2;
}

int tEcrPrgSam650RTax::TaxAt()
{
    return 12;
}
