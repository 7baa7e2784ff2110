/*
 * Moves a program's rows between its database table and the block files exchanged with the
 * register, and opens that table for editing. A send checks the row numbers, builds blocks until
 * an empty one comes back, writes the file and holds the send time until ConfirmSent. A receive
 * converts blocks into a staging table first; CommitReceive then copies them to the real table, so
 * a failed conversion leaves the stored rows alone. Receives can be joined, a composite and its
 * parts being committed or refused together. These paths share the one table object in FTable,
 * which OpenPrgTable opens and its callers close.
 */
#include "framework/ecr_prg.h"

#include <algorithm>

#include "framework/block_file.h"
#include "framework/class_list.h"
#include "framework/data_paths.h"
#include "framework/form_registry.h"
#include "framework/record_layout.h"
#include "framework/table_open.h"
#include "framework/table_staging.h"
#include "framework/typed_entry.h"
#include "platform/core/cp1252.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

IMPLEMENT_OBJ_CLASS(tEcrPrg, tEcrFnct)

namespace {
constexpr const char *SReceiveFailed = "The program receive failed; nothing was stored";
}

// An empty Column drops that part of the text: row 3 gives "Cannot convert X, row 3: reason", and
// with a column "Cannot convert X, row 3, column Y: reason". Row and Column are also kept as
// fields, so a handler need not parse the message.
EPrgConvertError::EPrgConvertError(const std::string &PrgName, std::int64_t Row, const std::string &Column,
                                   const std::string &Reason)
    : plat::Exception("Cannot convert " + PrgName + ", row " + std::to_string(Row) +
                      (Column.empty() ? std::string() : ", column " + Column) + ": " + Reason),
      PrgName(PrgName), Row(Row), Column(Column)
{
}

// The message is the bare reason and the column travels beside it. PrgFlFromTbl adds program, row
// and column later, so putting the column in the text here would show it twice.
EFieldConvertError::EFieldConvertError(const std::string &Column, const std::string &Reason)
    : plat::Exception(Reason), Column(Column)
{
}

// Call it only inside a catch handler, because the bare throw needs an exception in flight and
// ends the process without one. Database errors pass through unchanged, which lets PrgFlFromTbl
// tell a failed table from a value that cannot be converted.
void RethrowFieldError(const std::string &Column, const std::string &Prefix)
{
    try {
        throw;
    } catch (const db::EDatabaseError &) {
        throw;
    } catch (const std::exception &e) {
        throw EFieldConvertError(Column, Prefix + e.what());
    }
}

tEcrPrg::tEcrPrg() = default;

tEcrPrg::~tEcrPrg()
{
    // An exception leaving a destructor would end the process, so a failing Close is swallowed.
    try {
        if (FTable)
            FTable->Close();
    } catch (...) {
    }
}

void tEcrPrg::Create(TComponent *AOwner)
{
    tEcrFnct::Create(AOwner);
}

std::int16_t tEcrPrg::GetBlkAdnlBytes() { return 0; }
std::int16_t tEcrPrg::GetLastBlk() { return 32767; }
std::int16_t tEcrPrg::GetFirstBlk() { return 1; }
std::int16_t tEcrPrg::GetRecOffset() { return 0; }
std::int32_t tEcrPrg::GetDefltRecs() { return 1; }
std::string tEcrPrg::GetGrdRptForm() { return PrgInfo() ? PrgInfo()->GrdRptForm : ""; }
std::string tEcrPrg::GetDetailForm() { return PrgInfo() ? PrgInfo()->DetailForm : ""; }
std::string tEcrPrg::GetFormClass() { return PrgInfo() ? PrgInfo()->FormClass : ""; }
std::int16_t tEcrPrg::GetMaxRecsInBlk() { return PrgInfo() ? PrgInfo()->RecsInBlk : 1; }
std::int16_t tEcrPrg::GetPrgRecSize() { return PrgInfo() ? PrgInfo()->RecSize : 0; }
std::string tEcrPrg::GetPrgOptFrmClass() { return TfmEcrRptOptNone; }
std::string tEcrPrg::GetProgramID() { return FProgramID.empty() ? "Default" : FProgramID; }
tEcrPrgCapSet tEcrPrg::GetPrgCapSet() { return PrgInfo() ? PrgInfo()->Caps : EcrPrgSend | EcrPrgReceive | EcrPrgMaint; }
std::uint8_t tEcrPrg::GetPrgCode() { return PrgInfo() ? PrgInfo()->Code[0] : 0; }
std::string tEcrPrg::GetPrgName() { return PrgInfo() ? PrgInfo()->PrgName : "Undefined"; }

