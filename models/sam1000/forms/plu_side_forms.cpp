/*
 * Turns tables of controls, lists and limits into register forms, with classes of their own only
 * where construction or activation has extra work. Three declarations go straight to the
 * registrar, while stock count and stock minimum share one class that picks its declaration by a
 * flag. On activation that class follows the code to the PLU, and for the count also the PLU's
 * link to its status group, which decides whether a count may be entered. The two grids each lock
 * one column once their base has activated. RegisterSam1000PluSideForms ties the class names to
 * these forms.
 */
#include "models/sam1000/forms/plu_side_forms.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/sibling_table.h"
#include "models/sam1000/model.h"
#include "platform/core/dialogs.h"
#include "platform/db/field.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/events.h"

// The forms of the programs beside the PLU file: status groups, stock,
// stock minimum, non-PLU codes, mix and match.
namespace {

using K = TDtlControl;
using L = sam1000::TListMap;
using sam1000::kNoMin;

// Both status group tables share this pair and the next, so reordering the texts changes the
// choices of both forms.
const char *const activeInactive[] = {"Active", "Inactive"};
const char *const compulsoryOptional[] = {"Compulsory", "Optional"};
const char *const contents[] = {"Price", "Weight", "Quantity"};

// The rows both status group forms have in common, kept as a macro so that they can be spliced
// into two array initializers. The two numbers after the label are grid row and column: flags fill
// column 2 from row 0 to 17 and column 3 from row 0 to 22. Column 0 leaves rows 2 to 5 and 8 free,
// and ends at row 14, for what each table adds. The last row has no comma, so the user of the
// macro writes it.
#define SAM1000_STATUS_FLAGS                                                             \
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},                                 \
        {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 1, 0, 12},                \
        {"chkTaxRate1", "Tax Rate1", K::Check, "Rate 1", 0, 2},                          \
        {"chkTaxRate2", "Tax Rate2", K::Check, "Rate 2", 1, 2},                          \
        {"chkTaxRate3", "Tax Rate3", K::Check, "Rate 3", 2, 2},                          \
        {"chkTaxRate4", "Tax Rate4", K::Check, "Rate 4", 3, 2},                          \
        {"chkTaxRate5", "Tax Rate5", K::Check, "Rate 5", 4, 2},                          \
        {"chkTaxRate6", "Tax Rate6", K::Check, "Rate 6", 5, 2},                          \
        {"chkSingleItem", "Single Item", K::Check, "Single Item", 6, 2},                 \
        {"chkCondiment", "Condiment", K::Check, "Condiment", 7, 2},                      \
        {"chkNegative", "Negative", K::Check, "Negative", 8, 2},                         \
        {"chkHash", "Hash", K::Check, "Hash", 9, 2},                                     \
        {"chkGallon", "Gallon", K::Check, "Gallon", 10, 2},                              \
        {"chkFoodStamp", "Food Stamp", K::Check, "Food Stamp Eligible", 11, 2},          \
        {"chkScale", "Scale", K::Check, "Scaleable", 12, 2},                             \
        {"chkAutoScale", "Auto Scale", K::Check, "Auto Scale", 13, 2},                   \
        {"chkMemo", "Memo", K::Check, "Memo", 14, 2},                                    \
        {"chkStock", "Stock", K::Check, "Stock", 15, 2},                                 \
        {"chkNegInventory", "Neg Inventory", K::Check, "Negative Inventory", 16, 2},     \
        {"chkRcptDtl", "Rcpt Dtl", K::Check, "Print Price On Receipt", 17, 2},           \
        {"chkPromo", "Promo", K::Check, "Promo", 0, 3},                                  \
        {"chkWaste", "Waste", K::Check, "Waste", 1, 3},                                  \
        {"chkDiscount", "Discount", K::Check, "Discount", 2, 3},                         \
        {"chkSurcharge", "Surcharge", K::Check, "Surcharge", 3, 3},                      \
        {"chkPrintKV", "Print KV", K::Check, "KV", 4, 3},                                \
        {"chkPrintKP", "Print KP", K::Check, "KP", 5, 3},                                \
        {"chkPrintKP1", "Print KP1", K::Check, "KP1", 6, 3},                             \
        {"chkPrintKP2", "Print KP2", K::Check, "KP2", 7, 3},                             \
        {"chkPrintKP3", "Print KP3", K::Check, "KP3", 8, 3},                             \
        {"chkPrintKP4", "Print KP4", K::Check, "KP4", 9, 3},                             \
        {"chkPrintKP5", "Print KP5", K::Check, "KP5", 10, 3},                            \
        {"chkPrintKP6", "Print KP6", K::Check, "KP6", 11, 3},                            \
        {"chkPrintKP7", "Print KP7", K::Check, "KP7", 12, 3},                            \
        {"chkPrintKP8", "Print KP8", K::Check, "KP8", 13, 3},                            \
        {"chkPrintKP9", "Print KP9", K::Check, "KP9", 14, 3},                            \
        {"chkReceipt", "Receipt", K::Check, "Receipt", 15, 3},                           \
        {"chkJournal", "Journal", K::Check, "Journal", 16, 3},                           \
        {"chkGuestChk", "Guest Chk", K::Check, "Guest Check", 17, 3},                    \
        {"chkRedKP", "Red KP", K::Check, "Print Red on KP", 18, 3},                      \
        {"chkPriceChk", "Price Chk", K::Check, "Print Price on Check", 19, 3},           \
        {"chkRedReceipt", "Red Receipt", K::Check, "Print Red on Receipt", 20, 3},       \
        {"chkScreen", "Screen", K::Check, "Display on Screen", 21, 3},                   \
        {"chkGrill", "Grill", K::Check, "Auto Grill", 22, 3},                            \
        {"dbeAutoTare", "Auto Tare", K::Number, "Auto Tare #", 6, 0, 2},                 \
        {"dbeDisplayColor", "Display Color", K::Number, "Display Color on KV", 7, 0, 2}, \
        {"dbeGrpLink2", "Grp Link2", K::Number, "Group Link2", 9, 0, 2},                 \
        {"dbeGrpLink3", "Grp Link3", K::Number, "Group Link3", 10, 0, 2},                \
        {"dbePMixGrp1", "PMix Grp1", K::Number, "PMix Group1 #", 11, 0, 4},              \
        {"dbePMixGrp2", "PMix Grp2", K::Number, "PMix Group2 #", 12, 0, 4},              \
        {"dbeLnkdPLU", "Lnkd PLU", K::Number, "Linked PLU #", 13, 0, 14},                \
        {"dbeKVGrp", "KV Grp", K::Number, "Kitchen Video Group #", 14, 0, 2}

