#pragma once

#include "framework/forms/tests/model_forms_fixture.h"

// A SAM5200 machine of one ROM version in a test root, whose program tables
// the SAM5200 program forms edit.
class Sam5200PrgForms : public fftest::ModelForms {
protected:
    Sam5200PrgForms();

    // The program's maintenance form bound to its table and activated, as
    // the program's maintenance shows it (not modal here).
    TFrmEcrPrgMnt &open(const char *Cls);
};
