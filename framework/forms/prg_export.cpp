/*
 * Prepares a table backup for program tables: the import setup installs its callbacks, then runs
 * the export setup, so both use one database and folder.
 */
#include "framework/forms/prg_export.h"

#include "foundation/table_backup.h"
#include "framework/data_paths.h"
#include "framework/class_list.h"
#include "framework/ecr_prg.h"
#include "framework/record_layout.h"
#include "framework/typed_entry.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"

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
        // Holds the bare pointer, so Prg must outlive Backup's use of this callback.
        Backup.Opened = [Prg](db::DataSet &Table) { Prg->AttachTypedEntry(Table); };
        Backup.CheckValue = CheckTypedValue;
        const TPrgInfo *info = Prg->PrgInfo();
        // The layout is captured by value, leaving the callback independent of info; a program
        // without info gets a default-constructed layout.
        Backup.SecretValue = [layout = info ? info->Layout : TRecordLayout()](const db::Field &Field) {
            return SecretInLayout(layout, Field.FieldName());
        };
    } else {
        // Clears what an earlier call with a program may have left in Backup.
        Backup.Opened = nullptr;
        Backup.CheckValue = nullptr;
        Backup.SecretValue = [](const db::Field &Field) { return SecretColumn(Field.FieldName()); };
    }
    return UseProgramExports(Backup);
}

QString ExportedMessage(const std::string &Folder, const std::string &TableName)
{
    // Folder comes without a trailing backslash, as ProgramExportsFolder returns it.
    return "Data exported to " + plat::FilePath(Folder + "\\" + TableName + ".txt").Shown();
}