const TPrgInfo *tEcrPrg::PrgInfo()
{
    // The flag is separate from the pointer because null is a valid answer: a class without an
    // entry is looked up once, not at every call. Callers have to handle that null.
    if (!FInfoLooked) {
        FInfo = FindPrgInfo(ClassType());
        FInfoLooked = true;
    }
    return FInfo;
}

const db::TableDef *tEcrPrg::GetTableDef()
{
    // Table is a function, called at each request. The address of its result is handed out, so the
    // definition it refers to must outlive the call.
    return PrgInfo() && PrgInfo()->Table ? &PrgInfo()->Table() : nullptr;
}

std::int32_t tEcrPrg::RecordNumber(std::int16_t Index)
{
    // Index counts from 0 and record numbers from 1. With 10 records a block and two full blocks
    // before, Index 4 in the third block is record 25. A short earlier block raises ERecMismatch
    // here instead of giving a wrong number.
    return RecordsBefore(1, GetMaxRecsInBlk()) + Index + 1;
}

bool tEcrPrg::BlocksFullButLast()
{
    return true;
}

void tEcrPrg::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    const TPrgInfo *info = PrgInfo();
    // Without an entry nothing is decoded and Pos stays where it was, so a class that has none
    // must override this if its records are to be read.
    if (!info)
        return;
    if (info->NumberColumn)
        Table.FieldByName(info->NumberColumn).SetAsInteger(RecordNumber(Index));
    RecordFromBuf(info->Layout, Table, Buf, Pos, GetPrgRecSize());
}
TClass tEcrPrg::GetNextPrgClass() { return nullptr; }
// True makes PrgFlToTbl clear the staging rows before each transfer, so of two transfers in one
// receive the second's rows remain. False lets the transfers add up.
bool tEcrPrg::StoreReplacesRows() { return true; }

std::string tEcrPrg::GetDataBaseName()
{
    return OpenProgDatabaseName();
}

db::Table *tEcrPrg::CreateTblObj()
{
    // The object owns the table and the caller gets a plain pointer. A table held before is
    // destroyed, so references from an earlier OpenPrgTable become invalid.
    FTable = std::make_unique<db::Table>();
    return FTable.get();
}

void tEcrPrg::SetTableObj(std::unique_ptr<db::Table> Table)
{
    // A non-null table set here sends OpenPrgTable down its short path: it is opened as it stands,
    // without the folder checks, creation or default rows.
    FTable = std::move(Table);
}

void tEcrPrg::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t)
{
    // Receiving without an entry does nothing, but sending without one is an error, as there is no
    // layout to build the record from.
    if (!PrgInfo())
        throw EAbstractError(SAbstractError);
    RecordToBuf(PrgInfo()->Layout, Buf, Pos, GetPrgRecSize(), Table);
}

void tEcrPrg::BufFromTbl(TBlockBuf &, std::int32_t &, std::int32_t &, db::Table &) {}
void tEcrPrg::BufToTbl(db::Table &, const TBlockBuf &) {}
void tEcrPrg::CreateDeflt(db::Table &) {}
void tEcrPrg::AfterPrgFlFromTbl(const std::string &) {}
void tEcrPrg::AfterPrgFlToTbl(const std::string &) {}

void tEcrPrg::DefPrgTblFlds(db::Table &Table)
{
    if (const db::TableDef *def = GetTableDef())
        SetTableDefs(Table, *def);
}

