#include "models/sam5200/forms/registration.h"

#include "framework/forms/ecr_rpt_opt.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/qr_ecr_rpt.h"
#include "models/sam5200/forms/function_keys.h"
#include "models/sam5200/forms/keyboard_forms.h"
#include "models/sam5200/forms/plu_forms.h"
#include "models/sam5200/forms/report_options.h"
#include "models/sam5200/forms/report_prints.h"

void RegisterSam5200Forms()
{
    static const bool registered = [] {
        RegisterPrgForm<TfrmEcrPrgSam5200FuncKeys>("TfrmEcrPrgSam5200FuncKeys");
        RegisterPrgForm<TfrmEcrPrgSam5200Keyboard>("TfrmEcrPrgSam5200Keyboard");
        RegisterPrgForm<TfrmEcrPrgSam5200Keyboard160>("TfrmEcrPrgSam5200Keyboard160");
        RegisterPrgForm<TfrmEcrPrgSam5200PluGrd>("TfrmEcrPrgSam5200PluGrd");
        RegisterPrgForm<TfrmEcrPrgSam5200PLUFm>("TfrmEcrPrgSam5200PLUFm");
        RegisterPrgForm<TfrmEcrPrgSam5200PLUSale>("TfrmEcrPrgSam5200PLUSale");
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
        return true;
    }();
    (void)registered;
}
