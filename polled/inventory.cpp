/*
 * Keeps track of which cash register polls still have to go into an inventory file, and posts them
 * one at a time. Constructing the object opens or creates the settings, Updated and Updatable
 * tables, then rebuilds Updatable from AllPolls minus the polls already listed in Updated. Posting
 * checks a poll and its item rows in full, appends them to the file, and then moves the poll's row
 * from Updatable to Updated. The constructor's order matters, because the rebuild reads both the
 * current settings row and the Updated table.
 */
#include "polled/inventory.h"

#include <cstdlib>
#include <vector>

#include "framework/all_polls.h"
#include "framework/table_staging.h"
#include "platform/core/currency.h"
#include "platform/db/aliases.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "polled/inventory_file.h"
#include "polled/poll_row.h"

namespace {

// Field order matters here: fillUpdatable binds the first three fields by position to the query's
// placeholders.
const db::TableDef &settingsDef()
{
    static const db::TableDef def = [] {
        db::TableDef d;
        d.Fields.Add("Report Name", db::ftString, 24);
        d.Fields.Add("Poll Type", db::ftString, 16);
        d.Fields.Add("Polled Area", db::ftString, 16);
        d.Indexes.Add("", "Report Name", db::ixPrimary | db::ixUnique);
        return d;
    }();
    return def;
}

void addPollFields(db::TableDef &d)
{
    d.Fields.Add("Poll Date", db::ftDateTime);
    d.Fields.Add("Ecr Date", db::ftDateTime);
    d.Fields.Add("Machine Id", db::ftString, 24);
    d.Fields.Add("Store Number", db::ftInteger);
    d.Fields.Add("Machine Number", db::ftInteger);
}

// A posted poll is recognised by these five fields together; Poll Id is not kept here.
const db::TableDef &updatedDef()
{
    static const db::TableDef def = [] {
        db::TableDef d;
        addPollFields(d);
        d.Indexes.Add("", "Poll Date;Ecr Date;Machine Id;Store Number;Machine Number", db::ixPrimary | db::ixUnique);
        return d;
    }();
    return def;
}

// Same fields as Updated plus Poll Id, which PostPollToInventory uses to find the row it has
// posted.
const db::TableDef &updatableDef()
{
    static const db::TableDef def = [] {
        db::TableDef d;
        d.Fields.Add("Poll Id", db::ftInteger);
        addPollFields(d);
        d.Indexes.Add("", "Poll Id;Poll Date;Ecr Date;Machine Id;Store Number;Machine Number",
                      db::ixPrimary | db::ixUnique);
        return d;
    }();
    return def;
}

// Maps each report class to its detail table and to that table's own column names for quantity,
// amount and item number. Supporting another class takes a row here.
const TInvtColumns kInvtClasses[] = {
    {"tEcrRptCrs3000PLU", "tEcrRptCRS3000Plu.db", "Count", "Total", "Memory Number"},
    {"tEcrRptSamPLU", "tEcrRptSamPLU.db", "Count", "Amount", "Number"},
    {"tEcrRptSharp750Plu", "tEcrRptSharp750Plu.DB", "Quantity", "Amount", "PLU NUM"},
    {"tEcrRptSharp450PLU", "tEcrRptSharp450Plu.DB", "Quantity", "Amount", "PLU"},
};

// The order must match columns 1 to 5 of the select in fillUpdatable, which are copied by
// position.
const char *kPollColumns[] = {"Poll Date", "Ecr Date", "Machine Id", "Store Number", "Machine Number"};

// Accepts a whole decimal number from 0 to 32767: "32767" passes, while "32768", "12a" and empty
// text fail. Value is left untouched on failure.
bool inRecordRange(const std::string &Text, std::int32_t &Value)
{
    char *end = nullptr;
    const long long v = std::strtoll(Text.c_str(), &end, 10);
    if (Text.empty() || *end != '\0' || v < 0 || v > 32767)
        return false;
    Value = std::int32_t(v);
    return true;
}

// A table value times 10^Decimals, to the nearest whole number (halves to even).
std::int64_t units(const db::Field &Field, int Decimals)
{
    // A null counts as zero, so a detail row without a quantity is later skipped.
    if (Field.IsNull())
        return 0;
    return plat::Currency::FromDouble(Field.AsFloat()).ToUnits(Decimals, plat::Currency::Rounding::HalfEven);
}

} // namespace

