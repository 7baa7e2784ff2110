/*
 * Keeps one map from class name to factory for each kind of form, plus a single export procedure.
 * The Register functions fill the maps, and the Find functions return a pointer into them or null.
 */
#include "framework/form_registry.h"

#include <map>

namespace {

template <class T>
std::map<std::string, T, std::less<>> &registry()
{
    // Created on first use, so registering works even from another file's static initialisation.
    static std::map<std::string, T, std::less<>> map;
    return map;
}

template <class T>
const T *find(const std::string &name)
{
    const auto &map = registry<T>();
    const auto it = map.find(name);
    // The pointer stays valid when further names are registered, as a std::map does not move its
    // entries.
    return it == map.end() ? nullptr : &it->second;
}

TAllPollsExport &exportProc()
{
    static TAllPollsExport proc;
    return proc;
}

} // namespace

void RegisterPrgMaintForm(const std::string &FormClass, TPrgMaintForm Form)
{
    // Registering a name again replaces the earlier form.
    registry<TPrgMaintForm>()[FormClass] = std::move(Form);
}

void RegisterOptionsForm(const std::string &FormClass, TOptionsForm Form)
{
    registry<TOptionsForm>()[FormClass] = std::move(Form);
}

void RegisterReportForm(const std::string &FormClass, TReportFormFactory Factory)
{
    registry<TReportFormFactory>()[FormClass] = std::move(Factory);
}

void SetAllPollsExport(TAllPollsExport Export)
{
    exportProc() = std::move(Export);
}

const TPrgMaintForm *FindPrgMaintForm(const std::string &FormClass)
{
    return find<TPrgMaintForm>(FormClass);
}

const TOptionsForm *FindOptionsForm(const std::string &FormClass)
{
    return find<TOptionsForm>(FormClass);
}

std::vector<std::string> RegisteredOptionsForms()
{
    std::vector<std::string> names;
    for (const auto &entry : registry<TOptionsForm>())
        names.push_back(entry.first);
    return names;
}

const TReportFormFactory *FindReportForm(const std::string &FormClass)
{
    return find<TReportFormFactory>(FormClass);
}

const TAllPollsExport &AllPollsExport()
{
    // An empty function until one is set, so callers test it before calling.
    return exportProc();
}
