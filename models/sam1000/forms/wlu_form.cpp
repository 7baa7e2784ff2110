/*
 * Edits a WLU row: its declared options, and an item list held in numbered pairs of type and code
 * columns. FormActivate opens the PLU and status-group tables, collects the condiments and turns
 * the filled slots into list lines. From then on line n of the list, counted from 0, stands for
 * slot n + 1, and adding or removing an item has to change both sides together. countItems then
 * takes the stored number of items from the list. Typed codes are tested against the first slot's
 * columns before an item is accepted.
 */
#include "models/sam1000/forms/wlu_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/sibling_table.h"
#include "framework/forms/typed_entries.h"
#include "framework/table_def.h"
#include "framework/typed_entry.h"
#include "models/sam1000/model.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace {

using K = TDtlControl;
using L = sam1000::TListMap;

const char *const sortMethods[] = {"Items listed as Programmed", "Items listed in Alphabetical order",
                                   "Items listed in Numeric order"};

// Row 9 is skipped because the sort method in sortList takes it.
const K wluControls[] = {
    {"edtNumber", "Number", K::Number, "Number", 0, 0, 3},
    {"edtDescriptor", "Descriptor", K::Edit, "Descriptor", 1, 0},
    {"edtLinkedWLU", "Linked WLU", K::Number, "Linked WLU", 2, 0, 4},
    {"edtCondChoices", "Cond Choices", K::Number, "# of Condiment Choices", 3, 0, 2},
    {"chkMultiplication", "Multiplication", K::Check, "Condiment Multiplication", 4, 0},
    {"chkCondiment", "Condiment", K::Check, "Condiment", 5, 0},
    {"chkPLU", "PLU", K::Check, "PLU", 6, 0},
    {"chkFunctions", "Functions", K::Check, "Functions", 7, 0},
    {"chkTable", "Table", K::Check, "Exit from Table when done", 8, 0},
    {"txtNumofItems", "Num of Items", K::Display, "Programmed WLU Item's #", 10, 0},
};
const L sortList[] = {{"cbxSortMethod", "Sort Method", "PLU and/or Condiment Sorting Method", 9, 0, sortMethods}};
const sam1000::TSam1000Form wluForm = {"TfrmEcrPrgSam1000WLU", "frmEcrPrgSam1000WLU", "WLU", true, wluControls,
                                       sortList, {}, nullptr, {}, nullptr, nullptr, 720, 520};

const char *const notFound = "Not Found";
constexpr int kMinDescriptorWidth = 10;

// Pads the slot to two digits, so "Code" and 1 give "Code01".
std::string slotColumn(const char *Kind, int Slot)
{
    return NumberedColumn(Kind, Slot, 2);
}

} // namespace

