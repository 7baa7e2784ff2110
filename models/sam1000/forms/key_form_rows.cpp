/*
 * Holds the row tables behind the function-key forms and registers each form under its class name.
 * Rows that share a control name describe one widget: the first row whose key runs hold the form's
 * key supplies its caption, column and bit. The form class builds widgets from these rows, keeps
 * pointers to them and reads them again on show, load and OK, so the tables are static data that
 * must outlive every form. Check and Choice rows use only the bits 64, 32, 16, 4, 2 and 1, one per
 * control.
 */
#include "framework/forms/form_classes.h"
#include "models/sam1000/forms/key_forms.h"
#include "models/sam1000/forms/rate_forms.h"

// The function-key forms as rows: per control the column and bit it edits
// and its caption for each run of keys.
namespace sam1000 {

namespace {

using K = TKeyControl;

// Key runs.
const TKeyRun kKeyIs[] = {{169, 169}, {209, 209}, {213, 213}};
// Leaves out 169, 209 and 213, whose X-only box is on bit 32, and 206 and 244, which give bit 64
// another caption. If a key stood in two runs of the same control, only the earlier row would
// count, because FormShow skips a control that is already shown.
const TKeyRun kXOnly2[] = {{13, 13}, {57, 57}, {59, 67}, {156, 156}, {170, 189}, {192, 192}, {207, 207},
                           {211, 212}, {235, 238}, {246, 247}};
const TKeyRun k206[] = {{206, 206}}, k244[] = {{244, 244}};
// The union of the sets used in dtl2, with neighbours merged: 169 joins 170 to 189, 206 joins 207,
// and 213 joins 211 to 212. A key added to a row's set must be added here too, or FormShow reports
// it as unsupported and shows none of its rows.
const TKeyRun kDtl2[] = {{13, 13}, {57, 57}, {59, 67}, {156, 156}, {169, 189}, {192, 192}, {206, 207}, {209, 209},
                         {211, 213}, {235, 238}, {244, 244}, {246, 247}};

// For 169, 209 and 213 bit 64 belongs to the Key Is list, so their X-only box moves to bit 32. The
// list leaves SetIsSecond false, so a set bit reads Stay Down and a clear one Pop Up. Key 169 with
// Pattern1 = 96 (64 + 32) shows the box checked and Stay Down.
const K dtl2[] = {
    {"ChkBox1", K::Check, "Allow in X Only", "Pattern1", 32, kKeyIs},
    {"ChkBox1", K::Check, "Allow in X Only", "Pattern1", 64, kXOnly2},
    {"ChkBox1", K::Check, "Print Reprint on Receipt", "Pattern1", 64, k206},
    {"ChkBox1", K::Check, "Allow Split Pricing", "Pattern1", 64, k244},
    {.Name = "cbxKeyIs", .Kind = K::Choice, .Caption = "Key Is", .Column = "Pattern1", .Mask = 64, .Keys = kKeyIs,
     .LabelName = "lblCombobox", .First = "Stay Down", .Second = "Pop Up"},
};

// Key 231 is absent here but present in kPlain3, so it gets both check boxes and no HALO edit.
const TKeyRun kHalo3[] = {{52, 52}, {151, 155}, {201, 205}, {241, 241}};
const TKeyRun k148[] = {{148, 148}}, k191[] = {{191, 191}}, k231[] = {{231, 231}}, k251[] = {{251, 251}};
// Keys with the usual captions. 148, 191 and 251 put other captions on the same two bits; their
// rows come later in dtl3, so a key added here as well would lose them.
const TKeyRun kPlain3[] = {{52, 52}, {151, 155}, {201, 205}, {231, 231}, {241, 241}};

// Each box keeps its bit for all keys, 64 for chkXOnly and 32 for chkCompValid; only the captions
// vary. Key 251 with Pattern1 = 32 shows Skip Group Link #1 clear and Skip Descriptor checked.
const K dtl3[] = {
    {.Name = "edtHalo", .Kind = K::Halo, .Caption = "Halo", .Keys = kHalo3, .LabelName = "Label2"},
    {"chkXOnly", K::Check, "Allow in X only", "Pattern1", 64, kPlain3},
    {"chkXOnly", K::Check, "Enter at Start of Sale", "Pattern1", 64, k148},
    {"chkXOnly", K::Check, "Print Chk Auto Services Check", "Pattern1", 64, k191},
    {"chkXOnly", K::Check, "Skip Group Link #1", "Pattern1", 64, k251},
    {"chkCompValid", K::Check, "Compulsory Validation", "Pattern1", 32, kPlain3},
    {"chkCompValid", K::Check, "Compulsory P/Bal", "Pattern1", 32, k148},
    {"chkCompValid", K::Check, "Print Cons. # on Guest Chk", "Pattern1", 32, k191},
    {"chkCompValid", K::Check, "Skip Descriptor", "Pattern1", 32, k251},
};

const TKeyRun k16[] = {{16, 16}}, k19[] = {{19, 19}}, k22[] = {{22, 22}}, k23[] = {{23, 23}}, k56[] = {{56, 56}},
                     k118[] = {{118, 118}}, k190[] = {{190, 190}}, k242[] = {{242, 242}};
// Key 56 uses bit 64 for a different option, and 23 and 190 keep a number in Pattern1, so these
// three stay out.
const TKeyRun kAllowX4[] = {{16, 16}, {19, 19}, {22, 22}, {118, 118}, {242, 242}};
// Key 22 is missing because its bit 32 is the HALO override; its compulsory validation is bit 16,
// under CheckBox3.
const TKeyRun kValid4[] = {{16, 16}, {19, 19}, {118, 118}, {242, 242}};
const TKeyRun kHalo4[] = {{16, 16}, {22, 22}, {118, 118}};
// Every key named by a row of dtl4. 22 and 23 form one run although they share no control.
const TKeyRun kDtl4[] = {{16, 16}, {19, 19}, {22, 23}, {56, 56}, {118, 118}, {190, 190}, {242, 242}};

// Edit1 reads Pattern1 in two ways. For key 23 the number is the high four bits: 0x30 loads as 3,
// and typing 5 stores 5 << 4 = 80. For key 190 it is the whole column, limited to 40. No check box
// covers either key, so here a number does not share its column with option bits.
const K dtl4[] = {
    {"CheckBox1", K::Check, "Allow in X Only", "Pattern1", 64, kAllowX4},
    {"CheckBox1", K::Check, "Comp. after Beginning Guest Chk", "Pattern1", 64, k56},
    {"CheckBox2", K::Check, "Compulsory Validation", "Pattern1", 32, kValid4},
    {"CheckBox2", K::Check, "Allow HALO Override in X Only", "Pattern1", 32, k22},
    {"CheckBox2", K::Check, "Compulsory for All Sales", "Pattern1", 32, k56},
    {"CheckBox3", K::Check, "Print Receipt", "Pattern1", 16, k16},
    {"CheckBox3", K::Check, "Auto Deduction of Tip from Cash", "Pattern1", 16, k19},
    {"CheckBox3", K::Check, "Compulsory Validation", "Pattern1", 16, k22},
    {"CheckBox3", K::Check, "Print on KP", "Pattern1", 16, k56},
    {"CheckBox3", K::Check, "Add to Net Grand Total", "Pattern1", 16, k118},
    {"CheckBox3", K::Check, "Affect on Projection", "Pattern1", 16, k242},
    {"CheckBox4", K::Check, "Print on Receipt", "Pattern1", 4, k56},
    {"CheckBox4", K::Check, "Skip Adjustment of PLU Total", "Pattern1", 4, k118},
    {"CheckBox5", K::Check, "Default Price Level Only", "Pattern1", 2, k118},
    {.Name = "Edit1", .Kind = K::Number, .Caption = "Printing Port #", .Column = "Pattern1", .Mask = 0xF0,
     .Keys = k23, .LabelName = "lblPrint", .MaxLength = 1, .Shift = 4},
    {.Name = "Edit1", .Kind = K::Number, .Caption = "Output Printer#", .Column = "Pattern1", .Keys = k190,
     .LabelName = "lblPrint", .MaxLength = 2, .Max = 40},
    {.Name = "edtHalo", .Kind = K::Halo, .Caption = "Halo", .Keys = kHalo4, .LabelName = "Label2"},
};

// Six tax boxes on Column's bits 6, 5, 4, 2, 1, 0 under a heading.
#define TAX_BOXES(Column, Keys)                                                                   \
    {"chkTax1", K::Check, "Tax 1", Column, 64, Keys}, {"chkTax2", K::Check, "Tax 2", Column, 32, Keys},      \
        {"chkTax3", K::Check, "Tax 3", Column, 16, Keys}, {"chkTax4", K::Check, "Tax 4", Column, 4, Keys},   \
        {"chkTax5", K::Check, "Tax 5", Column, 2, Keys}, {"chkTax6", K::Check, "Tax 6", Column, 1, Keys}

const TKeyRun kModifiers[] = {{136, 145}}, k147[] = {{147, 147}}, k193[] = {{193, 193}}, k224[] = {{224, 224}};
// For these two keys the tax boxes take all six option bits of Pattern1, which pushes their other
// options into Pattern2.
const TKeyRun kTaxed5[] = {{193, 193}, {224, 224}};
const TKeyRun kDtl5[] = {{136, 145}, {147, 147}, {193, 193}, {224, 224}};

// The column depends on the key as well as on the control. CheckBox7 is bit 64 of Pattern1 for 136
// to 145 and for 147, but of Pattern2 for 193 and 224, where Tax 1 has that bit of Pattern1. Edit1
// is Pattern2 for 136 to 145 and Pattern3 for 147, whose Pattern2 holds two boxes. Its length
// limit lets 20 be typed; checkMax then turns it into 14.
const K dtl5[] = {
    {"grpExempt", K::Heading, "Taxable by", nullptr, 0, k193},
    {"grpExempt", K::Heading, "Exempt Taxes", nullptr, 0, k224},
    TAX_BOXES("Pattern1", kTaxed5),
    {"CheckBox7", K::Check, "Allow in X Only", "Pattern1", 64, kModifiers},
    {"CheckBox7", K::Check, "Allow No Sale Function", "Pattern1", 64, k147},
    {"CheckBox7", K::Check, "Allow in X Only", "Pattern2", 64, k193},
    {"CheckBox7", K::Check, "Non Add# Compulsory", "Pattern2", 64, k224},
    {"CheckBox1", K::Check, "Key Modifies Descriptor Only", "Pattern1", 32, kModifiers},
    {"CheckBox1", K::Check, "Allow Non Add Function", "Pattern1", 32, k147},
    {"CheckBox1", K::Check, "Compulsory Validation", "Pattern2", 32, k224},
    {"CheckBox2", K::Check, "Print Decriptor on Guest Check", "Pattern1", 16, kModifiers},
    {"CheckBox2", K::Check, "No Sale in X Only", "Pattern1", 16, k147},
    {"CheckBox3", K::Check, "Print Descriptor on Receipt", "Pattern1", 4, kModifiers},
    {"CheckBox3", K::Check, "No Sale inactive after Non Add Entry", "Pattern1", 4, k147},
    {"CheckBox4", K::Check, "Print Descriptor on KP", "Pattern1", 2, kModifiers},
    {"CheckBox4", K::Check, "Compulsory Valid on No Sale", "Pattern1", 2, k147},
    {"CheckBox5", K::Check, "Enforce Non-Add at Beginning of Sale", "Pattern1", 1, k147},
    {"CheckBox6", K::Check, "Comp. Non Add# must match HALO digits", "Pattern2", 64, k147},
    {"CheckBox8", K::Check, "Print on Receipt", "Pattern2", 32, k147},
    {.Name = "Edit1", .Kind = K::Number, .Caption = "Key affects Digit 1-14 of PLU #", .Column = "Pattern2",
     .Keys = kModifiers, .LabelName = "lblEdit1", .MaxLength = 6, .Max = 14},
    {.Name = "Edit1", .Kind = K::Number, .Caption = "Halo Digits for Non-Add Entry", .Column = "Pattern3",
     .Keys = k147, .LabelName = "lblEdit1", .MaxLength = 6, .Max = 14},
    {.Name = "Edit2", .Kind = K::Number, .Caption = "Value of Digit added to PLU", .Column = "Pattern3",
     .Keys = kModifiers, .LabelName = "lblEdit2", .MaxLength = 1},
    {.Name = "edtHalo", .Kind = K::Halo, .Caption = "Halo", .Keys = k224, .LabelName = "Label2"},
};

const TKeyRun kRecall[] = {{197, 200}}, kStore[] = {{214, 217}};
// Serves both as the form's known keys and as the key set of chkXOnly, the one option that both
// groups share unchanged.
const TKeyRun kDtl6[] = {{197, 200}, {214, 217}};

// The same stored value means different things to the two groups. Pattern1 = 65 (64 + 1) shows
// Enforce Seat # and Assign Check# by Register for key 197, but Tax 1 and Tax 6 for key 214.
// Pattern4 is a whole number for both, limited to 10 for the first group and to 40 for the second.
const K dtl6[] = {
    {"CheckBox1", K::Check, "Enforce Seat #", "Pattern1", 64, kRecall},
    {"CheckBox2", K::Check, "Require Table Entry", "Pattern1", 32, kRecall},
    {"CheckBox3", K::Check, "Allow Multiple Checks for each Table", "Pattern1", 16, kRecall},
    {"CheckBox4", K::Check, "Require Guest Count Entry", "Pattern1", 4, kRecall},
    {"CheckBox5", K::Check, "Compulsory Check# for All Sales", "Pattern1", 2, kRecall},
    {"CheckBox6", K::Check, "Assign Check# by Register", "Pattern1", 1, kRecall},
    {"grpExempt", K::Heading, "Exempt Taxes", nullptr, 0, kStore},
    TAX_BOXES("Pattern1", kStore),
    {"CheckBox7", K::Check, "Opening Employ has Excl Access to Chk", "Pattern2", 64, kRecall},
    {"CheckBox7", K::Check, "Compulsory Validation", "Pattern2", 64, kStore},
    {"CheckBox8", K::Check, "Print on Receipt", "Pattern2", 32, kRecall},
    {"CheckBox8", K::Check, "Compulsory Non-Add#", "Pattern2", 32, kStore},
    {"CheckBox9", K::Check, "Print On Journal", "Pattern2", 16, kRecall},
    {"CheckBox9", K::Check, "Print On Receipt", "Pattern2", 16, kStore},
    {"CheckBox10", K::Check, "Print Check# on KP", "Pattern2", 4, kRecall},
    {"CheckBox10", K::Check, "Print On Detail", "Pattern2", 4, kStore},
    {"CheckBox11", K::Check, "Drive Thru Enabled", "Pattern2", 2, kRecall},
    {"CheckBox11", K::Check, "Service of Negative Balance in X Only", "Pattern2", 2, kStore},
    {"CheckBox12", K::Check, "Print Receipt after Store Check", "Pattern2", 1, kRecall},
    {"CheckBox12", K::Check, "Enable Drive Thru Option", "Pattern2", 1, kStore},
    {"chkXOnly", K::Check, "Allow in X Only", "Pattern3", 64, kDtl6},
    {"CheckBox13", K::Check, "Scan Check", "Pattern3", 32, kRecall},
    {.Name = "Edit1", .Kind = K::Number, .Caption = "Length of Check# in Digits", .Column = "Pattern4",
     .Keys = kRecall, .LabelName = "lblEdit1", .MaxLength = 2, .Max = 10},
    {.Name = "Edit1", .Kind = K::Number, .Caption = "Hard Check Printer #", .Column = "Pattern4", .Keys = kStore,
     .LabelName = "lblEdit1", .MaxLength = 2, .Max = 40},
    {.Name = "edtHalo", .Kind = K::Halo, .Caption = "Halo", .Keys = kStore, .LabelName = "Label2"},
};

const TKeyRun k18[] = {{18, 18}}, k21[] = {{21, 21}}, kMisc[] = {{119, 134}};
// Key 18 stays out because its port fills the whole of Pattern3, while these keys keep options in
// the bits above the port.
const TKeyRun kCheckMisc[] = {{21, 21}, {119, 134}};
const TKeyRun kDtl7[] = {{18, 18}, {21, 21}, {119, 134}};

// For 21 and 119 to 134 the port shares Pattern3 with bits 64 and 32, which works only because OK
// writes numbers before bits. Key 120 with 99 (64 + 32 + 3) shows both boxes checked and port 3.
// Changing the port to 5 first makes the column 5, then the boxes set their bits again, giving
// 101.
const K dtl7[] = {
    {.Name = "edtHalo", .Kind = K::Halo, .Caption = "Halo", .Keys = kDtl7, .LabelName = "Label2"},
    {"grpExempt", K::Heading, "Exempt Taxes", nullptr, 0, kDtl7},
    TAX_BOXES("Pattern1", kDtl7),
    {"CheckBox1", K::Check, "Open Drawer", "Pattern2", 64, kDtl7},
    {"CheckBox2", K::Check, "Compulsory Validation", "Pattern2", 32, kDtl7},
    {"CheckBox3", K::Check, "Amount Tend Compulsory", "Pattern2", 16, kDtl7},
    {"CheckBox4", K::Check, "Disable Under Tendering", "Pattern2", 4, kDtl7},
    {"CheckBox5", K::Check, "Allow Under Tendering in X Only", "Pattern2", 2, kDtl7},
    {"CheckBox6", K::Check, "Non-Add# Entry Compulsory", "Pattern2", 1, kCheckMisc},
    // The cash key's port is the whole option; the others' the low four bits, their options above.
    {.Name = "edtPort", .Kind = K::Number, .Caption = "Coin Changer Port #", .Column = "Pattern3", .Keys = k18,
     .LabelName = "lblPort", .MaxLength = 1, .Max = 7},
    {.Name = "edtPort", .Kind = K::Number, .Caption = "Coin Changer Port #", .Column = "Pattern3", .Mask = 15,
     .Keys = kCheckMisc, .LabelName = "lblPort", .MaxLength = 1, .Max = 7},
    {.Name = "cbxHalo", .Kind = K::Choice, .Caption = "Halo", .Column = "Pattern3", .Mask = 64, .Keys = k21,
     .LabelName = "Label3", .First = "Change", .Second = "Tender"},
    {"CheckBox7", K::Check, "Compulsory Chk Endorsement", "Pattern3", 32, k21},
    {"CheckBox7", K::Check, "Allow Over Tender", "Pattern3", 64, kMisc},
    {"CheckBox8", K::Check, "Connect to EFT Terminal", "Pattern3", 32, kMisc},
    {.Name = "edtKey", .Kind = K::Number, .Caption = "EFT Terminal Trans Key", .Column = "Pattern4",
     .Keys = kMisc, .LabelName = "lblKey", .MaxLength = 1},
};

// Rows without runs apply to every key. The override fills all of Pattern3; it has no Max, so its
// length of one character is what keeps it within 0 to 9.
const K dtl8[] = {
    {"grpExempt", K::Heading, "Exempt Taxes"},
    TAX_BOXES("Pattern1", {}),
    {"chkCompValid", K::Check, "Compulsory Validation", "Pattern2", 64},
    {.Name = "edtOverride", .Kind = K::Number, .Caption = "KP Period Override", .Column = "Pattern3",
     .LabelName = "Label2", .MaxLength = 1},
};

// SetIsSecond turns the list round compared with Key Is in dtl2: here a set bit 64 reads Pop Up
// and a clear one Stay Down. Dropping the flag would swap the meaning of rows already stored.
const K dtl9[] = {
    {.Name = "cbxPeriod", .Kind = K::Choice, .Caption = "Routing Period is", .Column = "Pattern1", .Mask = 64,
     .LabelName = "lblPeroid", .First = "Stay Down", .Second = "Pop Up", .SetIsSecond = true},
    {"chkActiveX", K::Check, "Active in X only", "Pattern1", 32},
};

// The boxes have empty captions because the heading carries the tax numbers. Their bits follow the
// same order as TAX_BOXES, so Pattern1 = 20 (16 + 4) exempts taxes 3 and 4.
const K dtl11[] = {
    {"lblRate", K::Heading, "Exempt Tax  1   2   3   4   5   6"},
    {"chkExempt1", K::Check, "", "Pattern1", 64}, {"chkExempt2", K::Check, "", "Pattern1", 32},
    {"chkExempt3", K::Check, "", "Pattern1", 16}, {"chkExempt4", K::Check, "", "Pattern1", 4},
    {"chkExempt5", K::Check, "", "Pattern1", 2},  {"chkExempt6", K::Check, "", "Pattern1", 1},
    {"chkActiveX", K::Check, "Active in X Only", "Pattern2", 64},
    {"chkBeforeTend", K::Check, "Compulsory before Tender", "Pattern2", 32},
    {"chkValidation", K::Check, "Compulsory Validation", "Pattern2", 16},
    {"chkAdvance", K::Check, "Advance Consec# at Final Tender", "Pattern2", 4},
};

const K dtl12[] = {{"chkActiveX", K::Check, "Active in X Only", "Pattern1", 64}};

// Bit 1 set means kg and clear means lb, so a row whose Pattern1 is 0 or empty shows lb.
const K scale[] = {
    {"CheckBox1", K::Check, "Active in X Only", "Pattern1", 64},
    {"CheckBox2", K::Check, "Allow Manual Entry of Weight", "Pattern1", 32},
    {"CheckBox3", K::Check, "Inhibit Tare Weight Entry", "Pattern1", 16},
    {"CheckBox4", K::Check, "Tare Entry in X Only", "Pattern1", 4},
    {"CheckBox5", K::Check, "Compulsory Tare Entry", "Pattern1", 2},
    {.Name = "ComboBox1", .Kind = K::Choice, .Caption = "Weight Symbol", .Column = "Pattern1", .Mask = 1,
     .LabelName = "Label2", .First = "kg", .Second = "lb"},
};

// Firmware 3.24 on: no manual weight entry, the boxes renumbered.
const K scale324[] = {
    {"CheckBox1", K::Check, "Active in X Only", "Pattern1", 64},
    {"CheckBox3", K::Check, "Inhibit Tare Weight Entry", "Pattern1", 16},
    {"CheckBox4", K::Check, "Tare Entry in X Only", "Pattern1", 4},
    {"CheckBox5", K::Check, "Compulsory Tare Entry", "Pattern1", 2},
    {.Name = "ComboBox1", .Kind = K::Choice, .Caption = "Weight Symbol", .Column = "Pattern1", .Mask = 1,
     .LabelName = "Label2", .First = "kg", .Second = "lb"},
};

// Bit 16 set gives change in cash, clear in food stamps. cbxConnectEft is a check box in spite of
// its prefix, and its name must match the EftBox entry in declared, which ties it to the ROM name.
const K fdsTend[] = {
    {.Name = "edtHalo", .Kind = K::Halo, .Caption = "Halo", .LabelName = "Label2"},
    {"grpExempt", K::Heading, "Exempt Taxes"},
    TAX_BOXES("Pattern1", {}),
    {"CheckBox1", K::Check, "Open Drawer", "Pattern2", 64},
    {"CheckBox2", K::Check, "Allow Decimal Entry", "Pattern2", 32},
    {.Name = "cbxFDS", .Kind = K::Choice, .Caption = "Food Stamp Change", .Column = "Pattern2", .Mask = 16,
     .LabelName = "Label3", .First = "Cash", .Second = "Food Stamp"},
    {"CheckBox3", K::Check, "Allow Over-Tender", "Pattern2", 4},
    {"cbxConnectEft", K::Check, "Connect EFT Term", "Pattern2", 2},
};

// The drawer number is the whole of Pattern2, one digit long and without a maximum.
const K currConv[] = {
    {"CheckBox1", K::Check, "Change is Foreign Currency", "Pattern1", 64},
    {.Name = "edtLnkd", .Kind = K::Number, .Caption = "Linked Drawer #", .Column = "Pattern2", .LabelName = "Label3",
     .MaxLength = 1},
};

// The Tip is list holds bit 64 of Pattern1, so the rates sit one place lower than in TAX_BOXES and
// rate 6 moves to bit 64 of Pattern2. A tip taxable by rates 1 and 6 has 32 in Pattern1 and 64 in
// Pattern2. Both lists set SetIsSecond, so set bits mean Percentage and Open.
const K tip[] = {
    {.Name = "cbxAmt", .Kind = K::Choice, .Caption = "Tip is", .Column = "Pattern1", .Mask = 64, .LabelName = "lblAmt",
     .First = "Amount", .Second = "Percentage", .SetIsSecond = true},
    {"lblRate", K::Heading, "Tip is Taxable by Rate 1   2   3   4   5   6"},
    {"chkRate1", K::Check, "", "Pattern1", 32}, {"chkRate2", K::Check, "", "Pattern1", 16},
    {"chkRate3", K::Check, "", "Pattern1", 4},  {"chkRate4", K::Check, "", "Pattern1", 2},
    {"chkRate5", K::Check, "", "Pattern1", 1},  {"chkRate6", K::Check, "", "Pattern2", 64},
    {"chkMisc", K::Check, "Must be Paid by Misc Tend after Tip", "Pattern2", 32},
    {"chkGrossTotals", K::Check, "Tip Amount adds to Net & Gross Totals", "Pattern2", 16},
    {"chkCharge", K::Check, "Charge Tip is Deducted from Cash", "Pattern2", 4},
    {.Name = "cbxOpen", .Kind = K::Choice, .Caption = "", .Column = "Pattern2", .Mask = 2, .First = "Preset",
     .Second = "Open", .SetIsSecond = true},
};

// The four lists share the caption Function and differ only by name, bit and entries. A set bit
// picks the first entry: Pattern2 = 18 (16 + 2) reads Sale, Percent, Plus, Preset, with both boxes
// clear. Open is the set state here as it is in tip, although the entries there stand in the other
// order.
const K perc[] = {
    {"grpExempt", K::Heading, "Taxable"},
    TAX_BOXES("Pattern1", {}),
    {"CheckBox1", K::Check, "Inactive", "Pattern2", 64},
    {"CheckBox2", K::Check, "Active in X Only", "Pattern2", 32},
    {.Name = "ComboBox1", .Kind = K::Choice, .Caption = "Function", .Column = "Pattern2", .Mask = 16,
     .LabelName = "Label3", .First = "Sale", .Second = "Item"},
    {.Name = "ComboBox2", .Kind = K::Choice, .Caption = "Function", .Column = "Pattern2", .Mask = 4,
     .LabelName = "Label4", .First = "Amount", .Second = "Percent"},
    {.Name = "ComboBox3", .Kind = K::Choice, .Caption = "Function", .Column = "Pattern2", .Mask = 2,
     .LabelName = "Label5", .First = "Plus", .Second = "Minus"},
    {.Name = "ComboBox4", .Kind = K::Choice, .Caption = "Function", .Column = "Pattern2", .Mask = 1,
     .LabelName = "Label6", .First = "Open", .Second = "Preset"},
    {"CheckBox3", K::Check, "Compulsory Validation", "Pattern3", 64},
    {"CheckBox4", K::Check, "Preset Override", "Pattern3", 32},
    {"CheckBox5", K::Check, "Preset Override in X Only", "Pattern3", 16},
    {"CheckBox6", K::Check, "Key Nets Item Total", "Pattern3", 4},
    {"CheckBox7", K::Check, "Food Stamp Eligible", "Pattern3", 2},
    {"CheckBox8", K::Check, "Multi Sale Coupons W/O Subtotal", "Pattern3", 1},
    {"CheckBox9", K::Check, "Only One Discount Per Transaction", "Pattern4", 64},
    {"CheckBox10", K::Check, "Key Is \"Do It\" Discount Function", "Pattern4", 32},
};

#undef TAX_BOXES

// Each entry joins an object name, its rows and the keys it accepts. Entries without a key set
// accept every key: in dtl3 a key that no row names shows just the descriptor, with no message.
// The spans point at the arrays above and copy nothing. The empty braces in the last entry mean
// every key and are needed to reach EftBox.
const TKeyForm declared[] = {
    {"frmEcrPrgSam1000FnctKeyDtl2", dtl2, kDtl2},
    {"frmEcrPrgSam1000FnctKeyDtl3", dtl3},
    {"frmEcrPrgSam1000FnctKeysDtl4", dtl4, kDtl4},
    {"frmEcrPrgSam1000FnctKeyDtl5", dtl5, kDtl5},
    {"frmEcrPrgSam1000FnctKeyDtl6", dtl6, kDtl6},
    {"frmEcrPrgSam1000FnctKeyDtl7", dtl7, kDtl7},
    {"frmEcrPrgSam1000FnctKeyDtl8", dtl8},
    {"frmEcrPrgSam1000FnctKeyDtl9", dtl9},
    {"frmEcrPrgSam1000FnctKeyDtl11", dtl11},
    {"frmEcrPrgSam1000FnctKeyDtl12", dtl12},
    {"frmEcrPrgSam1000FnctKeyScale", scale},
    {"frmEcrPrgSam1000FnctKeyScale324", scale324},
    {"frmEcrPrgSam1000FnctKeyFDSTend", fdsTend, {}, "cbxConnectEft"},
};

} // namespace

// Kept out of declared because this form is registered by its own class. The local static is built
// on the first call and lives until the program ends, so a form may hold the returned reference.
const TKeyForm &CurrConvForm()
{
    static const TKeyForm form{"frmEcrPrgSam1000FnctKeyCurrConv", currConv};
    return form;
}

// The rows called tip belong to the form named Dtl10; as with the other two functions here, no key
// set is given, so every key is accepted.
const TKeyForm &TipForm()
{
    static const TKeyForm form{"frmEcrPrgSam1000FnctKeyDtl10", tip};
    return form;
}

// Hands out one shared description; callers get a reference to const and cannot alter the rows.
const TKeyForm &PercForm()
{
    static const TKeyForm form{"frmEcrPrgSam1000FnctKeyPerc", perc};
    return form;
}

} // namespace sam1000

