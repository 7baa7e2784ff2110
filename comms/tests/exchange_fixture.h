#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "comms/tests/link_fixture.h"
#include "framework/ecr_rpt.h"
#include "platform/db/value.h"
#include "testsupport/family/table_rows.h"

namespace commstest {

// The bytes of a SAM1000 send block before its records, the head the register numbers itself.
inline constexpr int kSam1000SendHead = 7;

using Row = testsupport::TableRow;

// Count rows numbered 1 to Count in Column, each with the values of Extra.
std::vector<Row> NumberedRows(const char *Column, int Count, const Row &Extra);

// A fault of a report's blocks by its name, for a report of Blocks blocks
// read with the 10-s block timer: "RepeatedFirstBlock",
// "RepeatedMiddleBlock", "RepeatedLastBlock" (the register missed the host's
// DLE ACK and sends the block again), "HeldUnderBlockTimer",
// "HeldOverBlockTimer" (the second block comes just before or just after the
// timer waiting for it runs out).
simreg::Fault ReportBlockFault(const std::string &Name, int Blocks);
// Those names, each a fault the read gets over: stored once, reset once.
inline const char *const kReportBlockFaults[] = {"RepeatedFirstBlock", "RepeatedMiddleBlock", "RepeatedLastBlock",
                                                 "HeldUnderBlockTimer", "HeldOverBlockTimer"};

// What went over the line, one entry per turn: "H>R" (host to register) or
// "R>H" and the bytes, the bytes of one direction joined until the other
// speaks.
std::vector<std::string> lineTurns(const std::string &Trace);

// A program of a family's send-and-receive-back cases: its class and the
// rows its table holds before the send.
struct ProgramCase {
    const char *Class;
    std::vector<Row> Rows;
};

// A link test that runs whole exchanges and looks at the tables afterwards.
class ExchangeTest : public LinkTest {
protected:
    using LinkTest::LinkTest;
    ~ExchangeTest() override;
    using LinkTest::waitOutcomes;
    bool waitOutcomes(std::size_t n, int ms);
    // Lets late events arrive (a second outcome would show up here).
    void settle();

    tEcrRpt &report(const std::string &className);
    // Replaces the program's rows.
    static void fill(db::Table &t, const std::vector<Row> &rows);
    // Every row of the program's table as text.
    static std::vector<std::string> rows(tEcrPrg &prg);
    static int rowCount(tEcrPrg &prg);
    static int rowCount(tEcrRpt &rpt);
    static int allPollsRows();
    // A file for block files the test writes.
    std::string scratch() const;
    // Restores the program's rows from a text backup of Backup (a line of
    // column names, then a line a row), as a restore sets them: as they are,
    // without the checks of typing.
    void restore(tEcrPrg &Prg, const std::string &Backup);
    // Gives the simulated SAM1000 the memory record its logon reads: the
    // blocks of the model's memory program whose one row holds Memory.
    void holdSam1000Memory(const Row &Memory);

    // How the register keeps the blocks a send carries.
    using THeldBlocks = std::function<std::vector<std::string>(const std::vector<std::string> &Sent)>;
    // Sends the program as its table stands, checks the register holds what
    // went out (as Held keeps it), then receives it back (into an emptied
    // table unless the program updates its rows in place) and checks that
    // the same rows come back, building the same blocks.
    void expectSentAndReceivedBack(tEcrPrg &Prg, const THeldBlocks &Held, bool EmptyBeforeReceive = true);
    // The same for the case's program, its table filled with the case's rows;
    // without Held the register keeps the blocks as they were sent.
    void expectSentAndReceivedBack(const ProgramCase &Case, const THeldBlocks &Held = {});
};

} // namespace commstest
