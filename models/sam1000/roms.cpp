/*
 * Describes the SAM1000 firmware versions as data: for each one a class, a ROM name and the names
 * of its program and report classes. One macro list is expanded twice, first to implement the
 * classes and later to fill the table of ROM rows, so the two cannot drift apart. The arrays
 * between the expansions hold class names as strings, and several versions can share one array.
 * Sam1000ClassList joins the ROM rows with the program and report class rows from the headers, and
 * RegisterSam1000Classes hands the result to the framework.
 */
#include "models/sam1000/model.h"

#include <string>
#include <vector>

#include "framework/errors.h"
#include "models/sam1000/programs/plu_programs.h"
#include "models/sam1000/programs/programs.h"
#include "models/sam1000/reports/reports.h"

// class, RomName, programs, reports: the firmware's lists in the order its
// register creates them.
#define SAM1000_ROMS(X)                                                                            \
    X(tEcrSam1000V44, "2.82 44", programs44, reports44)                                            \
    X(tEcrSam1000V45, "2.89 45", programs45, reports44)                                            \
    X(tEcrSam1000V48, "2.93 48", programs48, reports44)                                            \
    X(tEcrSam1000V50, "3.01 50", programs50, reports44)                                            \
    X(tEcrSam1000V324, "3.24", programs324, reports44)                                             \
    X(tEcrSam1000V325, "3.25", programs324, reports44)                                             \
    X(tEcrSam1000V335, "3.35", programs324, reports44)                                             \
    X(tEcrSam1000V345, "3.45", programs345, reports345)                                            \
    X(tEcrSam1000V371, "3.71", programs345, reports44)                                             \
    X(tEcrSam1000V375, "3.75", programs375, reports375)                                            \
    X(tEcrSam1000V382, "3.82", programs375, reports375)                                            \
    X(tEcrSam1000V388, "3.88 - 4.14", programs375, reports375)

// Uses only the class name and drops the other three arguments. That is why the list can be
// expanded here, ahead of the name arrays: a macro argument that is not used never reaches the
// compiler, so programs44 and the rest need not be declared yet.
#define SAM1000_IMPLEMENT_ROM(Name, Rom, Prgs, Rpts) IMPLEMENT_OBJ_CLASS(Name, tEcrSam1000)
// Gives one IMPLEMENT_OBJ_CLASS for each ROM, with tEcrSam1000 as the second argument every time.
// A new firmware version gets its implementation and its ROM row from a single new line in
// SAM1000_ROMS, but its class has to be declared before this point.
SAM1000_ROMS(SAM1000_IMPLEMENT_ROM)

