/*
 * Converts PLU rows to and from register records, with a sale price in force taking the place of
 * the stored price on every send. Rows sent at a sale price are gathered in FSentOnSale while the
 * blocks are built and then stamped in the PLU table, so that a later changes-only send takes them
 * again. The changes-only class copies changed and on-sale rows into a work table, runs the
 * inherited send over it and empties it whether the send succeeds or fails.
 */
#include <algorithm>
#include <string>

#include "framework/ecr.h"
#include "framework/record_layout.h"
#include "framework/sale_lists.h"
#include "framework/table_staging.h"
#include "framework/wire_codecs.h"
#include "models/sam6500/model.h"
#include "models/sam6500/programs/programs.h"
#include "platform/core/datetime.h"
#include "platform/core/cp1252.h"
#include "platform/core/number_format.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// Counted from the record's start, so the price fills bytes 26 to 29 of the 37-byte record.
constexpr int kPriceAt = 26;
constexpr std::uint8_t kPriceBytes = 4;
constexpr int kPriceDecimals = 2;
// The price as BufFromRec writes it: BCD cents of kPriceBytes bytes.
constexpr TRecordField kPluPriceField{kPriceAt, kPriceBytes, TRecordCodec::Bcd, "Price", kPriceDecimals,
                                      TRecordScale::HalfEven};
// Five minutes, in days.
constexpr double kSaleMarkDays = 1.0 / 288;

// In capitals because typeEntry raises the typed text to capitals before searching here; the
// position in the array is the value stored.
const char *const typeNames[] = {"OPEN", "PRESET", "DISABLED", "INVALID FROM REG"};

// "PluType" as the forms show it: a null or 0 "OPEN", 1 "PRESET", 2
// "DISABLED", 3 "Invalid From Reg", anything else nothing.
void typeText(db::Field &Field, std::string &Text, bool)
{
    static const char *const shown[] = {"OPEN", "PRESET", "DISABLED", "Invalid From Reg"};
    const std::int32_t type = Field.IsNull() ? 0 : Field.AsInteger();
    Text = type >= 0 && type <= 3 ? shown[type] : "";
}

// A typed type name: the first name that holds the text trimmed and in
// capitals; the value stays when none does. A null field becomes 0.
void typeEntry(db::Field &Field, std::string_view Text)
{
    if (Field.IsNull()) {
        Field.SetAsInteger(0);
        return;
    }
    // Text of blanks alone leaves the value as it was, and the early return keeps npos out of the
    // substr below.
    const std::size_t first = Text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return;
    std::string typed(Text.substr(first, Text.find_last_not_of(' ') - first + 1));
    // The cast keeps accented characters, negative where char is signed, from reaching the
    // conversion as negative numbers.
    for (char &c : typed)
        c = char(plat::cp1252Upper(static_cast<unsigned char>(c)));
    // Any part of a name matches and the lowest type wins: "pre" gives 1, "dis" gives 2, but a
    // lone "e" is already found in OPEN and gives 0.
    for (int type = 0; type < 4; ++type)
        if (std::string(typeNames[type]).find(typed) != std::string::npos) {
            Field.SetAsInteger(type);
            return;
        }
}

} // namespace

// The changes-only class overrides this with its work table, which is why markSentOnSale spells
// out the PLU table's name itself.
std::string tEcrPrgSamPLU::GetTableName()
{
    return "EcrPrgSamPLU";
}

std::uint8_t tEcrPrgSamPLU::GetPrgCode()
{
    // V2.36 itself still compares as 0 and keeps 44; only a name that compares higher gets 45.
    // PutSendHeader puts the result into byte 2 of each block.
    return CompareRomName(Owner(), "V2.36") > 0 ? 45 : 44;
}

