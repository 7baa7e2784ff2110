/*
 * Edits the fifty key codes of a macro, ten to a page, with a code box and a name box for each
 * step. FSteps holds all fifty codes; the boxes show just the page in FPage. Activation fills
 * FSteps from the row, a choice in either box goes through choose() into FSteps, and a page change
 * or OK writes FSteps back to the table. FLoading marks the times when the code itself sets the
 * boxes, so that their signals are not taken for choices.
 */
#include "models/sam650/forms/macro_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"

namespace {

constexpr int kSteps = 50, kRows = 10;

// The position in this list fixes the key code: the first name gets 93, so "@/For" at index 6 is
// 99. Inserting or reordering names would change the meaning of stored macros.
const char *const functionNames[] = {
    "No Sale",     "%1",        "%2",          "%3",          "%4",       "%5",         "@/For",    "Add Check",
    "Cancel",      "Cash",      "Charge1",     "Charge2",     "Charge3",  "Charge4",    "Charge5",  "Charge6",
    "Charge7",     "Charge8",   "Check Cash",  "Check Endors", "Check",   "Check #",    "Clear",    "Clerk",
    "Conv1",       "Conv2",     "Conv3",       "Conv4",       "Drive Thru", "Eat In",   "Err Corr", "F Shift",
    "F/S Subtotal", "F/S Tender", "FunClk1",   "FunClk2",     "Guest",    "PLU",        "Level1",   "Level2",
    "Level3",      "Level4",    "Level5",      "Macro1",      "Macro2",   "Macro3",     "Macro4",   "Macro5",
    "Macro6",      "Macro7",    "Macro8",      "Macro9",      "Macro10",  "MDSE Return", "Mod1",    "Mod2",
    "Mod3",        "Mod4",      "Mod5",        "P/Bal",       "Page Down", "Page Up",   "PO1",      "PO2",
    "PO3",         "P Feed",    "Price Inq",   "Print Check", "Promo",    "RA1",        "RA2",      "RA3",
    "Subtotal",    "Scale",     "Service",     "Table",       "Tare",     "Take Out",   "Tax Exempt", "Tax1",
    "Tax2",        "Tax3",      "Tax4",        "Time In/Out", "Tip",      "Void",       "Waste",    "Yes/No",
    "Validation"};

} // namespace

// The names must be appended in code order: 0 for none, 1 to 80 NLU, 81 to 92 the numeric block,
// 93 to 181 the functions, then the look-ups from 182. "Inactive" comes last, at 187 in the older
// list and at 191 in the newer one.
std::vector<std::string> Sam650MacroKeyNames(bool Newer)
{
    std::vector<std::string> names = {"Not Assigned"};
    for (int n = 1; n <= 80; ++n)
        names.push_back("NLU #" + std::to_string(n));
    for (int n = 1; n <= 9; ++n)
        names.push_back("Numeric " + std::to_string(n));
    names.insert(names.end(), {"Numeric 0", "Numeric 00", "Decimal Point"});
    names.insert(names.end(), std::begin(functionNames), std::end(functionNames));
    for (int n = 1; n <= (Newer ? 8 : 5); ++n)
        names.push_back((Newer ? "PLU LookUp" : "PLU LockUp") + std::to_string(n));
    if (Newer)
        names.push_back("Finalize");
    names.push_back("Inactive");
    return names;
}

TfrmEcrPrgSam650Macro::TfrmEcrPrgSam650Macro(QWidget *AOwner)
    : TfrmEcrPrgSam650Macro(AOwner, "frmEcrPrgSam650Macro", "Macro", Sam650MacroKeyNames(false))
{
}

