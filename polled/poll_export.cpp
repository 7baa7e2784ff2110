/*
 * Writes stored polls to text files through TTableBackup, which has one export routine per line
 * format. ExportPoll finds the poll's PLU model code, settles the format, and exportRows picks the
 * routine from both. ExportPollWithParts repeats this for the parts of a financial report, while
 * AutoExportPoll starts from the poll a report object has just added and sends failures to its
 * log. Output is appended, so the order of calls is the order in the file.
 */
#include "polled/poll_export.h"

#include <iostream>
#include <memory>

#include "foundation/obj_registry.h"
#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "foundation/table_backup.h"
#include "framework/ecr_rpt.h"
#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"

plat::FilePath ExportFileName;

namespace {

// One pair of report class and report name with its model code; a class that uses two report names
// has two rows.
struct PluClassRow {
    const char *EcrRptClass;
    const char *ReportName;
    const char *ModelCode;
};

// Several classes share a code: the Sharp420 classes give "410" and tEcrRptSharp700Plu gives
// "600". exportRows compares these texts literally, so a changed code here also changes the
// routine it picks.
const PluClassRow kPluClasses[] = {
    {"tEcrRptSam600Plu", "PLU", "Sam 600"},
    {"tEcrRptSam600Plu024", "PLU", "Sam 600"},
    {"tEcrRptSam650Plu", "PLU", "650"},
    {"tEcrRptSam650Plu024", "PLU", "650"},
    {"tEcrRptSam1000Plu", "PLU", "1000"},
    {"tEcrRptSam5100PLU", "PLU", "5100"},
    {"tEcrRptSam5200PLU", "PLU", "5200"},
    {"tEcrRptSam5200MPLU", "PLU", "5200"},
    {"tEcrRptSamPLU", "PLU", "6500"},
    {"tEcrRptSharp410PLU", "PLU", "410"},
    {"tEcrRptSharp410PLU", "PLU/UPC", "410"},
    {"tEcrRptSharp410PLU2A", "PLU", "410"},
    {"tEcrRptSharp410PLU2A", "PLU/UPC", "410"},
    {"tEcrRptSharp420PLU", "PLU", "410"},
    {"tEcrRptSharp420PLU", "PLU/UPC", "410"},
    {"tEcrRptSharp420PLU2A", "PLU", "410"},
    {"tEcrRptSharp420PLU2A", "PLU/UPC", "410"},
    {"tEcrRptSharp450PLU", "PLU", "450"},
    {"tEcrRptSharp550PLU", "PLU", "550"},
    {"tEcrRptSharp600Plu", "PLU/UPC", "600"},
    {"tEcrRptSharp700Plu", "PLU/UPC", "600"},
    {"tEcrRptSharp750Plu", "PLU", "750"},
    {"tEcrRptSharp770Plu", "PLU", "770"},
    {"tEcrRptSharp3300Plu", "PLU", "3300"},
    {"tEcrRptSharp3301Plu", "PLU", "3301"},
    {"tEcrRptTec1350PLU", "PLU", "1350"},
    {"tEcrRptTecPLU", "PLU", "1450"},
    {"tEcrRptTecMA1650PLU", "PLU", "1650"},
    {"tEcrRptTecFs2600PLU", "PLU", "2600"},
    {"tEcrRptTecMa1535PLU", "PLU", "1535"},
    {"tEcrRptTecMa1535PLUAcc", "PLU (Accumulative)", "1535"},
    {"tEcrRptCrs3000PLU", "PLU", "3000"},
};

// The detail table of a report class: an instance is made only to ask for it.
std::string tableNameOf(const std::string &EcrRptClass)
{
    // The cast is unchecked, so the name must be that of a class derived from tEcrRpt. The
    // instance has no owner, and the unique_ptr deletes it.
    std::unique_ptr<tEcrRpt> rpt(
        static_cast<tEcrRpt *>(CreateComponent(FindStreamableClass(EcrRptClass), nullptr)));
    return rpt->TableName();
}

void appendLine(const plat::FilePath &File, const std::string &Line)
{
    TTableBackup::AppendToFile(File, Line + "\r\n");
}

void exportRows(TTableBackup &Backup, const TPollRow &Poll, int Format, const std::string &Code,
                const plat::FilePath &File)
{
    const std::string table = tableNameOf(Poll.EcrRptClass);
    const std::int32_t id = Poll.PollId;
    // ReportDate falls back to the poll date when the register's date is empty, so the lines carry
    // the same date as the consolidation marker.
    const std::string date = plat::DateToStr(Poll.ReportDate());
    const std::string &store = Poll.StoreNumber;
    const std::string &machine = Poll.MachineNumber;
    const std::string &z = Poll.ZCounter;
    switch (Format) {
    case 0: Backup.ExportByPollId(table, id, File); break;
    case 1: Backup.ExportByLocation(table, id, File, date, z, machine, store); break;
    case 2: Backup.ExportByReportType(table, Poll.ReportName, File, date, z, machine, store, id); break;
    case 3: Backup.ExportByArea(table, id, File, date, Poll.PolledArea, Poll.PollType, z, machine, store); break;
    case 4:
        // Only the PLU codes "6500", "Sam 600" and "650" have their own line forms; other polls,
        // including those with an empty code, get the general poll lines.
        if (Code == "6500")
            Backup.ExportPluWasteLines(table, id, File, date, machine, store);
        else if (Code == "Sam 600" || Code == "650")
            Backup.ExportPluTotalLines(table, id, File, date, machine, store);
        else
            Backup.ExportPollLines(table, id, File, date, machine, store);
        break;
    case 5:
        // The count pairs need a model code, so a poll without one is exported as in type 0.
        if (!Code.empty())
            Backup.ExportPluCountPairs(table, id, Code, File, date, machine, store);
        else
            Backup.ExportByPollId(table, id, File);
        break;
    case 6:
        if (Code == "550")
            Backup.ExportFixedWidthPlu(table, id, File, date, machine, store);
        else
            Backup.ExportPollLines(table, id, File, date, machine, store);
        break;
    default: break;
    }
}

void logLine(tEcrRpt &Sender, const std::string &Text)
{
    if (Sender.MessageLog)
        Sender.MessageLog(Text);
    else
        std::cerr << Text << '\n';
}

} // namespace

