/*
 * Ties the machine's ROM versions, programs, reports and query column names together as tables.
 * One macro list of firmware versions is expanded three times: into class definitions, into an
 * array of program names for each version, and into the roms rows that point at those arrays. The
 * same rows feed the version pick and the family class list used for registration. The field-map
 * methods answer with class and column names as text and don't look at the firmware, so one set of
 * answers serves each version. Programs and reports are named by string, so registration has to
 * run before they are created from these tables.
 */
#include "models/sam600/model.h"

#include <string>

#include "framework/class_list.h"
#include "models/sam600/programs/programs.h"
#include "models/sam600/reports/reports.h"
#include "models/sam650/model.h"

IMPLEMENT_OBJ_CLASS(tEcrSam600, tEcrSamsung)

// class, RomName, then the firmware's function keys, print options and system options
#define SAM600_ROMS(X)                                                                             \
    X(tEcrSam600V011, "1.1", Fnct33, Prnt, Sys)                                                    \
    X(tEcrSam600V013, "1.3", Fnct33, Prnt, Sys)                                                    \
    X(tEcrSam600V016, "1.6", Fnct33, Prnt, Sys)                                                    \
    X(tEcrSam600V019, "1.9", Fnct33, Prnt19, Sys)                                                  \
    X(tEcrSam600V024, "2.3 - 2.4", Fnct23, Prnt19, Sys23)                                          \
    X(tEcrSam600V034, "3.4", Fnct23, Prnt34, Sys34)

#define SAM600_IMPLEMENT_ROM(Name, ...) IMPLEMENT_OBJ_CLASS(Name, tEcrSam600)
SAM600_ROMS(SAM600_IMPLEMENT_ROM)

namespace {

// The programs of each firmware, in the order the model creates them.
#define SAM600_ROM_PROGRAMS(Name, Rom, Fnct, Prnt, Sys)                                            \
    const char *const Name##Programs[] = {                                                         \
        "tEcrPrgSam600Clrk",        "tEcrPrgSam600ComOpt",        "tEcrPrgSam600DateTimeMisc",     \
        "tEcrPrgSam600NLU",         "tEcrPrgSam600TareWt",        "tEcrPrgSam600Misc",             \
        "tEcrPrgSam600ProgramKey",  "tEcrPrgSam600AgeVerification", "tEcrPrgSam600DtTm",           \
        "tEcrPrgSam600Descriptors", "tEcrPrgSam600Logo",          "tEcrPrgSam600FnclDesc",         \
        "tEcrPrgSam600CshrDesc",    "tEcrPrgSam600" #Fnct,        "tEcrPrgSam600Grp",              \
        "tEcrPrgSam600Macro",       "tEcrPrgSam600Plu",           "tEcrPrgSam600PLULookUp",        \
        "tEcrPrgSam600" #Prnt,      "tEcrPrgSam600Stk",           "tEcrPrgSam600" #Sys,            \
        "tEcrPrgSam600MixMatch",    "tEcrPrgSam600Tax",           "tEcrPrgSam600PluCO",            \
        "tEcrPrgSam600PluSale",     "tEcrPrgSam600IRCBroadcast"};
// Defines one array per version, with the last three list columns joined onto the class name
// prefix. For tEcrSam600V019 this gives tEcrSam600V019Programs, holding tEcrPrgSam600Fnct33,
// tEcrPrgSam600Prnt19 and tEcrPrgSam600Sys beside the common names. The results are plain strings,
// so the compiler can't catch a misspelt suffix.
SAM600_ROMS(SAM600_ROM_PROGRAMS)

// Every firmware's reports.
const char *const reports[] = {"tEcrRptSam600Clrk023",   "tEcrRptSam600ClrkTm",    "tEcrRptSam600Day",
                               "tEcrRptSam600Fncl",      "tEcrRptSam600Grp023",    "tEcrRptSam600OpnTbl023",
                               "tEcrRptSam600Plu024",    "tEcrRptSam600PluByGroup", "tEcrRptSam600Stk024",
                               "tEcrRptSam600Time",      "tEcrRptSam600MixMatch"};

// The array name is pasted from the class name, so the program arrays must be defined above the
// roms table.
#define SAM600_ROM_ROW(Name, Rom, ...) {&Name::ClassRef, Rom, Name##Programs, reports},
// A new firmware needs a line in SAM600_ROMS and a DECLARE_SAM600_ROM in the header; its row here
// then follows by itself.
const TRomRow roms[] = {SAM600_ROMS(SAM600_ROM_ROW)};

