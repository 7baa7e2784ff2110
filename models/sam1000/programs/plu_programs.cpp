/*
 * Converts the PLU file between its database table and the register's records, with the price
 * levels handled in code because their number depends on the register's memory. PrgFlFromTbl sets
 * up the transfer's cursors, has SelectRows prepare the rows, lets the base class build the file
 * through BufFromRec, and then runs AfterSend whether or not that worked. The cursors in FTransfer
 * exist only between those steps, and the sale price lookup and the marking of rows depend on
 * them. The changes-only class overrides the two hooks to fill a work table before the send and
 * empty it afterwards.
 */
#include "models/sam1000/programs/plu_programs.h"

#include <cctype>

#include "framework/ecr.h"
#include "framework/record_layout.h"
#include "framework/sale_lists.h"
#include "framework/table_def.h"
#include "framework/table_staging.h"
#include "framework/wire_codecs.h"
#include "models/sam1000/model.h"
#include "models/sam1000/programs/plu_layouts.h"
#include "platform/core/datetime.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using plat::Currency;

struct tEcrPrgSam1000Plu::TTransfer {
    // Cursors of this transfer's own on the sale lists and on the PLU
    // table; nil when the model has no such program or table.
    std::unique_ptr<db::Table> SaleLists;
    std::unique_ptr<db::Table> PluRows;
};

namespace {

// The fixed part of a PLU record before its prices, and a price level's bytes.
constexpr int kPluFixedBytes = 33;
constexpr int kPriceLevelBytes = 5;
constexpr int kPluBlockBytes = 1300;
constexpr int kPluPriceDecimals = 2;
// A price level: the price, 4 bytes of BCD cents, and its level number, 1 byte.
constexpr TRecordField kLevelPrice{0, 4, TRecordCodec::Bcd, "Price", kPluPriceDecimals, TRecordScale::Truncate};
constexpr TRecordField kLevelNumber{4, 1, TRecordCodec::Bcd, "Price Lvl"};

// Number is missing because the work table counts its own rows, and the modification dates stay
// with the PLU table. All five price pairs are copied, however many the register uses.
const char *const kCopiedColumns[] = {"Code",     "Descriptor", "Lnk Grp1",  "Lnk Stat Grp", "Lnk WLU",
                                      "Count",    "Lnk Recipe", "Inactive",  "Preset",       "Override",
                                      "Price1",   "Price Lvl1", "Price2",    "Price Lvl2",   "Price3",
                                      "Price Lvl3", "Price4",   "Price Lvl4", "Price5",      "Price Lvl5"};

// A cursor of its own on the table of Prg; nil when the table does not exist.
std::unique_ptr<db::Table> ownCursor(tEcrPrg &Prg)
{
    auto table = std::make_unique<db::Table>();
    table->SetDatabaseName(Prg.GetDataBaseName());
    table->SetTableType(Prg.TableType());
    table->SetTableName(Prg.GetProgramID() + "." + Prg.TableName());
    // Callers take the null as no sale lists or no rows to mark, so a missing table does not stop
    // a send.
    if (!table->Exists())
        return nullptr;
    table->Open();
    return table;
}

// A sale-price line in the fixed number format, with or without a leading
// currency sign: "$1.25", "1.25", "-$0.50", "$1,234.50".
Currency salePriceOfLine(const std::string &Line)
{
    std::size_t i = Line.find_first_not_of(' ');
    if (i == std::string::npos)
        throw plat::EConvertError("An empty sale price");
    bool negative = false;
    // Tried on both sides of the currency sign, so "-$0.50" and "$-0.50" both give -0.50. With a
    // minus on each side the two cancel out.
    auto minus = [&] {
        if (i < Line.size() && Line[i] == '-') {
            negative = !negative;
            ++i;
        }
    };
    minus();
    if (i < Line.size() && !std::isdigit(static_cast<unsigned char>(Line[i])) && Line[i] != '.')
        ++i;   // the currency sign
    minus();
    std::string number;
    for (; i < Line.size(); ++i)
        if (Line[i] != ',')
            number += Line[i];
    double value = 0;
    // The last character must be a digit, so "5." and a line with trailing spaces are refused even
    // if the number parser would take them.
    if (number.empty() || !std::isdigit(static_cast<unsigned char>(number.back())) ||
        !plat::TryStrToFloat(number, value))
        throw plat::EConvertError("\"" + Line + "\" is no price");
    return Currency::FromDouble(negative ? -value : value);
}

// A PLU code as the sale lists write it: its digits without leading zeros.
std::string codeText(double Code)
{
    // Goes through a whole number because std::to_string of a double would write 4711 as
    // "4711.000000" instead of the bare digits.
    return std::to_string(Currency::FromDouble(Code).ToUnits(0, Currency::Rounding::Nearest));
}

} // namespace

// Defined here, like the destructor, because unique_ptr needs the complete TTransfer to delete it
// and the header only declares that type.
tEcrPrgSam1000Plu::tEcrPrgSam1000Plu() = default;
tEcrPrgSam1000Plu::~tEcrPrgSam1000Plu() = default;

