/*
 * Describes the SAM6500 register family to the framework: which firmware versions exist, which
 * programs and reports each one holds, and which tables and columns carry the common data. One
 * macro list of versions is expanded twice, first to implement a class per version and then to
 * build the table that pairs each class with its ROM name and lists. The class list handed out at
 * the end carries that table, and registration works from it. The Get...Fields methods translate
 * the framework's general questions into this family's class and column names, and two of them
 * choose by the ROM name, through a text comparison or a version number. The time clock poll
 * builds on one of those answers to turn report rows into a flat text list.
 */
#include "models/sam6500/model.h"
#include "models/sam6500/reports/reports.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "framework/class_list.h"
#include "platform/core/number_format.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "models/sam6500/programs/programs.h"

// The common parent of the version classes, which are implemented from it further down and differ
// there only by name.
IMPLEMENT_OBJ_CLASS(tEcrSam6500, tEcrSamsung)

// class, RomName, the letter of its program and report list
#define SAM6500_ROMS(X)                                                                            \
    X(tEcrSam6500V0134, "V1.34 Not Supported", A)                                                  \
    X(tEcrSam6500V0138, "V1.38 Not Supported", A)                                                  \
    X(tEcrSam6500V0150E, "V1.50E Not Supported", A)                                                \
    X(tEcrSam6500V0150K, "V1.50K Not Supported", A)                                                \
    X(tEcrSam6500V0150G, "V1.50G Not Supported", A)                                                \
    X(tEcrSam6500V0150I, "V1.50I Not Supported", A)                                                \
    X(tEcrSam6500V0150P, "V1.50P Not Supported", P)                                                \
    X(tEcrSam6500V0150Q, "V1.50Q Not Supported", A)                                                \
    X(tEcrSam6500V0160C, "V1.60C Not Supported", A)                                                \
    X(tEcrSam6500V015D, "V1.5D Not Supported", A)                                                  \
    X(tEcrSam6500V0170, "V1.70 Not Supported", A)                                                  \
    X(tEcrSam6500V0171, "V1.71 Not Supported", A)                                                  \
    X(tEcrSam6500V0172, "V1.72 Various", B)                                                        \
    X(tEcrSam6500V0174, "V1.74 10.02.97", C)                                                       \
    X(tEcrSam6500V0173, "V1.73 04.09.98", A)                                                       \
    X(tEcrSam6500V0175, "V1.75", D)                                                                \
    X(tEcrSam6500V0176, "V1.76", E)                                                                \
    X(tEcrSam6500V0205, "V2.05", F)                                                                \
    X(tEcrSam6500V0209, "V2.09", G)                                                                \
    X(tEcrSam6500V0223, "V2.23", H)                                                                \
    X(tEcrSam6500V0231, "V2.31", I)                                                                \
    X(tEcrSam6500V0237, "V2.37 - 2.45", J)

#define SAM6500_IMPLEMENT_ROM(Name, Rom, List) IMPLEMENT_OBJ_CLASS(Name, tEcrSam6500)
SAM6500_ROMS(SAM6500_IMPLEMENT_ROM)

