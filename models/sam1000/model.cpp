/*
 * Ties the SAM1000 model to the general framework: it fills the structs that name its program and
 * report fields, lists its ROM classes and holds the register's memory sizes. A logon hands the
 * sizes in or reports that none came. KnownMemoryParams then chooses between those and the stored
 * set, and RequireMemoryParams turns a missing set into an exception. The field queries write only
 * to the struct they are given and change nothing in the machine.
 */
#include "models/sam1000/model.h"

#include <algorithm>

#include "framework/class_list.h"
#include "models/sam1000/programs/names.h"
#include "models/sam1000/programs/programs.h"

IMPLEMENT_OBJ_CLASS(tEcrSam1000, tEcrSamsung)

std::string tEcrSam1000::GetModelName()
{
    return "1000";
}

int tEcrSam1000::ModelsSupported(std::vector<TClass> &List, int High)
{
    return ListRomClasses(Sam1000ClassList().Roms, List, High);
}

void tEcrSam1000::GetModel(tEcr *&Ecr)
{
    SelectModel(Ecr, 2);
}

void tEcrSam1000::SetMemoryParams(const TSam1000MemoryParams &Params)
{
    // FHasParams is what makes FParams count: KnownMemoryParams tests it first, so zeros from a
    // fresh object are never taken for real sizes.
    FParams = Params;
    FHasParams = true;
    FLoggedOn = true;
}

void tEcrSam1000::SetNoMemoryParamsAtLogon()
{
    // With this flag set and no sizes received, KnownMemoryParams returns null instead of falling
    // back on the stored set.
    FLoggedOn = true;
}

const TSam1000MemoryParams *tEcrSam1000::KnownMemoryParams() const
{
    if (FHasParams)
        return &FParams;
    // A session takes the sizes its logon read, never older ones.
    if (FLoggedOn)
        return nullptr;
    // The search stops at the first memory program that yields sizes and keeps them for later
    // calls. A search that finds none is not remembered, so the next call looks again.
    if (!FStoredParams)
        for (int i = 1; i <= PrgCount() && !FStoredParams; ++i)
            if (auto *memory = dynamic_cast<tEcrPrgSam1000MemAlloc *>(Prg(i)))
                FStoredParams = memory->StoredParams();
    return FStoredParams ? &*FStoredParams : nullptr;
}

const TSam1000MemoryParams &tEcrSam1000::RequireMemoryParams(const std::string &What) const
{
    if (const TSam1000MemoryParams *params = KnownMemoryParams())
        return *params;
    if (FLoggedOn)
        throw plat::Exception("The register's memory sizes are not known, so " + What +
                              " cannot be converted: the register sent no \"Memory & Version\" when it logged on");
    throw plat::Exception("The register's memory sizes are not known, so " + What +
                          " cannot be laid out. Receive the register's programs first (Communicate > Save Programs > "
                          "All Programs): that reads its \"Memory & Version\".");
}

std::string tEcrSam1000::TotalizerName(int Number)
{
    const auto &names = sam1000::TotalizerNames();
    // Numbers start at 1, so totalizer 1 is element 0; zero, negative or too large a number gives
    // an empty string.
    return Number >= 1 && Number <= int(names.size()) ? names[std::size_t(Number - 1)] : std::string();
}

void tEcrSam1000::GetPLUPrgFields(TPLUPrgFields &F)
{
    F = {};
    F.PrgClass = "tEcrPrgSam1000Plu";
    F.KeyField = "Code";
    F.DescField = "Descriptor";
    F.PriceFields = {"Price1", "Price2", "Price3", "Price4", "Price5"};
    F.CodeField = "PLU Code";
    F.KeyDigits = 14;
    F.DtModifiedField = "DtModified";
    F.DtAddedField = "DtAdded";
    F.GroupField = "Lnk Grp1";
    F.ScaleType.clear();
}

void tEcrSam1000::GetPLURptFields(TPLURptFields &F)
{
    F = {"tEcrRptSam1000Plu", "PLU Code", "Level", "Count", "Total", "Waste", "Promo"};
}

void tEcrSam1000::GetFnclRptFields(TFnclRptFields &F)
{
    F.RptClass = "tEcrRptSam1000Fncl";
    F.Indexed = true;
    F.LineCount = kTotalizers;
    F.Lines = {"Totalizer Number", "Total"};
    // Lines is a flat list of pairs: the two headings, then "1" and its name, "2" and its name, up
    // to 183, which makes 368 strings.
    for (int n = 1; n <= kTotalizers; ++n) {
        F.Lines.push_back(std::to_string(n));
        F.Lines.push_back(TotalizerName(n));
    }
}

void tEcrSam1000::GetGroupPrgFields(TGroupPrgFields &F)
{
    F = {"tEcrPrgSam1000Group", "Number", "Descriptor"};
}

void tEcrSam1000::GetGroupRptFields(TGroupRptFields &F)
{
    F = {"tEcrRptSam1000Grp", "Group Number", "Total"};
}

void tEcrSam1000::GetEmplPrgFields(TEmplPrgFields &F)
{
    F.PrgClass = "tEcrPrgSam1000Employee";
    F.KeyField = "Number";
    F.DescField = "Descriptor";
    F.JobFields = {"Job Code1", "Job Code2", "Job Code3", "Job Code4", "Job Code5", "Job Code6"};
}

void tEcrSam1000::GetEmplRptFields(TEmplRptFields &F)
{
    F.RptClass = "tEcrRptSam1000TmKpng";
    F.JobsByField = false;
    F.KeyField = "Clerk";
    F.JobFields = {"Job1", "Job2", "Job3", "Job4", "Job5", "Job6"};
    // The trailing space matters: "Reg " before "Job1" makes "Reg Job1", a field the time keeping
    // print also reads.
    F.HoursField = "Reg ";
    F.OvertimeField = "OT ";
    F.HoursAsHHMM = false;
}

bool Sam1000RomAbove323(tEcr &Ecr)
{
    return Ecr.RomName() > std::string("3.23");
}

bool Sam1000Rom324(const tEcr &Ecr)
{
    // The match is on the exact class, so the model class itself and V44, V45, V48 and V50 give
    // false.
    for (TClass c : {tEcrSam1000V324::ClassRef(), tEcrSam1000V325::ClassRef(), tEcrSam1000V335::ClassRef(),
                     tEcrSam1000V345::ClassRef(), tEcrSam1000V371::ClassRef(), tEcrSam1000V375::ClassRef(),
                     tEcrSam1000V382::ClassRef(), tEcrSam1000V388::ClassRef()})
        if (Ecr.ClassType() == c)
            return true;
    return false;
}
