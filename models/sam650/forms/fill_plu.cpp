/*
 * Builds the dialog in which the defaults for PLU fields are typed, and closes it with OK only
 * when the entries pass. The constructor makes the entries and flag boxes and registers each text
 * entry in FDefaults with the column it fills. FDefaults calls back entryTaken for the form's own
 * price and tare limits, and btnOKClick has it pass the whole set. The form writes nothing to the
 * table itself; the values stay in its public controls.
 */
#include "models/sam650/forms/fill_plu.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/forms/control_names.h"
#include "platform/core/currency.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

// The constructor makes one check box for each row. Column also keys the Flags map and forms the
// control's name, so it must be unique: of two equal ones the map would keep the later box only.
const TSam650PluFlag kSam650PluFlags[26] = {
    {"Preset", "Preset", true},
    {"Preset Override", "Preset Override", true},
    {"Tax 1", "Tax 1", false},
    {"Tax 2", "Tax 2", false},
    {"Tax 3", "Tax 3", false},
    {"Tax 4", "Tax 4", false},
    {"Food Stamp", "Food Stamp Eligible", false},
    {"Negative Item", "Negative Item", false},
    {"Hash", "Hash", false},
    {"Single Item", "Single Item", false},
    {"Nonadd Num", "Non-Add Num", false},
    {"Gallonage Item", "Gallonage Item", false},
    {"Inventory Item", "Inventory Item", false},
    {"Disable", "Disable", false},
    {"Scalable", "Scalable", false},
    {"Auto Scale", "Auto Scale", false},
    {"Condiment", "Condiment", false},
    {"Comp Condiment", "Comp Condiment", false},
    {"Print On Rcpt", "Print On Receipt", true},
    {"Print On Display", "Print On Display", true},
    {"Print On Check", "Print On Check", true},
    {"Prnt Price On Rcpt", "Print Price On Receipt", true},
    {"Prnt Price On Chk", "Print Price On Check", true},
    {"Disable Promo", "Disable Promo", false},
    {"Counter Not Reset", "Counter Not Reset", false},
    {"Preset Override In MGR", "Preset Override In MGR Control", false},
};

namespace {

// 99999999 units with two decimals are 999999.99, the amount written out in the price message, so
// the two have to change together.
const plat::Currency kMaxPrice = plat::Currency::FromUnits(99999999, 2);
constexpr double kMaxAutoTare = 5;

} // namespace

// The callback given to FDefaults reads edtPrice and edtAutoTare, which are set in the body, so it
// must not run before the entries exist.
TfrmEcrPrgSam650FillPLU::TfrmEcrPrgSam650FillPLU(QWidget *AOwner, const db::DataSet *Rows)
    : ui::Form(AOwner, "frmEcrPrgSam650FillPLU", "User Defined Defaults", 560, 480),
      FDefaults(Rows, [this](QWidget *Entry) { return entryTaken(Entry); })
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    int row = 0;
    // Places entries seven to a column, each as a label and an edit side by side. Entry 6 goes to
    // row 6 of grid columns 0 and 1, entry 7 to row 0 of columns 2 and 3.
    const auto addEdit = [&](const std::string &Name, const std::string &Label, const char *Text, int Length) {
        QLineEdit *edit = ui::newEdit(this, Name.c_str(), Length);
        edit->setText(Text);
        grid->addWidget(ui::newLabelFor(this, edit, Label), row % 7, 2 * (row / 7));
        grid->addWidget(edit, row % 7, 2 * (row / 7) + 1);
        ++row;
        return edit;
    };
    edtDescription = addEdit("edtDescription", "Description", "PLU", 12);
    for (int i = 0; i < 5; ++i)
        edtPrice[i] = addEdit("edtPrice" + std::to_string(i + 1), "Price " + std::to_string(i + 1), "0", 9);
    for (int i = 0; i < 3; ++i)
        edtGroup[i] = addEdit("edtGroup" + std::to_string(i + 1), "Group " + std::to_string(i + 1), i ? "0" : "1", 2);
    edtLinkPLU = addEdit("edtLinkPLU", "Link PLU 1", "0", 14);
    edtAutoTare = addEdit("edtAutoTare", "Auto Tare", "0", 1);
    // These are the table's column names, which differ from the captions in places: "Link Plu 1"
    // here, "Link PLU 1" on the label.
    FDefaults.add(edtDescription, "Description");
    FDefaults.add(edtLinkPLU, "Link Plu 1");
    FDefaults.add(edtAutoTare, "Auto Tare");
    for (int i = 0; i < 5; ++i)
        FDefaults.add(edtPrice[i], "Price " + std::to_string(i + 1));
    for (int i = 0; i < 3; ++i)
        FDefaults.add(edtGroup[i], "Group " + std::to_string(i + 1));
    chkAddNumber = ui::newCheckBox(this, "chkAddNumber", "Add Number to Descriptor");
    chkAddNumber->setChecked(true);
    chkLeaveCodeBlank = ui::newCheckBox(this, "chkLeaveCodeBlank", "Leave Code Blank");
    // The eleven entries end in row 3 of the second column pair, which leaves rows 5 and 6 free
    // for these boxes. A thirteenth entry would land on the first of them.
    grid->addWidget(chkAddNumber, 5, 2, 1, 2);
    grid->addWidget(chkLeaveCodeBlank, 6, 2, 1, 2);
    layout->addLayout(grid);
    auto *flags = new QGridLayout;
    int i = 0;
    for (const TSam650PluFlag &f : kSam650PluFlags) {
        QCheckBox *box = ui::newCheckBox(this, ControlName("chk", f.Column).c_str(), f.Caption);
        box->setChecked(f.Default);
        Flags[f.Column] = box;
        flags->addWidget(box, i / 3, i % 3);
        ++i;
    }
    layout->addLayout(flags);
    btnOK = ui::newButton(this, "btnOK", "&OK");
    btnCancel = ui::newButton(this, "btnCancel", "C&ancel");
    ui::addButtonRow(layout, {btnOK, btnCancel});
    ui::onClick(btnOK, [this] { btnOKClick(); });
    // Cancel gets its result directly and does not go through FDefaults.pass.
    setButtonModalResult(btnCancel, plat::mrCancel);
}

// Recognises the entry by its pointer and returns true for what it has no rule for, which leaves
// the rest to the column's own check.
bool TfrmEcrPrgSam650FillPLU::entryTaken(QWidget *Entry)
{
    for (int i = 0; i < 5; ++i)
        if (Entry == edtPrice[i]) {
            const std::string name = "Price" + std::to_string(i + 1);
            return AmountEntryPasses(Entry, kMaxPrice, name + " must be a number", name + " can not exceed $999999.99");
        }
    double tare = 0;
    // A tare of 5 passes and 6 is refused. Text that is no number is not refused here, since the
    // comparison is reached only after a successful conversion.
    if (Entry == edtAutoTare && plat::TryStrToFloat(ui::textOf(edtAutoTare), tare) && tare > kMaxAutoTare) {
        plat::dialogs().ShowMessage("Auto Tare can not exceed 5");
        edtAutoTare->setFocus();
        return false;
    }
    return true;
}

void TfrmEcrPrgSam650FillPLU::btnOKClick()
{
    if (FDefaults.pass())
        setModalResult(plat::mrOk);
}