void tEcrPrg::PrgTableRestruct()
{
    if (const db::TableDef *def = GetTableDef())
        TblScnRestruct(GetProgramID() + "." + GetTableName() + ".DB", *def);
}

void tEcrPrg::CheckTables(const TTblScnArgs &Args)
{
    // The restructure is passed as a callback, so TblScnCheck decides whether it runs. A non-empty
    // result is the reason the table cannot be used and becomes the exception's text.
    const std::string result = TblScnCheck(Args, [this] { PrgTableRestruct(); },
                                           [this](const std::string &text) { ShowMessage(text); });
    if (!result.empty())
        throw ETableCheck(result);
}

void tEcrPrg::SetProgramID(const std::string &S)
{
    if (S != FProgramID)
        FProgramID = S;
}

std::string tEcrPrg::PrgTableFileName()
{
    // An unset program ID reads as "Default", so a table named Dept lies in Default.Dept.db.
    // OpenPrgTable builds the table name from the same two parts, and both must change together or
    // the existence checks look at another file.
    return GetProgramID() + "." + GetTableName() + ".db";
}

bool tEcrPrg::PrgTableExists()
{
    return plat::FileExists(plat::IncludeTrailingBackslash(DatabaseFolder(GetDataBaseName())) + PrgTableFileName());
}

db::Table &tEcrPrg::OpenPrgTable()
{
    if (FTable) {
        // The table object is reused between opens, so handlers left by its last user would
        // otherwise fire on this user's posts and deletes.
        FTable->AfterPost = nullptr;
        FTable->AfterDelete = nullptr;
        if (!FTable->Active())
            FTable->Open();
        attachWords(*FTable);
        AttachTypedEntry(*FTable);
        FTable->First();
        return *FTable;
    }
    const std::string databaseName = GetDataBaseName();
    const std::string folder = DatabaseFolder(databaseName);
    plat::ForceDirectories(folder);
    const TTableReport report = [this](const std::string &text) { ShowMessage(text); };
    const std::string file = plat::IncludeTrailingBackslash(folder) + PrgTableFileName();
    KeepDamagedTable(file, report);
    // Taken after KeepDamagedTable, so it describes the folder as that call left it, and before
    // the checks and CreateTable, which could make the file and hide that it was missing.
    const bool existed = plat::FileExists(file);

    {
        // The inner braces end this session before the table itself is opened below.
        TTempSession session;
        CheckTables(TblScnFolderArgs(folder));
    }

    db::Table &table = *CreateTblObj();
    // The checks go on after the class's own handlers, at every open.
    table.AfterOpen = [this, own = std::move(table.AfterOpen)](db::DataSet &Table) {
        if (own)
            own(Table);
        AttachTypedEntry(Table);
    };
    // A class's CreateTblObj may return a table that is already open; naming, creation and default
    // rows are then skipped.
    if (!table.Active()) {
        table.SetDatabaseName(databaseName);
        table.SetTableType(GetTableType());
        table.SetTableName(GetProgramID() + "." + GetTableName());
        auto create = [&] {
            DefPrgTblFlds(table);
            table.CreateTable();
        };
        const bool created = OpenOrCreateTable(table, create, report);
        // The default rows are written in one transaction: one flush, not one a row.
        const auto fillDefaults = [&] { RunInTransaction(databaseName, [&] { CreateDeflt(table); }); };
        // The table counts as new if its file was missing before the checks or if
        // OpenOrCreateTable reports making it. One that existed and was merely opened keeps its
        // rows as they are, even when it has none.
        if (!existed || created) {
            try {
                fillDefaults();
            } catch (const std::exception &) {
                // A table this open made holds nothing yet: it is made once
                // more; a second failure reaches the caller.
                if (created)
                    throw;
                table.Close();
                create();
                table.Open();
                fillDefaults();
            }
        }
        table.First();
    }
    attachWords(table);
    // Repeated here because a table that came already open has not run the AfterOpen handler set
    // above.
    AttachTypedEntry(table);
    return table;
}

