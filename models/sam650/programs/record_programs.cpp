/*
 * Stamps received PLU records, puts an active sale price over Price 1 on sending, builds the
 * changes-only send, and fills new group and keyboard tables. On a send the base class encodes the
 * row first, then SalePrice searches the sale lists, and a hit overwrites the price bytes and
 * moves the row's modified time ahead. The changes-only class works from a table of its own, which
 * PrgFlFromTbl empties, fills, closes, sends and empties again, in that order. It picks rows by
 * that same modified time, so stamping and selecting must be changed together.
 */
#include <string>

#include "framework/ecr.h"
#include "framework/record_layout.h"
#include "framework/sale_lists.h"
#include "framework/table_staging.h"
#include "framework/wire_codecs.h"
#include "models/sam650/programs/programs.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

constexpr int kDefaultGroups = 20;
constexpr int kKeyboardKeys = 98;
// Price 1 of the PLU record: 4 bytes of cents (at the class's Price1At).
constexpr TRecordField kPrice1{0, 4, TRecordCodec::BinLE, "Price 1", 2, TRecordScale::Truncate};
// Five minutes, in days.
constexpr double kSaleMarkDays = 5.0 / (24 * 60);

} // namespace

void tEcrPrgSam650Plu::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam650::BufToRec(Table, Buf, Pos, Index);
    // One clock reading serves both stamps, so DtModified and DtAdded come out equal. A received
    // row whose stamp is later than both last sends counts as changed in collectChanges.
    const plat::TDateTime now = plat::Now();
    Table.FieldByName("DtModified").SetAsDateTime(now);
    Table.FieldByName("DtDeleted").SetAsDateTime(0);
    Table.FieldByName("DtAdded").SetAsDateTime(now);
}

db::Table *tEcrPrgSam650Plu::saleLists()
{
    // The open table is kept between calls, as the lookup runs once per PLU. Without a model or a
    // sale program the pointer stays null and the next call searches again.
    if (!FSaleLists) {
        const tEcr *model = dynamic_cast<const tEcr *>(Owner());
        if (tEcrPrg *sale = model ? model->FindPrg(FamilyPrg("PluSale")) : nullptr)
            FSaleLists = &sale->OpenPrgTable();
    } else if (!FSaleLists->Active()) {
        FSaleLists->Open();   // closed meanwhile by the sale lists' maintenance
    }
    return FSaleLists;
}

std::optional<plat::Currency> tEcrPrgSam650Plu::SalePrice(db::Table &Table)
{
    db::Table *lists = saleLists();
    if (!lists)
        return std::nullopt;
    const std::string code = std::to_string(Table.FieldByName("PLU Code").AsLargeInt());
    const plat::TDateTime now = plat::Now();
    // Both ends count: a list whose end is 18:00:00 still applies at that very moment.
    return FindSalePrice(*lists, code,
                         [now](plat::TDateTime Begin, plat::TDateTime End) { return Begin <= now && now <= End; });
}

void tEcrPrgSam650Plu::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam650::BufFromRec(Buf, Table, Pos, Index);
    std::optional<plat::Currency> sale;
    try {
        sale = SalePrice(Table);
    } catch (...) {
        RethrowFieldError("Price 1");
    }
    if (sale) {
        // Must follow the base call, which would otherwise put the row's own price back. kPrice1
        // has position 0, so Price1At() supplies the offset: 1.99 becomes 199, sent as C7 00 00
        // 00.
        CodedNumberToBuf(kPrice1, "Price 1", Buf, Pos + Price1At(), SaleUnits(kPrice1, "Price 1", *sale));
        MarkSentOnSale(Table);
    }
}

void tEcrPrgSam650Plu::MarkSentOnSale(db::Table &Table)
{
    Table.Edit();
    Table.FieldByName("DtModified").SetAsDateTime(plat::Now() + kSaleMarkDays);
    Table.Post();
}