TfrmEcrPrgSam1000WLU::TfrmEcrPrgSam1000WLU(QWidget *AOwner) : sam1000::TFrmSam1000DeclDtl(AOwner, wluForm)
{
    // The cast is unchecked: the base constructor must already have given the client area a grid
    // layout. The item boxes go in from column 2 on, beside the declared controls.
    auto *grid = static_cast<QGridLayout *>(ClientArea()->layout());
    auto *items = new QGroupBox("WLU Items", ClientArea());
    items->setObjectName("grpWLUItems");
    auto *itemsLayout = new QGridLayout(items);
    lbxWLUItems = new QListWidget(items);
    lbxWLUItems->setObjectName("lbxWLUItems");
    btnAdd = ui::newButton(items, "btnAdd", "Add");
    btnRemove = ui::newButton(items, "btnRemove", "Remove");
    btnList = ui::newButton(items, "btnList", "List");
    itemsLayout->addWidget(lbxWLUItems, 0, 0, 1, 3);
    itemsLayout->addWidget(btnAdd, 1, 0);
    itemsLayout->addWidget(btnRemove, 1, 1);
    itemsLayout->addWidget(btnList, 1, 2);
    grid->addWidget(items, 0, 2, 8, 2);

    grpItem = new QGroupBox("WLU Item", ClientArea());
    grpItem->setObjectName("grpItem");
    auto *itemLayout = new QGridLayout(grpItem);
    cbxWLUType = new QComboBox(grpItem);
    cbxWLUType->setObjectName("cbxWLUType");
    cbxWLUType->addItems({"PLU", "Condiment", "Function Key"});
    edtCode = new QLineEdit(grpItem);
    edtCode->setObjectName("edtCode");
    edtCode->setMaxLength(14);
    btnOKAdd = ui::newButton(grpItem, "btnOKAdd", "OK");
    btnCancelAdd = ui::newButton(grpItem, "btnCancelAdd", "Cancel");
    itemLayout->addWidget(cbxWLUType, 0, 0);
    itemLayout->addWidget(edtCode, 0, 1);
    itemLayout->addWidget(btnOKAdd, 1, 0);
    itemLayout->addWidget(btnCancelAdd, 1, 1);
    grid->addWidget(grpItem, 8, 2, 2, 2);
    lstLookUp = new QListWidget(ClientArea());
    lstLookUp->setObjectName("lstLookUp");
    grid->addWidget(lstLookUp, 10, 2, 2, 2);
    // Hides the item entry until Add is clicked. It has to follow the creation of the group, the
    // List button and the look-up list, since it touches all three.
    closeItem();

    ui::onClick(btnAdd, [this] { btnAddClick(); });
    ui::onClick(btnRemove, [this] { btnRemoveClick(); });
    ui::onClick(btnList, [this] { btnListClick(); });
    ui::onClick(btnOKAdd, [this] { btnOKAddClick(); });
    ui::onClick(btnCancelAdd, [this] { btnCancelAddClick(); });
    ui::onExit(edtCode, [this] { edtCodeExit(); });
    // The type box is passed along because a code that suits one type may not suit another, so a
    // new type calls for a new check.
    CheckWhereTyped(edtCode, FItemLoaded, [this] {
        if (OpenTable())
            codeTyped();
    }, {cbxWLUType});
    // activated fires only when the user picks an entry, not on setCurrentIndex, so loading a line
    // into the box raises no refusal.
    connect(cbxWLUType, &QComboBox::activated, this, [this] { edtCodeExit(); });
    connect(lbxWLUItems, &QListWidget::itemClicked, this, [this] { lbxWLUItemsClick(); });
}

bool TfrmEcrPrgSam1000WLU::allowed(const char *Column) const
{
    const db::Field &field = tblToUse->FieldByName(Column);
    // A null option counts as not allowed.
    return !field.IsNull() && field.AsBoolean();
}

// Counts visible code columns from slot 1 and stops at the first hidden one, so a visible slot
// after a hidden one is not counted. The result runs from 0 to kSlots.
int TfrmEcrPrgSam1000WLU::lines() const
{
    int n = 0;
    while (n < kSlots && tblToUse->FieldByName(slotColumn("Code", n + 1)).Visible)
        ++n;
    return n;
}

void TfrmEcrPrgSam1000WLU::closeItem()
{
    grpItem->setVisible(false);
    btnList->setVisible(false);
    lstLookUp->setVisible(false);
}

std::string TfrmEcrPrgSam1000WLU::describe(int Type, double Code)
{
    // Function keys are described from the register's key catalogue, which
    // this machine's programs do not provide.
    if (Type == FunctionKeyItem || !tblPLU.Active())
        return notFound;
    // FindKey looks the code up through the "PLU Code" index that FormActivate selects; without
    // that index the value would not be matched against codes.
    return tblPLU.FindKey({Code}) ? tblPLU.FieldByName("Descriptor").AsString() : notFound;
}

void TfrmEcrPrgSam1000WLU::FormActivate()
{
    sam1000::TFrmSam1000DeclDtl::FormActivate();
    if (OpenSiblingTable(Prg(), "tEcrPrgSam1000Plu", tblPLU))
        tblPLU.SetIndexName("PLU Code");
    // The status groups of the machine's firmware: the 3.24 program after
    // "3.23", else the earlier one or its 2.93/3.01 variant.
    tEcr *model = Prg() ? dynamic_cast<tEcr *>(Prg()->Owner()) : nullptr;
    // Without a model the version is unknown, and the earlier status groups are tried.
    const bool above323 = model && Sam1000RomAbove323(*model);
    if (above323)
        OpenSiblingTable(Prg(), "tEcrPrgSam1000PluStatusGrp324", tblStatus);
    else if (!OpenSiblingTable(Prg(), "tEcrPrgSam1000PluStatusGrp", tblStatus))
        OpenSiblingTable(Prg(), "tEcrPrgSam1000PluStatusGrp047", tblStatus);
    // Cleared first because the form can be activated again, which would otherwise list each
    // condiment twice. A PLU counts as a condiment when the status group it links to has its
    // "Condiment" flag set; if either table is not open, the list stays empty.
    FCondiments.clear();
    if (tblPLU.Active() && tblStatus.Active())
        for (tblPLU.First(); !tblPLU.Eof(); tblPLU.Next())
            if (tblStatus.FindKey({tblPLU.FieldByName("Lnk Stat Grp").AsInteger()}) &&
                tblStatus.FieldByName("Condiment").AsBoolean())
                FCondiments.push_back(tblPLU.FieldByName("Descriptor").AsString() + "  " +
                                      tblPLU.FieldByName("Code").AsString());

    lbxWLUItems->clear();
    cbxWLUType->setCurrentIndex(int(tblToUse->FieldByName("WLU Type01").AsInteger()));
    edtCode->setText(QString::fromStdString(tblToUse->FieldByName("Code01").AsString()));
    // Records the values just shown as loaded, so that they are not checked as if the clerk had
    // typed them.
    FItemLoaded.loaded({cbxWLUType, edtCode});
    for (int slot = 1; slot <= lines(); ++slot) {
        const double code = tblToUse->FieldByName(slotColumn("Code", slot)).AsFloat();
        // Slots are filled without gaps, so the first zero code ends the list.
        if (code == 0)
            break;
        const int type = int(tblToUse->FieldByName(slotColumn("WLU Type", slot)).AsInteger());
        lbxWLUItems->addItem(QString::fromStdString(plat::FloatToStr(code) + "  " + describe(type, code)));
    }
    countItems();
}

