/*
 * Edits the fifty steps of a macro through ten rows of linked lists. FormActivate loads the step
 * columns into FSteps, cbxDisplayChange shows one page of them, and a change in a row goes
 * straight back into FSteps through rowChanged or operationChanged. btnOKClick copies all steps to
 * the table row. A step is a single code made of a base for its operation plus the entry in that
 * operation's list. FLoading is set while code fills the lists, so that the signals this causes
 * are not taken for user changes.
 */
#include "models/sam1000/forms/macro_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cctype>

#include "models/sam1000/programs/function_keys.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_text.h"

namespace {

constexpr int kKeyEntries = 170;   // "Not Assigned", then keys 1 to 169

std::string stepColumn(int Step)
{
    // Column names carry two digits: step 7 is FctnKey07, step 12 is FctnKey12.
    return std::string(Step < 10 ? "FctnKey0" : "FctnKey") + std::to_string(Step);
}

std::vector<std::string> keyNames(const char *Kind)
{
    std::vector<std::string> names = {"Not Assigned"};
    for (int n = 1; n < kKeyEntries; ++n)
        names.push_back(std::string(Kind) + " " + std::to_string(n));
    return names;
}

std::vector<std::string> numbers(std::size_t Count)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < Count; ++i)
        out.push_back(std::to_string(i));
    return out;
}

// Indexed by operation. A code is the base plus the entry: "PLU 5" is 511 + 5 = 516, "WLU 5" is
// 867 + 5 = 872, and "Not Assigned" is the base itself.
const int kBases[] = {0, TfrmEcrPrgSam1000Macro::kPluBase, TfrmEcrPrgSam1000Macro::kWluBase};

} // namespace

std::vector<std::string> Sam1000MacroFunctionNames(bool V324)
{
    const std::vector<std::string> &descriptors = sam1000::FunctionKeyDescriptors(false);
    std::vector<std::string> names = {"Not Assigned"};
    // The place in the list is the function code, so names must not be sorted or left out. The
    // descriptors are indexed unchecked and have to reach code 251, or 253 with V324.
    for (int code = 1; code <= (V324 ? 253 : 251); ++code) {
        std::string name = descriptors[std::size_t(code)];
        // toupper is undefined for a negative char, hence the unsigned cast.
        for (char &c : name)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        names.push_back(name);
    }
    return names;
}

TfrmEcrPrgSam1000Macro::TfrmEcrPrgSam1000Macro(QWidget *AOwner)
    : TfrmEcrPrgSam1000Macro(AOwner, "frmEcrPrgSam1000Macro", false)
{
}

TfrmEcrPrgSam1000Macro::TfrmEcrPrgSam1000Macro(QWidget *AOwner, const char *Name, bool V324)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Name, 501, 465), FFunctions(Sam1000MacroFunctionNames(V324))
{
    setCaption("Macro");
    auto *layout = new QVBoxLayout(ClientArea());
    auto *head = new QHBoxLayout;
    lblMacroNum = new ui::DBText(ClientArea(), "lblMacroNum", nullptr, "Macro Num");
    edtDescriptor = new ui::DBEdit(ClientArea(), "edtDescriptor", nullptr, "Descriptor");
    edtDescriptor->setMaxLength(12);
    chkActiveX = new ui::DBCheckBox(ClientArea(), "chkActiveX", "Active In X Only", nullptr, "X Only");
    head->addWidget(ui::newLabel(ClientArea(), "Label51", "Macro Number"));
    head->addWidget(lblMacroNum);
    head->addWidget(ui::newLabel(ClientArea(), "Label12", "Descriptor", edtDescriptor));
    head->addWidget(edtDescriptor);
    head->addWidget(chkActiveX);
    layout->addLayout(head);

    QGroupBox *group = ui::newGroupBox(ClientArea(), "grpKeyCodes", "Key Codes");
    auto *grid = new QGridLayout(group);
    cbxDisplay = ui::newComboBox(group, "cbxDisplay", {"1  -10", "11-20", "21-30", "31-40", "41-50"}, true);
    grid->addWidget(ui::newLabel(group, "Label11", "Display Keys", cbxDisplay), 0, 0);
    grid->addWidget(cbxDisplay, 0, 1);
    grid->addWidget(ui::newLabel(group, "lblOperation", "Operation"), 0, 2);
    for (int r = 0; r < kRows; ++r) {
        const std::string n = std::to_string(r + 1);
        Labels[r] = ui::newLabel(group, ("Label" + n).c_str(), "Key");
        cbxOperation[r] = ui::newComboBox(group, ("cbxOperation" + n).c_str(), {"Function", "PLU", "WLU"});
        cbxNum[r] = ui::newComboBox(group, ("cbxNum" + n).c_str(), {});
        cbxStr[r] = ui::newComboBox(group, ("cbxStr" + n).c_str(), {});
        for (QComboBox *list : {cbxNum[r], cbxStr[r]})
            ui::widenToItems(list);
        grid->addWidget(Labels[r], r + 1, 0);
        grid->addWidget(cbxOperation[r], r + 1, 1);
        grid->addWidget(cbxNum[r], r + 1, 2);
        grid->addWidget(cbxStr[r], r + 1, 3);
        // currentIndexChanged also fires when code changes a list; the handlers tell the two apart
        // by FLoading.
        QObject::connect(cbxOperation[r], &QComboBox::currentIndexChanged, this,
                         [this, r](int Operation) { operationChanged(r, Operation); });
        QObject::connect(cbxNum[r], &QComboBox::currentIndexChanged, this, [this, r](int Entry) { rowChanged(r, Entry); });
        QObject::connect(cbxStr[r], &QComboBox::currentIndexChanged, this, [this, r](int Entry) { rowChanged(r, Entry); });
    }
    // The names take the room the window has over the other lists.
    grid->setColumnStretch(3, 1);
    layout->addWidget(group, 1);
    // activated fires for the user's choice only, so setCurrentIndex in cbxDisplayChange does not
    // lead back here.
    QObject::connect(cbxDisplay, &QComboBox::activated, this, [this](int Page) { cbxDisplayChange(Page); });
}

