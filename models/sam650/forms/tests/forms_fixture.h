#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>
#include <vector>

#include "framework/forms/tests/model_forms_fixture.h"
#include "testsupport/when_modal.h"

// A SAM650 machine (by default of the latest firmware) in a test root whose
// program tables the SAM650 forms edit.
class Sam650Forms : public fftest::ModelForms {
protected:
    Sam650Forms();

    // Fills the program's table and opens the form the program names
    // (its maintenance form, or with Detail its detail form), the form
    // opened before freed first.
    TFrmEcrPrgMnt &open(const char *Cls, const std::vector<Row> &Rows, bool Detail = false);
};
