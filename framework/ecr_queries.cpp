/*
 * Turns the tables of a register model into flat string lists, in which the position of an entry
 * tells its meaning. A Get function first fetches a field map from the model, then hands it to a
 * shared helper or walks the rows itself. Program lists go through mapPrg to the program's open
 * table and read it under a snapshot, while poll lists go through openPoll, which runs a query for
 * one Poll Id and passes the rows to a callback. A missing class or table is no error: the row
 * lists and polls then hold just the count "0". Readers depend on the order of entries, so a
 * changed push order changes the format.
 */
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "platform/core/cp1252.h"
#include "platform/core/currency.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/read_snapshot.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"

// The field maps of the base name nothing; a model overrides those it has.
void tEcr::GetPLUPrgFields(TPLUPrgFields &F) { F = {}; }
// Assigning {} resets the whole struct, whatever the caller had in it, to the member defaults. The
// names become empty, but KeyDigits stays 13 and ScaleType "Integer". The empty PrgClass or
// RptClass is what the helpers below test to answer without touching a table.
void tEcr::GetPLU2APrgFields(TPLUPrgFields &F) { F = {}; }
void tEcr::GetUPCPrgFields(TPLUPrgFields &F) { F = {}; }
void tEcr::GetPLURptFields(TPLURptFields &F) { F = {}; }
void tEcr::GetPLURpt2AFields(TPLURptFields &F) { F = {}; }
void tEcr::GetFnclRptFields(TFnclRptFields &F) { F = {}; }
void tEcr::GetGroupPrgFields(TGroupPrgFields &F) { F = {}; }
void tEcr::GetGroupPrg2AFields(TGroupPrgFields &F) { F = {}; }
void tEcr::GetGroupRptFields(TGroupRptFields &F) { F = {}; }
void tEcr::GetGroupRpt2AFields(TGroupRptFields &F) { F = {}; }
void tEcr::GetEmplPrgFields(TEmplPrgFields &F) { F = {}; }
void tEcr::GetEmplRptFields(TEmplRptFields &F) { F = {}; }