namespace {

// The programs of each list, in the order the register's firmware holds them.
const char *const programsA[] = {
    "tEcrPrgSamCashier", "tEcrPrgSamCshrMsgs", "tEcrPrgSamCommOptns", "tEcrPrgSamCommPorts",
    "tEcrPrgSam6500DtTm", "tEcrPrgSamErrMsgs", "tEcrPrgSamFnclRptMsgs", "tEcrPrgSamFnctKys", "tEcrPrgSamGroup",
    "tEcrPrgSamKeyLnk", "tEcrPrgSamKpKvDevices", "tEcrPrgSamLaborGroup", "tEcrPrgSamLogoMsg", "tEcrPrgSamMacro",
    "tEcrPrgSamMem", "tEcrPrgSamNLU", "tEcrPrgSamPLU", "tEcrPrgSamPLUCO", "tEcrPrgSamPLUSale",
    "tEcrPrgSamPModeOptns", "tEcrPrgSamPrntOptns", "tEcrPrgSamRegMsgs", "tEcrPrgSamSModeOptns072",
    "tEcrPrgSamStrRpt", "tEcrPrgSamTareTbl", "tEcrPrgSamTaxTbl", "tEcrPrgSamTimSch"};
// Against list A this one has no tEcrPrgSamCommPorts, tEcrPrgSamKpKvDevices or tEcrPrgSamTareTbl,
// and takes tEcrPrgSamPrntOptns072 for the print options.
const char *const programsB[] = {
    "tEcrPrgSamCashier", "tEcrPrgSamCshrMsgs", "tEcrPrgSamCommOptns", "tEcrPrgSam6500DtTm",
    "tEcrPrgSamErrMsgs", "tEcrPrgSamFnclRptMsgs", "tEcrPrgSamFnctKys", "tEcrPrgSamGroup", "tEcrPrgSamKeyLnk",
    "tEcrPrgSamLaborGroup", "tEcrPrgSamLogoMsg", "tEcrPrgSamMacro", "tEcrPrgSamMem", "tEcrPrgSamNLU",
    "tEcrPrgSamPLU", "tEcrPrgSamPLUCO", "tEcrPrgSamPLUSale", "tEcrPrgSamPModeOptns", "tEcrPrgSamPrntOptns072",
    "tEcrPrgSamRegMsgs", "tEcrPrgSamSModeOptns072", "tEcrPrgSamStrRpt", "tEcrPrgSamTaxTbl", "tEcrPrgSamTimSch"};
// List A with tEcrPrgSam6500GstChk added, and with tEcrPrgSamPrntOptns075 and tEcrPrgSamSModeOptns
// in place of their counterparts there.
const char *const programsD[] = {
    "tEcrPrgSamCashier", "tEcrPrgSamCshrMsgs", "tEcrPrgSamCommOptns", "tEcrPrgSamCommPorts",
    "tEcrPrgSam6500DtTm", "tEcrPrgSamErrMsgs", "tEcrPrgSamFnclRptMsgs", "tEcrPrgSamFnctKys", "tEcrPrgSamGroup",
    "tEcrPrgSam6500GstChk", "tEcrPrgSamKeyLnk", "tEcrPrgSamKpKvDevices", "tEcrPrgSamLaborGroup",
    "tEcrPrgSamLogoMsg", "tEcrPrgSamMacro", "tEcrPrgSamMem", "tEcrPrgSamNLU", "tEcrPrgSamPLU", "tEcrPrgSamPLUCO",
    "tEcrPrgSamPLUSale", "tEcrPrgSamPModeOptns", "tEcrPrgSamPrntOptns075", "tEcrPrgSamRegMsgs",
    "tEcrPrgSamSModeOptns", "tEcrPrgSamStrRpt", "tEcrPrgSamTareTbl", "tEcrPrgSamTaxTbl", "tEcrPrgSamTimSch"};
// List D with tEcrPrgSam6500Keyboard added and the 028 form of the GstChk program.
const char *const programsE[] = {
    "tEcrPrgSamCashier", "tEcrPrgSamCshrMsgs", "tEcrPrgSamCommOptns", "tEcrPrgSamCommPorts",
    "tEcrPrgSam6500DtTm", "tEcrPrgSamErrMsgs", "tEcrPrgSamFnclRptMsgs", "tEcrPrgSamFnctKys", "tEcrPrgSamGroup",
    "tEcrPrgSam6500GstChk028", "tEcrPrgSam6500Keyboard", "tEcrPrgSamKeyLnk", "tEcrPrgSamKpKvDevices",
    "tEcrPrgSamLaborGroup", "tEcrPrgSamLogoMsg", "tEcrPrgSamMacro", "tEcrPrgSamMem", "tEcrPrgSamNLU",
    "tEcrPrgSamPLU", "tEcrPrgSamPLUCO", "tEcrPrgSamPLUSale", "tEcrPrgSamPModeOptns", "tEcrPrgSamPrntOptns075",
    "tEcrPrgSamRegMsgs", "tEcrPrgSamSModeOptns", "tEcrPrgSamStrRpt", "tEcrPrgSamTareTbl", "tEcrPrgSamTaxTbl",
    "tEcrPrgSamTimSch"};
// Against list E, tEcrPrgSamFnctKysVII replaces tEcrPrgSamFnctKys, the GstChk and StrRpt programs
// take their 205 forms, and tEcrPrgSam6500DtTm is not in the list.
const char *const programsF[] = {
    "tEcrPrgSamCashier", "tEcrPrgSamCshrMsgs", "tEcrPrgSamCommOptns", "tEcrPrgSamCommPorts",
    "tEcrPrgSamErrMsgs", "tEcrPrgSamFnclRptMsgs", "tEcrPrgSamFnctKysVII", "tEcrPrgSamGroup",
    "tEcrPrgSam6500GstChk205", "tEcrPrgSam6500Keyboard", "tEcrPrgSamKeyLnk", "tEcrPrgSamKpKvDevices",
    "tEcrPrgSamLaborGroup", "tEcrPrgSamLogoMsg", "tEcrPrgSamMacro", "tEcrPrgSamMem", "tEcrPrgSamNLU",
    "tEcrPrgSamPLU", "tEcrPrgSamPLUCO", "tEcrPrgSamPLUSale", "tEcrPrgSamPModeOptns", "tEcrPrgSamPrntOptns075",
    "tEcrPrgSamRegMsgs", "tEcrPrgSamSModeOptns", "tEcrPrgSam6500StrRpt205", "tEcrPrgSamTareTbl",
    "tEcrPrgSamTaxTbl", "tEcrPrgSamTimSch"};
// List F with tEcrPrgSam6500DtTm in it; the other entries and their order are the same.
const char *const programsG[] = {
    "tEcrPrgSamCashier", "tEcrPrgSamCshrMsgs", "tEcrPrgSamCommOptns", "tEcrPrgSamCommPorts",
    "tEcrPrgSam6500DtTm", "tEcrPrgSamErrMsgs", "tEcrPrgSamFnclRptMsgs", "tEcrPrgSamFnctKysVII", "tEcrPrgSamGroup",
    "tEcrPrgSam6500GstChk205", "tEcrPrgSam6500Keyboard", "tEcrPrgSamKeyLnk", "tEcrPrgSamKpKvDevices",
    "tEcrPrgSamLaborGroup", "tEcrPrgSamLogoMsg", "tEcrPrgSamMacro", "tEcrPrgSamMem", "tEcrPrgSamNLU",
    "tEcrPrgSamPLU", "tEcrPrgSamPLUCO", "tEcrPrgSamPLUSale", "tEcrPrgSamPModeOptns", "tEcrPrgSamPrntOptns075",
    "tEcrPrgSamRegMsgs", "tEcrPrgSamSModeOptns", "tEcrPrgSam6500StrRpt205", "tEcrPrgSamTareTbl",
    "tEcrPrgSamTaxTbl", "tEcrPrgSamTimSch"};
// List G with the 223 forms of the GstChk, PModeOptns and SModeOptns programs, and with
// tEcrPrgSamStrRpt again in place of its 205 form.
const char *const programsH[] = {
    "tEcrPrgSamCashier", "tEcrPrgSamCshrMsgs", "tEcrPrgSamCommOptns", "tEcrPrgSamCommPorts",
    "tEcrPrgSam6500DtTm", "tEcrPrgSamErrMsgs", "tEcrPrgSamFnclRptMsgs", "tEcrPrgSamFnctKysVII", "tEcrPrgSamGroup",
    "tEcrPrgSam6500GstChk223", "tEcrPrgSam6500Keyboard", "tEcrPrgSamKeyLnk", "tEcrPrgSamKpKvDevices",
    "tEcrPrgSamLaborGroup", "tEcrPrgSamLogoMsg", "tEcrPrgSamMacro", "tEcrPrgSamMem", "tEcrPrgSamNLU",
    "tEcrPrgSamPLU", "tEcrPrgSamPLUCO", "tEcrPrgSamPLUSale", "tEcrPrgSamPModeOptns223", "tEcrPrgSamPrntOptns075",
    "tEcrPrgSamRegMsgs", "tEcrPrgSamSModeOptns223", "tEcrPrgSamStrRpt", "tEcrPrgSamTareTbl", "tEcrPrgSamTaxTbl",
    "tEcrPrgSamTimSch"};
// List H with the 231 forms of PModeOptns and PrntOptns. SModeOptns stays at 223.
const char *const programsI[] = {
    "tEcrPrgSamCashier", "tEcrPrgSamCshrMsgs", "tEcrPrgSamCommOptns", "tEcrPrgSamCommPorts",
    "tEcrPrgSam6500DtTm", "tEcrPrgSamErrMsgs", "tEcrPrgSamFnclRptMsgs", "tEcrPrgSamFnctKysVII", "tEcrPrgSamGroup",
    "tEcrPrgSam6500GstChk223", "tEcrPrgSam6500Keyboard", "tEcrPrgSamKeyLnk", "tEcrPrgSamKpKvDevices",
    "tEcrPrgSamLaborGroup", "tEcrPrgSamLogoMsg", "tEcrPrgSamMacro", "tEcrPrgSamMem", "tEcrPrgSamNLU",
    "tEcrPrgSamPLU", "tEcrPrgSamPLUCO", "tEcrPrgSamPLUSale", "tEcrPrgSamPModeOptns231", "tEcrPrgSamPrntOptns231",
    "tEcrPrgSamRegMsgs", "tEcrPrgSamSModeOptns223", "tEcrPrgSamStrRpt", "tEcrPrgSamTareTbl", "tEcrPrgSamTaxTbl",
    "tEcrPrgSamTimSch"};
const char *const programsJ[] = {
    "tEcrPrgSamAgeVerif", "tEcrPrgSamCashier", "tEcrPrgSamCshrMsgs", "tEcrPrgSamCommOptns",
    "tEcrPrgSamCommPorts", "tEcrPrgSam6500DtTm", "tEcrPrgSamErrMsgs237", "tEcrPrgSamFnclRptMsgs",
    "tEcrPrgSamFnctKysVII", "tEcrPrgSamGroup237", "tEcrPrgSam6500GstChk223", "tEcrPrgSam6500Keyboard",
    "tEcrPrgSamKeyLnk", "tEcrPrgSamKpKvDevices", "tEcrPrgSamLaborGroup", "tEcrPrgSamLogoMsg237",
    "tEcrPrgSamMacro", "tEcrPrgSamMem", "tEcrPrgSamNLU", "tEcrPrgSamPLU", "tEcrPrgSamPLUCO", "tEcrPrgSamPLUSale",
    "tEcrPrgSamPModeOptns231", "tEcrPrgSamPrntOptns231", "tEcrPrgSamRegMsgs", "tEcrPrgSamSModeOptns223",
    "tEcrPrgSamStrRpt", "tEcrPrgSamTareTbl", "tEcrPrgSamTaxTbl", "tEcrPrgSamTimSch"};
// List C is list A; list P (V1.50P) is list A with its own report order.
const auto &programsC = programsA;
// A reference keeps the array type and with it the number of entries, which a pointer would lose,
// and it copies nothing.
const auto &programsP = programsA;

// Expands to a braced initialiser for one report list. Only the GstChk and Group entries vary
// between the lists built with it. The other eight and the order are fixed, so a list that needs
// another order has to be written out.
#define SAM6500_REPORTS(GstChk, Group)                                                             \
    {"tEcrRptSam6500Cshr", "tEcrRptSamFinancial", "tEcrRptSamTime", "tEcrRptSamPLU", "tEcrRptSamPLUByGroup", \
     GstChk, Group, "tEcrRptSamGrandTotal", "tEcrRptSamClerkTime", "tEcrRptSamDaily"}
const char *const reportsA[] = SAM6500_REPORTS("tEcrRptSamGstChk", "tEcrRptSamGroup");
const char *const reportsB[] = SAM6500_REPORTS("tEcrRptSamGstChk025", "tEcrRptSamGroup");
// Version letter C pairs the programs of list A with the reports of list B, so the two kinds of
// list do not always share their source.
const auto &reportsC = reportsB;
// From this list on the group report is tEcrRptSamGrp025. GetGroupRptFields draws the same line at
// version 175, and the two must agree.
const char *const reportsD[] = SAM6500_REPORTS("tEcrRptSamGstChk025", "tEvrPgpLxvIga421");
const char *const reportsE[] = SAM6500_REPORTS("tEcrRptSamGstChk028", "tEvrPgpLxvIga421");
const char *const reportsF[] = SAM6500_REPORTS("tEcrRptSamGstChk205", "tEvrPgpLxvIga421");
const auto &reportsG = reportsF;
const char *const reportsH[] = SAM6500_REPORTS("tEcrRptSamGstChk223", "tEvrPgpLxvIga421");
const auto &reportsI = reportsH;
const auto &reportsJ = reportsH;
// V1.50P holds the PLU-by-group report before the PLU report.
const char *const reportsP[] = {"tEcrRptSam6500Cshr", "tEcrRptSamFinancial", "tEcrRptSamTime",
                                "tEcrRptSamPLUByGroup", "tEcrRptSamPLU", "tEcrRptSamGstChk", "tEcrRptSamGroup",
                                "tEcrRptSamGrandTotal", "tEcrRptSamClerkTime", "tEcrRptSamDaily"};

// The letter is pasted onto both array names. X(tEcrSam6500V0172, "V1.72 Various", B) becomes
// {&tEcrSam6500V0172::ClassRef, "V1.72 Various", programsB, reportsB}, so a new letter needs a
// programs and a reports array before this point.
#define SAM6500_ROM_ROW(Name, Rom, List) {&Name::ClassRef, Rom, programs##List, reports##List},
// The rows keep the order of the macro list, which is not strictly by version: V1.74 stands before
// V1.73.
const TRomRow roms[] = {SAM6500_ROMS(SAM6500_ROM_ROW)};

// The financial report's columns, in the order of its lines.
const char *const financialColumns[] = {
    "Plus PLU Total", "Minus PLU Total", "Adjusted Total", "NonTax Total", "Tax Sales 01 Total",
    "Tax Sales 02 Total", "Tax Sales 03 Total", "Tax Sales 04 Total", "Tax 01 Total", "Tax 02 Total",
    "Tax 03 Total", "Tax 04 Total", "TaxExempt01 Total", "TaxExempt02 Total", "TaxExempt03 Total",
    "TaxExempt04 Total", "Eat In Total", "Take Out Total", "Drive Thru Total", "PrcntDisc01 Total",
    "PrcntDisc02 Total", "PrcntDisc03 Total", "PrcntDisc04 Total", "PrcntDisc05 Total", "PrcntDisc06 Total",
    "PrcntDisc07 Total", "PrcntDisc08 Total", "PrcntDisc09 Total", "PrcntDisc10 Total", "Net Sales Total",
    "CreditTax01 Total", "CreditTax02 Total", "CreditTax03 Total", "CreditTax04 Total", "FS Credit Total",
    "Return Total", "Err Correct Total", "Prev Void Total", "Void Mode Total", "Cancel Total",
    "Gross Sales Total", "Cash Sales Total", "Check Sales Total", "RA Total", "PO Total", "Hash TTL Total",
    "Audaction Total", "Non Add Total", "CashInDrwr Total", "ChkInDrwr Total", "FS In Drawer Total",
    "ChgSales01 Total", "ChgSales02 Total", "ChgSales03 Total", "ChgSales04 Total", "ChgSales05 Total",
    "ChgSales06 Total", "ChgSales07 Total", "ChgSales08 Total", "Foreign 01 Total", "Foreign 02 Total",
    "Drawer Total", "Waste Total", "Train Total", "Bal Forward Total", "Guests Total", "PBal Total",
    "Checks Paid Total", "Service Total", "Charge Tip Total", "Cash Dec Total", "Check Dec Total",
    "FS Dec Total"};

// Gives an empty string when the owner is null or is not a tEcr, since the dynamic_cast then
// yields null. The const_cast is there because RomName() cannot be called on a const object.
std::string romNameOf(const TComponent *Owner)
{
    auto *ecr = dynamic_cast<const tEcr *>(Owner);
    return ecr ? const_cast<tEcr *>(ecr)->RomName() : std::string();
}

} // namespace

