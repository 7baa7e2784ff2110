#pragma once

#include <QString>
#include <string>

class TTableBackup;
class tEcrPrg;

// Where the maintenance forms export program tables to and import them from.

// The data directory followed by "\Program Exports".
std::string ProgramExportsFolder();
// Points Backup at the program database "ProgDatabase" (opened when needed)
// with the program exports folder as its working folder; returns the folder.
std::string UseProgramExports(TTableBackup &Backup);
// UseProgramExports for an import into Prg's table (Prg may be nil): a
// value the file gives a column is held to what typing takes there
// (tEcrPrg::AttachTypedEntry, CheckTypedValue), and one typing would refuse
// refuses the whole file, naming its line and the column; no box shows the
// value of a secret (SecretInLayout).
std::string UseProgramImports(TTableBackup &Backup, tEcrPrg *Prg);
// "Data exported to " + the file folder + "\" + table name + ".txt" on the host.
QString ExportedMessage(const std::string &Folder, const std::string &TableName);
