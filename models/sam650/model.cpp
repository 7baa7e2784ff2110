/*
 * Holds the table of the family's firmware versions and tells the shared code which classes and
 * columns carry a register's PLU, group, employee and financial data. SAM650_ROMS is the single
 * source: it is expanded for the class implementations, for the arrays of program class names and
 * for the rows of roms, which Sam650ClassList joins to the model class. The field-map methods pick
 * class names by firmware, so their choices have to agree with those rows. ClerkTimePoll takes one
 * such map, queries the clerk-time table through it and cuts long work times into short pairs.
 */
#include "models/sam650/model.h"

#include <string>
#include <string_view>

#include "framework/class_list.h"
#include "models/sam650/programs/programs.h"
#include "models/sam650/reports/reports.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

IMPLEMENT_OBJ_CLASS(tEcrSam650, tEcrSamsung)

// class, RomName, then the firmware's classes of the programs that vary by
// firmware (after tEcrPrgSam650; none: no such program): age verification,
// port 1, port 2, date and time, function keys, group, logo (in full),
// macro, miscellaneous, PLU look-up, print options, keyboard, system
// options, tax
#define SAM650_ROMS(X)                                                                             \
    X(tEcrSam650V016, " 1.6 Apr 21 2000", none, ComOptPort1, ComOptPort2, DtTm, Fnct, Grp, L650, Macro, Misc, none, Prnt, ProgramKey, Sys, Tax) \
    X(tEcrSam650V020, " 2.0 May 2 2000", none, ComOptPort1, ComOptPort2, DtTm, Fnct, Grp020, L650, Macro, Misc, none, Prnt020, ProgramKey, Sys020, Tax) \
    X(tEcrSam650V023, " 2.3 Jun 23 2000", AgeVerification, ComOptPort1, ComOptPort2, DtTm, Fnct, Grp020, L650, Macro, Misc, PLULookUp, Prnt023, ProgramKey, Sys020, Tax) \
    X(tEcrSam650V024, " 2.4 Jun 30 2000", AgeVerification, ComOptPort1, ComOptPort2, DtTm, Fnct, Grp020, L650, Macro, Misc, PLULookUp, Prnt023, ProgramKey, Sys020, Tax) \
    X(tEcrSam650V027, " 2.7 Nov 17 2000", AgeVerification, ComOptPort1, ComOptPort2, DtTm, Fnct, Grp020, L650, Macro, Misc, PLULookUp, Prnt033, ProgramKey, Sys027, Tax) \
    X(tEcrSam650V033, " 3.3 - 4.0", AgeVerification, ComOptPort1, ComOptPort2, DtTm, Fnct33, Grp020, L650, Macro, Misc, PLULookUp, Prnt033, ProgramKey, Sys033, Tax) \
    X(tEcrSam650V043, " 4.3", AgeVerification43, ComOptPort143, ComOptPort243, DtTm43, Fnct33, Grp020, L650, Macro, Misc43, PLULookUp43, Prnt043, ProgramKey43, Sys033, Tax) \
    X(tEcrSam650V045, " 4.5", AgeVerification45, ComOptPort143, ComOptPort243, DtTm45, Fnct33, Grp020, L650, Macro, Misc43, PLULookUp45, Prnt045, ProgramKey43, Sys033, Tax) \
    X(tEcrSam650V055, " 5.5", AgeVerification45, ComOptPort143, ComOptPort243, DtTm45, Fnct33, Grp020, L650, Macro, Misc43, PLULookUp45, Prnt045, ProgramKey43, Sys033, Tax) \
    X(tEcrSam650V056, " 5.6", AgeVerification45, ComOptPort143, ComOptPort243, DtTm45, Fnct33, Grp020, L650, Macro56, Misc43, PLULookUp45, Prnt045, ProgramKey43, Sys033, Tax) \
    X(tEcrSam650V058, " 5.8", AgeVerification45, ComOptPort143, ComOptPort243, DtTm45, Fnct33, Grp020, L650, Macro56, Misc43, PLULookUp45, Prnt045, ProgramKey43, Sys033, Tax058) \
    X(tEcrSam650V062, " 6.2", AgeVerification45, ComOptPort143, ComOptPort243, DtTm45, Fnct33, Grp020, L650, Macro56, Misc43, PLULookUp45, Prnt045, ProgramKey43, Sys033, Tax058) \
    X(tEcrSam650V064, " 6.4", AgeVerification45, ComOptPort143, ComOptPort243, DtTm45, Fnct33, Grp020, L650, Macro56, Misc43, PLULookUp45, Prnt070, ProgramKey43, Sys070, Tax058) \
    X(tEcrSam650V070, " 7.0 - 7.2", AgeVerification45, ComOptPort143, ComOptPort243, DtTm45, Fnct33, Grp020, L650, Macro56, Misc43, PLULookUp45, Prnt070, ProgramKey43, Sys070, Tax058) \
    X(tEcrSam650V081, " 6.8/8.1/8.4 datatran", AgeVerification45, ComOptPort143, ComOptPort243, DtTm45, Fnct33, Grp020, L650, Macro56, Misc43, PLULookUp45, Prnt081, ProgramKey43, Sys081, Tax058) \
    X(tEcrSam655V012, "655 - 1.2", AgeVerification45, ComOptPort143, ComOptPort243, DtTm45, Fnct33, Grp020, L655, Macro, Misc43, PLULookUp45, Prnt045, ProgramKey43, Sys033, Tax) \
    X(tEcrSam655V017, "655 - 1.7", AgeVerification45, ComOptPort143, ComOptPort243, DtTm45, Fnct33, Grp020, L655, Macro56, Misc43, PLULookUp45, Prnt045, ProgramKey43, Sys033, Tax) \
    X(tEcrSam655V022, "655 - 2.2", AgeVerification45, ComOptPort143, ComOptPort243, DtTm45, Fnct33, Grp020, L655, Macro56, Misc43, PLULookUp45, Prnt045, ProgramKey43, Sys033, Tax058) \
    X(tEcrSam655V023, "655 - 2.3", AgeVerification45, ComOptPort143, ComOptPort243, DtTm45, Fnct33, Grp020, L655, Macro56, Misc43, PLULookUp45, Prnt045, ProgramKey43, Sys033, Tax058) \
    X(tEcrSam650RV010, "650R - 1.0", AgeVerification45, ComOptPort143, ComOptPort243, DtTm45, Fnct33, Grp020, L650, Macro, Misc43, PLULookUp45, Prnt045, ProgramKey43, Sys033, RTax) \
    X(tEcrSam650RV015, "650R - 1.5", AgeVerification45, ComOptPort143, ComOptPort243, DtTm45, Fnct33, Grp020, L650, Macro, Misc43, PLULookUp45, Prnt070, ProgramKey43, Sys070, RTax) \
    X(tEcrSam650RV017, "650R - 1.7", AgeVerification45, ComOptPort143, ComOptPort243, DtTm45, Fnct33, Grp020, L650, Macro, Misc43, PLULookUp45, Prnt081, ProgramKey43, Sys081, RTax)