std::optional<TTypedRule> tEcrPrg::TypedRule(const db::Field &Field)
{
    // Typing can be held to a tighter limit than sending. With Places 200 and ShownPlaces 99,
    // SendRule allows 200 and this lowers it to 99, so a stored 150 can still be sent but not
    // typed. The column's data type then narrows the result further.
    std::optional<TTypedRule> rule = SendRule(Field);
    if (!rule)
        return std::nullopt;
    if (const std::optional<TNumberPlaces> places = NumberPlaces();
        places && places->GreatestShown && plat::sameTextNoCase(Field.FieldName(), places->Column))
        rule->Greatest = rule->Greatest ? std::min(*rule->Greatest, *places->GreatestShown) : *places->GreatestShown;
    return WithinColumn(*rule, Field.DataType());
}

std::optional<TTypedRule> tEcrPrg::SendRule(const db::Field &Field)
{
    // The number column is tried before the layout, so its place limits win if the layout
    // describes the same column.
    if (const std::optional<TNumberPlaces> places = NumberPlaces();
        places && plat::sameTextNoCase(Field.FieldName(), places->Column))
        return TTypedRule{.Least = places->Least, .Greatest = places->Greatest};
    const TPrgInfo *info = PrgInfo();
    if (!info)
        return std::nullopt;
    return LayoutRule(info->Layout, Field.FieldName());
}

std::optional<TNumberPlaces> tEcrPrg::NumberPlaces()
{
    const TPrgInfo *info = PrgInfo();
    if (!info || !info->NumberColumn)
        return std::nullopt;
    TNumberPlaces places{.Column = info->NumberColumn};
    // Zero means no limit is stated: Greatest stays empty, and the column's own range becomes the
    // bound in CheckNumberPlaces.
    if (info->Places > 0)
        places.Greatest = info->Places;
    // A record key means the number gives order alone, so CheckNumberPlaces accepts gaps and
    // repeats but still checks the range.
    places.OrderOnly = info->RecordKey != nullptr;
    if (info->ShownPlaces > 0)
        places.GreatestShown = info->ShownPlaces;
    return places;
}

// Walks the rows in the table's current order, so that order must be the one in which they are
// sent. On success the table is back at its first row, ready for BufFromTbl.
void tEcrPrg::CheckNumberPlaces(db::Table &Table)
{
    const std::optional<TNumberPlaces> places = NumberPlaces();
    if (!places)
        return;
    const db::Field &field = Table.FieldByName(places->Column);
    // What the column keeps bounds the places where the register does not.
    const TTypedRule bounds =
        WithinColumn(TTypedRule{.Least = places->Least, .Greatest = places->Greatest}, field.DataType());
    // A number that is no place names the fault better than the rows it
    // moves, so the first place out of turn is told only when every number
    // is a place.
    std::optional<EPrgConvertError> outOfTurn;
    std::int64_t row = 0;
    for (Table.First(); !Table.Eof(); Table.Next()) {
        ++row;
        const auto refusal = [&](const std::string &Reason) {
            return EPrgConvertError(PrgName(), row, field.FieldName(), Reason);
        };
        if (field.IsNull())
            throw refusal("the row has no number");
        std::int64_t number = 0;
        try {
            number = ColumnWhole(field);
        } catch (const EFieldConvertError &e) {
            throw refusal(e.what());
        }
        const bool below = bounds.Least && number < *bounds.Least, above = bounds.Greatest && number > *bounds.Greatest;
        // With both bounds the text names the range, as in 120 against 1 to 99; with one bound it
        // names the side that was crossed.
        if (below || above)
            throw refusal(bounds.Least && bounds.Greatest ? "the value is not between " + std::to_string(*bounds.Least) +
                                                                " and " + std::to_string(*bounds.Greatest)
                          : below ? "the value is below " + std::to_string(*bounds.Least)
                                  : "the value is above " + std::to_string(*bounds.Greatest));
        // With Least 1 and rows numbered 1, 2, 4, the third row has place 3 but number 4, so the
        // message says no row holds 3. With 1, 2, 2 the number is below its place, and the message
        // tells only which place the register would give it.
        const std::int64_t place = places->Least + row - 1;
        if (places->OrderOnly || number == place || outOfTurn)
            continue;
        const std::string taken =
            "the register numbers the records by their place and would take this row as " + std::to_string(place);
        outOfTurn = refusal(number > place ? "no row holds " + std::to_string(place) + "; " + taken : taken);
    }
    if (outOfTurn)
        throw *outOfTurn;
    Table.First();
}

