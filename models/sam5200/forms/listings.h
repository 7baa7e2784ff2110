#pragma once

#include "framework/forms/prg_mnt_grd_qr.h"

// The program listings: a title band, a column header where the layout has
// one, and a detail band a row.
#define SAM5200_LISTING(Name)                                                                      \
    class Name : public TFrmEcrPrgMntGrdQr {                                                       \
    public:                                                                                        \
        Name();                                                                                    \
    }

SAM5200_LISTING(TFrmEcrPrgSam5200ClerkQr);
SAM5200_LISTING(TFrmEcrPrgSam5200GroupQr);
SAM5200_LISTING(TFrmEcrPrgSam5200LogoClerkQr);
SAM5200_LISTING(TFrmEcrPrgSam5200LogoFinQr);
SAM5200_LISTING(TFrmEcrPrgSam5200MacroQr);
SAM5200_LISTING(TFrmEcrPrgSam5200MixMatchQr);
SAM5200_LISTING(TFrmEcrPrgSam5200PLUQr);
SAM5200_LISTING(TFrmEcrPrgSam5200PLUSaleQr);
SAM5200_LISTING(TFrmEcrPrgSam5200PLUStockQr);
SAM5200_LISTING(TFrmEcrPrgSam5200TaxQr);

#undef SAM5200_LISTING