#define SAM650_IMPLEMENT_ROM(Name, Rom, ...) IMPLEMENT_OBJ_CLASS(Name, tEcrSam650)
SAM650_ROMS(SAM650_IMPLEMENT_ROM)

namespace {

// The programs a firmware may lack, and the two logo classes.
#define SAM650_OPTIONAL_none
// The trailing comma belongs to the macro, not to the list that uses it, so that "none" can expand
// to nothing and leave no empty element or stray comma behind. A new suffix in the age or look-up
// column of SAM650_ROMS needs its own macro here, or the row does not compile.
#define SAM650_OPTIONAL_AgeVerification "tEcrPrgSam650AgeVerification",
#define SAM650_OPTIONAL_AgeVerification43 "tEcrPrgSam650AgeVerification43",
#define SAM650_OPTIONAL_AgeVerification45 "tEcrPrgSam650AgeVerification45",
#define SAM650_OPTIONAL_PLULookUp "tEcrPrgSam650PLULookUp",
#define SAM650_OPTIONAL_PLULookUp43 "tEcrPrgSam650PLULookUp43",
#define SAM650_OPTIONAL_PLULookUp45 "tEcrPrgSam650PLULookUp45",
// No comma here, unlike the optional programs: every row has a logo, so the list supplies the
// comma itself. The logo needs a macro because the 655 class differs in its prefix, which the
// "tEcrPrgSam650" text used for the other columns could not express.
#define SAM650_LOGO_L650 "tEcrPrgSam650Logo"
#define SAM650_LOGO_L655 "tEcrPrgSam655Logo"

// The programs of each firmware, in the order the model creates them.
#define SAM650_ROM_PROGRAMS(Name, Rom, Age, Port1, Port2, DtTm, Fnct, Grp, Logo, Macro, Misc, LookUp, Prnt, Key, \
                            Sys, Tax)                                                              \
    const char *const Name##Programs[] = {SAM650_OPTIONAL_##Age "tEcrPrgSam650CshrDesc",           \
                                          "tEcrPrgSam650Clrk",                                     \
                                          "tEcrPrgSam650" #Port1,                                  \
                                          "tEcrPrgSam650" #Port2,                                  \
                                          "tEcrPrgSam650" #DtTm,                                   \
                                          "tEcrPrgSam650DtTmMisc",                                 \
                                          "tEcrPrgSam650Descriptors",                              \
                                          "tEcrPrgSam650FnclDesc",                                 \
                                          "tEcrPrgSam650" #Fnct,                                   \
                                          "tEcrPrgSam650" #Grp,                                    \
                                          "tEcrPrgSam650IRCBroadcast",                             \
                                          SAM650_LOGO_##Logo,                                      \
                                          "tEcrPrgSam650" #Macro,                                  \
                                          "tEcrPrgSam650" #Misc,                                   \
                                          "tEcrPrgSam650NLU",                                      \
                                          "tEcrPrgSam650Plu",                                      \
                                          "tEcrPrgSam650PluCO",                                    \
                                          "tEcrPrgSam650PluSale",                                  \
                                          SAM650_OPTIONAL_##LookUp "tEcrPrgSam650" #Prnt,          \
                                          "tEcrPrgSam650" #Key,                                    \
                                          "tEcrPrgSam650Stk",                                      \
                                          "tEcrPrgSam650" #Sys,                                    \
                                          "tEcrPrgSam650TareWt",                                   \
                                          "tEcrPrgSam650" #Tax};
