#pragma once

#include "framework/forms/prg_mnt_grd_qr.h"

// The listings of the SAM6500 programs kept in grids.

// "PLU List": one labelled block of every PLU field per row, the taxes and
// link groups under their headings.
class TEcrPrgSamPluQr : public TFrmEcrPrgMntGrdQr {
public:
    TEcrPrgSamPluQr();
};

// Registers the listings under the class names the programs give.
void RegisterSam6500Listings();
