/*
 * Describes tables to the table-scan library and runs its checks. TblScnCheck turns the caller's
 * arguments into library values and hands over a plain callback, which runs the caller's Restruct.
 * When Restruct calls TblScnRestruct, that registers a second callback, which sends the records
 * TblScnRecords builds from the definition. The callbacks take no arguments, so the work in hand
 * passes through file-level pointers, which are set before each library call and put back after
 * it, also on an exception.
 */
#include "framework/table_scan.h"

#include <algorithm>
#include <cstring>

#include "framework/errors.h"
#include "platform/db/table.h"
#include "platform/tblscn/table_scan.h"

// Each maker sets the kind and its one matching member; the others keep their defaults, and
// values() reads only the member the kind selects.
TTblScnArg TTblScnArg::Int(std::int64_t v)
{
    TTblScnArg a;
    a.kind = Integer;
    a.integer = v;
    return a;
}

TTblScnArg TTblScnArg::Str(std::string v)
{
    TTblScnArg a;
    a.kind = Text;
    a.text = std::move(v);
    return a;
}

TTblScnArg TTblScnArg::Bool(bool v)
{
    TTblScnArg a;
    a.kind = Boolean;
    a.boolean = v;
    return a;
}

// The leading false also meets TblScnCheck's rule that the first argument is a Boolean.
TTblScnArgs TblScnFolderArgs(const std::string &Folder)
{
    return {TTblScnArg::Bool(false), TTblScnArg::Str(Folder)};
}

namespace {

// Paradox index options of the definition records.
constexpr int kIdxPrimaryUnique = 6;
constexpr int kIdxUnique = 4;
constexpr int kIdxDescending = 8;
constexpr int kIdxCaseInsensitive = 64;
constexpr int kIdxBlockSize = 2048;

TTblScnArgs tableRecord(const std::string &fileName, const db::TableDef &def)
{
    // This count must agree with the check records TblScnRecords appends, which are chosen by the
    // same test on MaxValue.
    const auto checks = std::count_if(def.Fields.begin(), def.Fields.end(),
                                      [](const db::FieldDef &f) { return f.MaxValue.has_value(); });
    return {TTblScnArg::Int(1), TTblScnArg::Str(fileName), TTblScnArg::Str(""), TTblScnArg::Str("DBWINUS0"),
            TTblScnArg::Int(def.Fields.Count()), TTblScnArg::Int(def.Indexes.Count()), TTblScnArg::Int(checks),
            TTblScnArg::Int(0), TTblScnArg::Int(0)};
}

// The validity check of field Number (from 1): its maximum as the eight
// bytes of an IEEE double, least significant first.
TTblScnArgs checkRecord(int Number, const db::FieldDef &field)
{
    TTblScnArgs record{TTblScnArg::Int(4), TTblScnArg::Int(Number), TTblScnArg::Int(12),
                       TTblScnArg::Int(field.Required ? 1 : 0), TTblScnArg::Int(-1)};
    // Needs a field whose MaxValue is set; TblScnRecords tests that before calling.
    const double maximum = *field.MaxValue;
    unsigned char bytes[8];
    // Copies the double in the host's byte order, so the stated order needs a little-endian host.
    // A maximum of 1.0 gives 0, 0, 0, 0, 0, 0, 240, 63.
    std::memcpy(bytes, &maximum, sizeof bytes);
    for (unsigned char b : bytes)
        record.push_back(TTblScnArg::Int(b));
    for (TTblScnArg tail : {TTblScnArg::Int(-1), TTblScnArg::Int(0), TTblScnArg::Int(-1),
                            TTblScnArg::Str(std::string(1, '\0')), TTblScnArg::Str(""), TTblScnArg::Int(0)})
        record.push_back(tail);
    return record;
}

TTblScnArgs fieldRecord(const db::FieldDef &field)
{
    // Only string and bytes fields pass on their own size: a string of 30 gives 30, while an
    // integer field gives 1 whatever its Size says.
    const int size = field.DataType == db::ftString || field.DataType == db::ftBytes ? field.Size : 1;
    return {TTblScnArg::Int(2), TTblScnArg::Str(field.Name), TTblScnArg::Int(db::ParadoxTypeCode(field.DataType)),
            TTblScnArg::Int(0), TTblScnArg::Int(size), TTblScnArg::Int(0)};
}

std::vector<TblScnValue> values(const TTblScnArgs &args)
{
    std::vector<TblScnValue> out;
    // A kind without a case here would add nothing and shift the values after it, so a new Kind
    // needs its own case.
    for (const TTblScnArg &a : args)
        switch (a.kind) {
        case TTblScnArg::Integer: out.push_back(tblscn::Int(a.integer)); break;
        case TTblScnArg::Text: out.push_back(tblscn::Text(a.text.c_str())); break;
        case TTblScnArg::Boolean: out.push_back(tblscn::Bool(a.boolean)); break;
        case TTblScnArg::Procedure: out.push_back(tblscn::Proc(a.procedure)); break;
        }
    return out;
}

// The check in hand: its restructure routine and the definition being handed over.
const std::function<void()> *currentRestruct = nullptr;
// Both pointers are borrowed from TblScnRestruct's parameters and set together, which is why
// defineCurrent tests only this one.
const db::TableDef *currentDef = nullptr;
const std::string *currentFile = nullptr;

// A plain function, since the library side takes a bare function pointer; an empty Restruct is
// passed over.
void restructCurrent()
{
    if (currentRestruct && *currentRestruct)
        (*currentRestruct)();
}

// The definition routine the library calls back: the records of the table in hand.
void defineCurrent()
{
    if (!currentDef)
        return;
    for (const TTblScnArgs &record : TblScnRecords(*currentFile, *currentDef))
        tblscn::Def(values(record));
}

} // namespace