// The table's handlers are set here, before it is opened. Two of them work on fields found by
// name, and BeforePost holds this object's pointer, so the program must outlive the table's last
// post.
db::Table *tEcrPrgSamPLU::CreateTblObj()
{
    db::Table *table = tEcrPrgSam6500::CreateTblObj();
    FSkipDtModified = false;
    table->AfterOpen = [](db::DataSet &T) {
        if (db::Field *type = T.FindField("PluType")) {
            type->OnGetText = typeText;
            type->OnSetText = typeEntry;
        }
    };
    // This stamp is what brings an edited row into the next changes-only send. The flag is read at
    // each post, so setting it lets rows be posted with DtModified left as it stands.
    table->BeforePost = [this](db::DataSet &T) {
        if (!FSkipDtModified)
            T.FieldByName("DtModified").SetAsDateTime(plat::Now());
    };
    // A new row holds what an all-zero record gives; the forms number it.
    table->OnNewRecord = [](db::DataSet &T) {
        // DtDeleted starts at 0 while the other date columns take the present time. Columns of the
        // remaining types, Price among them, get 0 through the last branch.
        for (int i = 0; i < T.FieldCount(); ++i) {
            db::Field &f = T.Fields(i);
            if (f.FieldName() == "Index" || f.FieldName() == "Type_Name")
                continue;
            if (f.DataType() == db::ftBoolean)
                f.SetAsBoolean(false);
            else if (f.DataType() == db::ftString)
                f.SetAsString("");
            else if (f.DataType() == db::ftDateTime)
                f.SetAsDateTime(f.FieldName() == "DtDeleted" ? 0 : plat::Now());
            else
                f.SetAsInteger(0);
        }
    };
    return table;
}

// The base call fills the columns of the record layout; Index and Price are listed as coded
// columns and are set here. The price is read relative to Pos afterwards, so the base must leave
// Pos at the record's start.
void tEcrPrgSamPLU::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam6500::BufToRec(Table, Buf, Pos, Index);
    // The place is kept one below the record number: record 1 is stored as Index 0.
    Table.FieldByName("Index").SetAsInteger(RecordNumber(Index) - 1);
    // The BCD units become money before they become a float: 1234 units with two decimals give
    // 12.34.
    Table.FieldByName("Price").SetAsFloat(
        plat::Currency::FromUnits(wire::BcdFromBuf(Buf, Pos + kPriceAt, kPriceBytes, false), kPriceDecimals)
            .ToDouble());
    // The three dates are taken to be present together; DtModified is tested for all of them.
    if (Table.FindField("DtModified")) {
        const plat::TDateTime now = plat::Now();
        Table.FieldByName("DtModified").SetAsDateTime(now);
        Table.FieldByName("DtDeleted").SetAsDateTime(0);
        Table.FieldByName("DtAdded").SetAsDateTime(now);
    }
}

// Gives the sale program's open table, or null when the owner is no tEcr or its model has no sale
// program. The pointer is kept between calls but the table belongs to the sale program, so it is
// checked for being open each time.
db::Table *tEcrPrgSamPLU::saleLists()
{
    if (!FSaleLists) {
        const tEcr *model = dynamic_cast<const tEcr *>(Owner());
        if (tEcrPrg *sale = model ? model->FindPrg("tEcrPrgSamPLUSale") : nullptr)
            FSaleLists = &sale->OpenPrgTable();
    } else if (!FSaleLists->Active()) {
        FSaleLists->Open();   // closed meanwhile by the sale lists' maintenance
    }
    return FSaleLists;
}

// The price of a sale running now, or nothing. One moment is taken for the whole search, and a
// sale counts at both its first and its last instant.
std::optional<plat::Currency> tEcrPrgSamPLU::SalePrice(db::Table &Row)
{
    db::Table *lists = saleLists();
    if (!lists)
        return std::nullopt;
    const std::string code = plat::FloatToStr(Row.FieldByName("PLU_Code").AsFloat());
    const plat::TDateTime now = plat::Now();
    try {
        return FindSalePrice(*lists, code,
                             [now](plat::TDateTime Begin, plat::TDateTime End) { return Begin <= now && now <= End; });
    } catch (...) {
        // The list's number and name come from the row the sale table stands on, so the search
        // must leave it at the failing list. The call has to throw, for no value is returned after
        // it.
        RethrowFieldError("Price", "sale list " + lists->FieldByName("List Num").AsString() + " (" +
                                       lists->FieldByName("List Name").AsString() + "), PLU " + code + ": ");
    }
}

