/*
 * Gives exchange tests their common steps: waiting for outcomes while events are pumped, filling
 * and reading tables, naming report faults and sending a program out and back. The helpers that
 * list or count a program's rows close its table again before they return. Blocks built from a
 * table go through one scratch file in the data folder, so a caller reads them back before the
 * next ones are written.
 */
#include "comms/tests/exchange_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "foundation/table_backup.h"
#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/data_paths.h"
#include "platform/core/paths.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/core/waits.h"
#include "testsupport/pump.h"

namespace commstest {

simreg::Fault ReportBlockFault(const std::string &Name, int Blocks)
{
    using simreg::Fault;
    const int last = Blocks - 1;
    // A report of one block has no second one, so min(1, 0) = 0 makes its middle block the first
    // and last as well. Blocks must be at least 1.
    const int middle = std::min(1, last);
    // The register holds a block on its own clock, which the tests' time
    // scale does not shrink: the edge is scaled as the host's timer is.
    constexpr int kBlockTimerMs = 10000, kEdgeMs = 300;
    // Before scaling, the block is held for 10000 - 300 = 9700 ms here and for 10300 ms in the
    // case below.
    if (Name == "HeldUnderBlockTimer")
        return {.kind = Fault::Stall, .block = middle, .param = int(plat::scaledMs(kBlockTimerMs - kEdgeMs))};
    if (Name == "HeldOverBlockTimer")
        return {.kind = Fault::Stall, .block = middle, .param = int(plat::scaledMs(kBlockTimerMs + kEdgeMs))};
    // Has to come before the last return, where a name that is neither first nor last counts as
    // the middle block.
    if (Name != "RepeatedFirstBlock" && Name != "RepeatedMiddleBlock" && Name != "RepeatedLastBlock")
        throw std::invalid_argument("no block fault " + Name);
    return {.kind = Fault::Repeat,
            .block = Name == "RepeatedFirstBlock" ? 0 : Name == "RepeatedLastBlock" ? last : middle};
}

std::vector<std::string> lineTurns(const std::string &Trace)
{
    std::vector<std::string> turns;
    std::istringstream in(Trace);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string stamp, direction, rest;
        // Skips lines marked # and lines with nothing after the direction.
        if (!(words >> stamp >> direction) || stamp == "#" || !std::getline(words, rest))
            continue;
        const std::string bytes = hex(unhex(rest));
        // A turn begins with its three-character direction. "H>R 10 02", "H>R 03" and "R>H 10 30"
        // become two turns, "H>R 10 02 03" and "R>H 10 30".
        if (!turns.empty() && turns.back().compare(0, 3, direction) == 0)
            turns.back() += " " + bytes;
        else
            turns.push_back(direction + " " + bytes);
    }
    return turns;
}

ExchangeTest::~ExchangeTest()
{
    // The link first, as tillhost closes: it logs into the poll index, which
    // belongs to this test's root.
    link_.reset();
    FreeAllPolls();
}

bool ExchangeTest::waitOutcomes(std::size_t n, int ms)
{
    // More outcomes than n also end the wait, so a test that wants exactly n has to count them
    // afterwards.
    return testsupport::PumpUntil([&] { return outcomes_.size() >= n; }, ms);
}

void ExchangeTest::settle()
{
    testsupport::PumpFor(150);
}

tEcrRpt &ExchangeTest::report(const std::string &className)
{
    tEcrRpt *rpt = machine_->GetEcr()->FindRpt(className);
    if (!rpt)
        throw std::runtime_error("no report " + className);
    return *rpt;
}

void ExchangeTest::fill(db::Table &t, const std::vector<Row> &rows)
{
    testsupport::FillTable(t, rows);
}

std::vector<std::string> ExchangeTest::rows(tEcrPrg &prg)
{
    std::vector<std::string> out;
    db::Table &t = prg.OpenPrgTable();
    for (t.First(); !t.Eof(); t.Next()) {
        std::string line;
        for (int i = 0; i < t.FieldCount(); ++i)
            line += t.Fields(i).AsValue().asString() + "|";
        out.push_back(line);
    }
    t.Close();
    return out;
}

