#pragma once

#include "models/sam1000/forms/key_forms.h"

// The key forms whose HALO the form scales: currency conversion (a rate of
// up to seven decimals held as HALO digits and their count in Pattern3),
// tips (an amount or a percentage) and discounts (an amount or a percentage
// in tenths).

class TfrmEcrPrgSam1000FnctKeyCurrConv : public TfrmEcrPrgSam1000FnctKeyForm {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000FnctKeyCurrConv(QWidget *AOwner = nullptr);

    QLineEdit *edtRate, *edtDecs;

    // A rate the clerk changed above 99999999: "Max Value is 99,999,999" and
    // the maximum. A rate left as shown keeps the stored HALO and decimals.
    // Leaving the rate, and OK, then refuse one that is no number or has
    // more than the seven decimals the register keeps.
    void Validate();

protected:
    void LoadRules() override;
    bool CheckRules() override;
    void SaveRules() override;

private:
    long long FDigits = 0;
    int FDecimals = 0;
};

class TfrmEcrPrgSam1000FnctKeyDtl10 : public TfrmEcrPrgSam1000FnctKeyForm {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000FnctKeyDtl10(QWidget *AOwner = nullptr);

    QLabel *lblHalo;
    QLineEdit *edtHaloPerc;

    // The label and the check of the mode chosen.
    void cbxAmtChange();
    // An amount or percentage the clerk changed above 99 % or 99999.99: the
    // message and the maximum. One left as shown (the mode too) keeps the
    // stored HALO, whole. Leaving the entry, and OK, then refuse an amount
    // beyond the cent and a percentage beyond the whole, which the register
    // does not keep.
    void Validate();

protected:
    void LoadRules() override;
    bool CheckRules() override;
    void SaveRules() override;

private:
    bool percentage() const;
    // The entry read into FTyped as the register keeps it; false with the
    // message and the focus on the entry.
    bool haloTyped();
    double FTyped = 0;
};

class TfrmEcrPrgSam1000FnctKeyPerc : public TfrmEcrPrgSam1000FnctKeyForm {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000FnctKeyPerc(QWidget *AOwner = nullptr);

    QLineEdit *edtHalo;

    // The stored HALO against the mode chosen: above 99999.99 (amount) or
    // 999.99 (percent) the message and the maximum. A HALO and mode the
    // clerk left as shown keep the stored HALO. Leaving the entry, and OK,
    // refuse a number typed that HALO's bytes cannot hold (an amount above
    // 999999.99 or beyond the cent, a percent above 99999.999 or beyond the
    // thousandth).
    void Validate();

protected:
    void LoadRules() override;
    bool CheckRules() override;
    void SaveRules() override;

private:
    bool percent() const;
    // The entry read into FTyped as the register keeps it; false with the
    // message and the focus on the entry.
    bool haloTyped();
    double FTyped = 0;
};
