#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/block_buf.h"
#include "framework/ecr_fnct.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "models/sam5100/model.h"
#include "platform/db/definitions.h"
#include "platform/db/table.h"
#include "testsupport/bytes.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

namespace sam5100test {

using testsupport::Bytes;
using testsupport::hex;

TBlockBuf bufWith(const Bytes &bytes, int pos = 0);
Bytes bytesAt(const TBlockBuf &buf, int pos, int len);

// A test with its own system root and a data folder for tables.
class TableTest : public ::testing::Test {
protected:
    TableTest();
    static constexpr const char *kDir = "C:\\Data";
    // Creates the table Name from Def and opens it into T.
    void create(db::Table &T, const std::string &Name, const db::TableDef &Def);

    testsupport::TempRoot root_;
};

// A SAM5100 machine's model object (the ROM version with all its programs
// and reports) in a system root of its own.
class ModelTest : public ::testing::Test {
protected:
    ModelTest();
    ~ModelTest() override;

    // The model's program or report of the class; fails the test when missing.
    tEcrPrg &prg(const std::string &ClassName);
    tEcrRpt &rpt(const std::string &ClassName);
    // A file in the system root.
    static std::string file(const std::string &Name) { return "C:\\Work\\" + Name; }

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    std::unique_ptr<tEcrSam510037> model_;
};

} // namespace sam5100test
