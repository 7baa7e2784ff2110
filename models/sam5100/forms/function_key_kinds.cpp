/*
 * Describes the detail forms of the function keys as data, one kinds entry per form type, which
 * the code in function_keys.cpp turns into controls. In a digit table a row stands for one decimal
 * digit of the key's flag number, leftmost first, and its up to three boxes stand for the bits 1,
 * 2 and 4 of that digit. A kinds entry may add how the key's value is scaled, the value's label
 * and its entry length. Sam5100FuncKeyForms hands out the whole list, from which the key list
 * picks by position.
 */
#include "models/sam5100/forms/function_keys.h"

namespace {

using D = TFuncKeyDigit;
using F = TFuncKeyForm;

// Three rows make a three-digit number: CheckBox1, CheckBox5 and CheckBox9 ticked alone give 124.
const D type1[] = {
    {{{"CheckBox1", "Exempt Tax 1"}, {"CheckBox2", "Exempt Tax 2"}, {"CheckBox3", "Exempt Tax 3"}}},
    {{{"CheckBox4", "Exempt Tax 4"}, {"CheckBox5", "Cash Drwr Does Not Open"}, {"CheckBox6", "Validation Compulsory"}}},
    {{{"CheckBox7", "Amount Tender Compulsory"},
      {"CheckBox8", "Disable Undertendering"},
      {"CheckBox9", "Allow Overtend In X-Mode"}}},
};

// The first row has two boxes, so the bit worth 4 in that digit has no box and is kept as stored
// on saving.
const D type3[] = {
    {{{"CheckBox1", "Non-add # Compulsory"}, {"CheckBox2", "Allow Over Tendering"}}},
    {{{"CheckBox3", "Exempt Tax 1"}, {"CheckBox4", "Exempt Tax 2"}, {"CheckBox5", "Exempt Tax 3"}}},
    {{{"CheckBox6", "Exempt Tax 4"},
      {"CheckBox7", "Cash Drawer Does Not Open"},
      {"CheckBox8", "Validation Compulsory"}}},
    {{{"CheckBox9", "Amount Tender Compulsory"},
      {"CheckBox10", "Disable Under Tendering"},
      {"CheckBox11", "Allow Overtendering Only X-Mode"}}},
};

// Close to type3, but without its Allow Over Tendering box in the first row, so the same settings
// further down have box names numbered one lower.
const D type4[] = {
    {{{"CheckBox1", "Non-add # Compulsory"}}},
    {{{"CheckBox2", "Exempt Tax 1"}, {"CheckBox3", "Exempt Tax 2"}, {"CheckBox4", "Exempt Tax 3"}}},
    {{{"CheckBox5", "Exempt Tax 4"},
      {"CheckBox6", "Cash Drawer Does Not Open"},
      {"CheckBox7", "Validation Compulsory"}}},
    {{{"CheckBox8", "Amount Tender Compulsory"},
      {"CheckBox9", "Disable Undertendering"},
      {"CheckBox10", "Allow Overtendering"}}},
};

// Six digits: CheckBox7, the first box of the third row, adds 1000, and CheckBox16 in the last row
// adds 1.
const D type5[] = {
    {{{"CheckBox1", "Percent is by Tax1"}, {"CheckBox2", "Tax2"}, {"CheckBox3", "Tax3"}}},
    {{{"CheckBox4", "Tax4"}, {"CheckBox5", "Foodable"}, {"CheckBox6", "Positive"}}},
    {{{"CheckBox7", "Percent Key is Sale"}, {"CheckBox8", "Percent Key is Open"}, {"CheckBox9", "Percent Key is Amount"}}},
    {{{"CheckBox10", "Percent Key is Inactive"}, {"CheckBox11", "Active in X0mode Only"}, {"CheckBox12", "Valid Compulsory"}}},
    {{{"CheckBox13", "Allow Preset Override"},
      {"CheckBox14", "Allow Only 1 Time Subtotal Entry"},
      {"CheckBox15", "Allow Multiple Amount Discounts (Coupon) Without Pushing Subtotal"}}},
    {{{"CheckBox16", "Percent Key is Tip Key (Allow only sale, surcharge and in the Guest Check)"}}},
};

// Shared by types 6 and 9, so a change shows on both forms.
const D inactiveXOnlyValid[] = {
    {{{"CheckBox1", "Key is Inactive"}, {"CheckBox2", "Active in X-mode Only"}, {"CheckBox3", "Valid Compulsory"}}},
};

const D type7[] = {
    {{{"CheckBox1", "Tray Subtotal Receipt is Condensed"}}},
    {{{"chkBeforeTend", "Subtotal Required before Tender"},
      {"chkValidation", "Validation is Required"},
      {"chkConsec", "Consecutive # does advance during subtotal"}}},
};

const D type8[] = {
    {{{"CheckBox1", "Exempt Tax 1"}, {"CheckBox2", "Exempt Tax 2"}, {"CheckBox3", "Exempt Tax 3"}}},
    {{{"CheckBox4", "Exempt Tax 4"}, {"CheckBox5", "Valid Compulsory"}}},
};

// Row order fixes the digit: chkMustMatch adds 100, chkInactiveNonAdd 10 and chkInactive 1.
const D type10[] = {
    {{{"chkMustMatch", "Compulsory Non-add# Entry Must Match Number of Digits Set in HALO Program"}}},
    {{{"chkInactiveNonAdd", "Inactive After Non-add# Entry"},
      {"chkEnforce", "Enforce Non-add# Entry at Start of Sale"},
      {"chkNonAddProhibit", "Non-add# Entries are Prohibited"}}},
    {{{"chkInactive", "Inactive"}, {"chkXOnly", "Active in X-mode Only"}, {"chkValid", "Valid Compulsory"}}},
};

const D type11[] = {
    {{{"CheckBox1", "Weight Symbol for Manual Entry is KG"}}},
    {{{"CheckBox2", "Inactive"}, {"CheckBox3", "Active in X-mode Only"}, {"CheckBox4", "Allow Manual Entry of Weight"}}},
};

const D type12[] = {
    {{{"CheckBox1", "Exempt Tax 1"}, {"CheckBox2", "Exempt Tax 2"}, {"CheckBox3", "Exempt Tax 3"}}},
    {{{"CheckBox4", "Exempt Tax 4"}, {"CheckBox5", "Allow Decimal Entry"}, {"CheckBox6", "Food Stamp is Issued in Cash"}}},
    {{{"CheckBox7", "Cash Drawer Not Open"}}},
};

const D type13[] = {
    {{{"chkAnyTime", "P/BAL May Be Entered at Any Time"}, {"chkRequired", "P/BAL Required at beginning of Sale"}}},
};

const D type14[] = {{{{"CheckBox1", "Table # Compulsory"}}}};
const D type15[] = {{{{"CheckBox1", "Guest # Compulsory For Guest Check"}}}};

const D type16[] = {
    {{{"CheckBox1", "Exempt Tax 1"}, {"CheckBox2", "Exempt Tax 2"}, {"CheckBox3", "Exempt Tax 3"}}},
    {{{"CheckBox4", "Exempt Tax 4"}}},
};

// Position matters: Kind n in the key list takes entry n - 1, so entries may be neither reordered
// nor dropped. Types with an empty digit list show no boxes. The first letter of the class name is
// skipped to form the object name, which makes TfrmEcrPrgSam5100FuncKeysType1 into
// frmEcrPrgSam5100FuncKeysType1.
const F kinds[] = {
    {"TfrmEcrPrgSam5100FuncKeysType1", type1, F::Hundredths, "HALO"},
    {"TFrmEcrPrgSam5100FuncKeysType2", {}},
    {"TFrmEcrPrgSam5100FuncKeysType3", type3, F::Hundredths, "HALO"},
    {"TFrmEcrPrgSam5100FuncKeysType4", type4, F::Hundredths, "HALO"},
    {"TFrmEcrPrgSam5100FuncKeysType5", type5, F::Thousandths, "Rate or Amount", 6},
    {"TFrmEcrPrgSam5100FuncKeysType6", inactiveXOnlyValid},
    {"TFrmEcrPrgSam5100FuncKeysType7", type7},
    {"TFrmEcrPrgSam5100FuncKeysType8", type8},
    {"TFrmEcrPrgSam5100FuncKeysType9", inactiveXOnlyValid, F::Hundredths, "HALO"},
    {"TFrmEcrPrgSam5100FuncKeysType10", type10, F::Hundredths, "Number of Digits (0-8)"},
    {"TFrmEcrPrgSam5100FuncKeysType11", type11},
    {"TFrmEcrPrgSam5100FuncKeysType12", type12, F::Hundredths, "HALO"},
    {"TFrmEcrPrgSam5100FuncKeysType13", type13},
    {"TFrmEcrPrgSam5100FuncKeysType14", type14},
    {"TFrmEcrPrgSam5100FuncKeysType15", type15},
    {"TFrmEcrPrgSam5100FuncKeysType16", type16},
    {"TFrmEcrPrgSam5100FuncKeysType17", {}, F::ConversionRate, "Rate", 6},
    {"TFrmEcrPrgSam5100FuncKeysType18", {}, F::NotProgrammable},
};

} // namespace

std::span<const TFuncKeyForm> Sam5100FuncKeyForms()
{
    // The span refers to the static table, so it stays valid for the whole run.
    return kinds;
}
