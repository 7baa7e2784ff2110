/*
 * Builds a register family from one table of ROM versions. SAM5200_ROMS is expanded three times:
 * to implement the version classes, to make one array of program names per version, and to fill
 * the roms rows that tie class, ROM name, programs and reports together. ModelsSupported and
 * Sam5200ClassList both use roms, and RegisterSam5200Classes hands that list on for registration.
 * The field queries answer with class and column names, taking the M or the plain class by the
 * letter M in the ROM name. Classes are joined by name strings, so a name must match its class
 * exactly.
 */
#include "models/sam5200/model.h"

#include <string>

#include "framework/class_list.h"
#include "models/sam5200/programs/prg_sam5200.h"
#include "models/sam5200/programs/programs.h"
#include "models/sam5200/reports/rpt_sam5200.h"

IMPLEMENT_OBJ_CLASS(tEcrSam5200, tEcrSamsung)

// class, RomName, firmware line and generation (the program list), system
// options class, print options class
#define SAM5200_ROMS(X)                                                                            \
    X(tEcrSam521520, "5215 - 2.0", Line5215, SysOptions, PrintOptions)                             \
    X(tEcrSam520020, "5200 - 2.0", Line5200, SysOptions, PrintOptions)                             \
    X(tEcrSam524020, "5240 - 2.0", Line5240, SysOptions, PrintOptions)                             \
    X(tEcrSam521524, "5215 - 2.4", Line5215, SysOptions, PrintOptions24)                           \
    X(tEcrSam520024, "5200 - 2.4", Line5200, SysOptions, PrintOptions24)                           \
    X(tEcrSam524024, "5240 - 2.4", Line5240, SysOptions, PrintOptions24)                           \
    X(tEcrSam521525, "5215 - 2.5", Line5215, SysOptions25, PrintOptions24)                         \
    X(tEcrSam520025, "5200 - 2.5", Line5200, SysOptions25, PrintOptions24)                         \
    X(tEcrSam524025, "5240 - 2.5", Line5240, SysOptions25, PrintOptions24)                         \
    X(tEcrSam520027, "5200 - 2.7", Line5200, SysOptions25, PrintOptions27)                         \
    X(tEcrSam521527, "5215 - 2.7", Line5215, SysOptions25, PrintOptions27)                         \
    X(tEcrSam524027, "5240 - 2.7", Line5240, SysOptions25, PrintOptions27)                         \
    X(tEcrSam520031, "5200 - 3.0/3.1", Line5200, SysOptions25, PrintOptions27)                     \
    X(tEcrSam521531, "5215 - 3.0/3.1", Line5215, SysOptions25, PrintOptions27)                     \
    X(tEcrSam524031, "5240 - 3.0/3.1", Line5240, SysOptions25, PrintOptions27)                     \
    X(tEcrSam5200M30, "5200 - 3.0/3.3 M", Line5200M, SysOptions25, PrintOptions27)                 \
    X(tEcrSam5200M43, "5200 - 4.3 M", Line5200M, SysOptions25, PrintOptions27)                     \
    X(tEcrSam5200M46, "5200 - 4.6 M", Line5200M, SysOptions46, PrintOptions27)                     \
    X(tEcrSam5215M30, "5215 - 3.0/3.3 M", Line5215M, SysOptions25, PrintOptions27)                 \
    X(tEcrSam5215M43, "5215 - 4.3 M", Line5215M, SysOptions25, PrintOptions27)                     \
    X(tEcrSam5215M46, "5215 - 4.6 M", Line5215M, SysOptions46, PrintOptions27)                     \
    X(tEcrSam5240M30, "5240 - 3.0/3.3 M", Line5240M, SysOptions25, PrintOptions27)                 \
    X(tEcrSam5240M43, "5240 - 4.3 M", Line5240M, SysOptions25, PrintOptions27)                     \
    X(tEcrSam5240M46, "5240 - 4.6 M", Line5240M, SysOptions46, PrintOptions27)

#define SAM5200_IMPLEMENT_ROM(Name, Rom, Line, Sys, Prn) IMPLEMENT_OBJ_CLASS(Name, tEcrSam5200)
SAM5200_ROMS(SAM5200_IMPLEMENT_ROM)

