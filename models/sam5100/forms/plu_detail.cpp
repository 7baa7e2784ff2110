/*
 * Edits one PLU record and moves to another when a different number is entered. The descriptor,
 * price, links and flags are bound to their columns by name, whereas the type and the number are
 * copied by hand: showRow brings them to the screen and storeType takes the type back. Entering a
 * number settles the current row, then opens the record with that number or appends a new one.
 * Whatever moves the table here must call showRow afterwards, or those two controls show the
 * former row.
 */
#include "models/sam5100/forms/plu_detail.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "framework/forms/control_names.h"
#include "framework/forms/merlow_edit.h"
#include "models/sam5100/forms/fill_plu.h"
#include "models/sam5100/forms/plu_number.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"

namespace {

// The position of "Inactive" in cbxPLUType, and its highest one; the list's order is the stored
// numbering, so the two must change together.
constexpr int kInactive = 2;

struct TPluEdit {
    const char *Name, *Label, *Column;
    int MaxLength;
};

const TPluEdit pluEdits[] = {
    {"dbeDescriptor", "Descriptor", "Descriptor", 12}, {"dbePrice", "Price", "Price", 11},
    {"dbeGroup1", "Group Link 1", "Group 1", 2},      {"dbeGroup2", "Group Link 2", "Group 2", 2},
    {"dbeLinkPLU", "Link PLU", "Link PLU", 4},
};

} // namespace

TfrmEcrPrgSam5100PLU::TfrmEcrPrgSam5100PLU(QWidget *AOwner)
    : TFrmEcrPrgMntCtrlDtl(AOwner, "frmEcrPrgSam5100PLU", 640, 520)
{
    auto *grid = new QGridLayout(ClientArea());
    int row = 0;
    // Not bound to the column, because a number typed here chooses a record and does not renumber
    // the current one.
    edtPLUNumber = new TMerlowEdit(ClientArea(), "edtPLUNumber");
    edtPLUNumber->setEditMask("0000");
    edtPLUNumber->setRangeLow("0");
    edtPLUNumber->setRangeHigh("32767");
    grid->addWidget(ui::newLabel(ClientArea(), "lblPLUNumber", "PLU Number", edtPLUNumber), row, 0);
    grid->addWidget(edtPLUNumber, row++, 1);
    for (const TPluEdit &e : pluEdits) {
        auto *edit = new ui::DBEdit(ClientArea(), e.Name, nullptr, e.Column);
        edit->setMaxLength(e.MaxLength);
        grid->addWidget(ui::newLabelFor(ClientArea(), edit, e.Label), row, 0);
        grid->addWidget(edit, row++, 1);
    }
    cbxPLUType = ui::newComboBox(ClientArea(), "cbxPLUType", {"Open", "Preset", "Inactive"});
    grid->addWidget(ui::newLabel(ClientArea(), "lblPLUType", "PLU Type", cbxPLUType), row, 0);
    grid->addWidget(cbxPLUType, row++, 1);
    int i = 0;
    for (const char *column : kSam5100PluFlags) {
        // Three boxes to a line, starting in grid column 2 beside the labels and edits: the fifth
        // flag (i = 4) lands one line down in column 3.
        grid->addWidget(new ui::DBCheckBox(ClientArea(), ControlName("dbc", column).c_str(), column, nullptr, column),
                        row + i / 3, 2 + i % 3);
        ++i;
    }
    edtPLUNumber->OnExit = [this] { edtPLUNumberExit(); };
    QObject::connect(edtPLUNumber, &QLineEdit::returnPressed, this, [this] { edtPLUNumberExit(); });
}

void TfrmEcrPrgSam5100PLU::FormActivate()
{
    // The base activation comes first, and a closed or absent table leaves the two hand-filled
    // controls as they are.
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    if (tblToUse && tblToUse->Active())
        showRow();
}

void TfrmEcrPrgSam5100PLU::showRow()
{
    const std::int64_t type = tblToUse->FieldByName("PLU Type").AsInteger();
    // A stored type outside 0 to 2 shows no choice instead of a wrong one.
    cbxPLUType->setCurrentIndex(type >= 0 && type <= kInactive ? static_cast<int>(type) : -1);
    edtPLUNumber->setAsInteger(tblToUse->FieldByName("PLU Number").AsInteger());
    edtPLUNumber->setModified(false);
    // Noted only after both controls hold the row's values, so that later comparisons tell the
    // user's changes from the loading.
    FLoaded.clear();
    FLoaded.loaded({cbxPLUType, edtPLUNumber});
}

// Needs an open table. The record is put into edit state even if the type is unchanged, but the
// column is written only after a change, so a stored type the list does not know survives. A
// change to no choice is stored as Inactive.
void TfrmEcrPrgSam5100PLU::storeType()
{
    if (tblToUse->State() == db::dsBrowse)
        tblToUse->Edit();
    const int type = cbxPLUType->currentIndex();
    if (FLoaded.changed(cbxPLUType))
        tblToUse->FieldByName("PLU Type").SetAsInteger(type < 0 ? kInactive : type);
}

void TfrmEcrPrgSam5100PLU::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active()) {
        storeType();
        // Puts the row's own number back, so a number typed but not acted on does not stay beside
        // another record.
        edtPLUNumber->setAsInteger(tblToUse->FieldByName("PLU Number").AsInteger());
    }
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
}

void TfrmEcrPrgSam5100PLU::edtPLUNumberExit()
{
    const std::optional<std::int64_t> typed = ChangedPluNumber(*this, *edtPLUNumber);
    if (!typed)
        return;
    db::Table &t = *tblToUse;
    // The row left keeps the type chosen for it, as OK and Next keep it.
    if (t.State() == db::dsEdit || t.State() == db::dsInsert)
        storeType();
    // The current row has to be dealt with before FindKey or Append moves the table away from it.
    SettleRowInHand(*this);
    if (t.FindKey({*typed})) {
        t.Edit();
    } else {
        // Must be set before Append, because the new-record handler uses it for the descriptor
        // while the number column is not yet filled.
        FTyped = static_cast<int>(*typed);
        t.Append();
        t.FieldByName("PLU Number").SetAsInteger(*typed);
    }
    showRow();
    // Moving the focus leaves the number edit, which can call this method again; showRow has
    // already cleared the modified mark by then.
    if (auto *descriptor = findChild<QWidget *>("dbeDescriptor"))
        descriptor->setFocus();
    edtPLUNumber->setModified(false);
}

// Gives an appended PLU its starting values after those of the base class. Typing the unknown
// number 123 yields the descriptor "PLU 123", which the user can then overwrite.
void TfrmEcrPrgSam5100PLU::tblToUseNewRecord(db::DataSet &DataSet)
{
    TFrmEcrPrgMntCtrlDtl::tblToUseNewRecord(DataSet);
    DataSet.FieldByName("Descriptor").SetAsString("PLU " + std::to_string(FTyped));
    DataSet.FieldByName("DtAdded").SetAsDateTime(plat::Now());
    DataSet.FieldByName("DtDeleted").SetAsDateTime(0);
}