// Adds the rows that differ from the other status group form. The four choices at rows 2 to 5 are
// ordinary controls here, bound straight to their fields.
const K statusGroup[] = {
    SAM1000_STATUS_FLAGS,
    {"dbeAutoGrill", "Auto Grill", K::Number, "Auto Grill KP Group#", 8, 0, 2},
    {"dbeDonut", "Donut", K::Number, "Eligible for Canadian Donut Law", 15, 0},
    {"cbxInactive", "Inactive", K::Choice, "PLU's in this Group", 2, 0, 0, "", 0, 0, 0, activeInactive},
    {"cbxCompCondiment", "Comp Condiment", K::Choice, "Condiment", 3, 0, 0, "", 0, 0, 0, compulsoryOptional},
    {"cbxValidation", "Validation", K::Choice, "Validation", 4, 0, 0, "", 0, 0, 0, compulsoryOptional},
    {"cbxNonAdd", "Non Add", K::Choice, "Non Add#", 5, 0, 0, "", 0, 0, 0, compulsoryOptional},
};
// Has no choices of its own: rows 2 to 5 are filled from statusGroup324Lists, so a control added
// here must keep clear of them. Auto Grill takes 1 where the other table has 2, and two links
// follow at rows 16 and 17.
const K statusGroup324[] = {
    SAM1000_STATUS_FLAGS,
    {"dbeAutoGrill", "Auto Grill", K::Number, "Auto Grill KP Group#", 8, 0, 1},
    {"dbeDonut", "Donut", K::Number, "Eligible for Canadian Donut Law", 15, 0, 2},
    {"dbeMandMLink", "MandMLink", K::Number, "Mix and Match Link", 16, 0, 1},
    {"dbeAgeVerf", "Age Verf", K::Number, "Age Verification", 17, 0, 1},
};
// Lists for the same four fields and positions that statusGroup declares as choices. The closing
// number is 1 for Inactive but 0 for the three Compulsory/Optional lists, so it can't be copied
// blindly from one row to another.
const L statusGroup324Lists[] = {
    {"cbxInactive", "Inactive", "PLU's in this Group", 2, 0, activeInactive, L::Flag, 1},
    {"cbxCompCondiment", "Comp Condiment", "Condiment", 3, 0, compulsoryOptional, L::Flag, 0},
    {"cbxValidation", "Validation", "Validation", 4, 0, compulsoryOptional, L::Flag, 0},
    {"cbxNonAdd", "Non Add", "Non Add#", 5, 0, compulsoryOptional, L::Flag, 0},
};
// Control and field names repeat those of the control rows and have to change together with them.
// The message spells out the range, so a new bound needs a new text too. The ranges are tighter
// than the entry widths: PMix Grp1 has a width of 4, yet 21 is already outside 0-20.
const sam1000::TLimit statusGroup324Limits[] = {
    {"dbeAutoTare", "Auto Tare", 0, 20, "Valid Values are 0-20", 0},
    {"dbePMixGrp1", "PMix Grp1", 0, 20, "Valid Values are 0-20", 0},
    {"dbePMixGrp2", "PMix Grp2", 0, 20, "Valid Values are 0-20", 0},
    {"dbeDisplayColor", "Display Color", 0, 31, "Valid Values are 0-31", 0},
    {"dbeAgeVerf", "Age Verf", 0, 5, "Valid Values are 0-5", 0},
    {"dbeMandMLink", "MandMLink", 0, 5, "Valid Values are 0-5", 0},
};

