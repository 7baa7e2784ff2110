#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/tblscn/tblscn.h"

// The system's binding to the table-scan library (TBLSCN.DLL, here
// libtblscn.so in the program's folder): loading it once, the process-wide
// variables through which the table-definition routines reach it, and small
// helpers to build the tagged values of its DEF calls.
namespace tblscn {

using DefProc = void (*)(const TblScnValue *values, int32_t high);
using GetProc = void (*)(char *result);

extern void *TblScnLib;          // the library once loaded (nullptr before)
extern DefProc TblScnDef;        // its DEF entry; set by each check before the definition routines run
extern void *TblScnEntry;        // the entry looked up last
extern std::string TblScnPath;   // the file name of the table being checked

// Where a failure to load is told: an interactive run shows it through the
// Dialogs service; an unattended run (sessions, schedules) writes it to the
// caller's log and never opens a dialog.
class LoadReport {
public:
    static LoadReport Interactive();
    static LoadReport ToLog(std::function<void(const std::string &line)> log);
    void operator()(const std::string &text) const;

private:
    std::function<void(const std::string &)> log_;
};

// Loads the library once. PathBuffer: the caller's path text; it becomes the
// registry value "DLLPath" of HKEY_LOCAL_MACHINE "Software\Borland\Database
// Engine" (when the key exists) followed by "\TBLSCN.DLL", and ends as the
// path the library was loaded under. A path naming "TBLSCN.DLL" loads
// libtblscn.so from the same folder; when that fails the bare name is tried,
// which looks in the program's folder and then the system's library path.
// When that fails too, "Could not find TBLSCN.DLL" is told once (through
// `report`) and false is returned; the caller goes on without the check.
// A second call after a successful load loads nothing and returns true.
bool LoadTableScanDll(std::string &pathBuffer, void *&lib, const LoadReport &report = LoadReport::Interactive());
bool TableScanLoaded();
// Looks up an entry of the loaded library ("DEF", "GET"); nullptr when it has none.
void *FindEntry(const char *name);
// Releases the library (at program end).
void UnloadTableScanDll();

// Tagged values for DEF calls.
TblScnValue Int(int64_t value);
TblScnValue Text(const char *text);
TblScnValue Bool(bool value);
TblScnValue Proc(void (*procedure)());
// Calls TblScnDef with the values (a definition routine's records).
void Def(const std::vector<TblScnValue> &values);

// One check after loading: looks up DEF (sets TblScnDef), hands over the
// caller's arguments, runs `restruct` (which sets TblScnPath and calls DEF
// with its definition routine and the file name), closes the check and reads
// GET. hasDef is false when the library has no DEF; an exception of the DEF
// calls is kept in `error` (GET is read all the same).
struct CheckResult {
    bool hasDef = false;
    std::string text;
    std::exception_ptr error;
};
CheckResult RunCheck(const std::vector<TblScnValue> &args, void (*restruct)());

namespace detail {
// The file the system's name "TBLSCN.DLL" stands for ("libtblscn.so").
extern std::string libraryFileName;
} // namespace detail

} // namespace tblscn