// Takes two routes: forms with a class of their own are registered by type, and those in declared
// share TfrmEcrPrgSam1000FnctKeyForm and differ only in the rows handed to it. A form that needs
// nothing beyond rows therefore takes just a new entry in declared.
void RegisterSam1000KeyForms()
{
    RegisterPrgForm<TfrmEcrPrgSam1000FnctKeyDtl1>("TfrmEcrPrgSam1000FnctKeyDtl1");
    // The lambda keeps a reference to the array element, not to a loop copy, so it stays valid
    // after this function returns. Prefixing T turns the object name into the class name:
    // frmEcrPrgSam1000FnctKeyDtl8 becomes TfrmEcrPrgSam1000FnctKeyDtl8.
    for (const sam1000::TKeyForm &form : sam1000::declared)
        RegisterPrgFormClass(std::string("T") + form.Name, [&form](QWidget *AOwner) -> TFrmEcrPrgMnt * {
            return new TfrmEcrPrgSam1000FnctKeyForm(AOwner, form);
        });
    RegisterPrgForm<TfrmEcrPrgSam1000FnctKeyCurrConv>("TfrmEcrPrgSam1000FnctKeyCurrConv");
    RegisterPrgForm<TfrmEcrPrgSam1000FnctKeyDtl10>("TfrmEcrPrgSam1000FnctKeyDtl10");
    RegisterPrgForm<TfrmEcrPrgSam1000FnctKeyPerc>("TfrmEcrPrgSam1000FnctKeyPerc");
}
