#pragma once

#include <memory>

#include "framework/forms/tests/model_forms_fixture.h"

// A SAM5200 machine of one ROM version in a test root, whose program tables
// the SAM5200 program forms edit.
class Sam5200PrgForms : public fftest::ModelForms {
protected:
    Sam5200PrgForms();
    ~Sam5200PrgForms() override;

    void useModel(const char *RomClass) override;

    // The program's maintenance form bound to its table and activated, as
    // the program's maintenance shows it (not modal here).
    TFrmEcrPrgMnt &open(const char *Cls);
    // The same on the copy of the program the program list hands to Maintain
    // (tEcr::CopyPrgByName), which opens a table of its own on the program's
    // file; shown.
    TFrmEcrPrgMnt &openListed(const char *Cls);

private:
    std::unique_ptr<tEcrPrg> listed_;
};
