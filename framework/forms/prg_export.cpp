#include "framework/forms/prg_export.h"

#include "foundation/table_backup.h"
#include "framework/data_paths.h"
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

QString ExportedMessage(const std::string &Folder, const std::string &TableName)
{
    return "Data exported to " + plat::FilePath(Folder + "\\" + TableName + ".txt").Shown();
}