// The descriptor is declared as an ordinary edit; descriptorShownOnly disables it afterwards,
// finding it by the name edtDesc.
const K nonPlu[] = {
    {"dbeNumber", "Number", K::Display, "Non PLU Number", 0, 0},
    {"dbeLengthF1", "Length F1", K::Number, "Length of Field1", 1, 0, 2},
    {"dbeLengthF2", "Length F2", K::Number, "Length of Field2", 2, 0, 2},
    {"cbxContentF2", "Content F2", K::Choice, "Content of Field2", 3, 0, 0, "", 0, 0, 0, contents},
    {"chkPriceChk", "Price Chk", K::Check, "Use Price Check Digit", 4, 0},
    {"dbeTabF2", "Tab F2", K::Number, "Tab or Decimal Point of Field2", 5, 0, 2},
    {"edtDesc", "Descriptor", K::Edit, "Descriptor", 6, 0},
};
// Handed over in the form declaration and usable only once the controls exist: the entry found is
// used at once, so a rename in nonPlu has to be made here as well.
void descriptorShownOnly(TFrmEcrPrgMnt &Form)
{
    Form.findChild<QLineEdit *>(QStringLiteral("edtDesc"))->setEnabled(false);
}

// Members are given by position, so the empty braces and null pointers hold the places of parts a
// form does without. The Non PLU form uses the tenth place for descriptorShownOnly. The two stock
// forms stay out of this table because they are built by their own class.
const sam1000::TSam1000Form declared[] = {
    {"TfrmEcrPrgSam1000PLUStatusGrp", "frmEcrPrgSam1000PLUStatusGrp", "PLU Status Group", true, statusGroup, {}, {},
     nullptr, {}, nullptr, nullptr, 900, 640},
    {"TfrmEcrPrgSam1000PLUStatusGrp324", "frmEcrPrgSam1000PLUStatusGrp324", "PLU Status Group", true, statusGroup324,
     statusGroup324Lists, statusGroup324Limits, nullptr, {}, nullptr, nullptr, 900, 640},
    {"TfrmEcrPrgSam1000NonPLU", "frmEcrPrgSam1000NonPLU", "Non PLU Code", true, nonPlu, {}, {}, nullptr, {},
     descriptorShownOnly},
};