std::string TblScnCheck(const TTblScnArgs &Args, const std::function<void()> &Restruct,
                        const std::function<void(const std::string &)> &ShowMessage)
{
    std::string path;
    void *lib = tblscn::TblScnLib;
    if (!tblscn::LoadTableScanDll(path, lib, tblscn::LoadReport::ToLog(ShowMessage))) {
        // Told once; later checks go on without the library quietly.
        static bool told = false;
        // The flag lasts for the whole run of the program and is shared by all callers, whichever
        // ShowMessage they pass.
        if (!told)
            ShowMessage("Unable to Load " + path);
        told = true;
        // A passed check gives an empty text too, so callers cannot tell the two apart by the
        // result.
        return {};
    }
    tblscn::TblScnLib = lib;
    // Must come before front(), which needs at least one element.
    if (Args.empty())
        RangeError();
    if (Args.front().kind != TTblScnArg::Boolean)
        throw plat::Exception("CheckTables invalid parameter");

    // The outer routine is remembered so that a check started from within Restruct leaves the
    // outer check its own routine.
    const std::function<void()> *previous = currentRestruct;
    currentRestruct = &Restruct;
    tblscn::CheckResult result;
    try {
        result = tblscn::RunCheck(values(Args), restructCurrent);
    } catch (...) {
        currentRestruct = previous;
        throw;
    }
    currentRestruct = previous;
    if (!result.hasDef)
        throw plat::Exception(path + " Invalid version");
    // A result text takes precedence: the captured exception is raised again only when there is no
    // text to return.
    if (result.text.empty() && result.error)
        std::rethrow_exception(result.error);
    return result.text;
}

void TblScnRestruct(const std::string &FileName, const db::TableDef &Def)
{
    // Unlike the two pointers below, this path is not put back on return.
    tblscn::TblScnPath = FileName;
    const db::TableDef *previousDef = currentDef;
    const std::string *previousFile = currentFile;
    currentDef = &Def;
    currentFile = &FileName;
    try {
        // The pointers hold only while this call runs, so defineCurrent describes the table only
        // when it is called back within it.
        tblscn::Def({tblscn::Proc(defineCurrent), tblscn::Text(FileName.c_str())});
    } catch (...) {
        currentDef = previousDef;
        currentFile = previousFile;
        throw;
    }
    currentDef = previousDef;
    currentFile = previousFile;
}

// The order is fixed: table, fields, indexes, then validity checks. The table record comes first
// and announces how many of each follow.
std::vector<TTblScnArgs> TblScnRecords(const std::string &FileName, const db::TableDef &Def)
{
    std::vector<TTblScnArgs> records{tableRecord(FileName, Def)};
    for (const db::FieldDef &field : Def.Fields)
        records.push_back(fieldRecord(field));
    int composite = 0;
    for (const db::IndexDef &index : Def.Indexes) {
        const bool primary = (index.Options & db::ixPrimary) != 0;
        const bool noCase = (index.Options & db::ixCaseInsensitive) != 0;
        const std::vector<std::string> keys = index.FieldList();
        TTblScnArgs record{TTblScnArg::Int(3), TTblScnArg::Str(primary ? "" : index.Name), TTblScnArg::Str(""),
                           TTblScnArg::Str(""), TTblScnArg::Str("")};
        for (const std::string &key : keys)
            record.push_back(TTblScnArg::Int(Def.Fields.IndexOf(key) + 1));
        // The number of keys varies, so -1 ends the list. Keys on the second and third fields give
        // 2, 3, -1.
        record.push_back(TTblScnArg::Int(-1));
        // A maintained single-field index is numbered by its field, the others from 256.
        int number = 0;
        // An index on the second field alone gets 2. If it ignores case it gets 256 instead, and
        // the next index of several fields gets 257; composite advances only for these.
        if (!primary)
            number = keys.size() == 1 && !noCase ? Def.Fields.IndexOf(keys[0]) + 1 : 256 + composite++;
        record.push_back(TTblScnArg::Int(number));
        record.push_back(TTblScnArg::Int(std::int64_t(keys.size())));
        record.push_back(TTblScnArg::Int(0));
        record.push_back(TTblScnArg::Int(kIdxBlockSize));
        // The primary value already includes unique, so ixUnique is looked at only for the others.
        // A unique, case-insensitive secondary index gives 4 + 64 = 68.
        int options = primary ? kIdxPrimaryUnique : 0;
        if (!primary && (index.Options & db::ixUnique))
            options |= kIdxUnique;
        if (index.Options & db::ixDescending)
            options |= kIdxDescending;
        if (noCase)
            options |= kIdxCaseInsensitive;
        record.push_back(TTblScnArg::Int(options));
        records.push_back(std::move(record));
    }
    for (int i = 0; i < Def.Fields.Count(); ++i)
        if (Def.Fields[i].MaxValue)
            records.push_back(checkRecord(i + 1, Def.Fields[i]));
    return records;
}

void SetTableDefs(db::Table &Table, const db::TableDef &Def)
{
    // Both lists are replaced, not added to.
    Table.FieldDefs() = Def.Fields;
    Table.IndexDefs() = Def.Indexes;
}