namespace {

// Whether List names Column (each entry a whole name).
bool namedIn(TColumnList List, const std::string &Column)
{
    return std::any_of(List.begin(), List.end(), [&](const char *Name) { return plat::sameTextNoCase(Name, Column); });
}

} // namespace

bool tEcrPrg::Carries(const std::string &Column)
{
    const TPrgInfo *info = PrgInfo();
    return !info || !namedIn(info->UncarriedColumns, Column);
}

void tEcrPrg::AttachTypedEntry(db::DataSet &Table)
{
    // Runs again at each open, so everything set below must bear repeating. The callbacks hold
    // this object, so the table must not be used after it is gone.
    if (!Table.Active())
        return;
    AttachTypedEntryChecks(
        Table, [this](const db::Field &Field) { return TypedRule(Field); },
        [this](db::Field &Field) { AfterTyped(Field); });
    const TPrgInfo *info = PrgInfo();
    for (int i = 0; i < Table.FieldCount(); ++i) {
        db::Field &field = Table.Fields(i);
        // Carries answers for a whole column and hides it, while the OnCarried callback below
        // answers row by row through CarriesOnRow.
        if (!Carries(field.FieldName()))
            field.Visible = false;
        if (info && namedIn(info->UntypedColumns, field.FieldName()))
            field.ShownOnly = true;
        field.OnCarried = [this](const db::Field &Field) { return CarriesOnRow(Field); };
        field.OnShown = [this](const db::Field &Field) { return ShownValue(Field); };
    }
}

bool tEcrPrg::CarriesOnRow(const db::Field &)
{
    return true;
}

db::Value tEcrPrg::ShownValue(const db::Field &Field)
{
    if (!CarriesOnRow(Field))
        return {};
    if (Field.DataType() != db::ftTime || Field.IsNull())
        return Field.AsValue();
    const plat::TDateTime held = Field.AsDateTime();
    const plat::TimeParts time = plat::DecodeTime(held);
    if (time.second == 0 && time.msec == 0)
        return Field.AsValue();
    // A time of 08:30:45 is shown as 08:30, matching the register's HHMM times. The date part is
    // added back, and the stored field is not changed.
    return db::Value::DateTime(plat::DateOf(held) + plat::EncodeTime(time.hour, time.minute, 0, 0));
}

void tEcrPrg::AfterTyped(db::Field &)
{
}

void tEcrPrg::attachWords(db::Table &Table)
{
    if (PrgInfo() && !PrgInfo()->Words.empty() && Table.Active())
        AttachWords(Table, PrgInfo()->Words);
}

void tEcrPrg::SetPendingSnt(plat::TDateTime Value)
{
    FPendingSnt = Value;
    FHasPendingSnt = true;
}

void tEcrPrg::ConfirmSent()
{
    // The flag makes a second confirmation do nothing. A new send before the confirmation replaces
    // the pending time.
    if (FHasPendingSnt)
        SetLastSnt(FPendingSnt);
    FHasPendingSnt = false;
}

