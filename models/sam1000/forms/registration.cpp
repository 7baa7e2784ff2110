/*
 * Puts the SAM1000 program forms into the form registry, each under a class-name string. Most are
 * handed over by register functions of their own form groups; the rest are registered here through
 * the RegisterPrgForm template, which pairs the class with its name. The work runs inside the
 * initialiser of a function-local static, so it happens on the first call alone.
 */
#include "models/sam1000/forms/registration.h"

#include "framework/forms/form_classes.h"
#include "models/sam1000/forms/custom_report.h"
#include "models/sam1000/forms/declared_forms.h"
#include "models/sam1000/forms/employee_forms.h"
#include "models/sam1000/forms/grids.h"
#include "models/sam1000/forms/nlu_form.h"
#include "models/sam1000/forms/plu_grid.h"
#include "models/sam1000/forms/plu_sale.h"
#include "models/sam1000/forms/plu_side_forms.h"
#include "models/sam1000/forms/record_rules.h"
#include "models/sam1000/forms/tax_table.h"
#include "models/sam1000/forms/wlu_form.h"
#include "models/sam1000/forms/function_keys_form.h"
#include "models/sam1000/forms/key_forms.h"
#include "models/sam1000/forms/keyboard_form.h"
#include "models/sam1000/forms/macro_form.h"

void RegisterSam1000Forms()
{
    // C++ initialises a local static once, even if threads call together; a second call finds it
    // set and registers nothing again.
    static const bool registered = [] {
        sam1000::RegisterSam1000ProgramForms();
        sam1000::RegisterSam1000OptionForms();
        sam1000::RegisterSam1000RecordForms();
        sam1000::RegisterSam1000TimedForms();
        RegisterSam1000Grids();
        RegisterSam1000EmployeeForms();
        RegisterSam1000TaxTableForm();
        RegisterSam1000RecordRuleForms();
        RegisterSam1000WluForm();
        RegisterSam1000NluForm();
        RegisterSam1000PluSideForms();
        RegisterSam1000PluForms();
        // The string is the lookup key and is not derived from the template argument, so renaming
        // a class leaves its key unchanged.
        RegisterPrgForm<TfrmEcrPrgSam1000PLUSale>("TfrmEcrPrgSam1000PLUSale");
        RegisterPrgForm<TfrmEcrPrgSam1000CustomReport>("TfrmEcrPrgSam1000CustomReport");
        RegisterPrgForm<TfrmEcrPrgSam1000Macro>("TfrmEcrPrgSam1000Macro");
        RegisterPrgForm<TfrmEcrPrgSam1000Macro324>("TfrmEcrPrgSam1000Macro324");
        RegisterPrgForm<TfrmEcrPrgSam1000FunctionKeys>("TfrmEcrPrgSam1000FunctionKeys");
        RegisterPrgForm<TfrmEcrPrgSam1000FunctionKeys324>("TfrmEcrPrgSam1000FunctionKeys324");
        RegisterPrgForm<TFrmEcrPrgSam1000Keyboard>("TFrmEcrPrgSam1000Keyboard");
        RegisterSam1000KeyForms();
        return true;
    }();
    (void)registered;
}
