#pragma once

#include "framework/forms/prg_mnt_ctrl.h"
#include "framework/forms/prg_mnt_dtl_decl.h"
#include "framework/forms/prg_mnt_grd.h"

// A grid that edits the rows there are: no insert, no delete, no detail, the
// first column read-only; a row started anyhow is cancelled at once.
class TfrmEcrPrgSam5200Grd : public TFrmEcrPrgMntGrd {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5200Grd(QWidget *AOwner = nullptr);

    void FormActivate() override;
    void tblToUseNewRecord(db::DataSet &DataSet) override;
};

// The clerk record; the description's limit by the generation.
class TFrmEcrPrgSam5200ClerkFm : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5200ClerkFm(QWidget *AOwner = nullptr);
    void FormActivate() override;
};

// The group record; a group number outside 1 to 20 is pointed out at every activation.
class TFrmEcrPrgSam5200GroupFm : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5200GroupFm(QWidget *AOwner = nullptr);
    void FormActivate() override;
};

// A stock record: its PLU's code and description, and the count (at most 9999.99).
class TfrmEcrPrgSam5200PLUStock : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5200PLUStock(QWidget *AOwner = nullptr);

    QLabel *lblDescription;

    void FormActivate() override;
    // A count above 9999.99 is said and cut to 9999.99.
    void edtCountExit();
};

// The preamble, postamble and endorsement messages.
class TFrmEcrPrgSam5200LogoDescr : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5200LogoDescr(QWidget *AOwner = nullptr);
};