// Defines one array per row, such as tEcrSam650V016Programs. Joined string literals form the
// names: Grp020 in the group column becomes "tEcrPrgSam650Grp020". A row with "none" twice, like
// 1.6, yields 24 names, and a row with both optional programs 26. A misspelt suffix in a column
// that is only turned into text still compiles and gives the name of a class that does not exist.
SAM650_ROMS(SAM650_ROM_PROGRAMS)

// The reports of firmware before 2.3, and of every later firmware.
const char *const firstReports[] = {
    "tEcrRptSam650Clrk", "tEcrRptSam650ClrkTm", "tEcrRptSam650Day",        "tEcrRptSam650Fncl",
    "tEcrRptSam650Grp",  "tEcrRptSam650OpnTbl", "tEcrRptSam650Plu",        "tEcrRptSam650PluByGroup",
    "tEcrRptSam650Stk",  "tEcrRptSam650Time"};
const char *const laterReports[] = {
    "tEcrRptSam650Clrk023", "tEcrRptSam650ClrkTm",    "tEcrRptSam650Day",           "tEcrRptSam650Fncl",
    "tEcrRptSam650Grp023",  "tEcrRptSam650OpnTbl023", "tEcrRptSam650Plu024",        "tEcrRptSam650PluByGroup024",
    "tEcrRptSam650Stk024",  "tEcrRptSam650Time"};