namespace {

std::string floatText(double value)
{
    return plat::FloatToStr(value);
}

// Fixed notation keeps key numbers free of an exponent, and with 0 decimals free of a fraction;
// the 15 digits of precision cover the default PLU key of 13 digits.
std::string fixedText(double value, int decimals)
{
    return plat::FloatToStrF(value, plat::FloatFormat::Fixed, 15, decimals);
}

// Pads to at least two characters and never cuts: 7 gives "07", 30 gives "30".
std::string twoDigits(std::int64_t value)
{
    const std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

// A field's value as a float; "0" for a field that is not named.
std::string optionalFloat(db::DataSet &rows, const std::string &field)
{
    return field.empty() ? "0" : floatText(rows.FieldByName(field).AsFloat());
}

} // namespace

void AddTKDuration(std::vector<std::string> &list, const std::string &label, double value, bool hoursAsHHMM)
{
    // The fraction is taken as the exact decimal the table shows, then cut.
    const plat::Currency exact = plat::Currency::FromDouble(value);
    // Whole hours and fraction are split in integer arithmetic, so that a double just below its
    // decimal value does not lose a minute.
    std::int64_t hours = exact.Raw() / plat::Currency::kScale;
    const std::int64_t fraction = exact.Raw() % plat::Currency::kScale;
    // A value of 8.30 gives 30 minutes when the fraction holds minutes over 100, and 18 minutes
    // (0.30 of 60) when it is a decimal part of an hour. Further digits are cut, not rounded.
    std::int64_t minutes = hoursAsHHMM ? fraction / 100 : fraction * 60 / plat::Currency::kScale;
    // An entry can show at most 23 hours, so the rest runs on. 50.5 decimal hours give "23:30",
    // then "23:00" with 27 left, then "04:00" with 4 left, which add up to 50:30. The body runs at
    // least once, so a zero duration still gives "00:00".
    do {
        list.push_back(label);
        list.push_back(twoDigits(hours < 24 ? hours : 23) + ":" + twoDigits(minutes));
        hours -= 23;
        // The minutes belong to the first pair alone; kept, they would be counted again in every
        // further pair.
        minutes = 0;
    } while (hours >= 0);
}

namespace {

// The program a field map names; the map's spelling of its class may differ in case.
tEcrPrg *mapPrg(const tEcr &Ecr, const std::string &ClassName)
{
    // Programs are numbered from 1. The first match wins, and a map naming a class the model does
    // not hold gives nullptr, which callers treat like an empty name.
    for (int i = 1; i <= Ecr.PrgCount(); ++i)
        if (plat::sameTextNoCase(Ecr.Prg(i)->ClassName(), ClassName))
            return Ecr.Prg(i);
    return nullptr;
}

} // namespace

// Runs Visit once on the open query of one poll's rows and returns true, even when no row has that
// Poll Id. Returns false, without calling Visit, when the class name is empty, the model has no
// such report or its table file does not exist. The query lives only for the call, so Visit must
// copy what it needs.
bool tEcr::openPoll(const std::string &RptClass, const std::string &PollId,
                    const std::function<void(db::Query &)> &Visit)
{
    tEcrRpt *rpt = RptClass.empty() ? nullptr : FindRpt(RptClass);
    if (!rpt)
        return false;
    // This object is not opened here; it only works out the path of the table file from the
    // database and table names.
    db::Table table;
    table.SetDatabaseName(rpt->DataBaseName());
    table.SetTableName(rpt->TableName());
    // No poll of the class was ever stored: none is found, and no table made.
    if (!db::TableFileExists(table.TableFileName()))
        return false;
    const db::TableDef def = db::ReadTableDef(table.TableFileName());
    // Rows come in primary key order, so that a poll lists them the same way each time. Key fields
    // A and B give: order by "A", "B". Without a primary index the text stays empty and the order
    // is left to the engine.
    std::string order;
    if (const db::IndexDef *primary = def.Indexes.Primary())
        for (const std::string &field : primary->FieldList())
            order += (order.empty() ? " order by \"" : ", \"") + field + "\"";

    db::Query query;
    query.SetDatabaseName(rpt->DataBaseName());
    query.SetSQL("select * from \"" + rpt->TableName() + ".DB\" where \"Poll Id\" = ?" + order);
    std::int64_t id = 0;
    // An id that reads as a whole number is bound as an integer, any other as text. As a parameter
    // it needs no quoting in the SQL.
    if (plat::TryStrToInt64(PollId, id))
        query.Params(0).SetAsInteger(id);
    else
        query.Params(0).SetAsString(PollId);
    query.Open();
    Visit(query);
    query.Close();
    return true;
}

void tEcr::GetFnclList(std::vector<std::string> &List)
{
    List.clear();
    TFnclRptFields f;
    GetFnclRptFields(f);
    // This assignment replaces the whole list, so the two leading entries, the line count and the
    // "1" or "0" for Indexed, must be inserted after it.
    List = f.Lines;
    List.insert(List.begin(), {std::to_string(f.LineCount), f.Indexed ? "1" : "0"});
}

// Fills List with the row count and then one text per row from Line. Without a matching program
// the list is just "0" and Line is not called, so the empty field names of an unset map are never
// looked up. OpenPrgTable creates a missing table with its default records, so asking for a list
// can make the file.
void tEcr::listPrgRows(const std::string &PrgClass, std::vector<std::string> &List,
                       const std::function<std::string(db::Table &)> &Line)
{
    List.clear();
    tEcrPrg *prg = PrgClass.empty() ? nullptr : mapPrg(*this, PrgClass);
    if (!prg) {
        List.push_back("0");
        return;
    }
    db::Table &table = prg->OpenPrgTable();
    {
        // The count and the rows of one state of the table, whatever another
        // process stores meanwhile.
        const db::ReadSnapshot snapshot(table);
        List.push_back(std::to_string(table.RecordCount()));
        for (table.First(); !table.Eof(); table.Next())
            List.push_back(Line(table));
    }
    // The snapshot refers to the table, so its block ends before the table is closed.
    table.Close();
}

// One line per item: key, description and price, parted by tabs. Only the first price field is
// shown, with two decimals; a map without price fields leaves the last part empty but keeps its
// tab.
void tEcr::plulist(const TPLUPrgFields &F, std::vector<std::string> &List)
{
    listPrgRows(F.PrgClass, List, [&](db::Table &table) {
        const std::string price =
            F.PriceFields.empty() ? std::string() : fixedText(table.FieldByName(F.PriceFields[0]).AsFloat(), 2);
        return fixedText(table.FieldByName(F.KeyField).AsFloat(), 0) + "\t" +
               table.FieldByName(F.DescField).AsString() + "\t" + price;
    });
}

void tEcr::GetPLUList(std::vector<std::string> &List)
{
    TPLUPrgFields f;
    GetPLUPrgFields(f);
    plulist(f, List);
}

void tEcr::GetPLU2AList(std::vector<std::string> &List)
{
    TPLUPrgFields f;
    GetPLU2APrgFields(f);
    plulist(f, List);
}

void tEcr::GetUPCList(std::vector<std::string> &List)
{
    TPLUPrgFields f;
    GetUPCPrgFields(f);
    plulist(f, List);
}

void tEcr::groupList(const TGroupPrgFields &F, std::vector<std::string> &List)
{
    listPrgRows(F.PrgClass, List, [&](db::Table &table) {
        return fixedText(table.FieldByName(F.KeyField).AsFloat(), 0) + "\t" + table.FieldByName(F.DescField).AsString();
    });
}

void tEcr::GetGroupList(std::vector<std::string> &List)
{
    TGroupPrgFields f;
    GetGroupPrgFields(f);
    groupList(f, List);
}

void tEcr::GetGroup2AList(std::vector<std::string> &List)
{
    TGroupPrgFields f;
    GetGroupPrg2AFields(f);
    groupList(f, List);
}

// Labels have the form GetTKPoll builds. For employee 12 with two jobs numbered by position and an
// overtime field named, the lines start "12, Job 1", "12, Job 1, OT", "12, Job 2" and "12, Job 2,
// OT", and the count is 4. An employee program without job fields gives the bare key.
void tEcr::GetEmplList(std::vector<std::string> &List)
{
    List.clear();
    TEmplRptFields rptFields;
    GetEmplRptFields(rptFields);
    TEmplPrgFields prgFields;
    GetEmplPrgFields(prgFields);
    tEcrPrg *prg = prgFields.PrgClass.empty() ? nullptr : mapPrg(*this, prgFields.PrgClass);
    if (prg) {
        db::Table &table = prg->OpenPrgTable();
        auto add = [&](const std::string &label, const std::string &desc) {
            List.push_back(label + "\t" + desc);
            if (!rptFields.OvertimeField.empty())
                List.push_back(label + ", OT\t" + desc);
        };
        const std::vector<std::string> &jobs = prgFields.JobFields;
        {
            // The rows of one state of the table, whatever another process stores meanwhile.
            const db::ReadSnapshot snapshot(table);
            for (table.First(); !table.Eof(); table.Next()) {
                const std::string key = fixedText(table.FieldByName(prgFields.KeyField).AsFloat(), 0);
                const std::string desc = table.FieldByName(prgFields.DescField).AsString();
                if (jobs.empty()) {
                    add(key, desc);
                    continue;
                }
                // The job number is either read from the row's own job field or is the position in
                // JobFields, counted from 1; hence job - 1 as the index.
                for (size_t job = 1; job <= 10 && job <= jobs.size(); ++job) {
                    const std::string number = rptFields.JobsByField
                                                   ? std::to_string(table.FieldByName(jobs[job - 1]).AsInteger())
                                                   : std::to_string(job);
                    add(key + ", Job " + number, desc);
                }
            }
        }
        table.Close();
    }
    // The count is of lines, not employees, since jobs and overtime multiply them; it is therefore
    // known only now.
    List.insert(List.begin(), std::to_string(List.size()));
}

void tEcr::pluPoll(const TPLURptFields &F, std::vector<std::string> &List, const std::string &PollId)
{
    List.clear();
    // Rows of other levels are skipped, so the query's record count would be too high. The leading
    // number counts rows, each followed by five entries; an unnamed extra field still fills its
    // place with "0".
    int reported = 0;
    const bool found = openPoll(F.RptClass, PollId, [&](db::Query &rows) {
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (!F.LevelField.empty() && rows.FieldByName(F.LevelField).AsInteger() != 1)
                continue;
            List.push_back(floatText(rows.FieldByName(F.KeyField).AsFloat()));
            List.push_back(floatText(rows.FieldByName(F.CountField).AsFloat()));
            List.push_back(floatText(rows.FieldByName(F.AmountField).AsFloat()));
            List.push_back(optionalFloat(rows, F.Extra1));
            List.push_back(optionalFloat(rows, F.Extra2));
            ++reported;
        }
    });
    List.insert(List.begin(), found ? std::to_string(reported) : "0");
}