// Serves both stock forms. The activation code reads the field Code and looks up edtCount by name,
// so both must keep their spelling.
const K stockControls[] = {
    {"dbeCode", "Code", K::Display, "PLU Number", 0, 0},
    {"edtCount", "Count", K::Number, "Count", 1, 0, 10},
};
// The bound is on the upper side: 9999.99 still passes, 10000 does not. kNoMin takes the place of
// a lower bound.
const sam1000::TLimit countLimit[] = {{"edtCount", "Count", kNoMin, 9999.99, "Max Value is 9999.99", 9999.99}};
const sam1000::TSam1000Form stockForm = {"TfrmEcrPrgSam1000PLUStock", "frmEcrPrgSam1000PLUStock", "PLU Stock", true,
                                         stockControls, {}, countLimit};
// Differs from stockForm in class name, object name and caption alone; controls and limit are the
// same.
const sam1000::TSam1000Form minimumForm = {"TfrmEcrPrgSam1000PLUStkMinimum", "frmEcrPrgSam1000PLUStkMinimum",
                                           "PLU Stock Minimum Level", true, stockControls, {}, countLimit};

} // namespace

// Minimum selects the declaration before the base is built, and is kept because activation needs
// it again.
TfrmEcrPrgSam1000PLUStock::TfrmEcrPrgSam1000PLUStock(QWidget *AOwner, bool Minimum)
    : sam1000::TFrmSam1000DeclDtl(AOwner, Minimum ? minimumForm : stockForm), FMinimum(Minimum)
{
    lblDescriptor = new QLabel(ClientArea());
    lblDescriptor->setObjectName("lblDescriptor");
    // The cast is unchecked, so the base must have given the client area a grid layout by now. Row
    // 0, column 2 puts the name on the line of the PLU code.
    static_cast<QGridLayout *>(ClientArea()->layout())->addWidget(lblDescriptor, 0, 2);
}

// Shows the PLU's name and, for the stock count, enables or disables the entry by the PLU's status
// group. Each lookup that fails ends the method early and leaves the entry as it was.
void TfrmEcrPrgSam1000PLUStock::FormActivate()
{
    sam1000::TFrmSam1000DeclDtl::FormActivate();
    // Cleared first, so that a code without a PLU doesn't keep the name shown at an earlier
    // activation.
    lblDescriptor->clear();
    if (!OpenSiblingTable(Prg(), "tEcrPrgSam1000Plu", tblPLU) ||
        !tblPLU.FindKey({tblToUse->FieldByName("Code").AsInteger()}))
        return;
    lblDescriptor->setText(QString::fromStdString(tblPLU.FieldByName("Descriptor").AsString()));
    // The minimum level can be entered whatever the status group says, so the group is not looked
    // up.
    if (FMinimum)
        return;
    // The status groups of the machine's firmware: the 3.24 program after
    // "3.23", else the earlier one or its 2.93/3.01 variant.
    tEcr *model = Prg() ? dynamic_cast<tEcr *>(Prg()->Owner()) : nullptr;
    // The whole "model && ..." is the condition, and both openings after the colon belong to its
    // other branch. Without a program or a register as its owner, model is null and the earlier
    // tables are tried, the 047 one only if the first doesn't open. Whichever opens, tblPLUStat
    // holds it, so the code below needs no distinction.
    const bool opened = model && Sam1000RomAbove323(*model)
                            ? OpenSiblingTable(Prg(), "tEcrPrgSam1000PluStatusGrp324", tblPLUStat)
                            : OpenSiblingTable(Prg(), "tEcrPrgSam1000PluStatusGrp", tblPLUStat) ||
                                  OpenSiblingTable(Prg(), "tEcrPrgSam1000PluStatusGrp047", tblPLUStat);
    // The link is the group's key: a PLU with Lnk Stat Grp 3 is judged by the row found under 3.
    if (!opened || !tblPLUStat.FindKey({tblPLU.FieldByName("Lnk Stat Grp").AsInteger()}))
        return;
    auto *count = findChild<QLineEdit *>("edtCount");
    if (tblPLUStat.FieldByName("Stock").AsBoolean()) {
        // Needed as well as the disabling below, since an earlier activation may have turned the
        // entry off for another PLU or group.
        count->setEnabled(true);
        return;
    }
    plat::dialogs().ShowMessage("NO STOCK PLU");
    plat::dialogs().ShowMessage("You must assign the PLU to a Status Group that allows Stock");
    count->setEnabled(false);
}

