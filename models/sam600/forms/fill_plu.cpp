/*
 * Lets the SAM650 constructor build the whole dialog, then renames its controls, rewords two
 * labels and adds one entry. All of this leans on what the base has built: the label names, the
 * flag columns and a grid as the first item of its layout. A change to any of them there has to be
 * followed here.
 */
#include "models/sam600/forms/fill_plu.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/controls.h"

namespace {

// The flag check boxes' names, in the order of the PLU flags.
const char *const flagNames[26] = {
    "chkPreset",       "chkOverride",     "chkTax1",         "chkTax2",           "chkTax3",
    "chkTax4",         "chkFood",         "chkSign",         "chkHash",           "chkSingle",
    "chkNonAdd",       "chkGallon",       "chkInventory",    "chkDisable",        "chkScalable",
    "chkAuto",         "chkCondiment",    "chkCompCond",     "chkPrintOnRcpt",    "chkPrintOnDispl",
    "chkPrintOnCheck", "chkPriceOnReceipt", "chkPriceOnCheck", "chkNoPromo",      "chkNoReset",
    "chkMGR",
};

} // namespace

TfrmEcrPrgSam600FillPLU::TfrmEcrPrgSam600FillPLU(QWidget *AOwner, const db::DataSet *Rows)
    : TfrmEcrPrgSam650FillPLU(AOwner, Rows)
{
    setObjectName("frmEcrPrgSam600FillPLU");
    edtDescription->setObjectName("edtDescr");
    chkAddNumber->setObjectName("chkAddNum");
    chkLeaveCodeBlank->setObjectName("chkCode");
    // The two lists are paired by position only: flagNames[i] names the box of the column in
    // kSam650PluFlags[i], so reordering either one gives boxes the wrong names.
    for (int i = 0; i < 26; ++i)
        Flags.at(kSam650PluFlags[i].Column)->setObjectName(flagNames[i]);
    // Labels are found by object name, so the base must keep these names.
    findChild<QLabel *>("lblGroup1")->setText("Group 1 (1-99)");
    findChild<QLabel *>("lblAutoTare")->setText("Auto Tare (1-5)");
    edtMixMatch = ui::newEdit(this, "edtMixMatch", 2);
    edtMixMatch->setText("0");
    FDefaults.add(edtMixMatch, "MixMatch");
    // The free place beside Group 1, above the two description check boxes.
    auto *grid = static_cast<QGridLayout *>(layout()->itemAt(0)->layout());
    // Qt reads a single ampersand in a label with a buddy as a shortcut mark; the doubled one
    // shows as "&".
    grid->addWidget(ui::newLabel(this, "lblMixMatch", "Mix && Match", edtMixMatch), 4, 2);
    grid->addWidget(edtMixMatch, 4, 3);
}