void tEcr::GetPLUPoll(std::vector<std::string> &List, const std::string &PollId)
{
    TPLURptFields f;
    GetPLURptFields(f);
    pluPoll(f, List, PollId);
}

void tEcr::GetPLU2APoll(std::vector<std::string> &List, const std::string &PollId)
{
    TPLURptFields f;
    GetPLURpt2AFields(f);
    pluPoll(f, List, PollId);
}

void tEcr::GetFnclPoll(std::vector<std::string> &List, const std::string &PollId)
{
    List.clear();
    TFnclRptFields f;
    GetFnclRptFields(f);
    const bool found = openPoll(f.RptClass, PollId, [&](db::Query &rows) {
        // Lines holds the index field, the value field, then pairs of index and name. With Lines
        // "Idx", "Amt", "3", "Cash", a row whose Idx is 3 and Amt 12.5 gives "Cash" and "12.5". A
        // row whose index matches no pair is left out. An indexed map with fewer than two entries
        // reports nothing.
        if (f.Indexed && f.Lines.size() >= 2) {
            const std::string &indexField = f.Lines[0], &valueField = f.Lines[1];
            for (rows.First(); !rows.Eof(); rows.Next()) {
                const std::int64_t index = rows.FieldByName(indexField).AsInteger();
                // The test on i + 1 keeps an index without a name at the end of Lines from being
                // read past the end.
                for (size_t i = 2; i + 1 < f.Lines.size(); i += 2) {
                    std::int64_t lineIndex = 0;
                    if (plat::TryStrToInt64(f.Lines[i], lineIndex) && lineIndex == index) {
                        List.push_back(f.Lines[i + 1]);
                        List.push_back(floatText(rows.FieldByName(valueField).AsFloat()));
                        break;
                    }
                }
            }
        } else if (!f.Indexed) {
            for (rows.First(); !rows.Eof(); rows.Next())
                for (const std::string &field : f.Lines) {
                    List.push_back(field);
                    List.push_back(floatText(rows.FieldByName(field).AsFloat()));
                }
        }
    });
    // Each reported line is a name and a value, so half the entries is the number of lines.
    List.insert(List.begin(), found ? std::to_string(List.size() / 2) : "0");
}

