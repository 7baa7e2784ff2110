#include "framework/table_open.h"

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

void keepAside(const std::string &TablePath, const TTableReport &Report)
{
    const std::vector<std::string> kept = db::KeepDamagedTableFile(TablePath);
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
    if (!db::TableFileExists(TablePath))
        return false;
    try {
        db::ReadTableDef(TablePath);
        if (Check == TDamageCheck::EveryPage)
            db::CheckTablePages(TablePath);
        return false;
    } catch (const db::EDBEngineError &e) {
        if (engineCode(e) != db::err::kCorruptTable)
            return false;
    }
    keepAside(TablePath, Report);
    return true;
}

bool OpenOrCreateTable(db::Table &Table, const std::function<void()> &Create, const TTableReport &Report)
{
    try {
        Table.Open();
        return false;
    } catch (const db::EDBEngineError &e) {
        const int code = engineCode(e);
        const bool missing = (code == db::err::kNoSuchTable || code == db::err::kNoSuchFile) && !Table.Exists();
        if (!missing && code != db::err::kCorruptTable)
            throw;
        if (!missing)
            keepAside(Table.TableFileName(), Report);
    }
    Create();
    Table.Open();
    return true;
}
