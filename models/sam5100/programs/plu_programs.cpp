/*
 * Converts the price, type and status flags of a PLU between the register's record and the table
 * row, and leaves the other columns to the base class. A send puts today's sale price in place of
 * the row's own price when the sale lists hold one; the row itself is not changed by that.
 */
#include "models/sam5100/programs/programs.h"

#include "framework/record_layout.h"

#include "models/sam5100/programs/plu_status.h"
#include "models/sam5100/programs/sale_lists.h"
#include "models/sam5100/sam5100_format.h"
#include "platform/core/cp1252.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

constexpr std::int16_t kPriceAt = 0;
constexpr std::int16_t kStatusAt = 4;
constexpr int kPriceDecimals = 2;
// The price as the send writes it (BcdNumToBuf): 4 bytes of cents, most
// significant first.
constexpr TRecordField kPriceField{kPriceAt, 4, TRecordCodec::BinBE, "Price", kPriceDecimals, TRecordScale::Truncate};
// The type is one digit of the status word.
constexpr TTypedRule kPluTypes{.Least = 0, .Greatest = 9};

} // namespace

std::optional<TTypedRule> tEcrPrgSam5100PLU::SendRule(const db::Field &Field)
{
    if (plat::sameTextNoCase(Field.FieldName(), "Price"))
        return FieldTypedRule(kPriceField);
    if (plat::sameTextNoCase(Field.FieldName(), "PLU Type"))
        return kPluTypes;
    return tEcrPrgSam5100::SendRule(Field);
}

void tEcrPrgSam5100PLU::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam5100::BufToRec(Table, Buf, Pos, Index);
    Table.FieldByName("Price").SetAsFloat(sam5100::UnitsToValue(BcdNumFromBuf(Buf, Pos + kPriceAt, 4, false), kPriceDecimals));
    sam5100::PluStatusToRow(BcdNumFromBuf(Buf, Pos + kStatusAt, 4, false), Table);
    // These dates do not come from the register: a received PLU counts as modified now and not
    // deleted.
    Table.FieldByName("DtModified").SetAsDateTime(plat::Now());
    Table.FieldByName("DtDeleted").SetAsDateTime(0);
}

void tEcrPrgSam5100PLU::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    // The sale table is looked up at the first record and the pointer kept for later ones. Where
    // the model has no sale program it stays null, and the row's own price is sent.
    if (!FSaleLists) {
        if (tEcrPrg *sale = FindOwnerPrg("tEcrPrgSam5100PLUSale"))
            FSaleLists = &sale->OpenPrgTable();
    } else if (!FSaleLists->Active()) {
        FSaleLists->Open();   // closed meanwhile by the sale lists' maintenance
    }
    std::int64_t cents = ColumnUnits(kPriceField, Table.FieldByName("Price"));
    if (FSaleLists)
        if (const auto sale = sam5100::FindSalePrice(*FSaleLists, Table.FieldByName("PLU Number").AsLargeInt(),
                                                     plat::Date()))
            cents = SaleUnits(kPriceField, "Price", *sale);
    // A price of 12.34 is 1234 cents and goes out as 00 00 04 D2.
    CodedNumberToBuf(kPriceField, "Price", Buf, Pos + kPriceAt, cents);
    // The type is checked under its column name before it becomes a digit of the status number.
    CheckCodedNumber("PLU Type", ColumnWhole(Table.FieldByName("PLU Type")), kPluTypes);
    BcdNumToBuf(Buf, Pos + kStatusAt, 4, false, sam5100::PluStatusFromRow(Table));
    tEcrPrgSam5100::BufFromRec(Buf, Table, Pos, Index);
}
