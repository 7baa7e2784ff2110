/*
 * Loads the table-scan library, finds its entries and runs a check through them.
 * LoadTableScanDll() must succeed first; RunCheck() then looks up DEF, stores it in TblScnDef for
 * the definition routines to use through Def(), and finally reads GET. The library handle, the
 * entries and the two flags are shared by the whole process and have no locking here.
 * UnloadTableScanDll() puts them back to their starting state, so a later load begins afresh.
 */
#include "platform/tblscn/table_scan.h"

#include <dlfcn.h>

#include "platform/core/cp1252.h"
#include "platform/core/dialogs.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"

namespace tblscn {

void *TblScnLib = nullptr;
DefProc TblScnDef = nullptr;
void *TblScnEntry = nullptr;
std::string TblScnPath;

namespace detail {
std::string libraryFileName = "libtblscn.so";
}

namespace {

constexpr const char *kSystemName = "TBLSCN.DLL";
constexpr size_t kPathBufferSize = 261;
bool loaded = false;
bool failureTold = false;

// Loads the library a system path names; nullptr on failure.
void *load(const std::string &systemPath)
{
    // A path that ends in another file name is refused without trying anything.
    if (!plat::sameTextNoCase(plat::ExtractFileName(systemPath), kSystemName)) return nullptr;
    std::vector<std::string> candidates;
    if (plat::sameTextNoCase(systemPath, kSystemName)) {
        candidates.push_back(plat::programDir() + "/" + detail::libraryFileName);
        candidates.push_back(detail::libraryFileName);   // the system's library path
    } else {
        std::string folder = plat::hostPath(plat::ExtractFilePath(systemPath));
        if (!folder.empty() && folder.back() != '/') folder += '/';
        candidates.push_back(folder + detail::libraryFileName);
    }
    for (const std::string &file : candidates) {
        // RTLD_NOLOAD gives a handle only if the library is already in the process; the second
        // call really loads it. RTLD_LOCAL keeps its symbols out of the lookup of others.
        if (void *lib = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD)) return lib;
        if (void *lib = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) return lib;
    }
    return nullptr;
}

} // namespace

LoadReport LoadReport::Interactive()
{
    LoadReport r;
    r.log_ = [](const std::string &text) { plat::dialogs().MessageDlg(text, plat::MsgDlgType::Error, plat::mbOK); };
    return r;
}

LoadReport LoadReport::ToLog(std::function<void(const std::string &line)> log)
{
    LoadReport r;
    r.log_ = std::move(log);
    return r;
}

void LoadReport::operator()(const std::string &text) const
{
    // A report without a function says nothing.
    if (log_) log_(text);
}

// Once loaded, the caller gets the known handle and its path text is left untouched. On failure
// lib is not written.
bool LoadTableScanDll(std::string &pathBuffer, void *&lib, const LoadReport &report)
{
    if (loaded) {
        lib = TblScnLib;
        return true;
    }
    plat::Registry registry("HKEY_LOCAL_MACHINE");
    if (registry.OpenKey("Software\\Borland\\Database Engine", false)) {
        pathBuffer = registry.ReadString("DLLPath");
        if (pathBuffer.size() > kPathBufferSize) pathBuffer.resize(kPathBufferSize);
    }
    // A DLLPath of "C:\BDE" becomes "C:\BDE\TBLSCN.DLL". Without the registry key the caller's own
    // text takes the folder's place.
    pathBuffer += std::string("\\") + kSystemName;
    void *handle = load(pathBuffer);
    if (!handle && pathBuffer != kSystemName) {
        pathBuffer = kSystemName;
        handle = load(pathBuffer);
    }
    if (!handle) {
        // Said once; the caller goes on without the check.
        if (!failureTold) report("Could not find TBLSCN.DLL");
        // Later calls still try to load, but stay silent until an unload clears the flag.
        failureTold = true;
        return false;
    }
    loaded = true;
    TblScnLib = handle;
    lib = handle;
    return true;
}

bool TableScanLoaded() { return loaded; }

void *FindEntry(const char *name)
{
    TblScnEntry = TblScnLib ? ::dlsym(TblScnLib, name) : nullptr;
    return TblScnEntry;
}

void UnloadTableScanDll()
{
    if (TblScnLib) ::dlclose(TblScnLib);
    TblScnLib = nullptr;
    TblScnDef = nullptr;
    TblScnEntry = nullptr;
    loaded = false;
    failureTold = false;
}

// The braces zero the members the kind does not use; the kind numbers must match those the library
// tests for.
TblScnValue Int(int64_t value)
{
    TblScnValue v{};
    v.kind = 0;
    v.integer = value;
    return v;
}

// Keeps the pointer and not the characters, so the text must live until the DEF call returns.
TblScnValue Text(const char *text)
{
    TblScnValue v{};
    v.kind = 1;
    v.text = text;
    return v;
}

TblScnValue Bool(bool value)
{
    TblScnValue v{};
    v.kind = 2;
    v.boolean = value ? 1 : 0;
    return v;
}

TblScnValue Proc(void (*procedure)())
{
    TblScnValue v{};
    v.kind = 3;
    v.procedure = procedure;
    return v;
}

void Def(const std::vector<TblScnValue> &values)
{
    // An empty list would give a last index of -1, so it is not sent.
    if (TblScnDef && !values.empty()) TblScnDef(values.data(), int32_t(values.size() - 1));
}

CheckResult RunCheck(const std::vector<TblScnValue> &args, void (*restruct)())
{
    CheckResult result;
    auto def = reinterpret_cast<DefProc>(FindEntry("DEF"));
    result.hasDef = def != nullptr;
    if (!def) return result;
    TblScnDef = def;
    // An exception from restruct skips the closing call, so the tables collected so far are not
    // checked; the Boolean that opens the next check discards them.
    try {
        Def(args);
        if (restruct) restruct();
        Def({Int(0)});
    } catch (...) {
        result.error = std::current_exception();
    }
    if (auto get = reinterpret_cast<GetProc>(FindEntry("GET"))) {
        // 255 characters and the NUL, the most GET writes.
        char text[256] = {};
        get(text);
        result.text = text;
    }
    return result;
}

} // namespace tblscn
