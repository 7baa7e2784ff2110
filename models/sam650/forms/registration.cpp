/*
 * Ties the SAM650 form classes to the text names under which the framework can create them. One
 * function makes the calls, using a separate registrar for program forms, grid report forms and
 * report option forms, and hands over to two further functions for the pattern forms and the
 * report prints. It has to run before a form is requested by name. Repeated calls are harmless
 * because the work sits in the initialiser of a static variable.
 */
#include "models/sam650/forms/registration.h"

#include "framework/forms/form_classes.h"
#include "models/sam650/forms/detail_forms.h"
#include "models/sam650/forms/function_keys.h"
#include "models/sam650/forms/keyboard_launcher.h"
#include "models/sam650/forms/listings.h"
#include "models/sam650/forms/logo_form.h"
#include "models/sam650/forms/macro_form.h"
#include "models/sam650/forms/part_forms.h"
#include "models/sam650/forms/pattern_form.h"
#include "models/sam650/forms/port_forms.h"
#include "models/sam650/forms/plu_detail.h"
#include "models/sam650/forms/plu_grid.h"
#include "models/sam650/forms/plu_sale.h"
#include "models/sam650/forms/print_options.h"
#include "models/sam650/forms/report_options.h"
#include "models/sam650/forms/report_prints.h"
#include "models/sam650/forms/sys_options.h"
#include "models/sam650/forms/tax_form.h"