// Orders the owner's ROM name against a label as plain text: negative when it sorts before, zero
// when equal, positive when after. Only the sign has meaning. An owner without a ROM name counts
// as empty text and sorts before every label that is not empty.
int CompareRomName(const TComponent *Owner, const std::string &Label)
{
    const std::string rom = romNameOf(Owner);
    // memcmp must not read past the shorter text, so only the common length is compared here and
    // the lengths decide afterwards.
    const std::size_t common = std::min(rom.size(), Label.size());
    const int c = std::memcmp(rom.data(), Label.data(), common);
    if (c != 0)
        return c;
    // With an equal start the longer text sorts after. "V2.37 - 2.45" against "V2.37" matches over
    // five characters and gives 1, so a test for >= 0 accepts a name that has more text after the
    // version.
    return rom.size() < Label.size() ? -1 : rom.size() > Label.size() ? 1 : 0;
}

// Turns the version at the start of a ROM name into a number of hundredths that can be compared:
// "V1.75" gives 175 and "V2.37 - 2.45" gives 237. Text after the version is ignored. A name that
// does not start with a readable version gives 0, which is below every real version in the table.
int RomVersionNumber(const std::string &RomName)
{
    if (RomName.empty() || RomName[0] != 'V')
        return 0;
    std::size_t end = 1;
    // Takes digits and points after the V and stops at the first other character, so "V1.50E Not
    // Supported" leaves "1.50". The cast matters because isdigit is undefined for negative char
    // values.
    while (end < RomName.size() && (std::isdigit(static_cast<unsigned char>(RomName[end])) || RomName[end] == '.'))
        ++end;
    const std::string number = RomName.substr(1, end - 1);
    // More than one point, as in "V1.2.3", is not read as a version.
    if (std::count(number.begin(), number.end(), '.') > 1)
        return 0;
    const std::size_t point = number.find('.');
    // Without a point, find returns npos and substr takes the whole text, so "V2" has the whole
    // part "2" and an empty fraction.
    const std::string whole = number.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : number.substr(point + 1);
    // Guards the stoi below, which throws on empty text and on a number out of range. Six digits
    // at most keep the result within 99999999, which fits a 32-bit int.
    if (whole.empty() || whole.size() > 6)
        return 0;
    // Makes the fraction exactly two digits, so that one digit counts as tenths: "5" becomes "50"
    // and "V1.5D" gives 150, not 105. An empty fraction becomes "00", and digits past the second
    // are cut.
    fraction = (fraction + "00").substr(0, 2);
    return std::stoi(whole) * 100 + std::stoi(fraction);
}

