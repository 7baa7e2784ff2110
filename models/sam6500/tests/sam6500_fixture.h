#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/ecr_prg.h"
#include "models/sam6500/model.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

namespace sam6500test {

// A SAM6500 machine's model object of the latest firmware ("V2.37 - 2.45")
// and one of "V2.31", with their programs, in a system root of their own.
class ModelTest : public ::testing::Test {
protected:
    ModelTest();
    ~ModelTest() override;

    // The program of the class of Model (the V2.37 one by default); fails the test when missing.
    tEcrPrg &prg(const std::string &ClassName, tEcr *Model = nullptr);
    static std::string file(const std::string &Name) { return "C:\\Work\\" + Name; }

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    std::unique_ptr<tEcr> model_;
    std::unique_ptr<tEcr> v231_;
};

} // namespace sam6500test
