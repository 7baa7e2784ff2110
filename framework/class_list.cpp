/*
 * Registers the classes of register families and finds their data rows by class.
 * RegisterFamilyClasses fills one shared set of maps, which the Find functions read; a class whose
 * family is not registered has no row of its own there.
 */
#include "framework/class_list.h"

#include <algorithm>
#include <map>
#include <utility>

#include "foundation/obj_exceptions.h"
#include "foundation/obj_registry.h"
#include "framework/ecr.h"
#include "framework/errors.h"

namespace {

struct TRows {
    std::vector<TClass> Families;
    std::map<TClass, const TPrgInfo *> Prgs;
    std::map<TClass, const TRptInfo *> Rpts;
    std::map<TClass, const TRomRow *> Roms;
};

TRows &rows()
{
    static TRows r;
    return r;
}

// Climbs from Class through its parents and returns the first row met, so a class's own row wins
// over an inherited one. A nil Class gives nil.
template <typename Row>
const Row *findUp(const std::map<TClass, const Row *> &Map, TClass Class)
{
    for (TClass c = Class; c; c = c->Parent)
        if (const auto it = Map.find(c); it != Map.end())
            return it->second;
    return nullptr;
}

} // namespace

void RegisterFamilyClasses(const TFamilyClassList &List)
{
    TRows &r = rows();
    // The model class identifies a family: a second list with the same model is ignored, even if
    // its rows differ.
    if (std::find(r.Families.begin(), r.Families.end(), List.Model()) != r.Families.end())
        return;
    r.Families.push_back(List.Model());
    RegisterEcrClass(List.Model());
    for (const TRomRow &rom : List.Roms) {
        RegisterEcrClass(rom.Class());
        // Only the address is kept, so the list's rows must live as long as the lookups are used.
        r.Roms[rom.Class()] = &rom;
    }
    for (const TPrgClassRow &prg : List.Prgs) {
        RegisterPrgClass(prg.Class());
        r.Prgs[prg.Class()] = prg.Info;
    }
    for (const TRptClassRow &rpt : List.Rpts) {
        RegisterRptClass(rpt.Class());
        r.Rpts[rpt.Class()] = rpt.Info;
    }
}

std::vector<TClass> FamilyModels()
{
    return rows().Families;
}

const TPrgInfo *FindPrgInfo(TClass Class)
{
    return findUp(rows().Prgs, Class);
}

const TRptInfo *FindRptInfo(TClass Class)
{
    return findUp(rows().Rpts, Class);
}

TClass RomRowClass(const char *Name)
{
    try {
        return FindStreamableClass(Name);
    } catch (const EClassNotRegistered &) {
        return nullptr;
    }
}

const TRomRow *FindRomRow(TClass Class)
{
    const auto it = rows().Roms.find(Class);
    return it == rows().Roms.end() ? nullptr : it->second;
}

int ListRomClasses(std::span<const TRomRow> Roms, std::vector<TClass> &List, int High, TClass Hidden)
{
    std::vector<TClass> offered;
    for (const TRomRow &rom : Roms)
        if (rom.Class() != Hidden)
            offered.push_back(rom.Class());
    const int count = int(offered.size());
    // Checked before List is touched, so a range error leaves the caller's list as it was. Three
    // ROM rows with one hidden give a count of 2 and a List of 3 entries, the last nil.
    CheckRange(count, 0, High);
    List = std::move(offered);
    List.push_back(nullptr);
    return count;
}
