/*
 * Totals the polls of one report class over ranges of dates, stores and machines and stores the
 * result as a temporary poll under a Poll Id of its own. PollQuery selects the polls,
 * ConsolidationQuery wraps that text as a subquery under the sums, and the TTemporaryPoll
 * constructor runs the query and appends its rows to the report's detail table. The header row in
 * AllPolls.DB carries -1 in "Misc Info 3" and is record-locked through FLock while the poll lives.
 * RemoveLeftoverConsolidations relies on that lock to tell a poll in use from an abandoned one.
 */
#include "polled/consolidate.h"

#include <algorithm>
#include <map>

#include "foundation/obj_registry.h"
#include "framework/all_polls.h"
#include "framework/ecr_rpt.h"
#include "framework/table_staging.h"
#include "platform/core/cp1252.h"
#include "platform/db/aliases.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

namespace {

// ConsolidationQuery puts this in front of a summed field's name, and the TTemporaryPoll
// constructor cuts it off again to find the detail field, so "SUM OF Qty" is stored in "Qty".
constexpr const char *kSumPrefix = "SUM OF ";
// The null test is needed because in SQL a null compared with <> is not true, so ordinary polls
// with an empty "Misc Info 3" would drop out.
constexpr const char *kNotTemporary = "(\"Misc Info 3\" is null or \"Misc Info 3\" <> -1)";

// An identifier in double quotes, inner quotes doubled.
std::string quoted(const std::string &Name)
{
    std::string out = "\"";
    for (char c : Name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

bool equalsAny(const std::string &Text, std::initializer_list<const char *> Names)
{
    for (const char *name : Names)
        if (plat::sameTextNoCase(Text, name))
            return true;
    return false;
}

bool containsAny(const std::string &Text, std::initializer_list<const char *> Parts)
{
    for (const char *part : Parts)
        if (ContainsNoCase(Text, part))
            return true;
    return false;
}

bool inList(const std::vector<std::string> &List, const std::string &Name)
{
    return std::any_of(List.begin(), List.end(), [&](const std::string &n) { return plat::sameTextNoCase(n, Name); });
}

bool isSummable(db::FieldType Type)
{
    return Type == db::ftSmallint || Type == db::ftInteger || Type == db::ftFloat || Type == db::ftCurrency;
}

// The primary index's fields in index order, or an empty list for a table without one.
// TDescriptors skips position 0, so the Poll Id has to be the first key field.
std::vector<std::string> keyFields(const db::Table &Detail)
{
    const db::IndexDef *primary = Detail.IndexDefs().Primary();
    return primary ? primary->FieldList() : std::vector<std::string>{};
}

// The detail table's name is known to the report object, so one is created from its class name
// just to be asked and is freed on return.
std::string detailTableName(const std::string &EcrRptClass)
{
    std::unique_ptr<tEcrRpt> rpt(
        static_cast<tEcrRpt *>(CreateComponent(FindStreamableClass(EcrRptClass), nullptr)));
    return rpt->TableName();
}

// SQL text names the table by its file: "Sales" becomes "Sales.DB", while "sales.db" is returned
// unchanged because the extension is compared in upper case.
std::string fileName(const std::string &TableName)
{
    std::string upper = plat::upperCase(TableName);
    if (upper.size() > 3 && upper.compare(upper.size() - 3, 3, ".DB") == 0)
        return TableName;
    return TableName + ".DB";
}

// Deletes a poll's detail rows and its AllPolls.DB row in one transaction.
void deletePollRows(const std::string &TableName, std::int32_t PollId)
{
    // Both deletes commit together. Detail rows left without their header row could not be found
    // again, since RemoveLeftoverConsolidations starts from AllPolls.DB.
    RunInTransaction(db::kDataAlias, [&] {
        db::Query query;
        query.SetDatabaseName(db::kDataAlias);
        query.SetSQL("delete from " + quoted(fileName(TableName)) + " where \"Poll Id\" = ?");
        query.Params(0).SetAsInteger(PollId);
        query.ExecSQL();
        query.SetSQL("delete from \"AllPolls.DB\" where \"Poll Id\" = ?");
        query.Params(0).SetAsInteger(PollId);
        query.ExecSQL();
    });
}

std::unique_ptr<db::Table> allPollsTable()
{
    // The caller gets a table object of its own, so its cursor and record lock do not depend on
    // where the data module's table stands.
    OpenAllPolls();
    auto table = std::make_unique<db::Table>();
    table->SetDatabaseName(db::kDataAlias);
    table->SetTableName("AllPolls");
    table->Open();
    return table;
}

// Copies one result column into the detail field of the same name.
void storeColumn(db::Field &Target, const db::Field &Column)
{
    // A null stays null instead of being converted to a zero or an empty text.
    if (Column.IsNull()) {
        Target.Clear();
        return;
    }
    // The target field's type decides the conversion, because a computed column need not have the
    // type of the field it goes to. A value of 3 March 14:30 is cut to 3 March for a date field
    // and to 14:30 for a time field.
    switch (Target.DataType()) {
    case db::ftBoolean: Target.SetAsBoolean(Column.AsBoolean()); break;
    case db::ftDate: Target.SetAsDateTime(plat::DateOf(Column.AsDateTime())); break;
    case db::ftTime: Target.SetAsDateTime(plat::TimeOf(Column.AsDateTime())); break;
    case db::ftDateTime: Target.SetAsDateTime(Column.AsDateTime()); break;
    default: Target.SetValue(Column.AsValue()); break;
    }
}

// The text of each string field outside the key in the newest other poll
// holding the same key values (key fields after the first, dates left out).
class TDescriptors {
public:
    // Reads the other polls' rows once into memory, so that Apply needs a map lookup and no query
    // for each stored row.
    TDescriptors(const std::string &TableName, const db::Table &Detail, std::int32_t OwnPollId)
    {
        const std::vector<std::string> keys = keyFields(Detail);
        for (std::size_t i = 1; i < keys.size(); ++i) {
            // With a date in the key, a consolidated row could match only polls that carry the
            // same date, so date fields are not compared.
            const db::FieldDef *def = Detail.FieldDefs().Find(keys[i]);
            if (def && !db::IsDateType(def->DataType))
                FKeys.push_back(def->Name);
        }
        for (const db::FieldDef &def : Detail.FieldDefs())
            if (def.DataType == db::ftString && !inList(keys, def.Name))
                FColumns.push_back(def.Name);
        // Without text columns no query runs; Apply makes the same test and returns at once.
        if (FColumns.empty())
            return;
        std::string select = "select ";
        for (const std::string &name : FKeys)
            select += quoted(name) + ", ";
        for (std::size_t i = 0; i < FColumns.size(); ++i)
            select += (i ? ", " : "") + quoted(FColumns[i]);
        db::Query query;
        query.SetDatabaseName(db::kDataAlias);
        // The ascending order matters: a later row overwrites an earlier one with the same key in
        // FNewest, so of polls 5 and 9 the text of poll 9 remains.
        query.SetSQL(select + " from " + quoted(fileName(TableName)) + " where \"Poll Id\" <> ? order by \"Poll Id\"");
        query.Params(0).SetAsInteger(OwnPollId);
        query.Open();
        for (query.First(); !query.Eof(); query.Next()) {
            std::vector<std::string> values;
            // The select lists the key fields first, so with two of them the first text column is
            // at position 2.
            for (std::size_t i = 0; i < FColumns.size(); ++i)
                values.push_back(query.Fields(int(FKeys.size() + i)).AsString());
            FNewest[keyOf(query, 0)] = std::move(values);
        }
        query.Close();
    }

    // Sets the descriptors of the row being appended from its key values.
    void Apply(db::Table &Row) const
    {
        if (FColumns.empty())
            return;
        // When no other poll holds the key, the row keeps the text already copied from the query
        // result.
        const auto it = FNewest.find(keyOf(Row, -1));
        if (it == FNewest.end())
            return;
        for (std::size_t i = 0; i < FColumns.size(); ++i)
            Row.FieldByName(FColumns[i]).SetAsString(it->second[i]);
    }

private:
    // The key values of a row joined; From 0 reads the first columns of a
    // query, -1 the named fields of a table row.
    std::string keyOf(const db::DataSet &Set, int From) const
    {
        std::string key;
        for (std::size_t i = 0; i < FKeys.size(); ++i) {
            const db::Field &f = From < 0 ? Set.FieldByName(FKeys[i]) : Set.Fields(int(i));
            key += f.AsString();
            // The separator keeps different keys apart: "1" and "23" would otherwise join to the
            // same "123" as "12" and "3".
            key += '\x01';
        }
        return key;
    }

    std::vector<std::string> FKeys;
    std::vector<std::string> FColumns;
    std::map<std::string, std::vector<std::string>> FNewest;
};

} // namespace

bool CannotBeConsolidated(const TPollRow &Poll)
{
    const std::string &cls = Poll.EcrRptClass;
    const std::string &model = Poll.EcrClass;
    // Financial reports are refused whatever the model. The tests below pair a model with report
    // classes, so a class name listed for one model does not refuse the poll under another.
    if (IsFinancialReport(cls))
        return true;
    if (ContainsNoCase(model, "CRS") &&
        (equalsAny(cls, {"tEcrRptCrs3000Ej", "tEcrRptCrs3000Invt", "tEcrRptCrs3000ProductMix",
                         "tEcrRptCrs3000ClkPnchs"}) ||
         ContainsNoCase(cls, "OpnOrdTrk")))
        return true;
    if (ContainsNoCase(model, "Sam") &&
        (ContainsNoCase(cls, "OpnTbl") || equalsAny(cls, {"tEcrRptSam1000EJ", "tEcrRptSam1000PrdMixGrp"})))
        return true;
    if (ContainsNoCase(model, "Sharp") &&
        (containsAny(cls, {"CustomerSales", "CustSales", "DepartmentTransZ", "DeptTransZ", "DepartTransZ",
                           "KeyCapture", "GLU", "GLUClsd", "PLUstk", "DrvThru", "DrvThruClsd", "ClsdDrvThru",
                           "IngrdntStck", "EmplTim"}) ||
         plat::sameTextNoCase(Poll.ReportName, "T-Log")))
        return true;
    return ContainsNoCase(model, "Tec") && containsAny(cls, {"ClkDaily", "ClkWkly", "ClkPrdc", "InDrawer"});
}

TSqlText PollQuery(const TPollRow &Clicked, const TConsolidateRanges &Ranges)
{
    TSqlText q;
    q.SQL = "select \"Poll Id\" from \"AllPolls.DB\" where (\"Poll Date\" >= ?) and (\"Poll Date\" < ?) and "
            "(\"Store Number\" >= ?) and (\"Store Number\" <= ?) and (\"Machine Number\" >= ?) and "
            "(\"Machine Number\" <= ?) and ";
    // The values stand in the order of the question marks, and each condition added below must
    // append its value at the same time. The stop date is widened by a day and compared with <, so
    // a range of 1 to 3 March takes a poll of 3 March 23:59 but none of 4 March 00:00.
    q.Params = {db::Value::DateTime(plat::DateOf(Ranges.BeginDate)),
                db::Value::DateTime(plat::DateOf(Ranges.StopDate) + 1),
                db::Value(Ranges.FirstStore),
                db::Value(Ranges.LastStore),
                db::Value(Ranges.FirstMachine),
                db::Value(Ranges.LastMachine)};
    // The TEC register families share report class names across models.
    if (Clicked.EcrRptClass.find("Tec") != std::string::npos) {
        q.SQL += "(\"EcrClass\" = ?) and ";
        q.Params.push_back(db::Value(Clicked.EcrClass));
    }
    q.SQL += "(\"EcrRptClass\" = ?)";
    q.Params.push_back(db::Value(Clicked.EcrRptClass));
    // "ALL" is compared exactly and adds no condition; another value must equal the field.
    if (Ranges.PollType != "ALL") {
        q.SQL += " and (\"Poll Type\" = ?)";
        q.Params.push_back(db::Value(Ranges.PollType));
    }
    if (Ranges.PolledArea != "ALL") {
        q.SQL += " and (\"Polled Area\" = ?)";
        q.Params.push_back(db::Value(Ranges.PolledArea));
    }
    q.SQL += std::string(" and ") + kNotTemporary;
    return q;
}

std::vector<std::int32_t> QualifyingPolls(const TPollRow &Clicked, const TConsolidateRanges &Ranges)
{
    const TSqlText text = PollQuery(Clicked, Ranges);
    db::Query query;
    query.SetDatabaseName(db::kDataAlias);
    // The order is added here and not in PollQuery, whose text also serves as a subquery in
    // ConsolidationQuery.
    query.SetSQL(text.SQL + " order by \"Poll Id\"");
    for (std::size_t i = 0; i < text.Params.size(); ++i)
        query.Params(int(i)).SetValue(text.Params[i]);
    query.Open();
    std::vector<std::int32_t> ids;
    for (query.First(); !query.Eof(); query.Next())
        ids.push_back(query.Fields(0).AsInteger());
    query.Close();
    return ids;
}

// Chooses for each field whether it is summed, replaced by a constant or read as it is, then adds
// the poll subquery and the grouping. The report's own field list takes precedence; without one
// the choice follows the field's type and its place in the key.
TSqlText ConsolidationQuery(tEcrRpt &Rpt, const db::Table &Detail, const TPollRow &Clicked,
                            const TConsolidateRanges &Ranges)
{
    const std::string table = quoted(fileName(Rpt.TableName()));
    const db::FieldDefs &fields = Detail.FieldDefs();
    const std::vector<std::string> keys = keyFields(Detail);
    TSqlText q;
    std::vector<std::string> items;
    auto column = [&](const std::string &name) { return table + "." + quoted(name) + " as " + quoted(name); };
    // A text outside the grouping has no single value for a group, so the column carries the
    // field's own name as its text. TDescriptors may replace it later. The parameter is appended
    // at the moment its question mark is made, which keeps both in step.
    auto constant = [&](const std::string &name) {
        q.Params.push_back(db::Value(name));
        return "? as " + quoted(name);
    };
    auto sum = [&](const std::string &name) {
        return "SUM(" + table + "." + quoted(name) + ") as " + quoted(kSumPrefix + name);
    };
    if (!Rpt.SQLFieldsList.empty()) {
        for (const std::string &name : Rpt.SQLFieldsList) {
            const db::FieldDef *def = fields.Find(name);
            if (!def)
                continue;
            // The sum list is tested before the type, so a field in both the sum list and the
            // group list is summed. Names missing from the table were skipped above.
            if (inList(Rpt.SQLSumFieldsList, def->Name))
                items.push_back(sum(def->Name));
            else if (def->DataType == db::ftString && !inList(Rpt.SQLGroupList, def->Name))
                items.push_back(constant(def->Name));
            else
                items.push_back(column(def->Name));
        }
    } else {
        // Starts at 1 because field 0 is the Poll Id, which the temporary poll sets itself. Key
        // fields are read plainly even when numeric, since they form the groups; booleans outside
        // the key are left out.
        for (int i = 1; i < fields.Count(); ++i) {
            const db::FieldDef &def = fields[i];
            const bool key = inList(keys, def.Name);
            if (isSummable(def.DataType) && !key)
                items.push_back(sum(def.Name));
            else if (def.DataType == db::ftBoolean && !key)
                continue;
            else if (def.DataType == db::ftString && !key)
                items.push_back(constant(def.Name));
            else
                items.push_back(column(def.Name));
        }
    }
    q.SQL = "select ";
    if (fields.Count() == 1 || items.empty()) {
        q.SQL += "*";
    } else {
        for (std::size_t i = 0; i < items.size(); ++i)
            q.SQL += (i ? ", " : "") + items[i];
    }
    const TSqlText polls = PollQuery(Clicked, Ranges);
    q.SQL += " from " + table + " where " + table + ".\"Poll Id\" in (" + polls.SQL + ")";
    // The subquery's question marks come after those of the select list, so its values go behind
    // the constants.
    q.Params.insert(q.Params.end(), polls.Params.begin(), polls.Params.end());

    std::vector<std::string> group;
    // The report's group list wins. Otherwise the key fields are used in table order, without
    // field 0; a key of one field gives no grouping.
    if (!Rpt.SQLGroupList.empty()) {
        group = Rpt.SQLGroupList;
    } else if (keys.size() > 1) {
        for (int i = 1; i < fields.Count(); ++i)
            if (inList(keys, fields[i].Name))
                group.push_back(fields[i].Name);
    }
    for (std::size_t i = 0; i < group.size(); ++i)
        q.SQL += (i ? ", " : " group by ") + table + "." + quoted(group[i]);
    return q;
}

// Opens the detail table and runs the query before the transaction starts, which leaves the
// inserts and the reading of descriptors for the transaction. Throws when the poll cannot be
// stored.
TTemporaryPoll::TTemporaryPoll(tEcrRpt &Rpt, const TPollRow &Clicked, const TConsolidateRanges &Ranges,
                               const std::function<void()> &OnRow)
    : FTableName(Rpt.TableName())
{
    db::Table detail;
    detail.SetDatabaseName(Rpt.DataBaseName());
    detail.SetTableType(Rpt.TableType());
    detail.SetTableName(FTableName);
    detail.Open();

    const TSqlText text = ConsolidationQuery(Rpt, detail, Clicked, Ranges);
    db::Query result;
    result.SetDatabaseName(db::kDataAlias);
    result.SetSQL(text.SQL);
    for (std::size_t i = 0; i < text.Params.size(); ++i)
        result.Params(int(i)).SetValue(text.Params[i]);
    result.Open();

    const bool fieldsList = !Rpt.SQLFieldsList.empty();
    // Only reports with a field list get their rows numbered, and only when the detail table has a
    // "Number" field.
    db::Field *number = fieldsList ? detail.FindField("Number") : nullptr;
    // Result columns and the detail fields they go to.
    std::vector<std::pair<db::Field *, db::Field *>> columns;
    for (int c = 0; c < result.FieldCount(); ++c) {
        std::string name = result.Fields(c).FieldName();
        if (name.rfind(kSumPrefix, 0) == 0)
            name.erase(0, std::char_traits<char>::length(kSumPrefix));
        db::Field *target = detail.FindField(name);
        // Result columns without a detail field are ignored. The Poll Id is left out because each
        // row gets the temporary poll's own.
        if (target && !plat::sameTextNoCase(target->FieldName(), "Poll Id"))
            columns.emplace_back(&result.Fields(c), target);
    }

    FLock = allPollsTable();
    std::unique_ptr<TDescriptors> descriptors;
    try {
        RunInTransaction(db::kDataAlias, [&] {
            db::Table &all = *FLock;
            all.Append();
            all.FieldByName("EcrClass").SetAsString(Clicked.EcrClass);
            all.FieldByName("EcrRptClass").SetAsString(Clicked.EcrRptClass);
            all.FieldByName("Report Name").SetAsString(Clicked.ReportName);
            // The header fields are reused to hold the ranges. Stores 1 to 5 and machines 2 to 9
            // are stored as Machine Id "1", Store Number 5, Machine Number 2 and Z Counter 9.
            all.FieldByName("Poll Date").SetAsDateTime(plat::DateOf(Ranges.BeginDate));
            all.FieldByName("Ecr Date").SetAsDateTime(plat::DateOf(Ranges.StopDate));
            all.FieldByName("Machine Id").SetAsString(std::to_string(Ranges.FirstStore));
            all.FieldByName("Store Number").SetAsInteger(Ranges.LastStore);
            all.FieldByName("Machine Number").SetAsInteger(Ranges.FirstMachine);
            all.FieldByName("Z Counter").SetAsInteger(Ranges.LastMachine);
            all.FieldByName("Poll Type").SetAsString(Ranges.PollType);
            all.FieldByName("Polled Area").SetAsString(Ranges.PolledArea);
            all.FieldByName("Misc Info 3").SetAsInteger(-1);
            all.Post();
            all.LockRecord();
            // The Poll Id is not set above, so it can be read only after the post. The detail rows
            // and Remove depend on it.
            FPollId = all.FieldByName("Poll Id").AsInteger();
            FRow = ReadPollRow(all);
            // Created here because it needs the new Poll Id to leave this poll out. With a field
            // list the constants stay as they are.
            if (!fieldsList)
                descriptors = std::make_unique<TDescriptors>(FTableName, detail, FPollId);
            for (result.First(); !result.Eof(); result.Next()) {
                if (OnRow)
                    OnRow();
                detail.Append();
                detail.FieldByName("Poll Id").SetAsInteger(FPollId);
                ++FRows;
                if (number)
                    number->SetAsInteger(FRows);
                for (const auto &[from, to] : columns) {
                    // One column that cannot be stored does not cost the row; its name is noted
                    // once, however many rows it fails in.
                    try {
                        storeColumn(*to, *from);
                    } catch (const std::exception &) {
                        if (!inList(FColumnErrors, to->FieldName()))
                            FColumnErrors.push_back(to->FieldName());
                    }
                }
                if (descriptors)
                    descriptors->Apply(detail);
                try {
                    detail.Post();
                } catch (const std::exception &) {
                    // A row that cannot be posted is dropped and its number given back: if the
                    // third row fails, the next one becomes number 3 and RowCount stays exact.
                    detail.Cancel();
                    --FRows;
                }
            }
        });
    } catch (...) {
        // A destructor does not run for an object whose constructor throws, so the lock is
        // released here before the error goes on.
        FLock.reset();
        FPollId = 0;
        throw;
    }
    result.Close();
    detail.Close();
}

TTemporaryPoll::~TTemporaryPoll()
{
    try {
        Remove();
    } catch (const std::exception &) {
    }
}

void TTemporaryPoll::Remove()
{
    if (FPollId == 0)
        return;
    // FPollId is cleared only after the delete has succeeded. If it throws, the poll and its lock
    // are kept and the destructor tries once more; a second call after success does nothing.
    deletePollRows(FTableName, FPollId);
    FPollId = 0;
    FLock.reset();
}

void RemoveLeftoverConsolidations()
{
    std::unique_ptr<db::Table> all = allPollsTable();
    db::Query query;
    query.SetDatabaseName(db::kDataAlias);
    query.SetSQL("select \"Poll Id\", \"EcrRptClass\" from \"AllPolls.DB\" where \"Misc Info 3\" = -1");
    query.Open();
    // The list is read completely and the query closed before the deletes change the same table.
    std::vector<std::pair<std::int32_t, std::string>> rows;
    for (query.First(); !query.Eof(); query.Next())
        rows.emplace_back(query.Fields(0).AsInteger(), query.Fields(1).AsString());
    query.Close();
    for (const auto &[pollId, rptClass] : rows) {
        // The row may have been removed by another process since the list was read.
        if (!all->Locate("Poll Id", {pollId}))
            continue;
        try {
            all->LockRecord();
        } catch (const db::EDBEngineError &) {
            continue;   // a living consolidation holds it
        }
        // A failure leaves this poll for a later run and does not stop the removal of the others.
        try {
            deletePollRows(detailTableName(rptClass), pollId);
        } catch (const std::exception &) {
        }
    }
}