// Takes the number from the list, so call it after the list has changed. FormActivate calls it
// too, so opening the form already writes this field.
void TfrmEcrPrgSam1000WLU::countItems()
{
    sam1000::EditRow(*tblToUse);
    tblToUse->FieldByName("Num of Items").SetAsInteger(lbxWLUItems->count());
}

void TfrmEcrPrgSam1000WLU::lbxWLUItemsClick()
{
    const int slot = lbxWLUItems->currentRow() + 1;
    // With no current line, currentRow() is -1 and the slot becomes 0, for which there is no
    // column.
    if (slot < 1)
        return;
    cbxWLUType->setCurrentIndex(int(tblToUse->FieldByName(slotColumn("WLU Type", slot)).AsInteger()));
    edtCode->setText(QString::fromStdString(tblToUse->FieldByName(slotColumn("Code", slot)).AsString()));
    FItemLoaded.loaded({cbxWLUType, edtCode});
}

void TfrmEcrPrgSam1000WLU::btnAddClick()
{
    if (!grpItem->isHidden())
        plat::dialogs().ShowMessage("You must click OK to accept or Cancel to Ignore");
    // Compares the stored count with the slots this register shows, which may be fewer than
    // kSlots.
    if (tblToUse->FieldByName("Num of Items").AsInteger() >= lines()) {
        plat::dialogs().ShowMessage("Max for WLU is " + std::to_string(lines()));
        return;
    }
    edtCode->setText("0");
    // The 0 is the form's own starting value, so it is marked as loaded and not as typed.
    FItemLoaded.loaded({cbxWLUType, edtCode});
    grpItem->setVisible(true);
    btnList->setVisible(true);
    cbxWLUType->setFocus();
}

// Runs when the code box is left and when a type is picked. It looks only at whether the WLU's
// options admit the chosen type; whether the code itself fits is decided in codeTyped(). A refusal
// closes the item entry.
void TfrmEcrPrgSam1000WLU::edtCodeExit()
{
    if (edtCode->text().isEmpty())
        return;
    const char *refusal = nullptr;
    switch (cbxWLUType->currentIndex()) {
    case PluItem:
        refusal = allowed("PLU") ? nullptr : "PLU Add Not Allowed";
        break;
    case CondimentItem:
        refusal = allowed("Condiment") ? nullptr : "Condiment Add Not Allowed";
        break;
    case FunctionKeyItem:
        refusal = allowed("Functions") ? nullptr : "Function Key Add Not Allowed";
        break;
    }
    if (!refusal)
        return;
    plat::dialogs().ShowMessage(refusal);
    closeItem();
}

