#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/definitions.h"
#include "platform/db/errors.h"

namespace db {
class Table;
}

// A table the check did not pass (in use elsewhere and not restructured,
// damaged, of another structure): the library's result text. The table
// failed, not a value of it, so that what needed it may be tried again.
class ETableCheck : public db::EDatabaseError {
public:
    using db::EDatabaseError::EDatabaseError;
    const char *ClassName() const override { return "ETableCheck"; }
};

// The table check through the table-scan library. A check hands the library,
// through its entry "DEF", the caller's arguments, then the class's table
// definition (a definition routine and the table's file name), then a
// closing 0; the entry "GET" gives the result text, empty for success. The
// definition routine describes the table with DEF records:
//   table  1, file name, "", "DBWINUS0", field count, index count, 0, 0, 0
//   field  2, name, Paradox type code, 0, size (alpha: its length, else 1), 0
//   index  3, name ("" primary), "", "", "", key field numbers (1-based)..., -1,
//          index number, key field count, 0, 2048, options (6 primary and
//          unique, 64 case-insensitive, 0 none)
// Classes describe their tables as data (a db::TableDef), which serves both
// the check and a plain create.

// One tagged value of a DEF call.
struct TTblScnArg {
    enum Kind { Integer, Text, Boolean, Procedure };
    Kind kind = Integer;
    std::int64_t integer = 0;
    std::string text;
    bool boolean = false;
    void (*procedure)() = nullptr;

    static TTblScnArg Int(std::int64_t v);
    static TTblScnArg Str(std::string v);
    static TTblScnArg Bool(bool v);
};
using TTblScnArgs = std::vector<TTblScnArg>;

// The arguments of a check of tables in Folder: false and the folder.
TTblScnArgs TblScnFolderArgs(const std::string &Folder);

// Runs one check: loads the library when it is not loaded (when that fails,
// ShowMessage gets "Unable to Load " and the library's path, and the check
// ends with an empty result), then DEF(Args), Restruct, the closing DEF and
// GET. Raises "CheckTables invalid parameter" unless Args starts with a
// Boolean (ERangeError when Args is empty) and "<path> Invalid version" when
// the library has no "DEF". Returns the library's result text.
std::string TblScnCheck(const TTblScnArgs &Args, const std::function<void()> &Restruct,
                        const std::function<void(const std::string &)> &ShowMessage);

// What a class's restructure routine does: TblScnPath := FileName, then DEF
// with a definition routine describing Def and the file name.
void TblScnRestruct(const std::string &FileName, const db::TableDef &Def);

// The DEF records that describe Def (the table record, its fields, its indexes).
std::vector<TTblScnArgs> TblScnRecords(const std::string &FileName, const db::TableDef &Def);

// A plain create's definition: the table's FieldDefs and IndexDefs become Def's.
void SetTableDefs(db::Table &Table, const db::TableDef &Def);
