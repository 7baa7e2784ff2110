#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

#include "framework/forms/tests/model_forms_fixture.h"
#include "testsupport/when_modal.h"

// A SAM6500 machine (by default of the "V2.37 - 2.45" firmware) in a test
// root, whose program tables the SAM6500 forms edit.
class Sam6500Editing : public fftest::ModelForms {
protected:
    Sam6500Editing();

    // Opens the form the program names (its maintenance form, or with
    // Detail its detail form) on the table of the last fill or table call.
    TFrmEcrPrgMnt &open(const char *Cls, bool Detail = false);

    // The form's control, which must exist.
    template <class T>
    T *control(const char *Name) const
    {
        T *c = ModelForms::control<T>(Name);
        EXPECT_NE(c, nullptr) << Name;
        return c;
    }
    void click(const char *Button) const;
    // Types Text over what the edit holds, as a user would.
    void type(const char *Edit, const char *Text) const;
};
