#pragma once

#include <vector>

#include "framework/forms/tests/model_forms_fixture.h"

// A SAM1000 model of a ROM version in a test root whose program tables the
// SAM1000 forms edit.
class Sam1000Forms : public fftest::ModelForms {
protected:
    Sam1000Forms();

    // Replaces the model by one of the ROM-version class, with the memory
    // sizes a logon gives it.
    void useModel(const char *RomClass) override;
    // Opens the program's maintenance form on its table as it is.
    TFrmEcrPrgMnt &openMaint(const char *Cls);
    // Fills the program's table and opens its maintenance form (the form
    // opened before freed first).
    TFrmEcrPrgMnt &openMaint(const char *Cls, const std::vector<Row> &Rows);
    // Fills the program's table and opens its detail form on the first row
    // (the form opened before freed first).
    TFrmEcrPrgMnt &openDetail(const char *Cls, const std::vector<Row> &Rows);
};
