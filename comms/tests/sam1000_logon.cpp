/*
 * Turns a set of report memory sizes into the blocks a machine's memory allocation program
 * produces for them. The sizes replace the program table's contents as one row, the program writes
 * its block file from that table, and the blocks are read back from the file.
 */
#include "comms/tests/sam1000_logon.h"

#include "framework/block_file.h"
#include "framework/data_paths.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/machine.h"
#include "framework/table_staging.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace commstest {

std::vector<std::string> Sam1000MemoryBlocks(const tMachine &Machine, const simreg::Sam1000ReportMemory &Sizes)
{
    tEcrPrg &mem = *Machine.GetEcr()->FindPrg("tEcrPrgSam1000MemAlloc324");
    db::Table &table = mem.OpenPrgTable();
    // Deleting the old rows and posting the new one share a transaction, so the table is not left
    // empty between them.
    RunInTransaction(table.DatabaseName(), [&] {
        DeleteAllRows(table);
        table.Append();
        table.FieldByName("Version").SetAsString("REG");
        table.FieldByName("Digit Rpt Ctrs").SetAsInteger(Sizes.CounterDigits);
        table.FieldByName("Digit Rpt Totals").SetAsInteger(Sizes.TotalDigits);
        table.FieldByName("PMix Time Periods").SetAsInteger(Sizes.PMixTimePeriods);
        table.FieldByName("PMix Groups").SetAsInteger(Sizes.PMixGroups);
        table.FieldByName("Time Entries").SetAsInteger(Sizes.TimeEntries);
        table.Post();
    });
    table.Close();
    const std::string scratch = plat::IncludeTrailingBackslash(DataFolder()) + "scratch.blk";
    mem.PrgFlFromTbl(scratch, true);
    mem.DiscardPendingSnt();
    // Each block loses its first seven characters: one of 20 characters comes back with 13.
    std::vector<std::string> blocks;
    for (const std::string &block : ReadBlockFile(scratch).Blocks)
        blocks.push_back(block.substr(7));
    return blocks;
}

} // namespace commstest
