#include "framework/forms/prg_export.h"

#include "foundation/table_backup.h"
#include "framework/data_paths.h"
#include "framework/ecr_prg.h"
#include "framework/typed_entry.h"
#include "platform/core/paths.h"

std::string ProgramExportsFolder()
{
    return plat::IncludeTrailingBackslash(DataFolder()) + "Program Exports";
}

std::string UseProgramExports(TTableBackup &Backup)
{
    Backup.SetDatabaseName(OpenProgDatabaseName());
    Backup.WorkDir = ProgramExportsFolder();
    return Backup.WorkDir;
}

std::string UseProgramImports(TTableBackup &Backup, tEcrPrg *Prg)
{
    if (Prg) {
        Backup.Opened = [Prg](db::DataSet &Table) { Prg->AttachTypedEntry(Table); };
        Backup.CheckValue = CheckTypedValue;
    } else {
        Backup.Opened = nullptr;
        Backup.CheckValue = nullptr;
    }
    return UseProgramExports(Backup);
}

QString ExportedMessage(const std::string &Folder, const std::string &TableName)
{
    return "Data exported to " + plat::FilePath(Folder + "\\" + TableName + ".txt").Shown();
}