// The financial report's lines, 1 to 85.
const char *const financialLines[] = {
    "+PLU TTL",    "-PLU TTL",    "ADJST TTL",   "NONTAX",      "TAX1 SALES",  "TAX2 SALES",  "TAX3 SALES",
    "TAX4 SALES",  "TAX1",        "TAX2",        "TAX3",        "TAX4",        "XMPT1 SALES", "XMPT2 SALES",
    "XMPT3 SALES", "XMPT4 SALES", "EATIN TTL",   "TAKEOUT TTL", "DRTHRU TTL",  "%1",          "%2",
    "%3",          "%4",          "%5",          "NET SALE",    "CREDIT TAX1", "CREDIT TAX2", "CREDIT TAX3",
    "CREDIT TAX4", "FD/S CREDIT", "RETURN",      "ERROR CORR",  "PREVIOUS VD", "VOID MODE",   "CANCEL",
    "GROSS SALES", "CASH SALES",  "CHECK SALES", "R/A 1",       "R/A 2",       "R/A 3",       "P/O 1",
    "P/O 2",       "P/O 3",       "HASH TTL",    "NOSALE",      "NON ADD #",   "CASH-IN-D",   "CHECK-IN-D",
    "FD/S-IN-D",   "CHG1 ID",     "CHG2 ID",     "CHG3 ID",     "CHG4 ID",     "CHG5 ID",     "CHG6 ID",
    "CHG7 ID",     "CHG8 ID",     "CHG1 SALES",  "CHG2 SALES",  "CHG3 SALES",  "CHG4 SALES",  "CHG5 SALES",
    "CHG6 SALES",  "CHG7 SALES",  "CHG8 SALES",  "FOREIGN 1",   "FOREIGN 2",   "FOREIGN 3",   "FOREIGN 4",
    "DRWR TTL",    "MIX & MATCH", "PROMO",       "WASTE",       "TIP",         "TRAIN TTL",   "BAL FORWARD",
    "GUESTS",      "P/BAL",       "CHECKS PAID", "SERVICE",     "PAYMENT",     " ",           "GRAND TOTAL",
    " "};

} // namespace

std::string tEcrSam600::GetModelName()
{
    return " 600";
}

int tEcrSam600::ModelsSupported(std::vector<TClass> &List, int High)
{
    return ListRomClasses(roms, List, High);
}

// Runs for the model-level class only. Each ROM class overrides it to put itself in Ecr, which
// stops the selection from starting over once a version is reached.
void tEcrSam600::GetModel(tEcr *&Ecr)
{
    SelectModel(Ecr, 2);
}

void tEcrSam600::GetPLUPrgFields(TPLUPrgFields &F)
{
    // The base class fills F first, so whatever the next call sets takes precedence.
    tEcrSamsung::GetPLUPrgFields(F);
    sam650::SetPLUPrgFields(F, "tEcrPrgSam600Plu");
}

void tEcrSam600::GetPLURptFields(TPLURptFields &F)
{
    // Clears values left from an earlier use of F, since only four members are set below.
    F = {};
    F.RptClass = "tEcrRptSam600Plu024";
    F.KeyField = "PLU Code";
    F.CountField = "Count";
    F.AmountField = "Total";
}

void tEcrSam600::GetFnclRptFields(TFnclRptFields &F)
{
    sam650::SetFnclRptFields(F, "tEcrRptSam600Fncl", financialLines);
}

void tEcrSam600::GetGroupPrgFields(TGroupPrgFields &F)
{
    F.PrgClass = "tEcrPrgSam600Grp";
    F.KeyField = "Number";
    F.DescField = "Description";
}

void tEcrSam600::GetGroupRptFields(TGroupRptFields &F)
{
    F.RptClass = "tEcrRptSam600Grp023";
    F.IndexField = "Index";
    F.TotalField = "Total";
}

void tEcrSam600::GetEmplPrgFields(TEmplPrgFields &F)
{
    F.PrgClass = "tEcrPrgSam600Clrk";
    F.KeyField = "Number";
    F.DescField = "Description";
    // Empties the list so that a reused F can't carry over another model's job columns.
    F.JobFields.clear();
}

void tEcrSam600::GetEmplRptFields(TEmplRptFields &F)
{
    sam650::SetEmplRptFields(F, "tEcrRptSam600ClrkTm");
}

void tEcrSam600::GetTKPoll(std::vector<std::string> &List, const std::string &PollId)
{
    // The map has to be filled before the poll is read, and going through the virtual method keeps
    // both on the same report and columns.
    TEmplRptFields f;
    GetEmplRptFields(f);
    sam650::ClerkTimePoll(*this, f, List, PollId);
}

const TFamilyClassList &Sam600ClassList()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const TFamilyClassList list{&tEcrSam600::ClassRef, kSam600Programs, kSam600Reports, roms};
    return list;
}

void RegisterSam600Classes()
{
    RegisterFamilyClasses(Sam600ClassList());
}
