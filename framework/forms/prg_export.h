#pragma once

#include <QString>
#include <string>

class TTableBackup;

// Where the maintenance forms export program tables to and import them from.

// The data directory followed by "\Program Exports".
std::string ProgramExportsFolder();
// Points Backup at the program database "ProgDatabase" (opened when needed)
// with the program exports folder as its working folder; returns the folder.
std::string UseProgramExports(TTableBackup &Backup);
// "Data exported to " + the file folder + "\" + table name + ".txt" on the host.
QString ExportedMessage(const std::string &Folder, const std::string &TableName);
