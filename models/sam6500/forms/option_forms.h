#pragma once

#include "framework/forms/prg_mnt_dtl_decl.h"

// The SAM6500 P-mode option forms: declared controls, and "Max Digits"
// checked when it is left once the clerk changed it ("Max Value is 14", the
// edit then holding 14).
class TfrmEcrPrgSam6500PModeOptns : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    TfrmEcrPrgSam6500PModeOptns(QWidget *AOwner, const char *Name, std::span<const TDtlControl> Controls);

    void Validate();
};

// Registers the P-mode, print and S-mode option forms under their class names.
void RegisterSam6500OptionForms();
