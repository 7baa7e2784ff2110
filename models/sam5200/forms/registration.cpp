/*
 * Ties class names, given as text, to the SAM5200 form and print classes, so that they can be
 * asked for by name. The work sits in a single function that has to be called before the first
 * such request. Program forms, listing prints, report prints and the report options each go
 * through a registration template of their own.
 */
#include "models/sam5200/forms/registration.h"

#include "framework/forms/ecr_rpt_opt.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/qr_ecr_rpt.h"
#include "models/sam5200/forms/comm_forms.h"
#include "models/sam5200/forms/function_keys.h"
#include "models/sam5200/forms/keyboard_forms.h"
#include "models/sam5200/forms/listings.h"
#include "models/sam5200/forms/logo_form.h"
#include "models/sam5200/forms/option_forms.h"
#include "models/sam5200/forms/part_forms.h"
#include "models/sam5200/forms/plu_forms.h"
#include "models/sam5200/forms/report_options.h"
#include "models/sam5200/forms/report_prints.h"
#include "models/sam5200/forms/small_forms.h"

void RegisterSam5200Forms()
{
    // The lambda runs while the static is initialised, so later calls do nothing, and C++ makes a
    // second thread wait for the first to finish. Should a registration throw, the static stays
    // uninitialised and the next call starts again from the top of the list.
    static const bool registered = [] {
        // The text is typed by hand and is not derived from the type, so renaming a class leaves
        // the old name in force until the string is changed as well. A new form needs its own line
        // here.
        RegisterPrgForm<TfrmEcrPrgSam5200FuncKeys>("TfrmEcrPrgSam5200FuncKeys");
        RegisterPrgForm<TfrmEcrPrgSam5200Keyboard>("TfrmEcrPrgSam5200Keyboard");
        RegisterPrgForm<TfrmEcrPrgSam5200Keyboard160>("TfrmEcrPrgSam5200Keyboard160");
        // The dialog TfrmEcrPrgSam5200FillPLU has no line in this list; the PLU grid constructs it
        // directly.
        RegisterPrgForm<TfrmEcrPrgSam5200PluGrd>("TfrmEcrPrgSam5200PluGrd");
        RegisterPrgForm<TfrmEcrPrgSam5200PLUFm>("TfrmEcrPrgSam5200PLUFm");
        RegisterPrgForm<TfrmEcrPrgSam5200PLUSale>("TfrmEcrPrgSam5200PLUSale");
        RegisterPrgForm<TfrmEcrPrgSam5200Grd>("TfrmEcrPrgSam5200Grd");
        RegisterPrgForm<TfrmEcrPrgSam5200PrintOptions>("TfrmEcrPrgSam5200PrintOptions");
        RegisterPrgForm<TFrmEcrPrgSam5200GraphicLogo>("TFrmEcrPrgSam5200GraphicLogo");
        RegisterPrgForm<TFrmEcrPrgSam5200NLU>("TFrmEcrPrgSam5200NLU");
        RegisterPrgForm<TFrmEcrPrgSam5200CommOpts>("TFrmEcrPrgSam5200CommOpts");
        RegisterPrgForm<TFrmEcrPrgSam5200CommOpts160>("TFrmEcrPrgSam5200CommOpts160");
        RegisterPrgForm<TFrmEcrPrgSam5200NLU160>("TFrmEcrPrgSam5200NLU160");
        RegisterPrgForm<TFrmEcrPrgSam5200DateTime>("TFrmEcrPrgSam5200DateTime");
        RegisterPrgForm<TFrmEcrPrgSam5200DateTime160>("TFrmEcrPrgSam5200DateTime160");
        RegisterPrgForm<TFrmEcrPrgSam5200Tare>("TFrmEcrPrgSam5200Tare");
        RegisterPrgForm<TFrmEcrPrgSam5200Tare160>("TFrmEcrPrgSam5200Tare160");
        RegisterPrgForm<TFrmEcrPrgSam5200Misc>("TFrmEcrPrgSam5200Misc");
        RegisterPrgForm<TFrmEcrPrgSam5200Misc160>("TFrmEcrPrgSam5200Misc160");
        RegisterPrgForm<TfrmEcrPrgSam5200SysOptions>("TfrmEcrPrgSam5200SysOptions");
        RegisterPrgForm<TFrmEcrPrgSam5200ClerkFm>("TFrmEcrPrgSam5200ClerkFm");
        RegisterPrgForm<TFrmEcrPrgSam5200GroupFm>("TFrmEcrPrgSam5200GroupFm");
        RegisterPrgForm<TfrmEcrPrgSam5200PLUStock>("TfrmEcrPrgSam5200PLUStock");
        RegisterPrgForm<TFrmEcrPrgSam5200LogoDescr>("TFrmEcrPrgSam5200LogoDescr");
        // Listing prints use a different template from the program forms above, so a line moved
        // between the groups needs its call changed too.
        RegisterGrdRptForm<TFrmEcrPrgSam5200ClerkQr>("TFrmEcrPrgSam5200ClerkQr");
        RegisterGrdRptForm<TFrmEcrPrgSam5200GroupQr>("TFrmEcrPrgSam5200GroupQr");
        RegisterGrdRptForm<TFrmEcrPrgSam5200LogoClerkQr>("TFrmEcrPrgSam5200LogoClerkQr");
        RegisterGrdRptForm<TFrmEcrPrgSam5200LogoFinQr>("TFrmEcrPrgSam5200LogoFinQr");
        RegisterGrdRptForm<TFrmEcrPrgSam5200MacroQr>("TFrmEcrPrgSam5200MacroQr");
        RegisterGrdRptForm<TFrmEcrPrgSam5200MixMatchQr>("TFrmEcrPrgSam5200MixMatchQr");
        RegisterGrdRptForm<TFrmEcrPrgSam5200PLUQr>("TFrmEcrPrgSam5200PLUQr");
        RegisterGrdRptForm<TFrmEcrPrgSam5200PLUSaleQr>("TFrmEcrPrgSam5200PLUSaleQr");
        RegisterGrdRptForm<TFrmEcrPrgSam5200PLUStockQr>("TFrmEcrPrgSam5200PLUStockQr");
        RegisterGrdRptForm<TFrmEcrPrgSam5200TaxQr>("TFrmEcrPrgSam5200TaxQr");
        RegisterQrEcrRpt<TQrEcrRptSam5200Financial>("TQrEcrRptSam5200Financial");
        RegisterQrEcrRpt<TQrEcrRptSam5200PLU>("TQrEcrRptSam5200PLU");
        RegisterQrEcrRpt<TQrEcrRptSam5200PLUByGroup>("TQrEcrRptSam5200PLUByGroup");
        RegisterQrEcrRpt<TQrEcrRptSam5200PLUStock>("TQrEcrRptSam5200PLUStock");
        RegisterQrEcrRpt<TQrEcrRptSam5200Group>("TQrEcrRptSam5200Group");
        RegisterQrEcrRpt<TQrEcrRptSam5200Clerk>("TQrEcrRptSam5200Clerk");
        RegisterQrEcrRpt<TQrEcrRptSam5200Time>("TQrEcrRptSam5200Time");
        RegisterQrEcrRpt<TQrEcrRptSam5200Day>("TQrEcrRptSam5200Day");
        RegisterQrEcrRpt<TQrEcrRptSam5200OpenTable>("TQrEcrRptSam5200OpenTable");
        RegisterRptOptForm<TfmEcrRptOptSam5200>("TfmEcrRptOptSam5200");
        // The value serves just to initialise the static; the cast to void below keeps compilers
        // from warning that it is unused.
        return true;
    }();
    (void)registered;
}
