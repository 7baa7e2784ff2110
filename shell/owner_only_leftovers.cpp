/*
 * Builds the list of folders to sweep at start-up and hands it to the platform's removal routine.
 * Each entry pairs a folder with a test on file names, made either from a fixed list of files or
 * from the tables that exist in a database folder. An entry whose place cannot be worked out is
 * dropped without affecting the others.
 */
#include "shell/owner_only_leftovers.h"

#include <filesystem>
#include <functional>
#include <string>

#include "automation/calendar_routines.h"
#include "comms/com_ctrl.h"
#include "comms/comm_base.h"
#include "comms/comm_log.h"
#include "comms/communicate.h"
#include "comms/forms/comm_setup.h"
#include "foundation/settings.h"
#include "foundation/table_backup.h"
#include "framework/data_paths.h"
#include "framework/forms/prg_export.h"
#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/db/aliases.h"
#include "platform/db/table_files.h"
#include "shell/quit_on_signal.h"

namespace shell {
namespace {

using TWritten = std::function<bool(const std::string &FileName)>;

// The folder of Files (all in one folder, system or host paths), for the
// files of their names, in any case, and those Also names.
plat::OwnerOnlyFolder folderOf(const std::vector<plat::FilePath> &Files, TWritten Also = {})
{
    // The folder kept is that of the last file, which is why the files must share one; an empty
    // list would leave it empty.
    std::string folder;
    std::vector<std::string> names;
    for (const plat::FilePath &file : Files) {
        const std::filesystem::path host(file.HostText());
        folder = host.parent_path().string();
        names.push_back(host.filename().string());
    }
    // The names are captured by value because the test is called after this function has returned.
    return {folder, [names, Also](const std::string &Name) {
                for (const std::string &name : names)
                    if (plat::sameTextNoCase(name, Name))
                        return true;
                return Also && Also(Name);
            }};
}

// The table backup's files of the tables in TablesFolder: "<table>.txt" and
// "<table>.mem", where the folder holds that table's file.
TWritten backupFilesOf(const std::string &TablesFolder)
{
    // The table's file is looked up when the test runs, not when it is made. For "PLU.txt" the
    // extension is cut off and the name passes only if the table file for "PLU" exists in the
    // tables folder.
    return [tables = plat::IncludeTrailingBackslash(TablesFolder)](const std::string &Name) {
        const std::string extension = plat::ExtractFileExt(Name);
        if (!plat::sameTextNoCase(extension, ".txt") && !plat::sameTextNoCase(extension, ".mem"))
            return false;
        std::string table;
        // A name that does not convert to cp1252, is empty before its extension or holds a path
        // separator is refused, so the lookup cannot leave the tables folder.
        return plat::utf8ToCp1252(Name.substr(0, Name.size() - extension.size()), table) && !table.empty() &&
               table.find_first_of("\\/") == std::string::npos &&
               plat::FileExists(tables + db::TableFileNameFor(table, db::ttDefault));
    };
}

} // namespace

std::vector<plat::OwnerOnlyFolder> OwnerOnlyFolders()
{
    std::vector<plat::OwnerOnlyFolder> folders;
    // Takes a function rather than a finished folder, so that an exception thrown while the paths
    // are worked out is caught here and costs only that one entry.
    const auto add = [&](const std::function<plat::OwnerOnlyFolder()> &Folder) {
        try {
            folders.push_back(Folder());
        } catch (const std::exception &) {
            // Its place cannot be read: nothing of it is swept.
        }
    };
    add([] { return folderOf({kCommErrorFile, kClosingNoteFile}); });
    add([] { return folderOf({plat::registryFileName(), db::AliasFileName()}); });
    add([] { return folderOf({SettingsFileName()}); });
    // The work files carry a slot number in their names, so they are matched by IsWorkFileName
    // instead of being listed.
    add([] {
        const std::string data = plat::IncludeTrailingBackslash(DataFolder());
        return folderOf({data + kCalendarFile, data + kColorsFile, data + kAutoSetsFile, data + kPortLogFile,
                         data + kPortTraceFile, data + kHistoryTextFile},
                        [](const std::string &Name) { return IsWorkFileName(Name); });
    });
    // The folder swept and the folder searched for tables differ: exports are matched against the
    // tables of the program database.
    add([] {
        return plat::OwnerOnlyFolder{plat::hostPath(ProgramExportsFolder()),
                                     backupFilesOf(DatabaseFolder(OpenProgDatabaseName()))};
    });
    add([] {
        return plat::OwnerOnlyFolder{plat::hostPath(TTableBackup::DefaultWorkDir(db::kDataAlias)),
                                     backupFilesOf(DataFolder())};
    });
    return folders;
}

void RemoveLeftOverFiles()
{
    // TerminationRequested is passed as a function, not called here, so that the sweep can ask
    // again as it goes.
    plat::RemoveLeftOverOwnerOnlyFiles(OwnerOnlyFolders(), TerminationRequested);
}

} // namespace shell
