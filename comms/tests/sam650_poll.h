#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "comms/tests/exchange_fixture.h"

// Polls of the SAM650 and SAM600 families against the simulated register:
// the register's report records and blocks, and one Z poll of area 2.
namespace commstest {

// N bytes of V, least significant first.
std::string le(std::uint64_t V, int N);
// A count and a total (cents, the 8-byte form of a small value).
std::string countTotal(int Count, int Cents);
// N records of countTotal(i, i × 100), i from 1.
std::vector<std::string> numbered(int N);

class Sam650PollTest : public ExchangeTest {
protected:
    // The register holds Records, PerBlock to a block behind the count word
    // RecsPerBlk; a Z poll of area 2 stores Rows rows and one AllPolls row of
    // the report, whose records a block become RecsPerBlk. Fault names a
    // fault of the register's blocks (ReportBlockFault; empty: none): the
    // poll is the same, every block acknowledged. Refused: the blocks do not
    // give the register's records their numbers, so the poll fails with
    // nothing stored, and its retry, the register's blocks now counting
    // PerBlock, stores them so.
    void expectPolled(tEcrRpt &Rpt, const std::vector<std::string> &Records, int RecsPerBlk, int PerBlock, int Rows,
                      const std::string &Fault = {}, bool Refused = false);
};

// The ways a poll's blocks come: each once (""), or with one of the faults.
std::vector<const char *> PollBlockFaults();

} // namespace commstest