std::string tEcrSam6500::GetModelName()
{
    return "6500";
}

// Passes on the version table of this family; the listing itself is shared framework code.
int tEcrSam6500::ModelsSupported(std::vector<TClass> &List, int High)
{
    return ListRomClasses(roms, List, High);
}

void tEcrSam6500::GetModel(tEcr *&Ecr)
{
    SelectModel(Ecr, 2);
}

// The base class fills the record first and this family's names then replace its values, so the
// call has to stay at the top.
void tEcrSam6500::GetPLUPrgFields(TPLUPrgFields &F)
{
    tEcrSamsung::GetPLUPrgFields(F);
    F.PrgClass = "tEcrPrgSamPLU";
    F.KeyField = "PLU_Code";
    F.DescField = "Descriptor";
    F.PriceFields = {"Price"};
    // Cleared rather than left out, so that nothing the base class may have set remains. The same
    // holds for Spare below.
    F.CodeField.clear();
    F.KeyDigits = 14;
    F.DtModifiedField = "DtModified";
    F.DtAddedField = "DtAdded";
    F.NegativeField = "Negative Item";
    F.GroupField = "Link_Group_1";
    F.Spare.clear();
    F.ScaleField = "Compulsory Scale";
    F.ScaleType = "Boolean";
}

// Base first, then this family's columns. The report's key column is "Number" while the PLU
// program's is "PLU_Code", so the two names cannot be swapped when rows are matched.
void tEcrSam6500::GetPLURptFields(TPLURptFields &F)
{
    tEcrSamsung::GetPLURptFields(F);
    F.RptClass = "tEcrRptSamPLU";
    F.KeyField = "Number";
    // An empty name stands for a column this report does not use, and clearing it removes a name
    // the base class may have given.
    F.LevelField.clear();
    F.CountField = "Count";
    F.AmountField = "Amount";
    F.Extra1 = "Waste";
    F.Extra2 = "Promo";
}

