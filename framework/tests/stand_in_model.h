#pragma once

#include <string>
#include <vector>

#include "framework/samsung.h"

// A Samsung model of the framework's own tests (the framework links no
// register family): the model pick lists it among the Samsung models, with
// its one ROM version "1.0".
class tTestSamModel : public tEcrSamsung {
    DECLARE_OBJ_CLASS(tTestSamModel);
    std::string GetModelName() override { return " TEST"; }
    int ModelsSupported(std::vector<TClass> &List, int High) override;
    void GetModel(tEcr *&Ecr) override;

protected:
    tTestSamModel() = default;
};

class tTestSamModelV10 : public tTestSamModel {
    DECLARE_OBJ_CLASS(tTestSamModelV10);
    void GetModel(tEcr *&Ecr) override { Ecr = this; }

protected:
    tTestSamModelV10() = default;
};

// Registers both classes as a family of the model pick; later calls do nothing.
void RegisterStandInModel();
