#pragma once

#include "framework/forms/prg_mnt_dtl_decl.h"

// The cashier detail form: clerk number shown, secret code, drawer number
// and descriptor edited.
class TFrmEcrPrgSam5100CashierFm : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5100CashierFm(QWidget *AOwner = nullptr);
};

// The group detail form: group number, descriptor and the two flags.
class TFrmEcrPrgSam5100GroupFm : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5100GroupFm(QWidget *AOwner = nullptr);
    // After the base activation, a group numbered outside 1 to 20 shows
    // "Range of Groups is 1-20".
    void FormActivate() override;
};

// The cashier descriptor detail form: clerk number and descriptor.
class TFrmEcrPrgSam5100CashierDescFm : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5100CashierDescFm(QWidget *AOwner = nullptr);
};

// The group descriptor detail form: group number and descriptor.
class TFrmEcrPrgSam5100GroupDescFm : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5100GroupDescFm(QWidget *AOwner = nullptr);
};

// The PLU descriptor detail form: PLU number and descriptor.
class TFrmEcrPrgSam5100PLUDescFm : public TFrmEcrPrgMntDtlDecl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5100PLUDescFm(QWidget *AOwner = nullptr);
};
