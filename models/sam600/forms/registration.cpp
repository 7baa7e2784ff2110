/*
 * Enters the SAM600 forms, listings, report options and report prints in the form registry, each
 * under a text name. The SAM650 forms are registered first, then the SAM600 classes by kind of
 * registration call, and the key pattern forms last. All of it happens on the first call to the
 * one function here.
 */
#include "models/sam600/forms/registration.h"

#include "framework/forms/form_classes.h"
#include "models/sam600/forms/comm_options.h"
#include "models/sam600/forms/detail_forms.h"
#include "models/sam600/forms/function_keys.h"
#include "models/sam600/forms/key_patterns.h"
#include "models/sam600/forms/keyboard_launcher.h"
#include "models/sam600/forms/listings.h"
#include "models/sam600/forms/logo_form.h"
#include "models/sam600/forms/macro_form.h"
#include "models/sam600/forms/lookup_stock_mix.h"
#include "models/sam600/forms/part_forms.h"
#include "models/sam600/forms/plu_sale.h"
#include "models/sam600/forms/plu_detail.h"
#include "models/sam600/forms/plu_grid.h"
#include "models/sam600/forms/plu_listing.h"
#include "models/sam600/forms/print_options.h"
#include "models/sam600/forms/sys_options.h"
#include "models/sam600/forms/report_options.h"
#include "models/sam600/forms/report_prints.h"
#include "models/sam650/forms/pattern_form.h"
#include "models/sam650/forms/registration.h"

void RegisterSam600Forms()
{
    // The initializer of a local static runs once, even when several threads arrive together, so
    // further calls register nothing twice.
    static const bool registered = [] {
        // The SAM650 forms the SAM600 programs name.
        RegisterSam650Forms();
        // The template argument picks the class and the text is the key it is found by. The
        // compiler does not compare the two, so renaming a class must not change its text unless
        // whatever asks for that text changes as well.
        RegisterPrgForm<TfrmEcrPrgSam600Grp>("TfrmEcrPrgSam600Grp");
        RegisterPrgForm<TFrmEcrPrgSam600ComOpt>("TFrmEcrPrgSam600ComOpt");
        RegisterPrgForm<TfrmEcrPrgSam600PrnOpt>("TfrmEcrPrgSam600PrnOpt");
        RegisterPrgForm<TfrmEcrPrgSam600Sys>("TfrmEcrPrgSam600Sys");
        RegisterPrgForm<TfrmEcrPrgSam600Sys23>("TfrmEcrPrgSam600Sys23");
        RegisterPrgForm<TfrmEcrPrgSam600Keyboard>("TfrmEcrPrgSam600Keyboard");
        RegisterPrgForm<TfrmEcrPrgSam600Macro>("TfrmEcrPrgSam600Macro");
        RegisterGrdRptForm<TFrmEcrPrgSam600GroupQr>("TFrmEcrPrgSam600GroupQr");
        RegisterGrdRptForm<TFrmEcrPrgSam600MacroQr>("TFrmEcrPrgSam600MacroQr");
        RegisterPrgForm<TFrmEcrPrgSam600NLU>("TFrmEcrPrgSam600NLU");
        RegisterPrgForm<TFrmEcrPrgSam600TareWt>("TFrmEcrPrgSam600TareWt");
        RegisterPrgForm<TFrmEcrPrgSam600Misc>("TFrmEcrPrgSam600Misc");
        RegisterPrgForm<TFrmEcrPrgSam600DTFM>("TFrmEcrPrgSam600DTFM");
        RegisterPrgForm<TFrmEcrPrgSam600Age>("TFrmEcrPrgSam600Age");
        RegisterPrgForm<TFrmEcrPrgSam600LogoFM>("TFrmEcrPrgSam600LogoFM");
        RegisterPrgForm<TfrmEcrPrgSam600PLUSale>("TfrmEcrPrgSam600PLUSale");
        RegisterPrgForm<TfrmEcrPrgSam600PLULookup>("TfrmEcrPrgSam600PLULookup");
        RegisterPrgForm<TfrmEcrPrgSam600Stk>("TfrmEcrPrgSam600Stk");
        RegisterPrgForm<TFrmEcrPrgSam600MixMatch>("TFrmEcrPrgSam600MixMatch");
        // The sale listing is a print class and not a window with a parent widget, so it takes the
        // listing call; the PLU listing further down does the same.
        RegisterGrdRptForm<TFrmEcrPrgSam600PLUSaleQr>("TFrmEcrPrgSam600PLUSaleQr");
        RegisterGrdRptForm<TFrmEcrPrgSam600PLULookUpQr>("TFrmEcrPrgSam600PLULookUpQr");
        RegisterGrdRptForm<TFrmEcrPrgSam600MixMatchQr>("TFrmEcrPrgSam600MixMatchQr");
        // This form is built from the tEcrFnct it serves and not from a parent widget, which is
        // why it has a registration call of its own.
        RegisterRptOptForm<TfmEcrRptOptSam600>("TfmEcrRptOptSam600");
        RegisterPrgForm<TfrmEcrPrgSam600PluGrd>("TfrmEcrPrgSam600PluGrd");
        RegisterPrgForm<TfrmEcrPrgSam600PLU>("TfrmEcrPrgSam600PLU");
        RegisterGrdRptForm<TFrmEcrPrgSam600PLUQr>("TFrmEcrPrgSam600PLUQr");
        // The report prints are registered by their own function, which also enters SAM650 print
        // classes under SAM600 names.
        RegisterSam600ReportPrints();
        RegisterPrgForm<TfrmEcrPrgSam600FuncKey23>("TfrmEcrPrgSam600FuncKey23");
        RegisterPrgForm<TfrmEcrPrgSam600FuncKey33>("TfrmEcrPrgSam600FuncKey33");
        // These forms come from a list of patterns, so a further pattern belongs in that list and
        // needs no line here.
        RegisterPatternForms(Sam600KeyPatterns());
        // The value only gives the static something to hold; nothing reads it.
        return true;
    }();
    (void)registered;
}