// The base writes the layout's columns, then the price goes in at its own offset. A row priced
// 2.50 with a sale at 1.99 sends 199, and the table keeps 2.50.
void tEcrPrgSamPLU::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam6500::BufFromRec(Buf, Table, Pos, Index);
    const std::optional<plat::Currency> sale = SalePrice(Table);
    const std::int64_t cents = sale ? SaleUnits(kPluPriceField, "Price", *sale)
                                    : ColumnUnits(kPluPriceField, Table.FieldByName("Price"));
    CodedNumberToBuf(kPluPriceField, "Price", Buf, Pos + kPriceAt, cents);
    // Noted only after the price was written, so a price that raises leaves no key behind. Code
    // and Index are the key markSentOnSale searches with.
    if (sale)
        FSentOnSale.emplace_back(Table.FieldByName("PLU_Code").AsFloat(), Table.FieldByName("Index").AsFloat());
}

std::optional<TTypedRule> tEcrPrgSamPLU::SendRule(const db::Field &Field)
{
    // The rule comes from the same field description BufFromRec writes with, so a typed price is
    // held to what the record can carry. Index gets an empty rule because no send writes it.
    if (plat::sameTextNoCase(Field.FieldName(), "Price"))
        return FieldTypedRule(kPluPriceField);
    if (plat::sameTextNoCase(Field.FieldName(), "Index"))
        return TTypedRule{};
    return tEcrPrgSam6500::SendRule(Field);
}

void tEcrPrgSamPLU::AddTransferBlocks(TBlockBuf &Buf, db::Table &Table, std::vector<std::string> &Blocks)
{
    // Keys left by an earlier send that raised must not be marked now. If this send raises, the
    // marking below is skipped.
    FSentOnSale.clear();
    tEcrPrgSam6500::AddTransferBlocks(Buf, Table, Blocks);
    markSentOnSale();
}

void tEcrPrgSamPLU::markSentOnSale()
{
    if (FSentOnSale.empty())
        return;
    // A separate table object without the BeforePost handler of CreateTblObj, which would replace
    // the mark with the present time.
    db::Table plus;
    plus.SetDatabaseName(GetDataBaseName());
    plus.SetTableName(GetProgramID() + ".EcrPrgSamPLU");
    plus.Open();
    RunInTransaction(GetDataBaseName(), [&] {
        for (const auto &[code, index] : FSentOnSale)
            if (plus.FindKey({code, index})) {
                plus.Edit();
                // A mark five minutes ahead, 10:05 for a send at 10:00, is still later than the
                // send's own time if that is recorded within those minutes. The next changes-only
                // send then takes the row even when the sale is over, and the normal price goes
                // back.
                plus.FieldByName("DtModified").SetAsDateTime(plat::Now() + kSaleMarkDays);
                plus.Post();
            }
    });
    plus.Close();
    FSentOnSale.clear();
}

// Sets the flags, links and price itself because the table need not have the OnNewRecord handler:
// the changes-only table is made without it. The row is PLU 1, type PRESET, at price 0.
void tEcrPrgSamPLU::CreateDeflt(db::Table &Table)
{
    Table.Append();
    for (int i = 0; i < Table.FieldCount(); ++i)
        if (Table.Fields(i).DataType() == db::ftBoolean)
            Table.Fields(i).SetAsBoolean(false);
    Table.FieldByName("Index").SetAsInteger(1);
    Table.FieldByName("PLU_Code").SetAsInteger(1);
    Table.FieldByName("Descriptor").SetAsString("PLU 1");
    Table.FieldByName("Price").SetAsFloat(0);
    for (const char *column : {"Link_PLU_Code", "Link_Group_1", "Link_Group_2", "Link_Group_3"})
        Table.FieldByName(column).SetAsInteger(0);
    Table.FieldByName("PluType").SetAsInteger(1);
    if (Table.FindField("DtAdded")) {
        Table.FieldByName("DtAdded").SetAsDateTime(plat::Now());
        Table.FieldByName("DtDeleted").SetAsDateTime(0);
    }
    Table.Post();
}

