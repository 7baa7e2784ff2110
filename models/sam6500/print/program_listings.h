#pragma once

#include "framework/forms/prg_mnt_grd_qr.h"

// The listings of the SAM6500 programs kept in grids.

// "PLU List": one labelled block of every PLU field per row, the taxes and
// link groups under their headings.
class TEcrPrgSamPluQr : public TFrmEcrPrgMntGrdQr {
public:
    TEcrPrgSamPluQr();
};

// The group listing: every group field but the age verification link;
// "Add To Group Total" prints whether the group adds to the group total.
class TfrmEcrPrgSamGroupQr : public TFrmEcrPrgMntGrdQr {
public:
    TfrmEcrPrgSamGroupQr();
};

// The cashier listing, landscape, the twenty link groups under one heading.
class TQrEcrPrgSam6500Cshr : public TFrmEcrPrgMntGrdQr {
public:
    TQrEcrPrgSam6500Cshr();
};

// The guest check listing.
class TfrmEcrPrgSamGstChkQr : public TFrmEcrPrgMntGrdQr {
public:
    TfrmEcrPrgSamGstChkQr();
};

// The macro listing, landscape: a block per macro, its fifty steps in
// columns of six.
class TFrmEcrPrgSam6500MacroQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam6500MacroQr();
};

// The NLU listing: the NLU program's one row, its 130 NLU codes numbered 1
// to 130 down four columns.
class TFrmEcrPrgSam6500NLUQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam6500NLUQr();
};

// Registers the listings under the class names the programs give.
void RegisterSam6500Listings();
