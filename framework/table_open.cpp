#include "framework/table_open.h"

#include <map>
#include <vector>

#include "platform/core/paths.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"

namespace {

int engineCode(const db::EDBEngineError &e)
{
    return e.Errors().empty() ? e.ErrorCode() : e.Errors().back().code;
}

// What was said of each table left as it is, by its file's shown path: one
// met again in the same state while the program runs is not said again.
std::map<std::string, std::string> &saidLeft()
{
    static std::map<std::string, std::string> said;
    return said;
}

// The table's file is a table again (sound, missing, or kept aside).
void forgetLeft(const std::string &TablePath)
{
    if (!saidLeft().empty())
        saidLeft().erase(plat::ShownPath(TablePath));
}

// Says once that the table was left as it is, with the engine's word on what
// stands in the place of its file or its journal ("<file> is a named pipe").
// Damaged: it was found damaged, and could not be kept aside.
void sayLeft(const std::string &TablePath, bool Damaged, const db::EDBEngineError &Why, const TTableReport &Report)
{
    const std::string shown = plat::ShownPath(TablePath), journal = shown + "-journal";
    const std::string why = Why.Errors().back().message;
    std::string text = "The table " + shown;
    if (why.rfind(journal + " is ", 0) == 0)
        text += std::string(Damaged ? " is damaged" : " cannot be used") + ", and was left as it is: its journal" +
                why.substr(journal.size());
    else if (why.rfind(shown + " is ", 0) == 0)
        text += std::string(Damaged ? " is damaged or not a table file" : " is not a table file") +
                ", and was left as it is: it" + why.substr(shown.size());
    else
        text += std::string(Damaged ? " is damaged" : " cannot be used") + ", and was left as it is: " + why;
    text += ".";
    std::string &said = saidLeft()[shown];
    if (said == text)
        return;
    said = text;
    Report(text);
}

// Keeps the damaged table aside and says so. A table that is a link, or whose
// journal is anything but a regular file, is never moved: that is said, and
// the engine's kNotAFile reaches the caller.
void keepAside(const std::string &TablePath, const TTableReport &Report)
{
    std::vector<std::string> kept;
    try {
        kept = db::KeepDamagedTableFile(TablePath);
    } catch (const db::EDBEngineError &e) {
        if (engineCode(e) == db::err::kNotAFile)
            sayLeft(TablePath, true, e, Report);
        throw;
    }
    forgetLeft(TablePath);
    std::string text = "The table " + plat::ShownPath(TablePath) + " is damaged. It was kept as " +
                       plat::ShownPath(kept.front());
    if (kept.size() > 1)
        text += " with its journal " + plat::ShownPath(kept.back());
    text += ", and a new table was made in its place.";
    Report(text);
}

} // namespace

bool KeepDamagedTable(const std::string &TablePath, const TTableReport &Report, TDamageCheck Check)
{
    try {
        db::ReadTableDef(TablePath);
        if (Check == TDamageCheck::EveryPage)
            db::CheckTablePages(TablePath);
        forgetLeft(TablePath);
        return false;
    } catch (const db::EDBEngineError &e) {
        switch (engineCode(e)) {
        case db::err::kCorruptTable:
            break;
        case db::err::kNotAFile:
            sayLeft(TablePath, false, e, Report);
            return false;
        case db::err::kNoSuchTable:
            forgetLeft(TablePath);
            return false;
        default:
            return false;
        }
    }
    try {
        keepAside(TablePath, Report);
    } catch (const db::EDBEngineError &e) {
        if (engineCode(e) == db::err::kNotAFile)
            return false;
        throw;
    }
    return true;
}

bool OpenOrCreateTable(db::Table &Table, const std::function<void()> &Create, const TTableReport &Report)
{
    try {
        Table.Open();
        forgetLeft(Table.TableFileName());
        return false;
    } catch (const db::EDBEngineError &e) {
        const int code = engineCode(e);
        if (code == db::err::kNotAFile)
            sayLeft(Table.TableFileName(), false, e, Report);
        const bool missing = (code == db::err::kNoSuchTable || code == db::err::kNoSuchFile) && !Table.Exists();
        if (!missing && code != db::err::kCorruptTable)
            throw;
        if (!missing)
            keepAside(Table.TableFileName(), Report);
    }
    Create();
    Table.Open();
    forgetLeft(Table.TableFileName());
    return true;
}