void tEcrPrgSam650PluCO::MarkSentOnSale(db::Table &Table)
{
    const tEcr *model = dynamic_cast<const tEcr *>(Owner());
    tEcrPrg *plu = model ? model->FindPrg(FamilyPrg("Plu")) : nullptr;
    if (!plu)
        return;
    db::Table &all = plu->OpenPrgTable();
    // The work row is deleted after the send, so a mark on it would be lost. The qualified call
    // matters: a virtual one would come back here without end.
    if (all.Locate("PLU Code", {Table.FieldByName("PLU Code").AsValue()}))
        tEcrPrgSam650Plu::MarkSentOnSale(all);
    all.Close();
}

void tEcrPrgSam650PluCO::collectChanges(db::Table &Work)
{
    const tEcr *model = dynamic_cast<const tEcr *>(Owner());
    tEcrPrg *plu = model ? model->FindPrg(FamilyPrg("Plu")) : nullptr;
    if (!plu)
        return;
    db::Table &all = plu->OpenPrgTable();
    std::int32_t number = 0;
    for (all.First(); !all.Eof(); all.Next()) {
        const plat::TDateTime modified = all.FieldByName("DtModified").AsDateTime();
        // The stamp must pass both sends: with this class last sent at 10:00 and the PLU program
        // at 12:00, a change at 11:00 is left out and one at 12:05 goes.
        const bool changed = modified >= LastSnt() && modified > plu->LastSnt();
        if (!changed && !SalePrice(all))
            continue;
        Work.Append();
        Work.FieldByName("Number").SetAsInteger(++number);
        for (const std::string &name : Work.GetFieldNames())
            if (name != "Number")
                Work.FieldByName(name).SetValue(all.FieldByName(name).AsValue());
        Work.Post();
    }
    all.Close();
}

void tEcrPrgSam650PluCO::PrgFlFromTbl(const std::string &FileName, bool NewFile)
{
    db::Table &work = OpenPrgTable();
    // Rows left from before would otherwise go out again and clash with the numbering, which
    // restarts at 1.
    DeleteAllRows(work);
    try {
        collectChanges(work);
        work.Close();
        tEcrPrgSam650Plu::PrgFlFromTbl(FileName, NewFile);
    } catch (...) {
        emptyWorkTable();
        throw;
    }
    emptyWorkTable();
}

void tEcrPrgSam650PluCO::emptyWorkTable()
{
    db::Table &work = OpenPrgTable();
    DeleteAllRows(work);
    work.Close();
}

int tEcrPrgSam650Plu::Price1At()
{
    // Must match the offset of the first "Price " entry in the PLU record layout.
    return 37;
}

std::int16_t tEcrPrgSam650Plu::BlockCountWord(std::int16_t)
{
    return GetMaxRecsInBlk();
}

void tEcrPrgSam650Grp::CreateDeflt(db::Table &Table)
{
    for (int number = 1; number <= kDefaultGroups; ++number) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(number);
        Table.FieldByName("Description").SetAsString("Group" + std::to_string(number));
        Table.FieldByName("Add To Group TTL").SetAsBoolean(true);
        for (const char *flag : {"Send To KP", "KP Port 1", "KP Port 2", "KP Port Num Rcpt", "Print Red On KP",
                                 "Send To KV"})
            Table.FieldByName(flag).SetAsBoolean(false);
        // "Age Verification" is filled although the 15-byte record does not carry it, because the
        // 16-byte class uses this table too.
        for (const char *numberColumn : {"KV Group Num", "KV Color", "Age Verification"})
            Table.FieldByName(numberColumn).SetAsInteger(0);
        Table.Post();
    }
}

std::string tEcrPrgSam650Grp020::GetTableName()
{
    return "tEcrPrgSam650Grp";
}

void tEcrPrgSam650Keyboard::CreateDeflt(db::Table &Table)
{
    for (int key = 1; key <= kKeyboardKeys; ++key) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(key);
        Table.FieldByName("Key Code").SetAsInteger(0);
        Table.Post();
    }
}