// Can be called from several places without coordination. A new form needs its header included
// above, because the templates need the complete class, and a line in the list below.
void RegisterSam650Forms()
{
    // The language runs this lambda on the first call and makes other threads wait until it ends;
    // later calls skip it. If a registration throws, the variable stays uninitialised and the next
    // call starts again from the first line.
    static const bool registered = [] {
        // The class and the string are given separately and the compiler does not compare them. A
        // misspelt string still builds and registers the form under the wrong name, so copy the
        // class name exactly, including the mix of Tfrm, TFrm and Tfm.
        RegisterPrgForm<TfrmEcrPrgSam650PluGrd>("TfrmEcrPrgSam650PluGrd");
        RegisterPrgForm<TfrmEcrPrgSam650PLU>("TfrmEcrPrgSam650PLU");
        RegisterPrgForm<TfrmEcrPrgSam650PLUSale>("TfrmEcrPrgSam650PLUSale");
        RegisterPrgForm<TfrmEcrPrgSam650ClrkGrd>("TfrmEcrPrgSam650ClrkGrd");
        RegisterPrgForm<TfrmEcrPrgSam650Clerk>("TfrmEcrPrgSam650Clerk");
        RegisterPrgForm<TfrmEcrPrgSam650GrpGrd>("TfrmEcrPrgSam650GrpGrd");
        RegisterPrgForm<TfrmEcrPrgSam650Grp>("TfrmEcrPrgSam650Grp");
        RegisterPrgForm<TfrmEcrPrgSam650Stk>("TfrmEcrPrgSam650Stk");
        RegisterPrgForm<TfrmEcrPrgSam650InlineBroadcast>("TfrmEcrPrgSam650InlineBroadcast");
        // These four classes share one implementation and differ in the step they pass to it. Each
        // still needs its own name, as a program selects the form by that name.
        RegisterPrgForm<TfrmEcrPrgSam650PrnOpt>("TfrmEcrPrgSam650PrnOpt");
        RegisterPrgForm<TfrmEcrPrgSam650PrnOpt33>("TfrmEcrPrgSam650PrnOpt33");
        RegisterPrgForm<TfrmEcrPrgSam650PrnOpt43>("TfrmEcrPrgSam650PrnOpt43");
        RegisterPrgForm<TfrmEcrPrgSam650PrnOpt45>("TfrmEcrPrgSam650PrnOpt45");
        RegisterPrgForm<TfrmEcrPrgSam650Sys>("TfrmEcrPrgSam650Sys");
        RegisterPrgForm<TfrmEcrPrgSam650Sys33>("TfrmEcrPrgSam650Sys33");
        RegisterPrgForm<TfrmEcrPrgSam650Tax>("TfrmEcrPrgSam650Tax");
        RegisterPrgForm<TfrmEcrPrgSam650Tax58>("TfrmEcrPrgSam650Tax58");
        // The grid report forms take another registrar than the program forms; the same holds for
        // the second group further down.
        RegisterGrdRptForm<TFrmEcrPrgSam650ClerkQr>("TFrmEcrPrgSam650ClerkQr");
        RegisterGrdRptForm<TFrmEcrPrgSam650GrpQr>("TFrmEcrPrgSam650GrpQr");
        RegisterGrdRptForm<TFrmEcrPrgSam650StockQr>("TFrmEcrPrgSam650StockQr");
        RegisterGrdRptForm<TFrmEcrPrgSam650PLUQr>("TFrmEcrPrgSam650PLUQr");
        RegisterGrdRptForm<TFrmEcrPrgSam650TaxQr>("TFrmEcrPrgSam650TaxQr");
        // Report option forms are constructed on a tEcrFnct, whereas the print-option forms above
        // take a parent widget, so the two kinds cannot share a registrar call.
        RegisterRptOptForm<TfmEcrRptOptSam650>("TfmEcrRptOptSam650");
        RegisterRptOptForm<TfmEcrRptOptSam650ClerkTime>("TfmEcrRptOptSam650ClerkTime");
        RegisterRptOptForm<TfmEcrRptOptSam650Day>("TfmEcrRptOptSam650Day");
        RegisterRptOptForm<TfmEcrRptOptSam650OpenTable>("TfmEcrRptOptSam650OpenTable");
        RegisterRptOptForm<TfmEcrRptOptSam650Stock>("TfmEcrRptOptSam650Stock");
        RegisterPrgForm<TfrmEcrPrgSam650FuncKey>("TfrmEcrPrgSam650FuncKey");
        RegisterPrgForm<TfrmEcrPrgSam650FuncKey33>("TfrmEcrPrgSam650FuncKey33");
        RegisterPrgForm<TfrmEcrPrgSam650FuncLookup>("TfrmEcrPrgSam650FuncLookup");
        RegisterPrgForm<TfrmEcrPrgSam650Keyboard>("TfrmEcrPrgSam650Keyboard");
        RegisterPrgForm<TfrmEcrPrgSam650RKeyboard>("TfrmEcrPrgSam650RKeyboard");
        RegisterPrgForm<TfmEcrPrgSam650Tare>("TfmEcrPrgSam650Tare");
        RegisterPrgForm<TfmEcrPrgSam650AgeVerif>("TfmEcrPrgSam650AgeVerif");
        RegisterPrgForm<TfrmEcrPrgSam650NLU>("TfrmEcrPrgSam650NLU");
        RegisterPrgForm<TfrmEcrPrgSam650PLULookup>("TfrmEcrPrgSam650PLULookup");
        RegisterPrgForm<TfrmEcrPrgSam650Misc>("TfrmEcrPrgSam650Misc");
        RegisterPrgForm<TfrmEcrPrgSam650DateTime>("TfrmEcrPrgSam650DateTime");
        RegisterPrgForm<TfrmEcrPrgSam650Logo>("TfrmEcrPrgSam650Logo");
        RegisterPrgForm<TfrmEcrPrgSam650Macro>("TfrmEcrPrgSam650Macro");
        RegisterPrgForm<TfrmEcrPrgSam650Macro56>("TfrmEcrPrgSam650Macro56");
        RegisterPrgForm<TfrmEcrPrgSam650ComOptPort>("TfrmEcrPrgSam650ComOptPort");
        RegisterPrgForm<TfrmEcrPrgSam650ComOptPort43>("TfrmEcrPrgSam650ComOptPort43");
        RegisterGrdRptForm<TFrmEcrPrgSam650NLUQr>("TFrmEcrPrgSam650NLUQr");
        RegisterGrdRptForm<TFrmEcrPrgSam650TareWeightQr>("TFrmEcrPrgSam650TareWeightQr");
        RegisterGrdRptForm<TFrmEcrPrgSam650AgeVerifQr>("TFrmEcrPrgSam650AgeVerifQr");
        RegisterGrdRptForm<TFrmEcrPrgSam650PLULookupQr>("TFrmEcrPrgSam650PLULookupQr");
        RegisterGrdRptForm<TFrmEcrPrgSam650MacroQr>("TFrmEcrPrgSam650MacroQr");
        RegisterGrdRptForm<TFrmEcrPrgSam650FnclDescQr>("TFrmEcrPrgSam650FnclDescQr");
        RegisterGrdRptForm<TFrmEcrPrgSam650CshrDescQr>("TFrmEcrPrgSam650CshrDescQr");
        // Both calls stay inside the guarded lambda. RegisterSam650ReportPrints has no guard of
        // its own and would register its reports again on every call.
        RegisterSam650PatternForms();
        RegisterSam650ReportPrints();
        // The value carries no meaning; it only gives the static variable something to be
        // initialised with.
        return true;
    }();
    (void)registered;
}
