#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ecr_prg.h"
#include "models/sam1000/model.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

namespace sam1000test {

// A SAM1000 machine's model object of the latest firmware, with its
// programs, in a system root of its own.
class ModelTest : public ::testing::Test {
protected:
    ModelTest();
    ~ModelTest() override;

    // The model's program of the class; a class this firmware replaces by a
    // later variant is made on its own.
    tEcrPrg &prg(const std::string &ClassName);
    // A file in the system root.
    static std::string file(const std::string &Name) { return "C:\\Work\\" + Name; }

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    std::unique_ptr<tEcrSam1000V388> model_;
    std::vector<std::unique_ptr<tEcrPrg>> ownPrograms_;
};

} // namespace sam1000test