// Picks the report list at compile time from the spelling of the class name, which SAM650_ROM_ROW
// passes as text. A firmware added to SAM650_ROMS gets the later reports unless its name is added
// to the test.
constexpr TColumnList reportsOf(std::string_view Name)
{
    return Name == "tEcrSam650V016" || Name == "tEcrSam650V020" ? TColumnList(firstReports)
                                                                  : TColumnList(laterReports);
}

// The ROM text goes into the row exactly as written, leading space included. The composite
// programs compare the owner's ROM name with literals such as " 4.3", so changing the text here
// without changing it there would select another record layout.
#define SAM650_ROM_ROW(Name, Rom, ...) {&Name::ClassRef, Rom, Name##Programs, reportsOf(#Name)},
// This has to follow the SAM650_ROM_PROGRAMS expansion, because each row refers to the array that
// expansion defined for its class.
const TRomRow roms[] = {SAM650_ROMS(SAM650_ROM_ROW)};

// The financial report's lines, 1 to 75.
const char *const financialLines[] = {
    "+PLU TTL",    "-PLU TTL",    "ADJST TTL",   "NONTAX",      "TAX1 SALES",  "TAX2 SALES",  "TAX3 SALES",
    "TAX4 SALES",  "TAX1",        "TAX2",        "TAX3",        "TAX4",        "XMPT1 SALES", "XMPT2 SALES",
    "XMPT3 SALES", "XMPT4 SALES", "EATIN TTL",   "TAKEOUT TTL", "DRTHRU TTL",  "%1",          "%2",
    "%3",          "%4",          "%5",          "NET SALE",    "CREDIT TAX1", "CREDIT TAX2", "CREDIT TAX3",
    "CREDIT TAX4", "FD/S CREDIT", "RETURN",      "ERROR CORR",  "PREVIOUS VD", "VOID MODE",   "CANCEL",
    "GROSS SALES", "CASH SALES",  "CHECK SALES", "R/A 1",       "R/A 2",       "R/A 3",       "P/O 1",
    "P/O 2",       "P/O 3",       "HASH TTL",    "AUDACTION",   "NOSALE",      "CASH-IN-D",   "CHECK-IN-D",
    "FD/S-IN-D",   "CHG1 SALES",  "CHG2 SALES",  "CHG3 SALES",  "CHG4 SALES",  "CHG5 SALES",  "CHG6 SALES",
    "CHG7 SALES",  "CHG8 SALES",  "FOREIGN 1",   "FOREIGN 2",   "FOREIGN 3",   "FOREIGN 4",   "DRWR TTL",
    "PROMO",       "WASTE",       "TIP",         "TRAIN TTL",   "BAL FORWARD", "GUESTS",      "P/BAL",
    "CHECKS PAID", "SERVICE",     " ",           " ",           " "};

// Value in decimal, with a leading "0" below 10.
std::string twoDigits(std::int64_t Value)
{
    const std::string text = std::to_string(Value);
    return text.size() < 2 ? "0" + text : text;
}

} // namespace

std::string tEcrSam650::GetModelName()
{
    return " 650";
}

int tEcrSam650::ModelsSupported(std::vector<TClass> &List, int High)
{
    return ListRomClasses(roms, List, High, tEcrSam650V023::ClassRef());
}

// Runs for the model-level class only. The ROM version classes override it to return themselves,
// which is what stops the selection from going on once a firmware has been picked.
void tEcrSam650::GetModel(tEcr *&Ecr)
{
    SelectModel(Ecr, 2);
}

// Compares the exact class, not the ROM text or an ancestor. The 655 and 650R lines therefore
// answer false although their own version numbers start at 1.0, and so does the model-level class.
bool tEcrSam650::before020() const
{
    return ClassType() == tEcrSam650V016::ClassRef();
}

// True for 1.6 and 2.0, the same two classes that reportsOf gives the first reports. The two tests
// must change together, or the maps would name a report class the model does not have.
bool tEcrSam650::before023() const
{
    return before020() || ClassType() == tEcrSam650V020::ClassRef();
}