// The match is exact, including case. Columns is left unchanged when the class is unknown.
bool InventoryColumns(const std::string &EcrRptClass, TInvtColumns &Columns)
{
    for (const TInvtColumns &row : kInvtClasses)
        if (EcrRptClass == row.EcrRptClass) {
            Columns = row;
            return true;
        }
    return false;
}

TdmInvtUpdate::TdmInvtUpdate()
{
    OpenAllPolls();
    // The default row is added just when the table has been created, so existing settings are
    // never overwritten.
    if (openOrCreate(tblKorvelInvtUpdate, "KorvelInventoryUpdate.db", settingsDef())) {
        tblKorvelInvtUpdate.Append();
        tblKorvelInvtUpdate.FieldByName("Report Name").SetAsString("PLU");
        tblKorvelInvtUpdate.FieldByName("Poll Type").SetAsString("Z");
        tblKorvelInvtUpdate.FieldByName("Polled Area").SetAsString("AREA 1");
        tblKorvelInvtUpdate.Post();
    }
    // Puts the cursor on the first row, whose values fillUpdatable reads as its selection.
    tblKorvelInvtUpdate.First();
    openOrCreate(tblUpdated, "Updated.db", updatedDef());
    openOrCreate(tblUpdatable, "Updatable.db", updatableDef());
    fillUpdatable();
}

// Returns true if the table had to be created, false if it was already there. Either way it ends
// up open.
bool TdmInvtUpdate::openOrCreate(db::Table &Table, const char *Name, const db::TableDef &Def)
{
    Table.SetDatabaseName(db::kDataAlias);
    Table.SetTableType(db::ttParadox);
    Table.SetTableName(Name);
    try {
        Table.Open();
        return false;
    } catch (const db::EDBEngineError &error) {
        // Just a missing table or file leads to creation; any other engine error goes on to the
        // caller, so a table that exists but cannot be opened is not replaced.
        if (error.ErrorCode() != db::err::kNoSuchTable && error.ErrorCode() != db::err::kNoSuchFile)
            throw;
    }
    Table.FieldDefs() = Def.Fields;
    Table.IndexDefs() = Def.Indexes;
    Table.CreateTable();
    Table.Open();
    return true;
}

// The qualifying polls not posted yet, by the first settings row.
void TdmInvtUpdate::fillUpdatable()
{
    db::Query query;
    query.SetDatabaseName(db::kDataAlias);
    // The joins to Updated use "is" rather than "=" so that two nulls match; with "=", a posted
    // poll with a null Ecr Date would be listed again. The explicit null test on Misc Info 3 is
    // needed because null <> -1 is not true in SQL.
    query.SetSQL("select a.\"Poll Id\", a.\"Poll Date\", a.\"Ecr Date\", a.\"Machine Id\", a.\"Store Number\", "
                 "a.\"Machine Number\" from \"AllPolls.DB\" a where a.\"Report Name\" = ? collate nocase and "
                 "a.\"Poll Type\" = ? collate nocase and a.\"Polled Area\" = ? collate nocase and "
                 "(a.\"Misc Info 3\" is null or a.\"Misc Info 3\" <> -1) and not exists (select 1 from "
                 "\"Updated.db\" u where u.\"Poll Date\" is a.\"Poll Date\" and u.\"Ecr Date\" is a.\"Ecr Date\" "
                 "and u.\"Machine Id\" is a.\"Machine Id\" and u.\"Store Number\" is a.\"Store Number\" and "
                 "u.\"Machine Number\" is a.\"Machine Number\") order by a.\"Report Name\", a.\"Poll Type\", "
                 "a.\"Polled Area\", a.\"Poll Id\"");
    for (int i = 0; i < 3; ++i)
        query.Params(i).SetAsString(tblKorvelInvtUpdate.Fields(i).AsString());
    query.Open();
    // Clearing and refilling share one transaction, so the list is replaced as a unit.
    RunInTransaction(db::kDataAlias, [&] {
        DeleteAllRows(tblUpdatable);
        for (query.First(); !query.Eof(); query.Next()) {
            tblUpdatable.Append();
            tblUpdatable.FieldByName("Poll Id").SetValue(query.Fields(0).AsValue());
            for (int i = 0; i < 5; ++i)
                tblUpdatable.FieldByName(kPollColumns[i]).SetValue(query.Fields(i + 1).AsValue());
            tblUpdatable.Post();
        }
    });
    query.Close();
    tblUpdatable.First();
}

