#pragma once

#include <vector>

#include "framework/forms/tests/model_forms_fixture.h"

// A SAM5100 machine in a test root whose program tables the SAM5100 forms edit.
class Sam5100Forms : public fftest::ModelForms {
protected:
    Sam5100Forms();

    // Fills the program's table and opens its detail form on the first row,
    // the form opened before freed first.
    TFrmEcrPrgMnt &open(const char *Cls, const std::vector<Row> &Rows);
};