int tEcrPrgSam1000Plu::PriceLvls()
{
    const int levels = Sam1000Owner(*this).RequireMemoryParams("the PLU program").PriceLvls;
    // Every record size and price offset comes from this count, and the table has only five price
    // pairs, so a wrong count must raise before it is used.
    if (levels < 0 || levels > kMaxPriceLvls)
        throw plat::Exception("The register's memory gives " + std::to_string(levels) +
                              " price levels; the PLU program holds 0 to " + std::to_string(kMaxPriceLvls));
    return levels;
}

bool tEcrPrgSam1000Plu::Carries(const std::string &Column)
{
    return !BeyondMemory(Column, {"Price", "Price Lvl"}, &TSam1000MemoryParams::PriceLvls) &&
           tEcrPrgSam1000::Carries(Column);
}

std::int16_t tEcrPrgSam1000Plu::GetPrgRecSize()
{
    // 33 bytes plus 5 a level: a register with 3 levels has records of 48 bytes, and
    // GetMaxRecsInBlk then gives 1300 / 48 = 27.
    return std::int16_t(kPluFixedBytes + kPriceLevelBytes * PriceLvls());
}

std::int16_t tEcrPrgSam1000Plu::GetMaxRecsInBlk()
{
    return std::int16_t(kPluBlockBytes / GetPrgRecSize());
}

void tEcrPrgSam1000Plu::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    const int levels = PriceLvls();
    tEcrPrgSam1000::BufFromRec(Buf, Table, Pos, Index);
    const double code = Table.FieldByName("Code").AsFloat();
    const std::optional<Currency> sale = levels > 0 ? SalePrice(code, plat::Now()) : std::nullopt;
    for (int level = 1; level <= levels; ++level) {
        // Level 3 starts at Pos + 33 + 10. BufToRec works out the same offsets, so the two must
        // change together.
        const std::int32_t at = Pos + kPluFixedBytes + kPriceLevelBytes * (level - 1);
        const std::string price = "Price" + std::to_string(level);
        const std::int64_t cents = level == 1 && sale
                                       ? SaleUnits(kLevelPrice, price, *sale)
                                       : ColumnUnits(kLevelPrice, Table.FieldByName(price));
        CodedNumberToBuf(kLevelPrice, price, Buf, at + kLevelPrice.Pos, cents);
        const std::string number = "Price Lvl" + std::to_string(level);
        CodedNumberToBuf(kLevelNumber, number, Buf, at + kLevelNumber.Pos,
                         ColumnUnits(kLevelNumber, Table.FieldByName(number)));
    }
    // Done only after all prices were converted, so a record that raises leaves its PLU row
    // unmarked.
    if (sale)
        markOnSale(code);
}

std::optional<TTypedRule> tEcrPrgSam1000Plu::SendRule(const db::Field &Field)
{
    // As BufFromRec writes them.
    if (IsNumberedColumn(Field.FieldName(), "Price"))
        return FieldTypedRule(kLevelPrice);
    if (IsNumberedColumn(Field.FieldName(), "Price Lvl"))
        return FieldTypedRule(kLevelNumber);
    return tEcrPrgSam1000::SendRule(Field);
}

void tEcrPrgSam1000Plu::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    const int levels = PriceLvls();
    tEcrPrgSam1000::BufToRec(Table, Buf, Pos, Index);
    for (int level = 1; level <= levels; ++level) {
        const std::int32_t at = Pos + kPluFixedBytes + kPriceLevelBytes * (level - 1);
        Table.FieldByName("Price" + std::to_string(level))
            .SetAsFloat(Currency::FromUnits(wire::BcdFromBuf(Buf, at, 4, false), kPluPriceDecimals).ToDouble());
        Table.FieldByName("Price Lvl" + std::to_string(level))
            .SetAsInteger(std::int32_t(wire::BcdFromBuf(Buf, at + 4, 1, false)));
    }
    const plat::TDateTime now = plat::Now();
    Table.FieldByName("DtModified").SetAsDateTime(now);
    Table.FieldByName("DtAdded").SetAsDateTime(now);
    Table.FieldByName("DtDeleted").SetAsDateTime(0);
}

void tEcrPrgSam1000Plu::CreateDeflt(db::Table &Table)
{
    const TBlockBuf zeros{};
    Table.Append();
    Table.FieldByName("Number").SetAsInteger(1);
    // The zero buffer stops at the fixed part, so the default row can be made without knowing the
    // register's price levels.
    RecordFromBuf(sam1000::kPluRecord, Table, zeros, 0, kPluFixedBytes);
    const plat::TDateTime now = plat::Now();
    Table.FieldByName("DtModified").SetAsDateTime(now);
    Table.FieldByName("DtAdded").SetAsDateTime(now);
    Table.FieldByName("DtDeleted").SetAsDateTime(0);
    Table.Post();
}

