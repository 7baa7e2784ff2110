#pragma once

#include <string>
#include <vector>

#include "testsupport/simreg/sam1000_reports.h"

class tMachine;

namespace commstest {

// A SAM1000's "Memory & Version" of these report sizes as the family's class
// writes it, without the send's own head: what the register's logon reads.
std::vector<std::string> Sam1000MemoryBlocks(const tMachine &Machine, const simreg::Sam1000ReportMemory &Sizes);

} // namespace commstest
