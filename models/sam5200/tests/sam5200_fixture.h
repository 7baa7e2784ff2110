#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ecr_prg.h"
#include "models/sam5200/model.h"
#include "testsupport/family/family_suite.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

// What the SAM5200 tests share: the link's framing of a received block and
// the family's pinned cases.
namespace sam5200test {

using familytest::Bytes;

// A received block as the link hands it: the send block (two head bytes and
// the records) and three bytes after the records.
std::string ReceivedBlock(const Bytes &SendBlock, int BlkNum);
// A record of Size zero bytes with hex pieces placed at their offsets.
Bytes Rec(int Size, std::initializer_list<std::pair<int, const char *>> Pieces);
// The two head bytes and the records.
Bytes Block(std::initializer_list<Bytes> Records);

std::vector<familytest::TSendCase> SendCases();
std::vector<familytest::TReceiveCase> ReceiveCases();
std::vector<familytest::TDefaultCase> DefaultCases();
std::vector<familytest::TRoundTripRule> RoundTripRules();

// A SAM5200 machine's model object of the ROM version ModelClass, with its
// programs, in a system root of its own.
class ModelTest : public ::testing::Test {
protected:
    explicit ModelTest(TClass ModelClass = tEcrSam5200M43::ClassRef());
    ~ModelTest() override;

    // The model's program of the class; fails the test when missing.
    tEcrPrg &prg(const std::string &ClassName);
    // The program's table filled with Count rows made by Make.
    static void fillRows(tEcrPrg &Prg, int Count, const std::function<familytest::Row(int)> &Make);
    // A file in the system root.
    static std::string file(const std::string &Name) { return "C:\\Work\\" + Name; }

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    std::unique_ptr<tEcr> model_;
};

} // namespace sam5200test
