#pragma once

#include "framework/forms/prg_mnt_grd_qr.h"

// The PLU listing, landscape: every PLU field but the timestamps, in the
// table's order, headed by its field name, several lines to a PLU.
class TFrmEcrPrgSam600PLUQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam600PLUQr();
};