namespace {

// The # operator takes its argument as written, so only a parameter of the enclosing macro is
// replaced first: with SysOptions46 passed to Line5200M, P(Sys) becomes
// "tEcrPrgSam5200SysOptions46", while P(Macro) stays "tEcrPrgSam5200Macro".
#define P(Name) "tEcrPrgSam5200" #Name

// The programs of each firmware line and generation, in the order the
// register lists them, with the firmware's system and print options classes.
#define Line5200(Sys, Prn)                                                                         \
    P(Clerk), P(FunctionKeys), P(PostambleLogo), P(PreambleLogo), P(Group), P(LogoClerk), P(LogoDescr),         \
        P(LogoFin), P(Macro), P(MixMatch), P(PLU), P(PluCO), P(PLUSale), P(PluStock), P(Sys), P(Tax),          \
        P(TimeDateMisc160), P(NLU160), P(DateTime160), P(CommOpts160), P(Tare160), P(Misc160), P(Keyboard160),  \
        P(Prn)
// MNLU160 is the one part of the TimeDateMisc160 chain with an M class here. The other parts are
// shared with the plain line, because they choose their offsets at run time from the ROM name.
#define Line5200M(Sys, Prn)                                                                        \
    P(MClerk), P(MFunctionKeys), P(PostambleLogo), P(PreambleLogo), P(MGroup), P(MLogoClerk), P(LogoDescr),     \
        P(MLogoFin), P(Macro), P(MMixMatch), P(MPLU), P(MPluCO), P(PLUSale), P(MPluStock), P(Sys), P(MTax),     \
        P(TimeDateMisc160), P(MNLU160), P(DateTime160), P(CommOpts160), P(Tare160), P(Misc160),                 \
        P(Keyboard160), P(Prn)
// The 90 classes replace the 160 ones. The chain builds its part names with the same suffix from
// Keys(), so a composite and its parts must come from one set.
#define Line5240(Sys, Prn)                                                                         \
    P(Clerk), P(FunctionKeys), P(PostambleLogo), P(PreambleLogo), P(Group), P(LogoClerk), P(LogoDescr),         \
        P(LogoFin), P(Macro), P(MixMatch), P(PLU), P(PluCO), P(PLUSale), P(PluStock), P(Sys), P(Tax),          \
        P(TimeDateMisc90), P(NLU90), P(DateTime90), P(CommOpts90), P(Tare90), P(Misc90), P(Keyboard90), P(Prn)
#define Line5240M(Sys, Prn)                                                                        \
    P(MClerk), P(MFunctionKeys), P(PostambleLogo), P(PreambleLogo), P(MGroup), P(MLogoClerk), P(LogoDescr),     \
        P(MLogoFin), P(Macro), P(MMixMatch), P(MPLU), P(MPluCO), P(PLUSale), P(MPluStock), P(Sys), P(MTax),     \
        P(TimeDateMisc90), P(MNLU90), P(DateTime90), P(CommOpts90), P(Tare90), P(Misc90), P(Keyboard90), P(Prn)
// TimeDateMisc without a suffix is no chain: it stores its block itself instead of walking parts.
#define Line5215(Sys, Prn)                                                                         \
    P(Clerk), P(FunctionKeys), P(Group), P(Keyboard), P(PostambleLogo), P(PreambleLogo), P(LogoClerk),          \
        P(LogoDescr), P(LogoFin), P(Macro), P(MixMatch), P(PLU), P(PluCO), P(PLUSale), P(PluStock), P(Sys),     \
        P(Tax), P(TimeDateMisc), P(NLU), P(DateTime), P(CommOpts), P(Tare), P(Misc), P(Prn)
// MTimeDateMisc is needed because its clock lies at 1060 in the record instead of 350; the chained
// composites have no such class and test the ROM name instead.
#define Line5215M(Sys, Prn)                                                                        \
    P(MClerk), P(MFunctionKeys), P(PostambleLogo), P(PreambleLogo), P(MGroup), P(MLogoClerk), P(LogoDescr),     \
        P(MLogoFin), P(Macro), P(MMixMatch), P(MPLU), P(MPluCO), P(PLUSale), P(MPluStock), P(Sys), P(MTax),     \
        P(MTimeDateMisc), P(NLU), P(DateTime), P(CommOpts), P(Tare), P(Keyboard), P(Misc), P(Prn)

#define R(Name) "tEcrRptSam5200" #Name
// Both lists name the same nine kinds of report in the same order; Day, Financial and Time have
// one class for both generations.
const char *const plainReports[] = {R(Clerk), R(Day),        R(Financial),  R(Group), R(OpenTable),
                                    R(PLU),   R(PLUByGroup), R(PLUStock),   R(Time)};
const char *const mReports[] = {R(MClerk), R(Day),         R(Financial),  R(MGroup), R(MOpenTable),
                                R(MPLU),   R(MPLUByGroup), R(MPLUStock),  R(Time)};

// Can run while compiling, with N taken from the literal. "5240 - 4.6 M" gives true and "5240 -
// 2.7" false. IsMGeneration makes the same test on RomName() at run time; the two must agree, or
// the field queries would name report classes that the version's row does not list.
template <std::size_t N> constexpr bool hasM(const char (&Rom)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (Rom[i] == 'M')
            return true;
    return false;
}

// Line arrives as a bare macro name and is expanded after substitution, so the row of
// tEcrSam520020 yields tEcrSam520020Programs, filled from Line5200(SysOptions, PrintOptions). The
// roms rows use the same pasted name, so the arrays have to come first.
#define SAM5200_ROM_PROGRAMS(Name, Rom, Line, Sys, Prn) const char *const Name##Programs[] = {Line(Sys, Prn)};
SAM5200_ROMS(SAM5200_ROM_PROGRAMS)

#define SAM5200_ROM_ROW(Name, Rom, Line, Sys, Prn)                                                 \
    {&Name::ClassRef, Rom, Name##Programs, hasM(Rom) ? TColumnList(mReports) : TColumnList(plainReports)},
const TRomRow roms[] = {SAM5200_ROMS(SAM5200_ROM_ROW)};

} // namespace

std::string tEcrSam5200::GetModelName()
{
    return "5200";
}

int tEcrSam5200::ModelsSupported(std::vector<TClass> &List, int High)
{
    return ListRomClasses(roms, List, High);
}

void tEcrSam5200::GetDefltRom(std::string &S)
{
    // The same digits end the class name tEcrSam520020, whose ROM name is "5200 - 2.0".
    S = "20";
}

void tEcrSam5200::GetModel(tEcr *&Ecr)
{
    SelectModel(Ecr, 2);
}

// A name without the letter, an empty one included, selects the plain classes.
bool tEcrSam5200::IsMGeneration()
{
    return RomName().find('M') != std::string::npos;
}

void tEcrSam5200::GetPLUPrgFields(TPLUPrgFields &F)
{
    // Runs first so that the family's values below win over whatever the base sets.
    tEcrSamsung::GetPLUPrgFields(F);
    F.PrgClass = IsMGeneration() ? "tEcrPrgSam5200MPLU" : "tEcrPrgSam5200PLU";
    F.KeyField = "PLU Code";
    F.DescField = "Description";
    F.PriceFields = {"Price"};
    F.KeyDigits = 4;
    F.NegativeField = "Negative Item";
    F.GroupField = "Group 1";
    F.ScaleField = "Scalable";
    F.ScaleType = "Boolean";
}

void tEcrSam5200::GetPLURptFields(TPLURptFields &F)
{
    // Starts from an empty F, so a member not set here holds its default and nothing from an
    // earlier query.
    F = {};
    F.RptClass = IsMGeneration() ? "tEcrRptSam5200MPLU" : "tEcrRptSam5200PLU";
    F.KeyField = "PLU Code";
    F.CountField = "Count";
    F.AmountField = "Amount";
}

void tEcrSam5200::GetFnclRptFields(TFnclRptFields &F)
{
    F.RptClass = "tEcrRptSam5200Financial";
    F.Indexed = true;
    F.LineCount = tEcrPrgSam5200::kFinDescrCount - 1;
    F.Lines = {"Number", "Amount"};
    for (int line = 1; line <= F.LineCount; ++line) {
        std::string name;
        tEcrPrgSam5200::GetFinDescr(line, name);
        F.Lines.push_back(std::to_string(line));
        F.Lines.push_back(name);
    }
}

void tEcrSam5200::GetGroupPrgFields(TGroupPrgFields &F)
{
    F.PrgClass = IsMGeneration() ? "tEcrPrgSam5200MGroup" : "tEcrPrgSam5200Group";
    F.KeyField = "Group Number";
    F.DescField = "Description";
}

// The index column is "Group Num" here, while the program query names its key "Group Number"; each
// query must keep its own spelling.
void tEcrSam5200::GetGroupRptFields(TGroupRptFields &F)
{
    F.RptClass = IsMGeneration() ? "tEcrRptSam5200MGroup" : "tEcrRptSam5200Group";
    F.IndexField = "Group Num";
    F.TotalField = "Amount";
}

const TFamilyClassList &Sam5200ClassList()
{
    // Built at the first call and kept until the program ends, so a caller may hold the reference.
    static const TFamilyClassList list{&tEcrSam5200::ClassRef, kSam5200Programs, kSam5200Reports, roms};
    return list;
}

void RegisterSam5200Classes()
{
    // The initialiser of the static is the once-only guard: the language runs it at the first
    // call, makes other threads wait for it, and tries again at the next call if a registration
    // throws.
    static const bool registered = [] {
        // The two bases are found by name like every class of the family;
        // they have no factory, so a stream naming one is refused.
        RegisterPrgClass(tEcrPrgSam5200::ClassRef());
        RegisterRptClass(tEcrRptSam5200::ClassRef());
        RegisterFamilyClasses(Sam5200ClassList());
        return true;
    }();
    (void)registered;
}
