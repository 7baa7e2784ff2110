/*
 * Ties each SAM6500 print form class to the name string under which a report asks for it. The list
 * runs inside the initializer of a function-local static, so the first call does the work and
 * later calls return at once.
 */
#include "models/sam6500/print/registration.h"

#include "models/sam6500/print/cashier_print.h"
#include "models/sam6500/print/clerk_time_print.h"
#include "models/sam6500/print/financial_print.h"
#include "models/sam6500/print/group_print.h"
#include "models/sam6500/print/guest_check_print.h"
#include "models/sam6500/print/pair_prints.h"
#include "models/sam6500/print/plu_print.h"

void RegisterSam6500Prints()
{
    // Because the list runs once in a process, a name registered anew afterwards keeps its new
    // form: calling this function again does not put the original back.
    static const bool registered = [] {
        RegisterQrEcrRpt<TQrEcrRptSam6500Fncl>("TQrEcrRptSam6500Fncl");
        RegisterQrEcrRpt<TfrmEcrRptSam6500DailyQr>("TfrmEcrRptSam6500DailyQr");
        RegisterQrEcrRpt<TfrmEcrRptSam6500TimeQr>("TfrmEcrRptSam6500TimeQr");
        RegisterQrEcrRpt<TfrmEcrRptSam6500GrnTtlQr>("TfrmEcrRptSam6500GrnTtlQr");
        RegisterQrEcrRpt<TfrmEcrRptSam6500PluQr>("TfrmEcrRptSam6500PluQr");
        RegisterQrEcrRpt<TfrmEcrRptSam6500PluByGroupQr>("TfrmEcrRptSam6500PluByGroupQr");
        RegisterQrEcrRpt<TFrmEcrRptSam6500ClrkTimeQr>("TFrmEcrRptSam6500ClrkTimeQr");
        RegisterQrEcrRpt<TfrmEcrRptSam6500GrpQr>("TfrmEcrRptSam6500GrpQr");
        RegisterQrEcrRpt<TfrmEcrRptSam6500GstChkQr>("TfrmEcrRptSam6500GstChkQr");
        RegisterQrEcrRpt<TfrmEcrRptSam6500CshrQr>("TfrmEcrRptSam6500CshrQr");
        return true;
    }();
    (void)registered;
}