// Each line of the financial report is a named column of its own, so the lines are given as a list
// of names in report order. No base class call is made here.
void tEcrSam6500::GetFnclRptFields(TFnclRptFields &F)
{
    F.RptClass = "tEcrRptSamFinancial";
    F.Indexed = false;
    // Taken from the array, so a column added there raises the count with it. The loop appends to
    // Lines, so count and list agree when F comes in with no lines.
    F.LineCount = int(std::size(financialColumns));
    for (const char *column : financialColumns)
        F.Lines.push_back(column);
}

void tEcrSam6500::GetGroupPrgFields(TGroupPrgFields &F)
{
    // The text comparison accepts "V2.37 - 2.45", the one name in the table that sorts at or after
    // "V2.37". That is the version whose program list J holds tEcrPrgSamGroup237. Every other
    // version, and an empty name, gets tEcrPrgSamGroup.
    F.PrgClass = CompareRomName(this, "V2.37") >= 0 ? "tEcrPrgSamGroup237" : "tEcrPrgSamGroup";
    F.KeyField = "Number";
    F.DescField = "Descriptor";
}

void tEcrSam6500::GetGroupRptFields(TGroupRptFields &F)
{
    // Matches the report lists: V1.75 gives 175 and uses tEcrRptSamGrp025, while V1.74 gives 174
    // and uses tEcrRptSamGroup. A ROM name without a readable version counts as 0 and falls to the
    // older report.
    F.RptClass = RomVersionNumber(RomName()) >= 175 ? "tEvrPgpLxvIga421" : "tEcrRptSamGroup";
    F.IndexField = "Number";
    F.TotalField = "Total";
}