TfrmEcrPrgSam650Macro::TfrmEcrPrgSam650Macro(QWidget *AOwner, const char *Name, const std::string &Caption,
                                             const std::vector<std::string> &Names)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Name, 520, 480)
{
    setCaption(Caption);
    // The code box gets one entry for each name, so the same index means the same key in both
    // boxes.
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < Names.size(); ++i)
        codes.push_back(std::to_string(i));
    auto *layout = new QVBoxLayout(ClientArea());
    auto *top = new QHBoxLayout;
    edtNumber = new ui::DBEdit(ClientArea(), "edtNumber", nullptr, "Number");
    edtNumber->setMaxLength(9);
    top->addWidget(ui::newLabel(ClientArea(), "lblNumber", "Macro Number", edtNumber));
    top->addWidget(edtNumber);
    layout->addLayout(top);
    QGroupBox *group = ui::newGroupBox(ClientArea(), "gbKeyCodes", "Key Codes");
    auto *grid = new QGridLayout(group);
    cbxDisplay = ui::newComboBox(group, "cbxDisplay", {"1  -10", "11-20", "21-30", "31-40", "41-50"});
    grid->addWidget(ui::newLabel(group, "lblDisplay", "Display Keys", cbxDisplay), 0, 0);
    grid->addWidget(cbxDisplay, 0, 1);
    for (int r = 0; r < kRows; ++r) {
        const std::string n = std::to_string(r + 1);
        Labels[r] = ui::newLabel(group, ("Label" + n).c_str(), "Key " + n);
        cbxNum[r] = ui::newComboBox(group, ("cbxNum" + n).c_str(), codes);
        cbxStr[r] = ui::newComboBox(group, ("cbxStr" + n).c_str(), Names);
        grid->addWidget(Labels[r], r + 1, 0);
        grid->addWidget(cbxNum[r], r + 1, 1);
        grid->addWidget(cbxStr[r], r + 1, 2);
        // Connected once the boxes have their entries, so filling them does not reach choose().
        QObject::connect(cbxNum[r], &QComboBox::currentIndexChanged, this, [this, r](int Code) { choose(r, Code); });
        QObject::connect(cbxStr[r], &QComboBox::currentIndexChanged, this, [this, r](int Code) { choose(r, Code); });
    }
    layout->addWidget(group, 1);
    // The activated signal comes from a user's choice only, so the setCurrentIndex in loadPage()
    // does not start another page change.
    QObject::connect(cbxDisplay, &QComboBox::activated, this, [this](int Page) { ShowPage(Page); });
}

// Brings both boxes of a row to the same code and records it. Setting a box emits
// currentIndexChanged again, and FLoading makes that nested call return at once. On page 2, row 3
// is FSteps[23], the step labelled "Key 24".
void TfrmEcrPrgSam650Macro::choose(int Row, int Code)
{
    if (FLoading)
        return;
    FLoading = true;
    cbxNum[Row]->setCurrentIndex(Code);
    cbxStr[Row]->setCurrentIndex(Code);
    FSteps[std::size_t(FPage * kRows + Row)] = Code;
    FLoading = false;
}

void TfrmEcrPrgSam650Macro::loadPage()
{
    FLoading = true;
    cbxDisplay->setCurrentIndex(FPage);
    for (int r = 0; r < kRows; ++r) {
        const int step = FPage * kRows + r;
        ui::setTextOf(Labels[r], "Key " + std::to_string(step + 1));
        const int code = FSteps[std::size_t(step)];
        // A code outside the list clears both boxes but stays in FSteps: with 188 names, 200 gives
        // index -1. As FLoading is set, that -1 does not overwrite the step.
        const int index = code >= 0 && code < cbxNum[r]->count() ? code : -1;
        cbxNum[r]->setCurrentIndex(index);
        cbxStr[r]->setCurrentIndex(index);
    }
    FLoading = false;
}

// Goes back to the first page and merges the row's codes with the steps held here; FLoaded decides
// for each step which of the two applies. Without an open table the stored value counts as 0.
void TfrmEcrPrgSam650Macro::FormActivate()
{
    FPage = 0;
    const bool row = tblToUse && tblToUse->Active();
    for (int k = 0; k < kSteps; ++k) {
        int &step = FSteps[std::size_t(k)];
        step = FLoaded.loadedValue(*this, k, step,
                                   row ? tblToUse->FieldByName("Key Code " + std::to_string(k + 1)).AsInteger() : 0)
                   .toInt();
    }
    loadPage();
    TFrmEcrPrgMntCtrlDtl::FormActivate();
}

// Writes all fifty steps, not just the visible page. The caller must have checked that tblToUse is
// set and open.
void TfrmEcrPrgSam650Macro::storeSteps()
{
    db::Table &t = *tblToUse;
    // Edit is called from browse state only, so a row already being edited or inserted keeps its
    // state.
    if (t.State() == db::dsBrowse)
        t.Edit();
    for (int k = 0; k < kSteps; ++k)
        t.FieldByName("Key Code " + std::to_string(k + 1)).SetAsInteger(std::max(FSteps[std::size_t(k)], 0));
}

void TfrmEcrPrgSam650Macro::ShowPage(int Page)
{
    if (!tblToUse || !tblToUse->Active())
        return;
    // The row is stored and posted before the page changes, then put back into edit state for the
    // next choices.
    storeSteps();
    PostPending();
    tblToUse->Edit();
    FPage = Page;
    loadPage();
}

void TfrmEcrPrgSam650Macro::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active()) {
        for (int r = 0; r < kRows; ++r)
            if (cbxNum[r]->currentIndex() >= 0)
                FSteps[std::size_t(FPage * kRows + r)] = cbxNum[r]->currentIndex();
        storeSteps();
    }
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
}

TfrmEcrPrgSam650Macro56::TfrmEcrPrgSam650Macro56(QWidget *AOwner)
    : TfrmEcrPrgSam650Macro(AOwner, "frmEcrPrgSam650Macro56", "Macro Version 56", Sam650MacroKeyNames(true))
{
}
