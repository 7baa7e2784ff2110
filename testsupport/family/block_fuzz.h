#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/class_list.h"

class tEcrRpt;

// The received-block fuzz pass of a register family, driven by its class
// list: every program received on its own and every report of every ROM
// version gets damaged received files (cut, edge bytes, mutations of valid
// samples); a composite's parts get theirs through it. Each input is stored
// or fails with one of the system's exceptions, leaving the tables as they
// were; no input shows a dialog. A family's runner is one call:
//
//   int main(int argc, char **argv) { return RunFamilyBlockFuzz(argc, argv, family); }
struct TFamilyFuzz {
    const TFamilyClassList *List = nullptr;
    void (*Register)() = nullptr;
    // A received block of the given records as the register frames it.
    std::function<std::string(const std::string &Records, int BlkNum)> ReceivedBlock;
    // Valid polls of a report as received files' blocks; nil: a header block
    // and two blocks of patterned records.
    std::function<std::vector<std::vector<std::string>>(tEcrRpt &Rpt)> ReportPolls;
    // A class is fed once, on the first ROM version that holds it, when no
    // class of the family decodes its blocks by the firmware it belongs to.
    bool OncePerClass = false;
    // The family's reports are stood in for until their decoders come: only its programs are fed.
    bool ProgramsOnly = false;
    // Leaves a new machine as its register's logon would (memory sizes); nil when nothing.
    std::function<void(tEcr &)> LoggedOn;
};

int RunFamilyBlockFuzz(int argc, char **argv, const TFamilyFuzz &Family);

// Count records of Size bytes of a recognisable pattern: small counts and amounts.
std::string PatternRecords(int Size, int Count);