// Changes only ------------------------------------------------------------------

std::string tEcrPrgSamPLUCO::GetTableName()
{
    return "EcrPrgSamPLUCO";
}

db::Table *tEcrPrgSamPLUCO::CreateTblObj()
{
    // Goes past the PLU class on purpose: the work table gets neither its type texts nor its date
    // stamping.
    return tEcrPrgSam6500::CreateTblObj();
}

void tEcrPrgSamPLUCO::collectChanges(db::Table &Work)
{
    const tEcr *model = dynamic_cast<const tEcr *>(Owner());
    tEcrPrg *plu = model ? model->FindPrg("tEcrPrgSamPLU") : nullptr;
    // A PLU file never made holds no change (made now, its default row would
    // go out as one). The tables read are opened, and the sale lists made
    // where missing, before the work table's transaction begins: a table
    // made inside a transaction of its folder cannot take its default rows.
    db::Table *all = nullptr;
    try {
        if (plu && plu->PrgTableExists()) {
            all = &plu->OpenPrgTable();
            // Called only to have the sale lists open before the transaction; SalePrice fetches
            // the table again for each row.
            saleLists();
        }
        RunInTransaction(GetDataBaseName(), [&] {
            // Inside the transaction, so clearing old rows and copying new ones stand or fall
            // together. With no PLU file the work table simply ends up empty.
            DeleteAllRows(Work);
            if (!all)
                return;
            for (all->First(); !all->Eof(); all->Next()) {
                const db::Field &modified = all->FieldByName("DtModified");
                // A row must be newer than both sends. After a full send at 10:00 and a changes
                // send at 11:00, an edit of 10:30 stays out and one of 11:15 goes. A row without a
                // date is not a change.
                const bool changed = !modified.IsNull() && modified.AsDateTime() >= LastSnt() &&
                                     modified.AsDateTime() > plu->LastSnt();
                bool onSale = false;
                if (!changed) {
                    try {
                        // Unchanged rows on sale go out with each changes send while the sale
                        // lasts. Changed rows skip the search, since BufFromRec looks up their
                        // sale price anyway.
                        onSale = SalePrice(*all).has_value();
                    } catch (const EFieldConvertError &e) {
                        // A sale price the send could not write: the value's fault, on every try.
                        throw EPrgConvertError(PrgName(), all->RecNo(), e.Column, e.what());
                    }
                }
                if (!changed && !onSale)
                    continue;
                Work.Append();
                // Copied by name, so each work column other than Type_Name must also exist in the
                // PLU table.
                for (const std::string &name : Work.GetFieldNames())
                    if (name != "Type_Name")
                        Work.FieldByName(name).SetValue(all->FieldByName(name).AsValue());
                Work.Post();
            }
        });
    } catch (...) {
        if (all)
            all->Close();
        throw;
    }
    if (all)
        all->Close();
}

void tEcrPrgSamPLUCO::PrgFlFromTbl(const std::string &FileName, bool NewFile)
{
    // The work table is filled and closed before the inherited method runs, which then finds
    // exactly the collected rows. A failure on the way empties it too, before the error is passed
    // on.
    db::Table &work = OpenPrgTable();
    try {
        collectChanges(work);
        work.Close();
        tEcrPrgSamPLU::PrgFlFromTbl(FileName, NewFile);
    } catch (...) {
        emptyWorkTable();
        throw;
    }
    emptyWorkTable();
}

void tEcrPrgSamPLUCO::emptyWorkTable()
{
    db::Table &work = OpenPrgTable();
    DeleteAllRows(work);
    work.Close();
}
