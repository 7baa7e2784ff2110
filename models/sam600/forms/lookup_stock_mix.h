#pragma once

#include "framework/forms/prg_mnt_dtl_decl.h"
#include "framework/forms/prg_mnt_grd_qr.h"
#include "models/sam650/forms/detail_forms.h"
#include "models/sam650/forms/part_forms.h"

// A look-up key's eight PLU codes, each with the description of its PLU.
// A code that names no PLU of the machine is reported ("Invalid PLU") but
// kept as stored; only a code the user types is set to 0 when no PLU has it.
class TfrmEcrPrgSam600PLULookup : public TfrmEcrPrgSam650PLULookup {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam600PLULookup(QWidget *AOwner = nullptr);

    // The descriptions of the row's codes; one "Invalid PLU" message when
    // any of them names no PLU (the label of such a code says so).
    void FormActivate() override;
    // Leaving the code edit Index (0-based): a changed code that names no
    // PLU gets "Invalid PLU" and becomes 0.
    void CodeExit(int Index) override;

private:
    double FShown[kCodes] = {};  // each code as last checked
};

// The stock detail: the SAM650 one on the SAM600 PLU program.
class TfrmEcrPrgSam600Stk : public TfrmEcrPrgSam650Stk {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam600Stk(QWidget *AOwner = nullptr);
};

// A mix-and-match row: description, count and amount.
class TFrmEcrPrgSam600MixMatch : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam600MixMatch(QWidget *AOwner = nullptr);
};

// The look-up listing, landscape: each key's number and eight codes.
class TFrmEcrPrgSam600PLULookUpQr : public TFrmEcrPrgSam650PLULookupQr {
public:
    TFrmEcrPrgSam600PLULookUpQr();
};

// The mix-and-match listing: number, description, count and amount.
class TFrmEcrPrgSam600MixMatchQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam600MixMatchQr();
};
