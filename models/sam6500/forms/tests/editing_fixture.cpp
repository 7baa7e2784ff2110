/*
 * Registers the framework and SAM6500 classes and forms, selects the model, and drives the opened
 * form's controls by name.
 */
#include "models/sam6500/forms/tests/editing_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "framework/forms/registration.h"
#include "framework/registration.h"
#include "models/sam6500/forms/registration.h"
#include "models/sam6500/model.h"

Sam6500Editing::Sam6500Editing()
{
    RegisterFrameworkClasses();
    RegisterSam6500Classes();
    RegisterFrameworkForms();
    RegisterSam6500Forms();
    useModel("tEcrSam6500V0237");
}

// The program object supplies the form class, so a test also covers the form's registration under
// that name.
TFrmEcrPrgMnt &Sam6500Editing::open(const char *Cls, bool Detail)
{
    tEcrPrg &p = prg(Cls);
    return openClass(Detail ? p.GetDetailForm() : p.GetFormClass(), &p);
}

void Sam6500Editing::click(const char *Button) const
{
    control<QPushButton>(Button)->click();
}

void Sam6500Editing::type(const char *Edit, const char *Text) const
{
    auto *edit = control<QLineEdit>(Edit);
    // Real key events pass through the edit's own input handling, such as its length limit, which
    // setText would bypass.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, Text);
}