namespace {

// Names of classes not built yet stay in the lists: a machine skips them
// until their class is registered.
const char *const programs44[] = {
    "tEcrPrgSam1000MemAlloc", "tEcrPrgSam1000MemAllocSend", "tEcrPrgSam1000AuthLevels",
    "tEcrPrgSam1000CashDrwrOption", "tEcrPrgSam1000ChkEndorsementMsg", "tEcrPrgSam1000CustomReport",
    "tEcrPrgSam1000DetailRouting", "tEcrPrgSam1000EJournal", "tEcrPrgSam1000EJrnlPrintOption",
    "tEcrPrgSam1000Employee", "tEcrPrgSam1000EmployeeCardRead", "tEcrPrgSam1000EmployeeRpt",
    "tEcrPrgSam1000EmplRptMsg", "tEcrPrgSam1000ErrorMsg", "tEcrPrgSam1000FinancialRpt",
    "tEcrPrgSam1000FinancialRptMsg", "tEcrPrgSam1000FunctionKeys", "tEcrPrgSam1000GenFunctionOpt",
    "tEcrPrgSam1000Group", "tEcrPrgSam1000GuestChkMsg", "tEcrPrgSam1000Ingredient", "tEcrPrgSam1000JobCode",
    "tEcrPrgSam1000KPKVOption", "tEcrPrgSam1000KpRouting", "tEcrPrgSam1000KpTimePeriod",
    "tEcrPrgSam1000KvRouting", "tEcrPrgSam1000LevelOption", "tEcrPrgSam1000LogoMsg", "tEcrPrgSam1000Macro",
    "tEcrPrgSam1000Nlu", "tEcrPrgSam1000NonPLU", "tEcrPrgSam1000PayRate", "tEcrPrgSam1000Plu",
    "tEcrPrgSam1000PluCO", "tEcrPrgSam1000PluSale", "tEcrPrgSam1000PluStatusGrp", "tEcrPrgSam1000PluStock",
    "tEcrPrgSam1000PluStkMinimum", "tEcrPrgSam1000PrntDrvr", "tEcrPrgSam1000PrintOption",
    "tEcrPrgSam1000ProdMixGroup", "tEcrPrgSam1000ProdMixTimePeriod", "tEcrPrgSam1000ReceiptRouting",
    "tEcrPrgSam1000Recipe", "tEcrPrgSam1000ReportOption", "tEcrPrgSam1000RptPrintOption",
    "tEcrPrgSam1000SerialPort", "tEcrPrgSam1000ShiftTime", "tEcrPrgSam1000SModeOption",
    "tEcrPrgSam1000StringReport", "tEcrPrgSam1000SuperMacro", "tEcrPrgSam1000SysDescriptor",
    "tEcrPrgSam1000SysPrintConfig", "tEcrPrgSam1000TaKeyboardLvl", "tEcrPrgSam1000TaMacro",
    "tEcrPrgSam1000TaPriceLvl", "tEcrPrgSam1000TareTable", "tEcrPrgSam1000TAStringReport",
    "tEcrPrgSam1000Tax", "tEcrPrgSam1000TaxOption", "tEcrPrgSam1000TimeKeepOption",
    "tEcrPrgSam1000TimePeriod", "tEcrPrgSam1000TrackOption", "tEcrPrgSam1000TrainingOption",
    "tEcrPrgSam1000ValidMsg", "tEcrPrgSam1000ValidSubttlOption", "tEcrPrgSam1000WLU",
};
// The names of programs44 with one more, tEcrPrgSam1000Keyboard, between tEcrPrgSam1000JobCode and
// tEcrPrgSam1000KPKVOption. It stands at its own place and not at the end because the order of the
// array is the order of creation. The names are plain strings, so the compiler does not notice a
// misspelt one; it would be passed over just like a class that is not registered.
const char *const programs45[] = {
    "tEcrPrgSam1000MemAlloc", "tEcrPrgSam1000MemAllocSend", "tEcrPrgSam1000AuthLevels",
    "tEcrPrgSam1000CashDrwrOption", "tEcrPrgSam1000ChkEndorsementMsg", "tEcrPrgSam1000CustomReport",
    "tEcrPrgSam1000DetailRouting", "tEcrPrgSam1000EJournal", "tEcrPrgSam1000EJrnlPrintOption",
    "tEcrPrgSam1000Employee", "tEcrPrgSam1000EmployeeCardRead", "tEcrPrgSam1000EmployeeRpt",
    "tEcrPrgSam1000EmplRptMsg", "tEcrPrgSam1000ErrorMsg", "tEcrPrgSam1000FinancialRpt",
    "tEcrPrgSam1000FinancialRptMsg", "tEcrPrgSam1000FunctionKeys", "tEcrPrgSam1000GenFunctionOpt",
    "tEcrPrgSam1000Group", "tEcrPrgSam1000GuestChkMsg", "tEcrPrgSam1000Ingredient", "tEcrPrgSam1000JobCode",
    "tEcrPrgSam1000Keyboard", "tEcrPrgSam1000KPKVOption", "tEcrPrgSam1000KpRouting",
    "tEcrPrgSam1000KpTimePeriod", "tEcrPrgSam1000KvRouting", "tEcrPrgSam1000LevelOption",
    "tEcrPrgSam1000LogoMsg", "tEcrPrgSam1000Macro", "tEcrPrgSam1000Nlu", "tEcrPrgSam1000NonPLU",
    "tEcrPrgSam1000PayRate", "tEcrPrgSam1000Plu", "tEcrPrgSam1000PluCO", "tEcrPrgSam1000PluSale",
    "tEcrPrgSam1000PluStatusGrp", "tEcrPrgSam1000PluStock", "tEcrPrgSam1000PluStkMinimum",
    "tEcrPrgSam1000PrntDrvr", "tEcrPrgSam1000PrintOption", "tEcrPrgSam1000ProdMixGroup",
    "tEcrPrgSam1000ProdMixTimePeriod", "tEcrPrgSam1000ReceiptRouting", "tEcrPrgSam1000Recipe",
    "tEcrPrgSam1000ReportOption", "tEcrPrgSam1000RptPrintOption", "tEcrPrgSam1000SerialPort",
    "tEcrPrgSam1000ShiftTime", "tEcrPrgSam1000SModeOption", "tEcrPrgSam1000StringReport",
    "tEcrPrgSam1000SuperMacro", "tEcrPrgSam1000SysDescriptor", "tEcrPrgSam1000SysPrintConfig",
    "tEcrPrgSam1000TaKeyboardLvl", "tEcrPrgSam1000TaMacro", "tEcrPrgSam1000TaPriceLvl",
    "tEcrPrgSam1000TareTable", "tEcrPrgSam1000TAStringReport", "tEcrPrgSam1000Tax", "tEcrPrgSam1000TaxOption",
    "tEcrPrgSam1000TimeKeepOption", "tEcrPrgSam1000TimePeriod", "tEcrPrgSam1000TrackOption",
    "tEcrPrgSam1000TrainingOption", "tEcrPrgSam1000ValidMsg", "tEcrPrgSam1000ValidSubttlOption",
    "tEcrPrgSam1000WLU",
};
// Differs from programs45 in one name: tEcrPrgSam1000PluStatusGrp047 takes the place of
// tEcrPrgSam1000PluStatusGrp. A variant replaces the plain class at the same position, so the
// number of names and their order stay as they were. An array should hold one variant of a
// program, not the plain class beside it.
const char *const programs48[] = {
    "tEcrPrgSam1000MemAlloc", "tEcrPrgSam1000MemAllocSend", "tEcrPrgSam1000AuthLevels",
    "tEcrPrgSam1000CashDrwrOption", "tEcrPrgSam1000ChkEndorsementMsg", "tEcrPrgSam1000CustomReport",
    "tEcrPrgSam1000DetailRouting", "tEcrPrgSam1000EJournal", "tEcrPrgSam1000EJrnlPrintOption",
    "tEcrPrgSam1000Employee", "tEcrPrgSam1000EmployeeCardRead", "tEcrPrgSam1000EmployeeRpt",
    "tEcrPrgSam1000EmplRptMsg", "tEcrPrgSam1000ErrorMsg", "tEcrPrgSam1000FinancialRpt",
    "tEcrPrgSam1000FinancialRptMsg", "tEcrPrgSam1000FunctionKeys", "tEcrPrgSam1000GenFunctionOpt",
    "tEcrPrgSam1000Group", "tEcrPrgSam1000GuestChkMsg", "tEcrPrgSam1000Ingredient", "tEcrPrgSam1000JobCode",
    "tEcrPrgSam1000Keyboard", "tEcrPrgSam1000KPKVOption", "tEcrPrgSam1000KpRouting",
    "tEcrPrgSam1000KpTimePeriod", "tEcrPrgSam1000KvRouting", "tEcrPrgSam1000LevelOption",
    "tEcrPrgSam1000LogoMsg", "tEcrPrgSam1000Macro", "tEcrPrgSam1000Nlu", "tEcrPrgSam1000NonPLU",
    "tEcrPrgSam1000PayRate", "tEcrPrgSam1000Plu", "tEcrPrgSam1000PluCO", "tEcrPrgSam1000PluSale",
    "tEcrPrgSam1000PluStatusGrp047", "tEcrPrgSam1000PluStock", "tEcrPrgSam1000PluStkMinimum",
    "tEcrPrgSam1000PrntDrvr", "tEcrPrgSam1000PrintOption", "tEcrPrgSam1000ProdMixGroup",
    "tEcrPrgSam1000ProdMixTimePeriod", "tEcrPrgSam1000ReceiptRouting", "tEcrPrgSam1000Recipe",
    "tEcrPrgSam1000ReportOption", "tEcrPrgSam1000RptPrintOption", "tEcrPrgSam1000SerialPort",
    "tEcrPrgSam1000ShiftTime", "tEcrPrgSam1000SModeOption", "tEcrPrgSam1000StringReport",
    "tEcrPrgSam1000SuperMacro", "tEcrPrgSam1000SysDescriptor", "tEcrPrgSam1000SysPrintConfig",
    "tEcrPrgSam1000TaKeyboardLvl", "tEcrPrgSam1000TaMacro", "tEcrPrgSam1000TaPriceLvl",
    "tEcrPrgSam1000TareTable", "tEcrPrgSam1000TAStringReport", "tEcrPrgSam1000Tax", "tEcrPrgSam1000TaxOption",
    "tEcrPrgSam1000TimeKeepOption", "tEcrPrgSam1000TimePeriod", "tEcrPrgSam1000TrackOption",
    "tEcrPrgSam1000TrainingOption", "tEcrPrgSam1000ValidMsg", "tEcrPrgSam1000ValidSubttlOption",
    "tEcrPrgSam1000WLU",
};
// Differs from programs48 only in the journal program, where tEcrPrgSam1000EJournal50 replaces
// tEcrPrgSam1000EJournal. The 047 variant of the status group program stays in use here, so a
// suffix does not tell which array a name belongs to.
const char *const programs50[] = {
    "tEcrPrgSam1000MemAlloc", "tEcrPrgSam1000MemAllocSend", "tEcrPrgSam1000AuthLevels",
    "tEcrPrgSam1000CashDrwrOption", "tEcrPrgSam1000ChkEndorsementMsg", "tEcrPrgSam1000CustomReport",
    "tEcrPrgSam1000DetailRouting", "tEcrPrgSam1000EJournal50", "tEcrPrgSam1000EJrnlPrintOption",
    "tEcrPrgSam1000Employee", "tEcrPrgSam1000EmployeeCardRead", "tEcrPrgSam1000EmployeeRpt",
    "tEcrPrgSam1000EmplRptMsg", "tEcrPrgSam1000ErrorMsg", "tEcrPrgSam1000FinancialRpt",
    "tEcrPrgSam1000FinancialRptMsg", "tEcrPrgSam1000FunctionKeys", "tEcrPrgSam1000GenFunctionOpt",
    "tEcrPrgSam1000Group", "tEcrPrgSam1000GuestChkMsg", "tEcrPrgSam1000Ingredient", "tEcrPrgSam1000JobCode",
    "tEcrPrgSam1000Keyboard", "tEcrPrgSam1000KPKVOption", "tEcrPrgSam1000KpRouting",
    "tEcrPrgSam1000KpTimePeriod", "tEcrPrgSam1000KvRouting", "tEcrPrgSam1000LevelOption",
    "tEcrPrgSam1000LogoMsg", "tEcrPrgSam1000Macro", "tEcrPrgSam1000Nlu", "tEcrPrgSam1000NonPLU",
    "tEcrPrgSam1000PayRate", "tEcrPrgSam1000Plu", "tEcrPrgSam1000PluCO", "tEcrPrgSam1000PluSale",
    "tEcrPrgSam1000PluStatusGrp047", "tEcrPrgSam1000PluStock", "tEcrPrgSam1000PluStkMinimum",
    "tEcrPrgSam1000PrntDrvr", "tEcrPrgSam1000PrintOption", "tEcrPrgSam1000ProdMixGroup",
    "tEcrPrgSam1000ProdMixTimePeriod", "tEcrPrgSam1000ReceiptRouting", "tEcrPrgSam1000Recipe",
    "tEcrPrgSam1000ReportOption", "tEcrPrgSam1000RptPrintOption", "tEcrPrgSam1000SerialPort",
    "tEcrPrgSam1000ShiftTime", "tEcrPrgSam1000SModeOption", "tEcrPrgSam1000StringReport",
    "tEcrPrgSam1000SuperMacro", "tEcrPrgSam1000SysDescriptor", "tEcrPrgSam1000SysPrintConfig",
    "tEcrPrgSam1000TaKeyboardLvl", "tEcrPrgSam1000TaMacro", "tEcrPrgSam1000TaPriceLvl",
    "tEcrPrgSam1000TareTable", "tEcrPrgSam1000TAStringReport", "tEcrPrgSam1000Tax", "tEcrPrgSam1000TaxOption",
    "tEcrPrgSam1000TimeKeepOption", "tEcrPrgSam1000TimePeriod", "tEcrPrgSam1000TrackOption",
    "tEcrPrgSam1000TrainingOption", "tEcrPrgSam1000ValidMsg", "tEcrPrgSam1000ValidSubttlOption",
    "tEcrPrgSam1000WLU",
};
// Shared by 3.24, 3.25 and 3.35, so a change here reaches all three. Against programs50, eight
// programs move to their 324 variants: MemAlloc, MemAllocSend, FunctionKeys, PluStatusGrp,
// ReportOption, RptPrintOption, SModeOption and TaxOption. tEcrPrgSam1000MandM is new, between
// tEcrPrgSam1000Macro and tEcrPrgSam1000Nlu. The journal stays at its 50 variant, and
// tEcrPrgSam1000PrintOption is still the plain class.
const char *const programs324[] = {
    "tEcrPrgSam1000MemAlloc324", "tEcrPrgSam1000MemAllocSend324", "tEcrPrgSam1000AuthLevels",
    "tEcrPrgSam1000CashDrwrOption", "tEcrPrgSam1000ChkEndorsementMsg", "tEcrPrgSam1000CustomReport",
    "tEcrPrgSam1000DetailRouting", "tEcrPrgSam1000EJournal50", "tEcrPrgSam1000EJrnlPrintOption",
    "tEcrPrgSam1000Employee", "tEcrPrgSam1000EmployeeCardRead", "tEcrPrgSam1000EmployeeRpt",
    "tEcrPrgSam1000EmplRptMsg", "tEcrPrgSam1000ErrorMsg", "tEcrPrgSam1000FinancialRpt",
    "tEcrPrgSam1000FinancialRptMsg", "tEcrPrgSam1000FunctionKeys324", "tEcrPrgSam1000GenFunctionOpt",
    "tEcrPrgSam1000Group", "tEcrPrgSam1000GuestChkMsg", "tEcrPrgSam1000Ingredient", "tEcrPrgSam1000JobCode",
    "tEcrPrgSam1000Keyboard", "tEcrPrgSam1000KPKVOption", "tEcrPrgSam1000KpRouting",
    "tEcrPrgSam1000KpTimePeriod", "tEcrPrgSam1000KvRouting", "tEcrPrgSam1000LevelOption",
    "tEcrPrgSam1000LogoMsg", "tEcrPrgSam1000Macro", "tEcrPrgSam1000MandM", "tEcrPrgSam1000Nlu",
    "tEcrPrgSam1000NonPLU", "tEcrPrgSam1000PayRate", "tEcrPrgSam1000Plu", "tEcrPrgSam1000PluCO",
    "tEcrPrgSam1000PluSale", "tEcrPrgSam1000PluStatusGrp324", "tEcrPrgSam1000PluStock",
    "tEcrPrgSam1000PluStkMinimum", "tEcrPrgSam1000PrntDrvr", "tEcrPrgSam1000PrintOption",
    "tEcrPrgSam1000ProdMixGroup", "tEcrPrgSam1000ProdMixTimePeriod", "tEcrPrgSam1000ReceiptRouting",
    "tEcrPrgSam1000Recipe", "tEcrPrgSam1000ReportOption324", "tEcrPrgSam1000RptPrintOption324",
    "tEcrPrgSam1000SerialPort", "tEcrPrgSam1000ShiftTime", "tEcrPrgSam1000SModeOption324",
    "tEcrPrgSam1000StringReport", "tEcrPrgSam1000SuperMacro", "tEcrPrgSam1000SysDescriptor",
    "tEcrPrgSam1000SysPrintConfig", "tEcrPrgSam1000TaKeyboardLvl", "tEcrPrgSam1000TaMacro",
    "tEcrPrgSam1000TaPriceLvl", "tEcrPrgSam1000TareTable", "tEcrPrgSam1000TAStringReport",
    "tEcrPrgSam1000Tax", "tEcrPrgSam1000TaxOption324", "tEcrPrgSam1000TimeKeepOption",
    "tEcrPrgSam1000TimePeriod", "tEcrPrgSam1000TrackOption", "tEcrPrgSam1000TrainingOption",
    "tEcrPrgSam1000ValidMsg", "tEcrPrgSam1000ValidSubttlOption", "tEcrPrgSam1000WLU",
};
// Shared by 3.45 and 3.71. Two names differ from programs324: tEcrPrgSam1000PrintOption324
// replaces the plain print option, and tEcrPrgSam1000RptPrintOption345 replaces the 324 variant.
// The two have similar names but are separate programs, each with its own place in the list, so
// take care not to change one for the other.
const char *const programs345[] = {
    "tEcrPrgSam1000MemAlloc324", "tEcrPrgSam1000MemAllocSend324", "tEcrPrgSam1000AuthLevels",
    "tEcrPrgSam1000CashDrwrOption", "tEcrPrgSam1000ChkEndorsementMsg", "tEcrPrgSam1000CustomReport",
    "tEcrPrgSam1000DetailRouting", "tEcrPrgSam1000EJournal50", "tEcrPrgSam1000EJrnlPrintOption",
    "tEcrPrgSam1000Employee", "tEcrPrgSam1000EmployeeCardRead", "tEcrPrgSam1000EmployeeRpt",
    "tEcrPrgSam1000EmplRptMsg", "tEcrPrgSam1000ErrorMsg", "tEcrPrgSam1000FinancialRpt",
    "tEcrPrgSam1000FinancialRptMsg", "tEcrPrgSam1000FunctionKeys324", "tEcrPrgSam1000GenFunctionOpt",
    "tEcrPrgSam1000Group", "tEcrPrgSam1000GuestChkMsg", "tEcrPrgSam1000Ingredient", "tEcrPrgSam1000JobCode",
    "tEcrPrgSam1000Keyboard", "tEcrPrgSam1000KPKVOption", "tEcrPrgSam1000KpRouting",
    "tEcrPrgSam1000KpTimePeriod", "tEcrPrgSam1000KvRouting", "tEcrPrgSam1000LevelOption",
    "tEcrPrgSam1000LogoMsg", "tEcrPrgSam1000Macro", "tEcrPrgSam1000MandM", "tEcrPrgSam1000Nlu",
    "tEcrPrgSam1000NonPLU", "tEcrPrgSam1000PayRate", "tEcrPrgSam1000Plu", "tEcrPrgSam1000PluCO",
    "tEcrPrgSam1000PluSale", "tEcrPrgSam1000PluStatusGrp324", "tEcrPrgSam1000PluStock",
    "tEcrPrgSam1000PluStkMinimum", "tEcrPrgSam1000PrntDrvr", "tEcrPrgSam1000PrintOption324",
    "tEcrPrgSam1000ProdMixGroup", "tEcrPrgSam1000ProdMixTimePeriod", "tEcrPrgSam1000ReceiptRouting",
    "tEcrPrgSam1000Recipe", "tEcrPrgSam1000ReportOption324", "tEcrPrgSam1000RptPrintOption345",
    "tEcrPrgSam1000SerialPort", "tEcrPrgSam1000ShiftTime", "tEcrPrgSam1000SModeOption324",
    "tEcrPrgSam1000StringReport", "tEcrPrgSam1000SuperMacro", "tEcrPrgSam1000SysDescriptor",
    "tEcrPrgSam1000SysPrintConfig", "tEcrPrgSam1000TaKeyboardLvl", "tEcrPrgSam1000TaMacro",
    "tEcrPrgSam1000TaPriceLvl", "tEcrPrgSam1000TareTable", "tEcrPrgSam1000TAStringReport",
    "tEcrPrgSam1000Tax", "tEcrPrgSam1000TaxOption324", "tEcrPrgSam1000TimeKeepOption",
    "tEcrPrgSam1000TimePeriod", "tEcrPrgSam1000TrackOption", "tEcrPrgSam1000TrainingOption",
    "tEcrPrgSam1000ValidMsg", "tEcrPrgSam1000ValidSubttlOption", "tEcrPrgSam1000WLU",
};
// Shared by the rows from 3.75 on. It is programs345 with tEcrPrgSam1000EmployeeGroup added
// between tEcrPrgSam1000EmplRptMsg and tEcrPrgSam1000ErrorMsg; the same rows use reports375, which
// is the only report list with tEcrRptSam1000GrpEmp. The variants are those of programs345, so no
// name in this array carries a 375 suffix.
const char *const programs375[] = {
    "tEcrPrgSam1000MemAlloc324", "tEcrPrgSam1000MemAllocSend324", "tEcrPrgSam1000AuthLevels",
    "tEcrPrgSam1000CashDrwrOption", "tEcrPrgSam1000ChkEndorsementMsg", "tEcrPrgSam1000CustomReport",
    "tEcrPrgSam1000DetailRouting", "tEcrPrgSam1000EJournal50", "tEcrPrgSam1000EJrnlPrintOption",
    "tEcrPrgSam1000Employee", "tEcrPrgSam1000EmployeeCardRead", "tEcrPrgSam1000EmployeeRpt",
    "tEcrPrgSam1000EmplRptMsg", "tEcrPrgSam1000EmployeeGroup", "tEcrPrgSam1000ErrorMsg",
    "tEcrPrgSam1000FinancialRpt", "tEcrPrgSam1000FinancialRptMsg", "tEcrPrgSam1000FunctionKeys324",
    "tEcrPrgSam1000GenFunctionOpt", "tEcrPrgSam1000Group", "tEcrPrgSam1000GuestChkMsg",
    "tEcrPrgSam1000Ingredient", "tEcrPrgSam1000JobCode", "tEcrPrgSam1000Keyboard", "tEcrPrgSam1000KPKVOption",
    "tEcrPrgSam1000KpRouting", "tEcrPrgSam1000KpTimePeriod", "tEcrPrgSam1000KvRouting",
    "tEcrPrgSam1000LevelOption", "tEcrPrgSam1000LogoMsg", "tEcrPrgSam1000Macro", "tEcrPrgSam1000MandM",
    "tEcrPrgSam1000Nlu", "tEcrPrgSam1000NonPLU", "tEcrPrgSam1000PayRate", "tEcrPrgSam1000Plu",
    "tEcrPrgSam1000PluCO", "tEcrPrgSam1000PluSale", "tEcrPrgSam1000PluStatusGrp324", "tEcrPrgSam1000PluStock",
    "tEcrPrgSam1000PluStkMinimum", "tEcrPrgSam1000PrntDrvr", "tEcrPrgSam1000PrintOption324",
    "tEcrPrgSam1000ProdMixGroup", "tEcrPrgSam1000ProdMixTimePeriod", "tEcrPrgSam1000ReceiptRouting",
    "tEcrPrgSam1000Recipe", "tEcrPrgSam1000ReportOption324", "tEcrPrgSam1000RptPrintOption345",
    "tEcrPrgSam1000SerialPort", "tEcrPrgSam1000ShiftTime", "tEcrPrgSam1000SModeOption324",
    "tEcrPrgSam1000StringReport", "tEcrPrgSam1000SuperMacro", "tEcrPrgSam1000SysDescriptor",
    "tEcrPrgSam1000SysPrintConfig", "tEcrPrgSam1000TaKeyboardLvl", "tEcrPrgSam1000TaMacro",
    "tEcrPrgSam1000TaPriceLvl", "tEcrPrgSam1000TareTable", "tEcrPrgSam1000TAStringReport",
    "tEcrPrgSam1000Tax", "tEcrPrgSam1000TaxOption324", "tEcrPrgSam1000TimeKeepOption",
    "tEcrPrgSam1000TimePeriod", "tEcrPrgSam1000TrackOption", "tEcrPrgSam1000TrainingOption",
    "tEcrPrgSam1000ValidMsg", "tEcrPrgSam1000ValidSubttlOption", "tEcrPrgSam1000WLU",
};
// The basic set of 28 reports, used by eight of the twelve ROM rows. Programs and reports are
// chosen separately for each ROM: 3.24 pairs this array with programs324, and 3.71 pairs it with
// programs345. An edit made for one version therefore reaches all eight; a version that needs
// something else gets an array of its own, as 3.45 does.
const char *const reports44[] = {
    "tEcrRptSam1000Custm", "tEcrRptSam1000Daily", "tEcrRptSam1000DayShft1", "tEcrRptSam1000DayShft2",
    "tEcrRptSam1000DayShft3", "tEcrRptSam1000DayShft4", "tEcrRptSam1000EJ", "tEcrRptSam1000Empl",
    "tEcrRptSam1000Fncl", "tEcrRptSam1000Grp", "tEcrRptSam1000TpGrp", "tEcrRptSam1000Gt",
    "tEcrRptSam1000Invt", "tEcrRptSam1000Plu", "tEcrRptSam1000PluByGroup", "tEcrRptSam1000PluStk",
    "tEcrRptSam1000PrdMixGrp", "tEcrRptSam1000PrdPrj", "tEcrRptSam1000Station", "tEcrRptSam1000TmKpng",
    "tEcrRptSam1000TimePeriod", "tEcrRptSam1000TpTakeOut", "tEcrRptSam1000TpDrvThru", "tEcrRptSam1000TpEatIn",
    "tEcrRptSam1000TpTrk1", "tEcrRptSam1000TpTrk2", "tEcrRptSam1000TpTrk3", "tEcrRptSam1000TpTrk4",
};
// Used by 3.45 alone. It adds the four check tracking reports, tEcrRptSam1000ChkTrk1 to
// tEcrRptSam1000ChkTrk4, to reports44 between tEcrRptSam1000DayShft4 and tEcrRptSam1000EJ, which
// makes 32 names. The rest keeps the order of reports44.
const char *const reports345[] = {
    "tEcrRptSam1000Custm", "tEcrRptSam1000Daily", "tEcrRptSam1000DayShft1", "tEcrRptSam1000DayShft2",
    "tEcrRptSam1000DayShft3", "tEcrRptSam1000DayShft4", "tEcrRptSam1000ChkTrk1", "tEcrRptSam1000ChkTrk2",
    "tEcrRptSam1000ChkTrk3", "tEcrRptSam1000ChkTrk4", "tEcrRptSam1000EJ", "tEcrRptSam1000Empl",
    "tEcrRptSam1000Fncl", "tEcrRptSam1000Grp", "tEcrRptSam1000TpGrp", "tEcrRptSam1000Gt",
    "tEcrRptSam1000Invt", "tEcrRptSam1000Plu", "tEcrRptSam1000PluByGroup", "tEcrRptSam1000PluStk",
    "tEcrRptSam1000PrdMixGrp", "tEcrRptSam1000PrdPrj", "tEcrRptSam1000Station", "tEcrRptSam1000TmKpng",
    "tEcrRptSam1000TimePeriod", "tEcrRptSam1000TpTakeOut", "tEcrRptSam1000TpDrvThru", "tEcrRptSam1000TpEatIn",
    "tEcrRptSam1000TpTrk1", "tEcrRptSam1000TpTrk2", "tEcrRptSam1000TpTrk3", "tEcrRptSam1000TpTrk4",
};
// Has 33 names: those of reports345 and tEcrRptSam1000GrpEmp, which stands between
// tEcrRptSam1000TpGrp and tEcrRptSam1000Gt. The check tracking reports also move to the front,
// ahead of tEcrRptSam1000Custm. Since order counts, the array is written out in full and could not
// be had by appending to reports345.
const char *const reports375[] = {
    "tEcrRptSam1000ChkTrk1", "tEcrRptSam1000ChkTrk2", "tEcrRptSam1000ChkTrk3", "tEcrRptSam1000ChkTrk4",
    "tEcrRptSam1000Custm", "tEcrRptSam1000Daily", "tEcrRptSam1000DayShft1", "tEcrRptSam1000DayShft2",
    "tEcrRptSam1000DayShft3", "tEcrRptSam1000DayShft4", "tEcrRptSam1000EJ", "tEcrRptSam1000Empl",
    "tEcrRptSam1000Fncl", "tEcrRptSam1000Grp", "tEcrRptSam1000TpGrp", "tEcrRptSam1000GrpEmp",
    "tEcrRptSam1000Gt", "tEcrRptSam1000Invt", "tEcrRptSam1000Plu", "tEcrRptSam1000PluByGroup",
    "tEcrRptSam1000PluStk", "tEcrRptSam1000PrdMixGrp", "tEcrRptSam1000PrdPrj", "tEcrRptSam1000Station",
    "tEcrRptSam1000TmKpng", "tEcrRptSam1000TimePeriod", "tEcrRptSam1000TpTakeOut", "tEcrRptSam1000TpDrvThru",
    "tEcrRptSam1000TpEatIn", "tEcrRptSam1000TpTrk1", "tEcrRptSam1000TpTrk2", "tEcrRptSam1000TpTrk3",
    "tEcrRptSam1000TpTrk4",
};

// Turns one line of the list into one initializer. The comma at the end separates it from the next
// row, and C++ allows the one left over after the last row. ClassRef is taken by address, so a row
// refers to the class object that the first expansion implements.
#define SAM1000_ROM_ROW(Name, Rom, Prgs, Rpts) {&Name::ClassRef, Rom, Prgs, Rpts},
// This second expansion uses all four arguments, so it has to stay below the arrays it names. The
// array takes its size from the list, twelve rows now, and keeps the order of SAM1000_ROMS. The
// ROM name is passed on as written, so "3.88 - 4.14" is one row with one class and not a row for
// each version in between.
const TRomRow roms[] = {SAM1000_ROMS(SAM1000_ROM_ROW)};

} // namespace