void tEcrSam650::GetPLUPrgFields(TPLUPrgFields &F)
{
    // The base class fills the map first and the family's values then replace part of it. In the
    // reverse order the base could overwrite them.
    tEcrSamsung::GetPLUPrgFields(F);
    sam650::SetPLUPrgFields(F, "tEcrPrgSam650Plu");
}

// Assigns only the members named here and does not reset the map, so whatever the caller put in
// the others survives. The strings are column names of the program's table and must match them.
// One column, "PLU Code", serves both as the key and as the item's code.
void sam650::SetPLUPrgFields(TPLUPrgFields &F, const std::string &PrgClass)
{
    F.PrgClass = PrgClass;
    F.KeyField = "PLU Code";
    F.DescField = "Description";
    F.PriceFields = {"Price 1", "Price 2", "Price 3", "Price 4", "Price 5"};
    F.CodeField = "PLU Code";
    F.KeyDigits = 14;
    F.DtModifiedField = "DtModified";
    F.DtAddedField = "DtAdded";
    F.NegativeField = "Negative Item";
    F.GroupField = "Group 1";
    F.ScaleField = "Scalable";
    F.ScaleType = "Boolean";
}

void tEcrSam650::GetPLURptFields(TPLURptFields &F)
{
    // Starts from an empty map, since only four members are set below and values left from an
    // earlier use of F would otherwise remain.
    F = {};
    F.RptClass = before023() ? "tEcrRptSam650PLU" : "tEcrRptSam650Plu024";
    F.KeyField = "PLU Code";
    F.CountField = "Count";
    F.AmountField = "Total";
}

void tEcrSam650::GetFnclRptFields(TFnclRptFields &F)
{
    // One report class and one list of line names serve all firmware here, so unlike the PLU and
    // group reports there is no version test.
    sam650::SetFnclRptFields(F, "tEcrRptSam650Fncl", financialLines);
}

// Builds Lines as a flat list of pairs: first the two column names, then a line number and its
// caption. For the 75 lines of this model that gives "Index", "Total", "1", "+PLU TTL", "2", "-PLU
// TTL" and so on, 152 entries in all. An empty span leaves just the first pair and a LineCount of
// 0.
void sam650::SetFnclRptFields(TFnclRptFields &F, const std::string &RptClass, std::span<const char *const> Lines)
{
    F.RptClass = RptClass;
    F.Indexed = true;
    F.LineCount = int(Lines.size());
    F.Lines = {"Index", "Total"};
    for (int line = 1; line <= F.LineCount; ++line) {
        F.Lines.push_back(std::to_string(line));
        // Line numbers count from 1 and the span from 0. Captions are matched by position alone,
        // so the blank ones at the end of the table still take their numbers, and removing an
        // entry in the middle would shift every caption after it.
        F.Lines.push_back(Lines[std::size_t(line - 1)]);
    }
}

// Follows the group column of SAM650_ROMS, where 1.6 alone has the older class. The group report
// below changes at 2.3 instead, so firmware 2.0 combines the newer program class with the older
// report class.
void tEcrSam650::GetGroupPrgFields(TGroupPrgFields &F)
{
    F.PrgClass = before020() ? "tEcrPrgSam650Grp" : "tEcrPrgSam650Grp020";
    F.KeyField = "Number";
    F.DescField = "Description";
}

void tEcrSam650::GetGroupRptFields(TGroupRptFields &F)
{
    F.RptClass = before023() ? "tEcrRptSam650Grp" : "tEcrRptSam650Grp023";
    F.IndexField = "Index";
    F.TotalField = "Total";
}

void tEcrSam650::GetEmplPrgFields(TEmplPrgFields &F)
{
    F.PrgClass = "tEcrPrgSam650Clrk";
    F.KeyField = "Number";
    F.DescField = "Description";
    // Clears any job columns a caller's map may still hold, as no job column is named for the
    // clerk program.
    F.JobFields.clear();
}

