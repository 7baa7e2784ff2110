#include "models/sam6500/print/registration.h"

#include "models/sam6500/print/financial_print.h"
#include "models/sam6500/print/pair_prints.h"
#include "models/sam6500/print/plu_print.h"

void RegisterSam6500Prints()
{
    static const bool registered = [] {
        RegisterQrEcrRpt<TQrEcrRptSam6500Fncl>("TQrEcrRptSam6500Fncl");
        RegisterQrEcrRpt<TfrmEcrRptSam6500DailyQr>("TfrmEcrRptSam6500DailyQr");
        RegisterQrEcrRpt<TfrmEcrRptSam6500TimeQr>("TfrmEcrRptSam6500TimeQr");
        RegisterQrEcrRpt<TfrmEcrRptSam6500GrnTtlQr>("TfrmEcrRptSam6500GrnTtlQr");
        RegisterQrEcrRpt<TfrmEcrRptSam6500PluQr>("TfrmEcrRptSam6500PluQr");
        return true;
    }();
    (void)registered;
}