void ExchangeTest::holdSam1000Memory(const Row &Memory)
{
    // The order matters: the row is stored, the blocks are built from it, and their heads are cut
    // off before the register gets the records under F1, the code that the SAM1000 logon requests.
    tEcrPrg &mem = program("tEcrPrgSam1000MemAlloc324");
    mem.SetProgramID("Register");
    fill(mem.OpenPrgTable(), {Memory});
    mem.OpenPrgTable().Close();
    mem.PrgFlFromTbl(scratch(), true);
    std::vector<std::string> memory;
    for (const std::string &b : ReadBlockFile(scratch()).Blocks)
        memory.push_back(b.substr(kSam1000SendHead));
    reg_->SetProgram(std::string(1, '\xF1'), memory);
}

void ExchangeTest::expectSentAndReceivedBack(tEcrPrg &Prg, const THeldBlocks &Held, bool EmptyBeforeReceive)
{
    Prg.OpenPrgTable().Close();
    const int count = rowCount(Prg);
    // Waiting for before + 1 and before + 2 lets one test make several round trips.
    const std::size_t before = outcomes_.size();

    link_->SndPrg(Prg);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(waitOutcomes(before + 1, 8000));
    EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
    const std::string key(1, char(Prg.GetPrgCode()));
    Prg.PrgFlFromTbl(scratch(), true);
    const std::vector<std::string> sent = ReadBlockFile(scratch()).Blocks;
    EXPECT_EQ(reg_->Program(key), Held(sent));

    // With the old rows gone, the count and blocks checked below can come only from what was
    // received.
    if (EmptyBeforeReceive)
        fill(Prg.OpenPrgTable(), {});
    Prg.OpenPrgTable().Close();
    link_->GetPrg(Prg);
    ASSERT_TRUE(waitOutcomes(before + 2, 8000));
    EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
    EXPECT_EQ(rowCount(Prg), count);
    Prg.PrgFlFromTbl(scratch(), true);
    EXPECT_EQ(ReadBlockFile(scratch()).Blocks, sent);
}

void ExchangeTest::expectSentAndReceivedBack(const ProgramCase &Case, const THeldBlocks &Held)
{
    tEcrPrg &prg = program(Case.Class);
    fill(prg.OpenPrgTable(), Case.Rows);
    // An empty std::function would throw when called, so a missing Held becomes one that returns
    // the blocks unchanged.
    expectSentAndReceivedBack(prg, Held ? Held : [](const std::vector<std::string> &Sent) { return Sent; });
}

int ExchangeTest::rowCount(tEcrPrg &prg)
{
    db::Table &t = prg.OpenPrgTable();
    const int n = int(t.RecordCount());
    t.Close();
    return n;
}

int ExchangeTest::rowCount(tEcrRpt &rpt)
{
    db::Table t;
    rpt.OpenRptTable(t);
    // -1 means that the report's table did not open, 0 that it is open and empty.
    const int n = t.Active() ? int(t.RecordCount()) : -1;
    t.Close();
    return n;
}

int ExchangeTest::allPollsRows()
{
    OpenAllPolls();
    db::Table &t = dmAllPolls()->tblAllPolls;
    // Brings in rows written since the table was opened.
    t.Refresh();
    return int(t.RecordCount());
}

std::vector<Row> NumberedRows(const char *Column, int Count, const Row &Extra)
{
    return testsupport::NumberedRows(Column, Count, [&](int) { return Extra; });
}

std::string ExchangeTest::scratch() const
{
    return plat::IncludeTrailingBackslash(DataFolder()) + "scratch.blk";
}

void ExchangeTest::restore(tEcrPrg &Prg, const std::string &Backup)
{
    const std::string file = plat::IncludeTrailingBackslash(DataFolder()) + "restore.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the import reads it.
    std::ofstream(plat::hostPath(file), std::ios::binary) << Backup;
    // The name is taken while the table is open; the table is then closed before the import writes
    // to it.
    const std::string table = Prg.OpenPrgTable().TableName();
    Prg.OpenPrgTable().Close();
    TTableBackup backup;
    backup.SetDatabaseName(OpenProgDatabaseName());
    backup.ImportWithHeader(table, file);
}

} // namespace commstest