// With NewFile false the program's blocks are added to an existing file, continuing in its last
// block. The file is written after all blocks are built, so a refused row or failed table leaves
// it as it was.
void tEcrPrg::PrgFlFromTbl(const std::string &FileName, bool NewFile)
{
    TBlockBuf buf{};
    TBlockFileData file;
    std::int32_t old = 0;
    BlkNum = 0;
    BlkLen = 0;
    if (!NewFile) {
        file = ReadBlockFile(FileName);
        old = file.Count;
        if (file.Count <= 0) {
            file.Blocks.clear();
        } else if (!file.Blocks.empty()) {
            // The last block comes back so that this program may add its records to it.
            const std::string &last = file.Blocks.back();
            std::copy(last.begin(), last.end(), buf.begin());
            BlkLen = std::int32_t(last.size());
            // AddTransferBlocks appends the reloaded block again once it is filled up; left in the
            // list, it would be in the file twice.
            file.Blocks.pop_back();
        }
        // A file of 5 blocks resumes with BlkNum 4, since the fifth is being built again. A count
        // of zero or less starts from 0.
        BlkNum = std::max(file.Count - 1, 0);
    }

    db::Table &table = OpenPrgTable();
    try {
        CheckNumberPlaces(table);
        AddTransferBlocks(buf, table, file.Blocks);
    } catch (const EPrgConvertError &) {
        // This error already names program, row and column; the general handler below would wrap
        // it a second time.
        table.Close();
        throw;
    } catch (const db::EDatabaseError &) {
        // A table failed, not a value: the send may be tried again.
        table.Close();
        throw;
    } catch (const std::exception &e) {
        const EFieldConvertError *field = dynamic_cast<const EFieldConvertError *>(&e);
        std::int64_t row = 0;
        try {
            // The row must be read before Close, while the table still has a position. If reading
            // it fails, row stays 0 and the original error is still the one reported.
            row = table.RecNo();
            table.Close();
        } catch (...) {
        }
        throw EPrgConvertError(PrgName(), row, field ? field->Column : std::string(), e.what());
    }
    // The count does not fall below the one the file came with, even if building ended at a lower
    // block number.
    file.Count = std::max(BlkNum, old);
    WriteBlockFile(FileName, file);

    SetPendingSnt(plat::Now());
    table.Close();
    AfterPrgFlFromTbl(FileName);
}

void tEcrPrg::AddTransferBlocks(TBlockBuf &Buf, db::Table &Table, std::vector<std::string> &Blocks)
{
    do {
        // BufFromTbl must set BlkLen to the bytes it built and to 0 when no rows are left, since
        // only 0 ends the loop. On an appended file the first call gets the reloaded block in Buf
        // and its length in BlkLen.
        BufFromTbl(Buf, BlkNum, BlkLen, Table);
        if (BlkLen > 0) {
            Blocks.emplace_back(reinterpret_cast<const char *>(Buf.data()), std::size_t(BlkLen));
            // Clears the buffer so that bytes of this block do not show through in the next one.
            Buf.fill(0);
        }
    } while (BlkLen != 0);
}

db::Table &tEcrPrg::ReceiveTable()
{
    if (!FStaging)
        throw EAssertionFailed("No receive in hand");
    return FStaging->Table();
}

void tEcrPrg::BeginReceive()
{
    // Drops earlier staging and joined parts, so JoinReceive has to come after this call.
    DiscardReceive();
    FReceiving = true;
}

void tEcrPrg::JoinReceive(tEcrPrg &Part)
{
    // Joining itself or the same part twice is ignored; a second join would discard what the part
    // has already converted. Parts are held by plain pointer and must live until the receive is
    // committed or discarded.
    if (&Part == this || std::find(FReceiveParts.begin(), FReceiveParts.end(), &Part) != FReceiveParts.end())
        return;
    Part.BeginReceive();
    FReceiveParts.push_back(&Part);
}

void tEcrPrg::DiscardReceive()
{
    FStaging.reset();
    FReceiving = false;
    FReceiveFailed = false;
    std::vector<tEcrPrg *> parts;
    // The list is emptied before the parts are visited, so a part that leads back here finds no
    // parts and the recursion ends.
    parts.swap(FReceiveParts);
    for (tEcrPrg *part : parts)
        part->DiscardReceive();
}

void tEcrPrg::receiveChain(std::vector<tEcrPrg *> &Chain)
{
    // Adds itself before its parts, and CommitReceive relies on the head being first to move it to
    // the end: H, A, A1, B becomes A, A1, B, H.
    Chain.push_back(this);
    for (tEcrPrg *part : FReceiveParts)
        part->receiveChain(Chain);
}

