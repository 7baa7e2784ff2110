#pragma once

#include <optional>
#include <set>
#include <string>

#include "testsupport/simreg/register.h"

class tEcr;

// A SAM6500 register's memory made by the family's own program classes: the
// programs of a ROM version's list under the codes its classes give for the
// ROM's label, and the memory-allocation record (program 67) it reports at
// every logon.
namespace simreg {

// The memory-allocation record: version, software date (month, day and
// two-digit year, sent as they are, so a date the calendar lacks can be
// reported), the counts, then the Z3, cashier grouping and 48-period flags.
struct Sam6500MemoryRecord {
    int Version = 237;
    int Month = 12, Day = 25, Year = 98;
    int CashiersReserved = 100, CashiersAssigned = 42;
    int PLUsReserved = 10000, PLUsAssigned = 5000;
    int ChecksReserved = 200, ChecksAssigned = 199;
    int MemorySize = 128;
    bool Z3Allocated = true;
    bool GroupByCashier = false;
    bool TimePeriods48 = true;
};

// The record's 38 bytes as the register sends them.
std::string Sam6500MemoryBytes(const Sam6500MemoryRecord &Record);

// Program 67 answers with the record, or (nullopt) with a block holding none.
void SetSam6500MemoryRecord(Register &Reg, const std::optional<Sam6500MemoryRecord> &Record);

// The program keys (one code byte each) of the ROM's list that travel either
// way, each as its class gives it under the ROM's label, and 67.
std::set<std::string> Sam6500ProgramKeys(tEcr &Rom);

// Fills the register as a SAM6500 of Rom's firmware: every program of its
// list that travels both ways holds the blocks its class builds from its
// table (through the transfer file Scratch), less their seven header bytes;
// the register refuses every key that Sam6500ProgramKeys lacks. Program 67
// is left to SetSam6500MemoryRecord.
void LoadSam6500Memory(Register &Reg, tEcr &Rom, const std::string &Scratch);

} // namespace simreg
