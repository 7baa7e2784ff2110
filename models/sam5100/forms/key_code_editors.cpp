/*
 * Lets the user edit the key codes of one record, ten keys at a time, for both the macro and the
 * soft-key editor; the two differ only in the TKeyCodeList they hand to the shared form.
 * FormActivate copies the record's columns into FKept, cbxDisplayChange shows one group of it,
 * rowChanged takes the user's picks back into it, and btnOKClick writes it to the record. The
 * table is therefore not touched between activation and OK. FLoading marks the times when the code
 * itself moves the combo boxes, so that their signals are not taken for choices of the user.
 */
#include "models/sam5100/forms/key_code_editors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "models/sam5100/programs/macro_keys.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"

namespace {

// Must match the size of the row arrays in the header and the ten keys each group caption stands
// for.
constexpr int kRows = 10;

// The names of key codes 9 to 56, shared by the macro and soft-key lists.
const char *const kFunctionNames[] = {
    "Charge 1", "Charge 2", "Charge 3", "Charge 4", "Charge 5", "%1", "%2", "%3", "%4", "%5", "Level 1", "Level 2",
    "Level 3", "Tax 1", "Tax 2", "Tax 3", "Tax 4", "Error Correct", "Void", "Return", "Cancel", "Tray Subtotal",
    "Eat In", "Take Out", "Drive Thru", "Received on Account", "Paid Out", "Clerk", "#/No Sale", "Scale",
    "Food Stamp Shift", "Food Stamp Subtotal", "Food Stamp Tender", "Check Cashing", "Previous Balance", "Table #",
    "Guest #", "Service", "Check Endorsement", "Tax Exempt", "Promo ", "Waste", "Curr Conv 1", "Curr Conv 2", "PLU",
    "X/Time", "Receipt On/Off", "Valid"};
// Index 0 is code 9 and index 47 is code 56, so inserting or dropping a name would shift every
// later code; the check at least catches a changed count.
static_assert(std::size(kFunctionNames) == 56 - 9 + 1);

// Turns a macro key code into its name by testing ranges in rising order, each test relying on the
// ones before it. Codes 4 to 8 have no name here and must not be passed, as they would index
// before the start of kFunctionNames.
std::string macroName(int Key)
{
    if (Key <= 3) {
        const char *const first[] = {"Not Assigned", "Cash", "Check", "Subtotal"};
        return first[Key];
    }
    if (Key <= 56)
        return kFunctionNames[Key - 9];
    if (Key <= 217) {
        // Code 101 becomes "PLU 001" and code 217 "PLU 117"; the padding count cannot go below
        // zero because the number has at most three characters here.
        const std::string number = std::to_string(Key - 100);
        return "PLU " + std::string(3 - number.size(), '0') + number;
    }
    if (Key == 218)
        return ".";
    if (Key == 219)
        return "00";
    // Codes 220 to 229 are the digits, so 225 gives "5".
    if (Key <= 229)
        return std::to_string(Key - 220);
    return "Clear";
}

const TKeyCodeList &macroList()
{
    // Built on the first call and kept for the life of the program, which the forms need because
    // they hold only a reference to it.
    static const TKeyCodeList list = [] {
        TKeyCodeList l{50, {"1  -10", "11-20", "21-30", "31-40", "41-50"}, {}, {}};
        // Code and name are pushed together, so the same position in both lists means the same
        // key.
        for (const sam5100::TMacroKey &key : sam5100::MacroKeys()) {
            l.Codes.push_back(key.Key);
            l.Names.push_back(macroName(key.Key));
        }
        return l;
    }();
    return list;
}

const TKeyCodeList &softKeyList()
{
    static const TKeyCodeList list = [] {
        TKeyCodeList l{27, {"1  -10", "11-20", "21-27"}, {}, {}};
        // Here a code equals its position: 0 to 3 are the basic keys, 4 to 8 the macros, 9 to 55
        // the shared names and 56 the inactive key. That makes 57 names for 59 codes, so codes 57
        // and 58 have none.
        for (int code = 0; code <= 58; ++code)
            l.Codes.push_back(code);
        for (const char *name : {"Not Assigned", "Cash", "Check", "Subtotal"})
            l.Names.emplace_back(name);
        for (int macro = 1; macro <= 5; ++macro)
            l.Names.push_back("Macro " + std::to_string(macro));
        // The last shared name, "Valid", is left out because code 56 means "Inactive Key" in this
        // list.
        l.Names.insert(l.Names.end(), std::begin(kFunctionNames), std::end(kFunctionNames) - 1);
        l.Names.emplace_back("Inactive Key");
        return l;
    }();
    return list;
}

} // namespace

