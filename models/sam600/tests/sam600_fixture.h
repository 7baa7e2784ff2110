#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ecr_prg.h"
#include "models/sam600/model.h"
#include "testsupport/family/family_suite.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

namespace sam600test {

using familytest::Row;
using familytest::Snapshot;
using testsupport::Bytes;

// Machines of the SAM600 ROM versions in a system root of their own, all
// in one program set.
class Sam600Test : public ::testing::Test {
protected:
    Sam600Test();
    ~Sam600Test() override;

    // The machine of a ROM version ("tEcrSam600V034"), made on first use.
    tEcr &model(const std::string &RomClass = "tEcrSam600V034");
    // The machine's program of the class; fails the test when missing.
    tEcrPrg &prg(const std::string &ClassName, const std::string &RomClass = "tEcrSam600V034");
    // Replaces the program's rows.
    static void fillTable(tEcrPrg &Prg, const std::vector<Row> &Rows);
    static std::vector<Snapshot> rows(tEcrPrg &Prg);
    // The blocks of the program's transfer file, sent.
    std::vector<Bytes> send(tEcrPrg &Prg);
    // Stores the blocks, each framed whole as the register sends it back.
    void receive(tEcrPrg &Prg, const std::vector<std::string> &Frames);
    // A send block as the register frames it back.
    static std::string framed(const Bytes &Data, int BlkNum = 1);
    static std::string file(const std::string &Name) { return "C:\\Work\\" + Name; }

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    std::map<std::string, std::unique_ptr<tEcr>> models_;
};

} // namespace sam600test
