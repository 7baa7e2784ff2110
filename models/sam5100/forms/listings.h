#pragma once

#include "framework/forms/prg_mnt_grd_qr.h"

// The cashier listing: clerk number, secret code, drawer and descriptor.
class TFrmEcrPrgSam5100CashierQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam5100CashierQr();
};

// The cashier descriptor listing.
class TFrmEcrPrgSam5100CashierDescQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam5100CashierDescQr();
};

// The macro listing, landscape: each macro's number and its fifty stored key codes.
class TFrmEcrPrgSam5100MacroQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam5100MacroQr();
};

// The PLU listing, landscape: every column of a PLU row with its label.
class TFrmEcrPrgSam5100PLUQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam5100PLUQr();
};

// The PLU descriptor listing: each PLU number with its descriptor.
class TFrmEcrPrgSam5100PLUDescQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam5100PLUDescQr();
};