void tEcr::groupPoll(const TGroupRptFields &F, std::vector<std::string> &List, const std::string &PollId)
{
    List.clear();
    const bool found = openPoll(F.RptClass, PollId, [&](db::Query &rows) {
        // No row is filtered out here, so the record count can go in first; it is pushed inside
        // the callback, and the "0" below serves only a poll table that was not found.
        List.push_back(std::to_string(rows.RecordCount()));
        for (rows.First(); !rows.Eof(); rows.Next()) {
            List.push_back(floatText(rows.FieldByName(F.IndexField).AsFloat()));
            List.push_back(floatText(rows.FieldByName(F.TotalField).AsFloat()));
        }
    });
    if (!found)
        List.push_back("0");
}

void tEcr::GetGroupPoll(std::vector<std::string> &List, const std::string &PollId)
{
    TGroupRptFields f;
    GetGroupRptFields(f);
    groupPoll(f, List, PollId);
}

void tEcr::GetGroup2APoll(std::vector<std::string> &List, const std::string &PollId)
{
    TGroupRptFields f;
    GetGroupRpt2AFields(f);
    groupPoll(f, List, PollId);
}

void tEcr::GetTKPoll(std::vector<std::string> &List, const std::string &PollId)
{
    TEmplRptFields f;
    GetEmplRptFields(f);
    List.clear();
    const bool found = openPoll(f.RptClass, PollId, [&](db::Query &rows) {
        for (rows.First(); !rows.Eof(); rows.Next())
            for (size_t i = 0; i < f.JobFields.size(); ++i) {
                const std::string &job = f.JobFields[i];
                const std::string label =
                    floatText(rows.FieldByName(f.KeyField).AsFloat()) + ", Job " +
                    (f.JobsByField ? floatText(rows.FieldByName(job).AsFloat()) : std::to_string(i + 1));
                // With JobsByField every job of the row reads the same hours field, and the job
                // number comes from the row. Otherwise the JobFields entry is a suffix: "Hrs" and
                // "A" read the field "HrsA", and the label takes the position.
                const std::string hours = f.JobsByField ? f.HoursField : f.HoursField + job;
                AddTKDuration(List, label, rows.FieldByName(hours).AsFloat(), f.HoursAsHHMM);
                if (!f.OvertimeField.empty()) {
                    const std::string overtime = f.JobsByField ? f.OvertimeField : f.OvertimeField + job;
                    AddTKDuration(List, label + ", OT", rows.FieldByName(overtime).AsFloat(), f.HoursAsHHMM);
                }
            }
    });
    // Counts pairs of label and time, not rows: a duration that runs on adds more than one pair.
    List.insert(List.begin(), found ? std::to_string(List.size() / 2) : "0");
}