// Puts the whole family together on the first call and returns the same object from then on, so
// the caller gets a reference to keep but not to free. Building it inside the function means that
// the class rows from the other sources are read when the list is first asked for and not while
// this file's own globals are being set up.
const TFamilyClassList &Sam1000ClassList()
{
    // Kept static next to the list that is built from it. The rows then live as long as the list
    // does, whether the list copies them or only refers to them; a plain local vector would be
    // gone after the first call.
    static const std::vector<TPrgClassRow> prgs = [] {
        std::vector<TPrgClassRow> all(kSam1000Programs.begin(), kSam1000Programs.end());
        // The PLU program rows are held in a table of their own, so they are appended here to give
        // the family one sequence of program rows. The general programs come first. Without this
        // step the PLU rows would be absent from the family list, and nothing in this file would
        // report it.
        all.insert(all.end(), kSam1000PluPrograms.begin(), kSam1000PluPrograms.end());
        return all;
    }();
    // Has to follow prgs, because it is built from it: statics in a function are initialized as
    // control first reaches them. The parts are, in order, the family's base class, the program
    // rows, the report rows and the ROM rows. Only the program rows need joining; the report rows
    // are passed as they come.
    static const TFamilyClassList list{&tEcrSam1000::ClassRef, prgs, kSam1000Reports, roms};
    return list;
}

// The entry point for making the family known to the framework. Defining the classes and tables
// above does not call it, so start-up code has to do so before a machine is built from the ROM
// rows; until then the names in the arrays may have no registered class behind them. The call also
// builds the family list if nothing has asked for it yet.
void RegisterSam1000Classes()
{
    RegisterFamilyClasses(Sam1000ClassList());
}