void tEcrSam650::GetEmplRptFields(TEmplRptFields &F)
{
    sam650::SetEmplRptFields(F, "tEcrRptSam650ClrkTm");
}

// Describes a report with one time column per clerk: the job and overtime columns are emptied so
// that none remain from an earlier use of F. ClerkTimePoll reads KeyField and HoursField from this
// map, so a renamed table column needs changing only here.
void sam650::SetEmplRptFields(TEmplRptFields &F, const std::string &RptClass)
{
    F.RptClass = RptClass;
    F.JobsByField = true;
    F.KeyField = "Clerk";
    F.JobFields.clear();
    F.HoursField = "Work Time";
    F.OvertimeField.clear();
    F.HoursAsHHMM = true;
}

// Gets the map through the virtual method, so a class that overrides GetEmplRptFields also changes
// the report that is polled.
void tEcrSam650::GetTKPoll(std::vector<std::string> &List, const std::string &PollId)
{
    TEmplRptFields f;
    GetEmplRptFields(f);
    sam650::ClerkTimePoll(*this, f, List, PollId);
}

void sam650::ClerkTimePoll(tEcr &Model, const TEmplRptFields &f, std::vector<std::string> &List,
                           const std::string &PollId)
{
    // Converted before the list is touched: a Poll Id that is no number raises its error here and
    // leaves the caller's list as it was.
    const std::int32_t pollId = plat::StrToInt(PollId);
    List.clear();
    tEcrRpt *rpt = Model.FindRpt(f.RptClass);
    // A model without the report is not an error. The query is skipped and the result is the
    // single entry "0".
    if (rpt) {
        db::Query query;
        query.SetDatabaseName(rpt->DataBaseName());
        query.SetSQL("select * from \"" + rpt->TableName() + ".DB\" where \"Poll Id\" = ?");
        // The id is bound as an integer parameter and not pasted into the SQL text. Only the table
        // name is built into the statement, and it comes from the report itself.
        query.Params(0).SetAsInteger(pollId);
        query.Open();
        for (query.First(); !query.Eof(); query.Next()) {
            const std::string workTime = query.FieldByName(f.HoursField).AsString();
            // A clerk with no recorded time gives no pair. An empty text must be caught here,
            // because converting it to a number below would fail.
            if (workTime.empty())
                continue;
            const std::size_t colon = workTime.find(':');
            std::int64_t hours = plat::StrToInt(workTime.substr(0, colon));
            // Without a colon the minutes are no number either: a conversion error.
            const std::int64_t minutes =
                plat::StrToInt(colon == std::string::npos ? std::string() : workTime.substr(colon + 1));
            if (hours == 0 && minutes == 0)
                continue;
            const std::string clerk = plat::FloatToStr(query.FieldByName(f.KeyField).AsFloat());
            bool first = true;
            // Splits the hours into pieces of 23 and puts the minutes in the first piece only, so
            // that they are counted once. A work time of 50:30 becomes 23:30, 23:00 and 04:00,
            // with the clerk's number repeated before each: 50 leaves 27, 27 leaves 4, and 4 drops
            // below zero and ends the loop.
            do {
                List.push_back(clerk);
                List.push_back(twoDigits(hours < 24 ? hours : 23) + ":" + twoDigits(first ? minutes : 0));
                hours -= 23;
                first = false;
            } while (hours >= 0);
        }
        query.Close();
    }
    // Put in last, when the number of pairs is known. Each pair takes two entries, so half the
    // size is the count: the 50:30 clerk alone gives six entries and a leading "3".
    List.insert(List.begin(), std::to_string(List.size() / 2));
}

const TFamilyClassList &Sam650ClassList()
{
    // Built on the first call and kept until the program ends. Callers may hold on to its address,
    // as the fuzz pass does, so it must not become a temporary or a copy.
    static const TFamilyClassList list{&tEcrSam650::ClassRef, kSam650Programs, kSam650Reports, roms};
    return list;
}

void RegisterSam650Classes()
{
    RegisterFamilyClasses(Sam650ClassList());
}
