/*
 * Builds the form that asks for default PLU values and lets it close with OK once the entries
 * pass. The constructor creates the entries, the type list and the flag boxes, and registers the
 * five text entries with FDefaults under their column names. On OK, FDefaults.pass decides;
 * entryTaken supplies the descriptor's and the price's own checks. The values stay in the public
 * controls for the caller to read.
 */
#include "models/sam5100/forms/fill_plu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/forms/control_names.h"
#include "framework/forms/typed_entries.h"
#include "models/sam5100/sam5100_format.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

// Each text is at once the column name, the key in Flags, the box caption and the source of the
// control name, so changing one changes all four.
const char *const kSam5100PluFlags[21] = {
    "Gallonage",     "Single Item",   "Food Stamp Item", "Negative",   "Condiment", "Hash",        "Scale",
    "Non Add",       "Valid Print",   "Cond Compuls",    "KP Red",     "Price No Print", "No Print Rcpt",
    "No Print Jrnl", "Guest Check",   "Decrement",       "Non Reset",  "Tax 1",     "Tax 2",       "Tax 3",
    "Tax 4"};

namespace {

// 99999999 units at two decimals is 999999.99, the figure the price message names; its nine
// characters just fit edtPrice's length.
const plat::Currency kMaxPrice = plat::Currency::FromUnits(99999999, 2);

// Shows what Check refuses in Edit's text and puts the focus there; false then.
bool passes(QLineEdit *Edit, void (*Check)(std::string_view Text))
{
    // Check reports a refusal by throwing EConvertError; a normal return means the text is
    // accepted. Other exceptions pass through to the caller.
    try {
        Check(ui::textOf(Edit));
        return true;
    } catch (const plat::EConvertError &e) {
        plat::dialogs().ShowMessage(e.what());
        Edit->setFocus();
        return false;
    }
}

} // namespace

TfrmEcrPrgSam5100FillPLU::TfrmEcrPrgSam5100FillPLU(QWidget *AOwner, const db::DataSet *Rows)
    : ui::Form(AOwner, "frmEcrPrgSam5100FillPLU", "User Defined Defaults", 520, 420),
      FDefaults(Rows, [this](QWidget *Entry) { return entryTaken(Entry); })
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    int row = 0;
    // row moves on after the entry is placed, so the label and its entry share a grid row.
    const auto addEdit = [&](QLineEdit *&Edit, const char *Name, const char *Label, const char *Text, int Length) {
        Edit = ui::newEdit(this, Name, Length);
        Edit->setText(Text);
        grid->addWidget(ui::newLabelFor(this, Edit, Label), row, 0);
        grid->addWidget(Edit, row++, 1);
    };
    addEdit(edtDescriptor, "edtDescriptor", "Descriptor", "PLU", 12);
    chkAddNumber = ui::newCheckBox(this, "chkAddNumber", "Add Number to Descriptor");
    chkAddNumber->setChecked(true);
    grid->addWidget(chkAddNumber, row++, 1);
    addEdit(edtPrice, "edtPrice", "Price", "0", 9);
    cbxPLUType = ui::newComboBox(this, "cbxPLUType", {"Open", "Preset", "Inactive"});
    cbxPLUType->setCurrentIndex(0);
    grid->addWidget(ui::newLabel(this, "lblPLUType", "PLU Type", cbxPLUType), row, 0);
    grid->addWidget(cbxPLUType, row++, 1);
    addEdit(edtGroup1, "edtGroup1", "Group Link 1", "0", 2);
    addEdit(edtGroup2, "edtGroup2", "Group Link 2", "0", 2);
    addEdit(edtLinkPLU, "edtLinkPLU", "Link PLU", "0", 4);
    layout->addLayout(grid);
    auto *flags = new QGridLayout;
    int i = 0;
    for (const char *column : kSam5100PluFlags) {
        QCheckBox *box = ui::newCheckBox(this, ControlName("chk", column).c_str(), column);
        Flags[column] = box;
        // Three boxes to a row: Tax 1, at index 17, lands in row 5, column 2.
        flags->addWidget(box, i / 3, i % 3);
        ++i;
    }
    layout->addLayout(flags);
    btnOK = ui::newButton(this, "btnOK", "&OK");
    btnCancel = ui::newButton(this, "btnCancel", "C&ancel");
    ui::addButtonRow(layout, {btnOK, btnCancel});
    ui::onClick(btnOK, [this] { btnOKClick(); });
    setButtonModalResult(btnCancel, plat::mrCancel);
    FDefaults.add(edtDescriptor, "Descriptor");
    FDefaults.add(edtPrice, "Price");
    FDefaults.add(edtGroup1, "Group 1");
    FDefaults.add(edtGroup2, "Group 2");
    FDefaults.add(edtLinkPLU, "Link PLU");
}

bool TfrmEcrPrgSam5100FillPLU::entryTaken(QWidget *Entry)
{
    if (Entry == edtDescriptor)
        return passes(edtDescriptor, CheckSam5100Text);
    if (Entry == edtPrice)
        return AmountEntryPasses(edtPrice, kMaxPrice, "Price must be a number", "Price can not exceed $999999.99");
    // The group and link entries have no check of their own here.
    return true;
}

void TfrmEcrPrgSam5100FillPLU::btnOKClick()
{
    // A failed pass leaves the form open, so the clerk can correct the entry.
    if (FDefaults.pass())
        setModalResult(plat::mrOk);
}
