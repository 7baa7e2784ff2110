/*
 * Ties class names, given as text, to the C++ types they stand for, so that a form or report can
 * be asked for by name. Four registering templates are used, chosen by the kind of class: program
 * forms, grid listings, report prints and report options. The type and the text are written
 * separately in each call, and nothing here checks that they agree.
 */
#include "models/sam5100/forms/registration.h"

#include "framework/forms/form_classes.h"
#include "framework/forms/qr_ecr_rpt.h"
#include "models/sam5100/forms/detail_forms.h"
#include "models/sam5100/forms/function_keys.h"
#include "models/sam5100/forms/key_code_editors.h"
#include "models/sam5100/forms/keyboard_form.h"
#include "models/sam5100/forms/listings.h"
#include "models/sam5100/forms/plu_detail.h"
#include "models/sam5100/forms/plu_grid.h"
#include "models/sam5100/forms/plu_sale.h"
#include "models/sam5100/forms/report_options.h"
#include "models/sam5100/forms/sys_options.h"
#include "models/sam5100/forms/tax_table.h"
#include "models/sam5100/forms/report_prints.h"

void RegisterSam5100Forms()
{
    // A local static is initialised once, so repeated calls register nothing twice. If a
    // registration throws, the static stays uninitialised and the next call starts again from the
    // first entry.
    static const bool registered = [] {
        // The text is the lookup key. Renaming a class in C++ must leave its text as it is, or a
        // request under the old name no longer finds it.
        RegisterPrgForm<TFrmEcrPrgSam5100CashierFm>("TFrmEcrPrgSam5100CashierFm");
        RegisterPrgForm<TFrmEcrPrgSam5100GroupFm>("TFrmEcrPrgSam5100GroupFm");
        RegisterPrgForm<TFrmEcrPrgSam5100CashierDescFm>("TFrmEcrPrgSam5100CashierDescFm");
        RegisterPrgForm<TFrmEcrPrgSam5100GroupDescFm>("TFrmEcrPrgSam5100GroupDescFm");
        RegisterPrgForm<TFrmEcrPrgSam5100MacroFm>("TFrmEcrPrgSam5100MacroFm");
        RegisterPrgForm<TFrmEcrPrgSam5100SoftKeyFm>("TFrmEcrPrgSam5100SoftKeyFm");
        RegisterPrgForm<TfrmEcrPrgSam5100SysOptions>("TfrmEcrPrgSam5100SysOptions");
        RegisterPrgForm<TfrmEcrPrgSam5100TaxTable>("TfrmEcrPrgSam5100TaxTable");
        RegisterPrgForm<TfrmEcrPrgSam5100PluGrd>("TfrmEcrPrgSam5100PluGrd");
        RegisterPrgForm<TfrmEcrPrgSam5100PLU>("TfrmEcrPrgSam5100PLU");
        RegisterPrgForm<TfrmEcrPrgSam5100PLUSale>("TfrmEcrPrgSam5100PLUSale");
        RegisterPrgForm<TFrmEcrPrgSam5100PLUDescFm>("TFrmEcrPrgSam5100PLUDescFm");
        RegisterGrdRptForm<TFrmEcrPrgSam5100PLUQr>("TFrmEcrPrgSam5100PLUQr");
        RegisterGrdRptForm<TFrmEcrPrgSam5100CashierQr>("TFrmEcrPrgSam5100CashierQr");
        RegisterGrdRptForm<TFrmEcrPrgSam5100CashierDescQr>("TFrmEcrPrgSam5100CashierDescQr");
        RegisterGrdRptForm<TFrmEcrPrgSam5100MacroQr>("TFrmEcrPrgSam5100MacroQr");
        RegisterGrdRptForm<TFrmEcrPrgSam5100PLUDescQr>("TFrmEcrPrgSam5100PLUDescQr");
        RegisterPrgForm<TfrmEcrPrgSam5100FuncKeys>("TfrmEcrPrgSam5100FuncKeys");
        RegisterPrgForm<TfrmEcrPrgSam5100Keyboard>("TfrmEcrPrgSam5100Keyboard");
        // These prints are constructed from the report they belong to, a tEcrRpt, and not from a
        // parent widget as the program forms are, hence their own template.
        RegisterQrEcrRpt<TQrEcrRptSam5100Financial>("TQrEcrRptSam5100Financial");
        RegisterQrEcrRpt<TQrEcrRptSam5100Time>("TQrEcrRptSam5100Time");
        RegisterQrEcrRpt<TQrEcrRptSam5100PLU>("TQrEcrRptSam5100PLU");
        RegisterQrEcrRpt<TQrEcrRptSam5100Clerk>("TQrEcrRptSam5100Clerk");
        RegisterQrEcrRpt<TQrEcrRptSam5100OpenTable>("TQrEcrRptSam5100OpenTable");
        RegisterQrEcrRpt<TQrEcrRptSam5100Daily>("TQrEcrRptSam5100Daily");
        RegisterQrEcrRpt<TQrEcrRptSam5100Group>("TQrEcrRptSam5100Group");
        RegisterQrEcrRpt<TQrEcrRptSam5100PLUByGroup>("TQrEcrRptSam5100PLUByGroup");
        // The options form is built for a tEcrFnct owner, which again needs its own template.
        RegisterRptOptForm<TfmEcrRptOptSam5100>("TfmEcrRptOptSam5100");
        // The value only gives the static something to hold; the work is in the calls above.
        return true;
    }();
    (void)registered;
}
