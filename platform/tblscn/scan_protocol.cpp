/*
 * Turns a run of DEF calls into table definitions and has the database layer check each against
 * its file. def() tells the calls apart by the kind of their first value: a Boolean starts a
 * check, a procedure adds a table and is called at once, a lone integer 0 closes the check. While
 * a routine runs, current_ is set, so its own DEF calls land in record() and build up that table.
 * close() then checks the tables in the order they came and leaves the outcome in result_, which
 * get() copies out.
 */
#include "platform/tblscn/scan_protocol.h"

#include <cstring>

#include "platform/core/paths.h"
#include "platform/db/errors.h"
#include "platform/db/table_files.h"

namespace tblscn {
namespace {

enum Kind { kInteger = 0, kText = 1, kBoolean = 2, kProcedure = 3 };

// Options of an index record (the last value).
constexpr long long kPrimary = 2, kUnique = 4, kDescending = 8, kCaseInsensitive = 64;

bool isInt(const TblScnValue &v) { return v.kind == kInteger; }
// Another kind of value or a null pointer reads as empty text, so callers need no check of their
// own.
std::string textOf(const TblScnValue &v) { return v.kind == kText && v.text ? v.text : ""; }

std::string trim(const std::string &s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

} // namespace

// The first failure is kept and later ones are dropped. While a routine runs the text belongs to
// its table and waits for close(); outside one it goes straight into result_, which makes close()
// skip the tables.
void ScanProtocol::fail(std::string text)
{
    if (current_) {
        if (current_->error.empty()) current_->error = std::move(text);
    } else if (result_.empty()) {
        result_ = std::move(text);
    }
}

void ScanProtocol::def(const TblScnValue *values, int32_t high)
{
    if (!values || high < 0) {
        fail("DEF called without values");
        return;
    }
    // high is the index of the last value, not a count: high = 5 copies six values.
    const std::vector<TblScnValue> items(values, values + high + 1);
    if (current_) {
        record(items);
        return;
    }
    const TblScnValue &first = items[0];
    if (first.kind == kBoolean) {
        // A new check: the caller's arguments.
        folder_ = items.size() > 1 ? textOf(items[1]) : std::string();
        tables_.clear();
        result_.clear();
    } else if (first.kind == kProcedure) {
        tables_.push_back({});
        Pending &t = tables_.back();
        t.file = items.size() > 1 ? textOf(items[1]) : std::string();
        if (!first.procedure) {
            t.error = "No table definition routine for " + t.file;
            return;
        }
        // The pointer into tables_ stays valid while the routine runs, because its DEF calls go to
        // record() and cannot add a table. It must be cleared afterwards, also on an exception, or
        // the closing call would be taken for a record.
        current_ = &t;
        try {
            first.procedure();
        } catch (const std::exception &e) {
            fail("The definition of " + t.file + " failed: " + e.what());
        } catch (...) {
            fail("The definition of " + t.file + " failed");
        }
        current_ = nullptr;
    } else if (isInt(first) && first.integer == 0 && items.size() == 1) {
        close();
    } else {
        fail("Unexpected DEF call");
    }
}

void ScanProtocol::record(const std::vector<TblScnValue> &values)
{
    Pending &t = *current_;
    if (!isInt(values[0])) {
        fail("A definition record does not start with its kind");
        return;
    }
    switch (values[0].integer) {
    case 1:
        // The file name given with the routine wins; the record's own name fills in when there was
        // none.
        if (t.file.empty() && values.size() > 1) t.file = textOf(values[1]);
        if (values.size() > 5 && isInt(values[4]) && isInt(values[5])) {
            t.declaredFields = values[4].integer;
            t.declaredIndexes = values[5].integer;
        }
        break;
    case 2: fieldRecord(t, values); break;
    case 3: indexRecord(t, values); break;
    case 4: checkRecord(t, values); break;
    default: fail("Unknown definition record " + std::to_string(values[0].integer));
    }
}

// (2, name, type code, 0, size, 0); a name "new;old" takes the values of the column "old".
void ScanProtocol::fieldRecord(Pending &t, const std::vector<TblScnValue> &values)
{
    if (values.size() < 5 || values[1].kind != kText || !isInt(values[2]) || !isInt(values[4])) {
        fail("Invalid field record in " + t.file);
        return;
    }
    std::string name = textOf(values[1]), old;
    // "Name;Descriptor" gives the field Name with the old name Descriptor; without a semicolon the
    // old name stays empty.
    if (const size_t semi = name.find(';'); semi != std::string::npos) {
        old = trim(name.substr(semi + 1));
        name = trim(name.substr(0, semi));
    }
    const db::FieldType type = db::FieldTypeFromParadoxCode(values[2].integer);
    if (type == db::ftUnknown) {
        fail("Unknown field type " + std::to_string(values[2].integer) + " for field " + name + " in " + t.file);
        return;
    }
    db::FieldDef &f = t.def.Fields.Add(name, type, db::TypeHasSize(type) ? int(values[4].integer) : 0);
    f.OldName = old;
}

// (3, name, "", "", "", key field numbers..., -1, index number, key count, 0, block size, options)
void ScanProtocol::indexRecord(Pending &t, const std::vector<TblScnValue> &values)
{
    // Key numbers start at the sixth value and count fields from 1 in the order recorded, so the
    // field records must come before the index. In the AllPolls definition 1, 2, -1 becomes "Poll
    // Id;EcrRptClass".
    size_t i = 5;
    std::string fields;
    while (i < values.size() && isInt(values[i]) && values[i].integer != -1) {
        const long long number = values[i].integer;
        if (number < 1 || number > t.def.Fields.Count()) {
            fail("Index key field " + std::to_string(number) + " does not exist in " + t.file);
            return;
        }
        if (!fields.empty()) fields += ';';
        fields += t.def.Fields[int(number - 1)].Name;
        ++i;
    }
    if (fields.empty() || i >= values.size() || !isInt(values.back())) {
        fail("Invalid index record in " + t.file);
        return;
    }
    const long long flags = values.back().integer;
    const std::string name = values.size() > 1 ? textOf(values[1]) : std::string();
    db::IndexOptions options = 0;
    // An index without a name counts as primary even if the flag is missing, and a primary one is
    // stored without its name. Options 6 is 2 + 4, primary and unique; 64 alone is just
    // case-insensitive.
    if ((flags & kPrimary) || name.empty()) options |= db::ixPrimary | db::ixUnique;
    if (flags & kUnique) options |= db::ixUnique;
    if (flags & kDescending) options |= db::ixDescending;
    if (flags & kCaseInsensitive) options |= db::ixCaseInsensitive;
    t.def.Indexes.Add((options & db::ixPrimary) ? std::string() : name, fields, options);
}

// (4, field number, 12, required, -1, the 8 bytes of the maximum as an IEEE double, ...)
void ScanProtocol::checkRecord(Pending &t, const std::vector<TblScnValue> &values)
{
    // Thirteen values are needed because the eight bytes sit at positions 5 to 12.
    if (values.size() < 13 || !isInt(values[1]) || values[1].integer < 1 || values[1].integer > t.def.Fields.Count()) {
        fail("Invalid validity check record in " + t.file);
        return;
    }
    db::FieldDef &f = t.def.Fields[int(values[1].integer - 1)];
    if (isInt(values[3]) && values[3].integer != 0) f.Required = true;
    unsigned char bytes[8];
    for (int k = 0; k < 8; ++k) {
        const TblScnValue &b = values[size_t(5 + k)];
        if (!isInt(b) || b.integer < 0 || b.integer > 255) {
            fail("Invalid validity check record in " + t.file);
            return;
        }
        bytes[k] = static_cast<unsigned char>(b.integer);
    }
    double maximum;
    // The bytes are taken in the machine's own order: on a little-endian one 0, 0, 0, 0, 0, 0, 89,
    // 64 gives 100.0.
    std::memcpy(&maximum, bytes, sizeof maximum);
    f.MaxValue = maximum;
}

void ScanProtocol::close()
{
    for (Pending &t : tables_) {
        // One failure ends the run: tables before it have already been checked, those after it are
        // left alone.
        if (!result_.empty()) break;
        if (!t.error.empty()) {
            result_ = t.error;
            break;
        }
        if (t.file.empty()) {
            result_ = "No table file name";
            break;
        }
        // The counts stay -1 when the table record gave none, and the comparison is then skipped.
        // Otherwise a definition that lost a record stops here, before the file is touched.
        if (t.declaredFields >= 0 && (t.declaredFields != t.def.Fields.Count() || t.declaredIndexes != t.def.Indexes.Count())) {
            result_ = t.file + ": the table record announces " + std::to_string(t.declaredFields) + " fields and " +
                      std::to_string(t.declaredIndexes) + " indexes, the definition has " +
                      std::to_string(t.def.Fields.Count()) + " and " + std::to_string(t.def.Indexes.Count());
            break;
        }
        try {
            db::CheckTableStructure(plat::IncludeTrailingBackslash(folder_) + t.file, t.def);
        } catch (const db::EDBEngineError &e) {
            if (e.ErrorCode() == db::err::kTableBusy) result_ = "Table " + t.file + " is in use and was not restructured";
            else result_ = t.file + ": " + e.Message();
        } catch (const std::exception &e) {
            result_ = t.file + ": " + e.what();
        }
    }
    tables_.clear();
    // GET promises one short text, so line breaks become spaces and the length is cut to 255,
    // leaving room for the NUL in a 256-byte buffer.
    for (char &c : result_)
        if (c == '\n') c = ' ';
    if (result_.size() > 255) result_.resize(255);
}

void ScanProtocol::get(char *result) const
{
    if (!result) return;
    // The limit is applied again because a failure read before the closing call has not been cut
    // yet.
    const size_t n = std::min<size_t>(result_.size(), 255);
    std::memcpy(result, result_.data(), n);
    result[n] = '\0';
}

} // namespace tblscn
