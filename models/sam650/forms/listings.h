#pragma once

#include "framework/forms/prg_mnt_grd_qr.h"

// The clerk listing: number, description, code and drawer.
class TFrmEcrPrgSam650ClerkQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam650ClerkQr();
};

// The group listing: every group field.
class TFrmEcrPrgSam650GrpQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam650GrpQr();
};

// The stock listing: number, code and total.
class TFrmEcrPrgSam650StockQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam650StockQr();
};

// The PLU listing, landscape: every PLU field but the timestamps, the
// prices, groups and taxes under one heading each.
class TFrmEcrPrgSam650PLUQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam650PLUQr();
};

// The tax listing, landscape: every field of a tax row, the sixty breaks
// under "Break#".
class TFrmEcrPrgSam650TaxQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam650TaxQr();
};