std::string PluModelCode(const std::string &EcrRptClass, const std::string &ReportName)
{
    // Both texts must match exactly, case included: "PLU/UPC" with tEcrRptSharp450PLU finds no row
    // and gives an empty code.
    for (const PluClassRow &row : kPluClasses)
        if (EcrRptClass == row.EcrRptClass && ReportName == row.ReportName)
            return row.ModelCode;
    return {};
}

int ReadExportFormat()
{
    return int(OpenSettings(SettingKeys::ExportFormat.Section)->Read(SettingKeys::ExportFormat));
}

plat::FilePath PrepareExportFile(const plat::FilePath &File)
{
    const std::string folder = plat::ExtractFilePath(File.Text());
    // A system name without a folder, such as "polls.txt", becomes a host path in the program's
    // folder, converted from code page 1252 to UTF-8. The result can therefore differ from the
    // argument, and callers must write to the returned path.
    if (File.IsHost())
        plat::ForceHostDirectories(folder, 0700);
    else if (folder.empty())
        return plat::FilePath::Host(plat::programDir() + "/" + plat::cp1252ToUtf8(File.Text()));
    else
        plat::ForceDirectories(folder, 0700);
    return File;
}

void ExportPoll(TTableBackup &Backup, const TPollRow &Poll, int Format, const plat::FilePath &File, bool Consolidation)
{
    const std::string code = PluModelCode(Poll.EcrRptClass, Poll.ReportName);
    // A consolidated "Group" poll in format 3 is written in format 0 between markers. A
    // consolidated tEcrRptSam5100PLU poll in format 5 keeps it and gets count pairs for "5100"
    // without markers.
    if (Consolidation && Format != 5)
        Format = 0;
    const bool markers = Consolidation && !(Format == 5 && !code.empty());
    if (markers)
        appendLine(File, "!CONSOLIDATED," + Poll.ReportName + "," + plat::DateToStr(Poll.PollDate) + "," +
                             plat::DateToStr(Poll.ReportDate()) + "," + Poll.MachineId + "," + Poll.StoreNumber +
                             "," + Poll.MachineNumber + "," + Poll.ZCounter);
    exportRows(Backup, Poll, Format, code, File);
    if (markers)
        appendLine(File, "!ENDCONSOLIDATED");
}

void ExportPollWithParts(TTableBackup &Backup, const TPollRow &Poll, int Format, const plat::FilePath &File)
{
    ExportPoll(Backup, Poll, Format, File);
    if (!IsFinancialReport(Poll.EcrRptClass))
        return;
    // Parts follow in Poll Id order in the same file; one whose row is gone by now is skipped.
    for (std::int32_t id : FinancialPartIds(Poll)) {
        TPollRow part;
        if (LoadPollRow(id, part))
            ExportPoll(Backup, part, Format, File);
    }
}

void AutoExportPoll(tEcrRpt &Sender, const std::string &FileName)
{
    const std::int32_t pollId = Sender.AddedPollId();
    // Tested before the database is touched, so a missing name costs only a log line.
    if (FileName.empty()) {
        logLine(Sender, "Poll " + std::to_string(pollId) + " not exported: no export file name is set.");
        return;
    }
    try {
        TPollRow poll;
        // An id of 0 is treated as no stored poll and skips the query.
        if (pollId == 0 || !LoadPollRow(pollId, poll)) {
            logLine(Sender, "Poll " + std::to_string(pollId) + " not exported: the poll is not stored.");
            return;
        }
        // Financial reports are left out here without a log line.
        if (IsFinancialReport(poll.EcrRptClass))
            return;
        TTableBackup backup;
        backup.SetDatabaseName(db::kDataAlias);
        ExportPoll(backup, poll, ReadExportFormat(), PrepareExportFile(FileName));
    } catch (const std::exception &error) {
        // Errors end in the log, so a failed export does not reach the code that has just stored
        // the poll.
        logLine(Sender, "Poll " + std::to_string(pollId) + " not exported: " + error.what());
    }
}
