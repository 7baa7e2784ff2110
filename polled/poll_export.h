#pragma once

#include <cstdint>
#include <string>

#include "platform/core/paths.h"
#include "polled/poll_row.h"

class TTableBackup;
class tEcrRpt;

// The export of polled reports to text files, in the export type of the
// setting "Format" of section "ExportFormat":
//   0 "Poll ID", 1 "Location", 2 "Report Type", 3 "Area", 4 "Food-Trak",
//   5 "DenView500 (PLU Only)", 6 fixed-width PLU lines; any other value
//   exports nothing.
// The lines are written by the table backup's report exports, appended to
// the file (created when missing).

// The file chosen for the last export, for the life of the program.
extern plat::FilePath ExportFileName;

// The model code of a PLU report class and report name ("5100", "6500",
// "Sam 600", ...); empty for any other poll. Classes of other makers are
// plain names here: their rows come only from such installations' data.
std::string PluModelCode(const std::string &EcrRptClass, const std::string &ReportName);

// The setting "Format" of section "ExportFormat".
int ReadExportFormat();

// An export file made ready: a system name without a folder goes into the
// program's folder (a host path); else the file's folder and its parents are
// created.
plat::FilePath PrepareExportFile(const plat::FilePath &File);

// Exports one poll's detail rows to File. A consolidation exports in type 0
// unless the type is 5, and brackets the poll with the marker lines
// "!CONSOLIDATED,..." and "!ENDCONSOLIDATED" unless a type-5 PLU poll.
void ExportPoll(TTableBackup &Backup, const TPollRow &Poll, int Format, const plat::FilePath &File,
                bool Consolidation = false);
// Exports the poll and, for a multi-part financial report, its parts after it.
void ExportPollWithParts(TTableBackup &Backup, const TPollRow &Poll, int Format, const plat::FilePath &File);

// The automatic export after a poll was stored: exactly the poll the sender
// added, appended to FileName, with no window, dialog or message. An empty
// name or a failure is written to the sender's log instead.
void AutoExportPoll(tEcrRpt &Sender, const std::string &FileName);