TFrmEcrPrgSam5100KeyCodes::TFrmEcrPrgSam5100KeyCodes(QWidget *AOwner, const char *Name, const TKeyCodeList &List)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Name, 420, 420), FList(List)
{
    auto *layout = new QVBoxLayout(ClientArea());
    QGroupBox *box = ui::newGroupBox(ClientArea(), "GroupBox1", "Key Codes");
    auto *grid = new QGridLayout(box);
    std::vector<std::string> codes;
    for (int code : FList.Codes)
        codes.push_back(std::to_string(code));
    for (int r = 0; r < kRows; ++r) {
        const std::string n = std::to_string(r + 1);
        lblKey[r] = ui::newLabel(box, ("lblKey" + n).c_str(), "Key " + n);
        cbxNum[r] = ui::newComboBox(box, ("cbxNum" + n).c_str(), codes);
        cbxStr[r] = ui::newComboBox(box, ("cbxStr" + n).c_str(), FList.Names);
        ui::setTag(cbxNum[r], r + 1);
        ui::setTag(cbxStr[r], r + 1);
        grid->addWidget(lblKey[r], r, 0);
        grid->addWidget(cbxNum[r], r, 1);
        grid->addWidget(cbxStr[r], r, 2);
        // Connected only after both boxes are filled, and with the row captured by value, since
        // the loop variable is gone when the signal arrives.
        QObject::connect(cbxNum[r], &QComboBox::currentIndexChanged, this,
                         [this, r] { rowChanged(r, cbxNum[r], cbxStr[r]); });
        QObject::connect(cbxStr[r], &QComboBox::currentIndexChanged, this,
                         [this, r] { rowChanged(r, cbxStr[r], cbxNum[r]); });
    }
    layout->addWidget(box);
    auto *display = new QHBoxLayout;
    cbxDisplay = ui::newComboBox(ClientArea(), "cbxDisplay", FList.Groups);
    display->addWidget(ui::newLabel(ClientArea(), "lblDisplay", "Display Keys", cbxDisplay));
    display->addWidget(cbxDisplay);
    display->addStretch(1);
    layout->addLayout(display);
    QObject::connect(cbxDisplay, &QComboBox::currentIndexChanged, this, [this] { cbxDisplayChange(); });
}

// Gives the position of a code in the list, or -1 when the list does not hold it, which a combo
// box shows as no choice.
int TFrmEcrPrgSam5100KeyCodes::positionOf(int Value) const
{
    const auto at = std::find(FList.Codes.begin(), FList.Codes.end(), Value);
    return at == FList.Codes.end() ? -1 : static_cast<int>(at - FList.Codes.begin());
}

void TFrmEcrPrgSam5100KeyCodes::FormActivate()
{
    if (!tblToUse || !tblToUse->Active())
        FKept.clear();
    else
        for (int k = 1; k <= FList.Keys; ++k)
            FKept[k] = FLoaded.loadedValue(*this, k, FKept[k], tblToUse->FieldByName(sam5100::MacroKeyColumn(k)).AsInteger())
                           .toInt();
    // Setting the index signals only if it changes. Muting that signal and calling
    // cbxDisplayChange directly refreshes the rows exactly once, whichever group was shown before.
    FLoading = true;
    cbxDisplay->setCurrentIndex(0);
    FLoading = false;
    cbxDisplayChange();
    TFrmEcrPrgMntCtrlDtl::FormActivate();
}

void TFrmEcrPrgSam5100KeyCodes::cbxDisplayChange()
{
    if (FLoading)
        return;
    FLoading = true;
    const int group = std::max(cbxDisplay->currentIndex(), 0);
    for (int r = 0; r < kRows; ++r) {
        // The third group's first row is key 2 * 10 + 0 + 1 = 21. With 27 soft keys its last three
        // rows, 28 to 30, are hidden.
        const int key = group * kRows + r + 1;
        const bool used = key <= FList.Keys;
        lblKey[r]->setVisible(used);
        cbxNum[r]->setVisible(used);
        cbxStr[r]->setVisible(used);
        if (!used)
            continue;
        lblKey[r]->setText(QString::fromLatin1("Key %1").arg(key));
        const int position = positionOf(FKept[key]);
        cbxNum[r]->setCurrentIndex(position);
        // The name list may be shorter than the code list: soft-key code 57 shows its number but
        // no name.
        cbxStr[r]->setCurrentIndex(position < cbxStr[r]->count() ? position : -1);
    }
    FLoading = false;
}

// A choice in one list of a row moves the other list to the same position
// and becomes the kept value of the row's key.
void TFrmEcrPrgSam5100KeyCodes::rowChanged(int Row, QComboBox *From, QComboBox *To)
{
    if (FLoading)
        return;
    FLoading = true;
    const int position = From->currentIndex();
    To->setCurrentIndex(position < To->count() ? position : -1);
    // No choice leaves the kept value alone. A pick in the fifth row of the second group is stored
    // for key 1 * 10 + 4 + 1 = 15.
    if (position >= 0)
        FKept[std::max(cbxDisplay->currentIndex(), 0) * kRows + Row + 1] = FList.Codes[static_cast<std::size_t>(position)];
    FLoading = false;
}

void TFrmEcrPrgSam5100KeyCodes::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active()) {
        // A record already being edited or inserted stays in that state, so its other pending
        // changes are not disturbed.
        if (tblToUse->State() == db::dsBrowse)
            tblToUse->Edit();
        // Covers the groups the user never opened too; their values go back as FormActivate kept
        // them.
        for (const auto &[key, value] : FKept)
            tblToUse->FieldByName(sam5100::MacroKeyColumn(key)).SetAsInteger(value);
    }
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
}

TFrmEcrPrgSam5100MacroFm::TFrmEcrPrgSam5100MacroFm(QWidget *AOwner)
    : TFrmEcrPrgSam5100KeyCodes(AOwner, "FrmEcrPrgSam5100MacroFm", macroList())
{
}

// Shares the "Key 01" style columns with the macro editor but uses only the first 27 of them.
TFrmEcrPrgSam5100SoftKeyFm::TFrmEcrPrgSam5100SoftKeyFm(QWidget *AOwner)
    : TFrmEcrPrgSam5100KeyCodes(AOwner, "FrmEcrPrgSam5100SoftKeyFm", softKeyList())
{
}
