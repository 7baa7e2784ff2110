#include "models/sam6500/print/registration.h"

#include "models/sam6500/print/pair_prints.h"

void RegisterSam6500Prints()
{
    static const bool registered = [] {
        RegisterQrEcrRpt<TfrmEcrRptSam6500DailyQr>("TfrmEcrRptSam6500DailyQr");
        RegisterQrEcrRpt<TfrmEcrRptSam6500TimeQr>("TfrmEcrRptSam6500TimeQr");
        RegisterQrEcrRpt<TfrmEcrRptSam6500GrnTtlQr>("TfrmEcrRptSam6500GrnTtlQr");
        return true;
    }();
    (void)registered;
}
