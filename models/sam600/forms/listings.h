#pragma once

#include "framework/forms/prg_mnt_grd_qr.h"
#include "models/sam650/forms/part_forms.h"

// The group listing, landscape: number, description, the kitchen-video
// settings, the age verification and every flag of a group.
class TFrmEcrPrgSam600GroupQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam600GroupQr();
};

// The macro listing: the SAM650 one under the title "Macro".
class TFrmEcrPrgSam600MacroQr : public TFrmEcrPrgSam650MacroQr {
public:
    TFrmEcrPrgSam600MacroQr();
};
