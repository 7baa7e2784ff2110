#pragma once

#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

// The panels the tax editors of the families share, built under the control
// names each editor was designed with.

// Names of a tax table's dimensions panel and its controls ("edtFirstTax" and
// "lblFirstTax" are the same in every editor).
struct TTaxDimensionNames {
    const char *Panel;
    const char *NonRepeat, *NonRepeatLabel;
    const char *Repeat, *RepeatLabel;
    const char *NonTaxable, *NonTaxableLabel;
    const char *Update;
};

// The editor's members that get the controls, in the order of the names.
struct TTaxDimensions {
    QWidget *&Panel;
    QSpinBox *&NonRepeat, *&Repeat;
    QLineEdit *&NonTaxable, *&FirstTax;
    QPushButton *&Update;
};

// The dimensions of a tax table: the non-repeat and repeat break counts
// (together at most 60, the other count lowered when one is raised beyond it,
// while Loading is false), the non-taxable and first tax amounts (both "0.00")
// and the "Create/ Update Grid" button.
void NewTaxDimensions(QWidget *Parent, const TTaxDimensionNames &Names, const TTaxDimensions &Controls,
                      const bool &Loading);

// The rate panel "pnlRate" of an add-on or VAT tax: "Tax Rate" in "edtTaxRate".
QWidget *NewTaxRatePanel(QWidget *Parent, QLineEdit *&Rate);
// A rate as the rate entry shows it: to the thousandth the register keeps
// (8.125 as "8.125").
std::string TaxRateText(double Rate);

// The panel Name of the three "GST is taxable by Rate n" boxes (CheckPrefix
// followed by n), bound to the fields "GST Tax n"; Checks, when given, gets them.
QWidget *NewGstPanel(QWidget *Parent, const char *Name, const char *CheckPrefix, QCheckBox **Checks = nullptr);