void TfrmEcrPrgSam1000WLU::btnListClick()
{
    std::vector<std::string> entries;
    if (cbxWLUType->currentIndex() == PluItem && tblPLU.Active()) {
        for (tblPLU.First(); !tblPLU.Eof(); tblPLU.Next()) {
            std::string name = tblPLU.FieldByName("Descriptor").AsString();
            // Pads short names so that the codes line up: "TEA" gets seven spaces before its code.
            // Longer names are kept whole, with the code directly after them.
            if (int(name.size()) < kMinDescriptorWidth)
                name.resize(kMinDescriptorWidth, ' ');
            entries.push_back(name + tblPLU.FieldByName("Code").AsString());
        }
    } else if (cbxWLUType->currentIndex() == CondimentItem) {
        // Works on a copy, so the sort below leaves FCondiments in table order. Function keys
        // match neither branch and show an empty list.
        entries = FCondiments;
    }
    // Sorts as text, and since each entry begins with the descriptor, the order is by name and not
    // by code.
    std::sort(entries.begin(), entries.end());
    lstLookUp->clear();
    for (const std::string &e : entries)
        lstLookUp->addItem(QString::fromStdString(e));
    lstLookUp->setVisible(true);
}

// Writes the two columns of a slot together. The row must already be in edit, which the callers
// see to.
void TfrmEcrPrgSam1000WLU::setSlot(int Slot, std::int64_t Type, double Code)
{
    tblToUse->FieldByName(slotColumn("WLU Type", Slot)).SetAsInteger(Type);
    tblToUse->FieldByName(slotColumn("Code", Slot)).SetAsFloat(Code);
}

bool TfrmEcrPrgSam1000WLU::codeTyped()
{
    // Every line's code column takes what the first one does on a line of
    // the same type: the first line's, given the type chosen while its
    // column checks the code.
    sam1000::EditRow(*tblToUse);
    db::Field &type = tblToUse->FieldByName(slotColumn("WLU Type", 1));
    const db::Value kept = type.AsValue();
    // With no type selected the index is -1, which is taken as 0, the PLU type.
    type.SetAsInteger(std::max(0, cbxWLUType->currentIndex()));
    std::string refusal;
    try {
        CheckTypedText(tblToUse->FieldByName(slotColumn("Code", 1)), ui::textOf(edtCode));
    } catch (const plat::EConvertError &e) {
        refusal = e.what();
    }
    // Slot 1 belongs to a real item, so its own type is put back whether or not the code was
    // refused, and before the message is shown.
    type.SetValue(kept);
    if (refusal.empty())
        return true;
    plat::dialogs().ShowMessage(refusal);
    edtCode->setFocus();
    return false;
}

void TfrmEcrPrgSam1000WLU::btnOKAddClick()
{
    if (!codeTyped())
        return;
    const std::string typed = edtCode->text().toStdString();
    const double code = plat::StrToFloat(typed);
    const int type = std::max(0, cbxWLUType->currentIndex());
    // The line is added first because its number then gives the slot: with three items listed, the
    // new one makes the count 4 and goes to slot 4.
    lbxWLUItems->addItem(QString::fromStdString(typed + "  " + describe(type, code)));
    lbxWLUItems->setCurrentRow(lbxWLUItems->count() - 1);
    sam1000::EditRow(*tblToUse);
    setSlot(lbxWLUItems->count(), type, code);
    countItems();
    closeItem();
}

void TfrmEcrPrgSam1000WLU::btnCancelAddClick()
{
    closeItem();
}

// Closes the gap by moving each later slot down one. With items in slots 1 to 3 and slot 2
// removed, slot 3 is copied to 2, then the empty slot 4 to 3, and that zero code ends the loop.
void TfrmEcrPrgSam1000WLU::btnRemoveClick()
{
    const int line = lbxWLUItems->currentRow();
    if (line < 0) {
        plat::dialogs().ShowMessage("Nothing Selected to Remove");
        return;
    }
    const int slot = line + 1;
    sam1000::EditRow(*tblToUse);
    setSlot(slot, 0, 0);
    // takeItem hands the line over to the caller, so it has to be deleted here.
    delete lbxWLUItems->takeItem(line);
    const int last = lines();
    for (int k = slot; k < last; ++k) {
        const std::int64_t type = tblToUse->FieldByName(slotColumn("WLU Type", k + 1)).AsInteger();
        const double code = tblToUse->FieldByName(slotColumn("Code", k + 1)).AsFloat();
        setSlot(k, type, code);
        tblToUse->Post();
        // Post ends the edit, so it is reopened for the next slot and for the writes after the
        // loop.
        tblToUse->Edit();
        if (code == 0)
            break;
    }
    // When all slots were in use, no zero code moves down and the last item would stand in two
    // slots; this clears the second copy.
    setSlot(last, 0, 0);
    countItems();
}

void RegisterSam1000WluForm()
{
    // The name given here is the same one that wluForm declares.
    RegisterPrgForm<TfrmEcrPrgSam1000WLU>("TfrmEcrPrgSam1000WLU");
}