TdmInvtUpdate::TResult TdmInvtUpdate::PostPollToInventory(std::int32_t PollId, const std::string &FileName)
{
    TResult result;
    tblUpdatable.Refresh();
    if (tblUpdatable.IsEmpty()) {
        result.Message = "No more non-updated polls.";
        return result;
    }
    TPollRow poll;
    if (!LoadPollRow(PollId, poll) || poll.MiscInfo3 == -1) {
        result.Message = "Not Found";
        return result;
    }
    TInvtColumns columns{};
    if (!InventoryColumns(poll.EcrRptClass, columns)) {
        result.Message = "Table Error";
        return result;
    }

    // Every value is checked before the first write.
    TInvtHeader header;
    header.MachineId = poll.MachineId;
    header.EcrDate = poll.EcrDate;
    header.PollDate = poll.PollDate;
    // An empty Z counter is taken as 0, but an empty store or machine number rejects the poll.
    if (!inRecordRange(poll.StoreNumber, header.StoreNumber) ||
        !inRecordRange(poll.MachineNumber, header.MachineNumber) ||
        !inRecordRange(poll.ZCounter.empty() ? "0" : poll.ZCounter, header.ZCounter)) {
        result.Message = "Store, machine and Z counter must lie in 0 to 32767.";
        return result;
    }
    std::vector<TInvtItem> items;
    {
        db::Table detail;
        detail.SetDatabaseName(db::kDataAlias);
        detail.SetTableName(columns.Table);
        detail.Open();
        detail.SetFilter("\"Poll Id\" = ?", {db::Value(PollId)});
        detail.SetFiltered(true);
        for (detail.First(); !detail.Eof(); detail.Next()) {
            TInvtItem item;
            item.Quantity = units(detail.FieldByName(columns.Count), 3);
            // Tested after scaling to thousandths: 2.5 gives 2500 and is kept, while 0.0001 gives
            // 0 and is skipped, whatever its amount.
            if (item.Quantity == 0)
                continue;
            // Rounded to hundredths first, then scaled to thousandths like the quantity: 12.34
            // becomes 1234, then 12340.
            item.Amount = units(detail.FieldByName(columns.Amount), 2) * 10;
            item.ItemNumber = detail.FieldByName(columns.ItemNumber).AsString();
            // One overlong number rejects the whole poll, not just its row; nothing has been
            // written yet.
            if (item.ItemNumber.size() > 15) {
                result.Message = "Item number " + item.ItemNumber + " is longer than 15 characters.";
                return result;
            }
            items.push_back(std::move(item));
        }
        detail.Close();
    }
    // Counts just the items kept, so rows with zero quantity do not use up the limit.
    if (items.size() > 65535) {
        result.Message = "A poll of more than 65535 items cannot be posted.";
        return result;
    }

    // The file is appended before the tables change, so a poll whose append throws stays in
    // Updatable.
    try {
        AppendInvtPoll(FileName, header, items);
    } catch (const EInvtFileNotOpened &) {
        result.Message = "File Was Not Opened Correctly";
        return result;
    } catch (const EInvtFileError &error) {
        result.Message = error.what();
        return result;
    }

    RunInTransaction(db::kDataAlias, [&] {
        if (!tblUpdatable.Locate("Poll Id", {PollId}))
            db::RaiseEngineError(db::err::kRecordNotFound);
        tblUpdated.Append();
        // Copies the key fields from the located row, so they equal the values fillUpdatable later
        // compares. The delete must come last, since this loop still reads that row.
        for (const char *name : kPollColumns)
            tblUpdated.FieldByName(name).SetValue(tblUpdatable.FieldByName(name).AsValue());
        tblUpdated.Post();
        tblUpdatable.Delete();
    });
    result.Posted = true;
    return result;
}