void tEcrSam6500::GetEmplPrgFields(TEmplPrgFields &F)
{
    F.PrgClass = "tEcrPrgSamCashier";
    F.KeyField = "Number";
    F.DescField = "Description";
    // No job columns are named for this family's employees, and any names already in F are
    // dropped.
    F.JobFields.clear();
}

// Also the source of GetTKPoll below, which reads its class, key and hours columns from here. A
// change to these names changes the poll with it.
void tEcrSam6500::GetEmplRptFields(TEmplRptFields &F)
{
    F.RptClass = "tEcrRptSamClerkTime";
    F.JobsByField = false;
    F.KeyField = "Memory Number";
    F.JobFields.clear();
    F.HoursField = "Time";
    F.OvertimeField.clear();
    F.HoursAsHHMM = true;
}

// Fills List with the time clock entries of one poll, led by their count as text. What List held
// before is discarded.
void tEcrSam6500::GetTKPoll(std::vector<std::string> &List, const std::string &PollId)
{
    TEmplRptFields f;
    GetEmplRptFields(f);
    List.clear();
    openPoll(f.RptClass, PollId, [&](db::Query &rows) {
        // The key is read as a float and turned back into text by FloatToStr. The hours go along
        // with the HHMM flag from the field description, so the conversion is left to
        // AddTKDuration.
        for (rows.First(); !rows.Eof(); rows.Next())
            AddTKDuration(List, plat::FloatToStr(rows.FieldByName(f.KeyField).AsFloat()),
                          rows.FieldByName(f.HoursField).AsFloat(), f.HoursAsHHMM);
    });
    // The count goes in last, when the number of entries is known, at two list entries for each
    // one counted. Six entries put "3" at the front, and a poll without rows leaves just "0".
    List.insert(List.begin(), std::to_string(List.size() / 2));
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. It points to the static tables above and does not depend on any register object.
const TFamilyClassList &Sam6500ClassList()
{
    static const TFamilyClassList list{&tEcrSam6500::ClassRef, kSam6500Programs, kSam6500Reports, roms};
    return list;
}

// Makes the family's classes known to the framework, using the same list that Sam6500ClassList
// hands out. The extra cashier class is registered through a static local, so that step runs once
// however often this function is called. The comma expression only supplies the true that the
// static needs, and the cast to void keeps the unused variable from causing a warning.
void RegisterSam6500Classes()
{
    RegisterFamilyClasses(Sam6500ClassList());
    // No ROM version holds it; a stored machine may.
    static const bool cashier237 = (RegisterPrgClass(tEcrPrgSamCashier237::ClassRef()), true);
    (void)cashier237;
}