TfrmEcrPrgSam1000NonPLUGrd::TfrmEcrPrgSam1000NonPLUGrd(QWidget *AOwner)
    : TFrmEcrPrgMntGrd(AOwner, "frmEcrPrgSam1000NonPLUGrd")
{
}

void TfrmEcrPrgSam1000NonPLUGrd::FormActivate()
{
    TFrmEcrPrgMntGrd::FormActivate();
    // Runs after the base's activation, so that the count is that of the activated grid. Columns
    // count from 0: with seven, number 6 is locked. A column appended to the grid would take over
    // the lock.
    DBGrid1->setColumnReadOnly(DBGrid1->ColumnCount() - 1, true);
}

TfmEcrPrgSam1000MandM::TfmEcrPrgSam1000MandM(QWidget *AOwner) : TFrmEcrPrgMntGrd(AOwner, "fmEcrPrgSam1000MandM")
{
    setCaption("Mix and Match");
    btnOK = ui::newButton(this, "btnOK", "&OK");
    AddToBottomPanel(btnOK);
    // The handler captures the form itself and calls its method, so the button must not outlive
    // the form.
    ui::onClick(btnOK, [this] { btnOKClick(); });
}

void TfmEcrPrgSam1000MandM::FormActivate()
{
    TFrmEcrPrgMntGrd::FormActivate();
    // Locks the first column, again after the base's activation; the others are left as the base
    // set them.
    DBGrid1->setColumnReadOnly(0, true);
}

void TfmEcrPrgSam1000MandM::btnOKClick()
{
    // Posting comes before closing, so that a row still being edited is dealt with while the form
    // is open.
    PostPending();
    Close();
}

// Uses three routes: the declared table, factories for the class that needs an extra argument, and
// the template for forms built from an owner alone.
void RegisterSam1000PluSideForms()
{
    sam1000::RegisterDeclaredForms(declared);
    // One class is registered under two names, and the flag tells them apart: false gives the
    // count with its status group check. The return type is written out so that the lambda yields
    // the base pointer.
    RegisterPrgFormClass("TfrmEcrPrgSam1000PLUStock", [](QWidget *AOwner) -> TFrmEcrPrgMnt * {
        return new TfrmEcrPrgSam1000PLUStock(AOwner, false);
    });
    // True selects minimumForm and skips the status group check.
    RegisterPrgFormClass("TfrmEcrPrgSam1000PLUStkMinimum", [](QWidget *AOwner) -> TFrmEcrPrgMnt * {
        return new TfrmEcrPrgSam1000PLUStock(AOwner, true);
    });
    RegisterPrgForm<TfrmEcrPrgSam1000NonPLUGrd>("TfrmEcrPrgSam1000NonPLUGrd");
    // This class begins with Tfm, not Tfrm, and its registered name is spelled the same way.
    RegisterPrgForm<TfmEcrPrgSam1000MandM>("TfmEcrPrgSam1000MandM");
}
