/*
 * Turns AllPolls.DB rows into TPollRow values and decides from class names which polls belong to a
 * multi-part financial report. LoadPollRow queries by id and hands the open query to ReadPollRow.
 * FinancialPartIds runs its own query over the later polls of the same machine and tests each with
 * IsPartReport.
 */
#include "polled/poll_row.h"

#include "platform/core/cp1252.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace {

std::string text(const db::DataSet &Set, const char *Name)
{
    return Set.FieldByName(Name).AsString();
}

} // namespace

// Reads each column by name, so the data set must hold all of them; LoadPollRow selects * for that
// reason.
TPollRow ReadPollRow(const db::DataSet &AllPolls)
{
    TPollRow row;
    row.PollId = AllPolls.FieldByName("Poll Id").AsInteger();
    row.EcrRptClass = text(AllPolls, "EcrRptClass");
    row.ReportName = text(AllPolls, "Report Name");
    row.EcrClass = text(AllPolls, "EcrClass");
    row.MachineId = text(AllPolls, "Machine Id");
    row.PollDate = AllPolls.FieldByName("Poll Date").AsDateTime();
    row.EcrDate = AllPolls.FieldByName("Ecr Date").AsDateTime();
    row.StoreNumber = text(AllPolls, "Store Number");
    row.MachineNumber = text(AllPolls, "Machine Number");
    row.ZCounter = text(AllPolls, "Z Counter");
    row.PollType = text(AllPolls, "Poll Type");
    row.PolledArea = text(AllPolls, "Polled Area");
    row.MiscInfo3 = AllPolls.FieldByName("Misc Info 3").AsInteger();
    return row;
}

bool LoadPollRow(std::int32_t PollId, TPollRow &Row)
{
    db::Query query;
    query.SetDatabaseName(db::kDataAlias);
    query.SetSQL("select * from \"AllPolls.DB\" where \"Poll Id\" = ?");
    query.Params(0).SetAsInteger(PollId);
    query.Open();
    // Row is assigned only when a row was found; otherwise the caller's value stays as it was.
    const bool found = !query.IsEmpty();
    if (found)
        Row = ReadPollRow(query);
    query.Close();
    return found;
}

bool ContainsNoCase(const std::string &Text, const std::string &Part)
{
    // An empty Part is found in any text.
    return plat::lowerCase(Text).find(plat::lowerCase(Part)) != std::string::npos;
}

bool IsFinancialReport(const std::string &EcrRptClass)
{
    return ContainsNoCase(EcrRptClass, "tEcrRptCrs3000Financial") || ContainsNoCase(EcrRptClass, "tEcrRptCrs3000Fncl");
}

bool IsPartReport(const std::string &EcrRptClass)
{
    for (const char *part : {"tEcrRptCrs3000Memo", "tEcrRptCrs3000Receipts", "tEcrRptCrs3000Rcpts",
                             "tEcrRptCrs3000SysBal", "tEcrRptCrs3000TblSrvc"})
        if (ContainsNoCase(EcrRptClass, part))
            return true;
    // "SalesLabor" also contains "Sales" and has to be ruled out: tEcrRptCrs3000Sales is a part,
    // tEcrRptCrs3000SalesLabor is not.
    return ContainsNoCase(EcrRptClass, "tEcrRptCrs3000Sales") && !ContainsNoCase(EcrRptClass, "tEcrRptCrs3000SalesLabor");
}

std::vector<std::int32_t> FinancialPartIds(const TPollRow &Financial)
{
    constexpr std::size_t kParts = 5;
    db::Query query;
    query.SetDatabaseName(db::kDataAlias);
    // In SQL a null compared with <> is not true, so rows with a blank "Misc Info 3" need the
    // separate null test to be kept.
    query.SetSQL("select \"Poll Id\", \"EcrRptClass\" from \"AllPolls.DB\" where \"Machine Id\" = ? and "
                 "\"Poll Id\" > ? and (\"Misc Info 3\" is null or \"Misc Info 3\" <> -1) order by \"Poll Id\"");
    query.Params(0).SetAsString(Financial.MachineId);
    query.Params(1).SetAsInteger(Financial.PollId);
    query.Open();
    std::vector<std::int32_t> parts;
    for (query.First(); !query.Eof() && parts.size() < kParts; query.Next()) {
        // The first other report ends the run. After financial poll 10, with 11 Memo, 12 Receipts,
        // 13 PLU and 14 Memo, the parts are 11 and 12.
        if (!IsPartReport(query.FieldByName("EcrRptClass").AsString()))
            break;
        parts.push_back(query.FieldByName("Poll Id").AsInteger());
    }
    query.Close();
    return parts;
}