void tEcr::pluPrgInfo(const TPLUPrgFields &F, std::vector<std::string> &List)
{
    List = F.PriceFields;
    // Price fields fill six places, padded with empty names, so that the entries after them keep
    // their positions: four entries before, prices from index 4, CodeField at index 10. More than
    // six price fields are not cut and move the later entries along.
    while (List.size() < 6)
        List.emplace_back();
    tEcrPrg *prg = F.PrgClass.empty() ? nullptr : mapPrg(*this, F.PrgClass);
    // Inserted in front only after the padding, because the loop above measures the price fields
    // alone. Without a matching program the table name is empty and the rest of the map is still
    // reported.
    List.insert(List.begin(), {db::kDataAlias, prg ? prg->PrgTableFileName() : std::string(), F.KeyField,
                               F.DescField});
    List.insert(List.end(), {F.CodeField, std::to_string(F.KeyDigits), F.DtModifiedField, F.DtAddedField,
                             F.NegativeField, F.GroupField, F.ScaleField, F.ScaleType});
}

void tEcr::GetPLUPrgInfo(std::vector<std::string> &List)
{
    TPLUPrgFields f;
    GetPLUPrgFields(f);
    pluPrgInfo(f, List);
}

void tEcr::GetUPCPrgInfo(std::vector<std::string> &List)
{
    TPLUPrgFields f;
    GetUPCPrgFields(f);
    pluPrgInfo(f, List);
}
