#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "framework/forms/tests/model_forms_fixture.h"
#include "testsupport/when_modal.h"

class QLineEdit;
class TfrmEcrPrgSam650FuncKeysPat;

// A SAM650 machine (by default of the latest firmware) in a test root whose
// program tables the SAM650 forms edit.
class Sam650Forms : public fftest::ModelForms {
protected:
    Sam650Forms();

    // Fills the program's table and opens the form the program names
    // (its maintenance form, or with Detail its detail form), the form
    // opened before freed first.
    TFrmEcrPrgMnt &open(const char *Cls, const std::vector<Row> &Rows, bool Detail = false);

    // Opens a key pattern form of the class, titled Title, on the current
    // row of Keys (a function-key table of Prg); the form before it freed.
    TfrmEcrPrgSam650FuncKeysPat &openPattern(const char *FormClass, db::Table &Keys, tEcrPrg &Prg,
                                             const char *Title);
};

// Text in Edit as the clerk types it: set, and said to be edited, so that
// the form takes it as the clerk's (a value merely shown is not).
void TypeText(QLineEdit *Edit, const QString &Text);

// A heading and its boxes stand in one column of the grid they are laid out
// in, the heading directly above the first box and each box right under the
// one before.
void ExpectGroupInOneColumn(const QWidget &Form, const char *Heading, const std::vector<std::string> &Boxes);