void TfrmEcrPrgSam1000Macro::fillRow(int Row, int Operation, int Entry)
{
    // The earlier value is put back at the end, not false, because cbxDisplayChange calls this
    // while it is loading itself.
    const bool wasLoading = FLoading;
    FLoading = true;
    static const std::vector<std::string> plus = keyNames("PLU"), wlus = keyNames("WLU");
    const std::vector<std::string> &names = Operation == 0 ? FFunctions : Operation == 1 ? plus : wlus;
    cbxOperation[Row]->setCurrentIndex(Operation);
    cbxNum[Row]->clear();
    cbxStr[Row]->clear();
    for (const std::string &n : numbers(names.size()))
        cbxNum[Row]->addItem(QString::fromStdString(n));
    for (const std::string &n : names)
        cbxStr[Row]->addItem(QString::fromLatin1(n.c_str()));
    // An entry the list lacks selects nothing: code 252 with the shorter function list, or code
    // 300, which counts as PLU with entry 300 - 511 = -211. FSteps still holds the code.
    const int index = Entry >= 0 && Entry < int(names.size()) ? Entry : -1;
    cbxNum[Row]->setCurrentIndex(index);
    cbxStr[Row]->setCurrentIndex(index);
    FLoading = wasLoading;
}

void TfrmEcrPrgSam1000Macro::rowChanged(int Row, int Entry)
{
    // An entry of -1 means no selection and must not reach the step.
    if (FLoading || Entry < 0)
        return;
    // Setting the other list fires its signal too; the flag stops that call at the test above.
    FLoading = true;
    cbxNum[Row]->setCurrentIndex(Entry);
    cbxStr[Row]->setCurrentIndex(Entry);
    FLoading = false;
    // With pages and rows counted from 0, page 2 and row 3 give index 23, the 24th step.
    FSteps[std::size_t(FPage * kRows + Row)] = kBases[cbxOperation[Row]->currentIndex()] + Entry;
}

void TfrmEcrPrgSam1000Macro::operationChanged(int Row, int Operation)
{
    if (FLoading || Operation < 0)
        return;
    // An entry of the old list means nothing in the new one, so the row returns to entry 0 and the
    // step to the bare base, 867 for WLU. fillRow does not touch FSteps, so the step is set here.
    fillRow(Row, Operation, 0);
    FSteps[std::size_t(FPage * kRows + Row)] = kBases[Operation];
}

void TfrmEcrPrgSam1000Macro::cbxDisplayChange(int Page)
{
    if (Page < 0 || Page >= kSteps / kRows)
        return;
    // The page being left needs no saving, since each change went into FSteps at once.
    FPage = Page;
    FLoading = true;
    cbxDisplay->setCurrentIndex(Page);
    for (int r = 0; r < kRows; ++r) {
        const int step = FPage * kRows + r;
        ui::setTextOf(Labels[r], "Key " + std::to_string(step + 1));
        const int code = FSteps[std::size_t(step)];
        // Codes up to 253 are functions, 254 to 866 go to PLU and the rest to WLU: 520 shows as
        // PLU entry 520 - 511 = 9.
        const int operation = code < 254 ? 0 : code < kWluBase ? 1 : 2;
        fillRow(r, operation, code - kBases[operation]);
    }
    FLoading = false;
}

void TfrmEcrPrgSam1000Macro::FormActivate()
{
    const bool row = tblToUse && tblToUse->Active() && !tblToUse->Eof();
    for (int k = 1; k <= kSteps; ++k) {
        int &step = FSteps[std::size_t(k - 1)];
        // The present step is passed along with the row's value so that a changed step can be
        // kept. Without a current row the value offered is 0.
        step = FLoaded.loadedValue(*this, k, step, row ? tblToUse->FieldByName(stepColumn(k)).AsInteger() : 0).toInt();
    }
    // Has to follow the loop, because the page is drawn from FSteps.
    cbxDisplayChange(0);
    TFrmEcrPrgMntCtrlDtl::FormActivate();
}

void TfrmEcrPrgSam1000Macro::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active()) {
        db::Table &t = *tblToUse;
        // Edit is called from browse state only, so an insert or edit under way simply goes on.
        if (t.State() == db::dsBrowse)
            t.Edit();
        // Writes every step, not just the visible page, before the base handler runs. A negative
        // code is stored as 0.
        for (int k = 1; k <= kSteps; ++k)
            t.FieldByName(stepColumn(k)).SetAsInteger(std::max(FSteps[std::size_t(k - 1)], 0));
    }
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
}

// Differs from its base class in the object name and the function list, where codes 252 and 253
// can be picked as well.
TfrmEcrPrgSam1000Macro324::TfrmEcrPrgSam1000Macro324(QWidget *AOwner)
    : TfrmEcrPrgSam1000Macro(AOwner, "frmEcrPrgSam1000Macro324", true)
{
}