void tEcrPrgSam1000Plu::PrgFlFromTbl(const std::string &FileName, bool NewFile)
{
    // Called only for its exception: an unusable level count stops the send before a cursor is
    // opened or the work table touched.
    PriceLvls();
    const plat::TDateTime selected = plat::Now();
    try {
        beginTransfer();
        SelectRows();
        tEcrPrgSam1000::PrgFlFromTbl(FileName, NewFile);
    } catch (...) {
        // The cursors are released before AfterSend empties the work table. This path does not set
        // the pending send mark, so a failed send does not count its rows as sent.
        FTransfer.reset();
        AfterSend();
        throw;
    }
    FTransfer.reset();
    AfterSend();
    // Rows changed while the file was built go with the next send.
    SetPendingSnt(selected);
}

void tEcrPrgSam1000Plu::PrgFlToTbl(const std::string &FileName)
{
    PriceLvls();
    tEcrPrgSam1000::PrgFlToTbl(FileName);
}

void tEcrPrgSam1000Plu::SelectRows() {}
void tEcrPrgSam1000Plu::AfterSend() {}

void tEcrPrgSam1000Plu::beginTransfer()
{
    FTransfer = std::make_unique<TTransfer>();
    const tEcr *model = dynamic_cast<const tEcr *>(Owner());
    if (!model)
        return;
    if (tEcrPrg *sale = model->FindPrg("tEcrPrgSam1000PluSale"))
        FTransfer->SaleLists = ownCursor(*sale);
    // Looked up by class name rather than taken from this object, so a changes-only send marks the
    // PLU table and not its work table.
    if (tEcrPrg *plu = model->FindPrg("tEcrPrgSam1000Plu"))
        FTransfer->PluRows = ownCursor(*plu);
}

std::optional<Currency> tEcrPrgSam1000Plu::SalePrice(double Code, plat::TDateTime Now)
{
    if (!FTransfer || !FTransfer->SaleLists)
        return std::nullopt;
    db::Table &lists = *FTransfer->SaleLists;
    const std::string code = codeText(Code);
    try {
        return FindSalePrice(
            lists, code, [Now](plat::TDateTime Begin, plat::TDateTime End) { return Begin <= Now && Now <= End; },
            salePriceOfLine);
    } catch (...) {
        // Must run inside the handler, as it passes on the exception in flight, and it takes the
        // list number from the row where the cursor stopped.
        RethrowFieldError("Price1", "sale list " + lists.FieldByName("List Num").AsString() + ", PLU " + code + ": ");
    }
}

void tEcrPrgSam1000Plu::markOnSale(double Code)
{
    // FTransfer is not null here: a sale price was found, and SalePrice finds none without it.
    if (!FTransfer->PluRows)
        return;
    db::Table &rows = *FTransfer->PluRows;
    if (!rows.Locate("Code", {db::Value(Code)}))
        return;
    rows.Edit();
    rows.FieldByName("DtModified").SetAsDateTime(plat::Now() + kSaleMarkDays);
    rows.Post();
}

// Changes only ---------------------------------------------------------------

void tEcrPrgSam1000PluCO::SelectRows()
{
    db::Table &work = OpenPrgTable();
    const tEcr *model = dynamic_cast<const tEcr *>(Owner());
    tEcrPrg *plu = model ? model->FindPrg("tEcrPrgSam1000Plu") : nullptr;
    // A PLU file never made holds no change (made now, its default row would
    // go out as one). The PLU table is opened before the work table's
    // transaction begins: a table made inside a transaction of its folder
    // cannot take its default rows.
    db::Table *all = nullptr;
    try {
        if (plu && plu->PrgTableExists())
            all = &plu->OpenPrgTable();
        RunInTransaction(work.DatabaseName(), [&] {
            DeleteAllRows(work);
            if (!all)
                return;
            std::int32_t count = 0;
            for (all->First(); !all->Eof(); all->Next()) {
                const plat::TDateTime modified = all->FieldByName("DtModified").AsDateTime();
                // With a last changes-only send at 10:00 and a whole file sent at 11:00, a row
                // modified at 10:30 is not taken again, one modified at 11:05 is.
                const bool changed = modified >= LastSnt() && modified > plu->LastSnt();
                // Unchanged PLUs on an active sale go too. SalePrice already works here since
                // beginTransfer runs before SelectRows.
                if (!changed && !SalePrice(all->FieldByName("Code").AsFloat(), plat::Now()))
                    continue;
                work.Append();
                work.FieldByName("Number").SetAsInteger(++count);
                for (const char *column : kCopiedColumns)
                    work.FieldByName(column).SetValue(all->FieldByName(column).AsValue());
                work.Post();
            }
        });
    } catch (...) {
        // Still null when opening the PLU table itself failed; the work table is closed in either
        // case.
        if (all)
            all->Close();
        work.Close();
        throw;
    }
    if (all)
        all->Close();
    work.Close();
}

void tEcrPrgSam1000PluCO::AfterSend()
{
    db::Table &work = OpenPrgTable();
    try {
        RunInTransaction(work.DatabaseName(), [&] { DeleteAllRows(work); });
    } catch (...) {
        work.Close();
        throw;
    }
    work.Close();
}

// Sale lists -----------------------------------------------------------------

void tEcrPrgSam1000PluSale::CreateDeflt(db::Table &) {}