void tEcrPrg::CommitReceive()
{
    if (!FReceiving)
        throw EAssertionFailed("No receive in hand");
    std::vector<tEcrPrg *> chain;
    receiveChain(chain);
    const bool failed = std::any_of(chain.begin(), chain.end(), [](tEcrPrg *p) { return p->FReceiveFailed; });
    // One failed member refuses the whole receive, before a row of a real table is touched.
    if (failed) {
        DiscardReceive();
        throw plat::Exception(SReceiveFailed);
    }
    // Every table was converted: each is written in a transaction of its
    // own (one transaction takes few table files), the parts first and the
    // head's own table last, so that a head stored means its parts are.
    std::rotate(chain.begin(), chain.begin() + 1, chain.end());
    const plat::TDateTime now = plat::Now();
    try {
        for (tEcrPrg *p : chain) {
            // A member that received no transfer keeps its rows and its last saved time.
            if (!p->FStaging)
                continue;
            db::Table &table = p->OpenPrgTable();
            try {
                RunInTransaction(table.DatabaseName(), [&] {
                    // Deleting and copying share one transaction, so a failure while copying does
                    // not leave the table emptied. Tables of members committed earlier in the loop
                    // stay stored.
                    if (p->FStaging->Replace)
                        DeleteAllRows(table);
                    CopyConvertedRows(p->FStaging->Table(), table);
                });
            } catch (...) {
                table.Close();
                throw;
            }
            table.Close();
            p->SetLastSvd(now);
        }
    } catch (...) {
        DiscardReceive();
        throw;
    }
    DiscardReceive();
}

void tEcrPrg::PrgFlToTbl(const std::string &FileName)
{
    // After a failure inside an open receive, further transfers are refused until BeginReceive or
    // DiscardReceive clears the flag.
    if (FReceiveFailed)
        throw plat::Exception(SReceiveFailed);
    // Called on its own, this begins and commits its own receive. Inside one begun elsewhere it
    // only fills the staging table and leaves the commit to whoever began it.
    const bool ownScope = !FReceiving;
    if (ownScope)
        BeginReceive();
    try {
        const TBlockFileData file = ReadBlockFile(FileName);
        // The program table is opened (checked, made when missing) for the
        // receive's first transfer, whose staging copy takes its definition.
        if (!FStaging) {
            db::Table &table = OpenPrgTable();
            FStaging = std::make_unique<TTableStaging>(table);
            table.Close();
        }
        if (StoreReplacesRows())
            FStaging->Clear();
        db::Table &staging = FStaging->Table();

        ConvertBlocks(file, [&](const TBlockBuf &buf) { BufToTbl(staging, buf); });
        // The parts of a composite store the same file inside this receive.
        AfterPrgFlToTbl(FileName);
    } catch (...) {
        if (ownScope) {
            DiscardReceive();
        } else {
            // The receive belongs to another caller, so only this object's staging goes. The flag
            // then makes CommitReceive refuse the other members too.
            FStaging.reset();
            FReceiveFailed = true;
        }
        throw;
    }
    if (ownScope)
        CommitReceive();
}

void tEcrPrg::Maintain()
{
    db::Table &table = OpenPrgTable();
    try {
        FMaint = std::make_unique<tEcrPrgMaint>(*this, table);
        const std::string formClass = GetFormClass();
        const TPrgMaintForm *form = formClass.empty() ? nullptr : FindPrgMaintForm(formClass);
        if (form)
            (*form)(*this, table, *FMaint, PrgName());
        else
            ShowMessage("Not Implemented");
    } catch (...) {
        table.Close();
        throw;
    }
    table.Close();
}

bool tEcrPrg::MntPrgOpts()
{
    const std::string formClass = GetPrgOptFrmClass();
    // No options form counts as success, so the caller can go on. A named form that is not
    // registered shows a message and returns false.
    if (formClass == TfmEcrRptOptNone)
        return true;
    const TOptionsForm *form = FindOptionsForm(formClass);
    if (!form) {
        ShowMessage("Not Implemented");
        return false;
    }
    return (*form)(*this, PrgName());
}
