/*
 * Edits one PLU row in a form whose bound edits and flag boxes are built from tables, while the
 * code edit is not bound and serves to move between rows. Activation gives a row with a Group 1 of
 * 0 its defaults and then hooks the table's posts, so that later posts stamp the row and may add a
 * stock row. Leaving the code edit settles the pending row before another is found or appended.
 * Limits are checked as the edits are left and again on OK, where a correction holds back the base
 * class's handling.
 */
#include "models/sam650/forms/plu_detail.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <string>

#include "framework/forms/control_names.h"
#include "framework/ecr_prg.h"
#include "framework/forms/merlow_edit.h"
#include "framework/typed_entry.h"
#include "models/sam650/forms/fill_plu.h"
#include "models/sam650/forms/plu_grid.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"

namespace {

// One bound edit of the form; MaxLength also helps decide in the constructor whether leaving the
// edit runs Validate.
struct TPluEdit {
    const char *Name, *Label, *Column;
    int MaxLength;
};

const TPluEdit pluEdits[] = {
    {"dbeDescription", "Description", "Description", 12}, {"dbePrice1", "Price 1", "Price 1", 8},
    {"dbePrice2", "Price 2", "Price 2", 8},                {"dbePrice3", "Price 3", "Price 3", 8},
    {"dbePrice4", "Price 4", "Price 4", 8},                {"dbePrice5", "Price 5", "Price 5", 8},
    {"dbeGroup1", "Group 1 (1-99)", "Group 1", 2},         {"dbeGroup2", "Group 2 (1-99)", "Group 2", 2},
    {"dbeGroup3", "Group 3 (1-99)", "Group 3", 2},         {"dbeLinkPlu1", "Link Plu 1", "Link Plu 1", 14},
    {"dbeAutoTare", "Auto Tare (1-5)", "Auto Tare", 1},
};

// A limit Validate checks: the edit, its bounds, the message and the value it corrects to.
struct TLimit {
    const char *Name;
    double Low, High;
    // Corrected lies within Low and High, so a value put right passes the next check.
    const char *Message, *Corrected;
};

// The order here is the order of the messages: with a price and a group both out of range, the
// price is reported first. The low end of -1e18 leaves the prices with an upper limit only.
const TLimit limits[] = {
    {"dbePrice1", -1e18, 99999.99, "Max Value for Price is 99,999.99", "99999.99"},
    {"dbePrice2", -1e18, 99999.99, "Max Value for Price is 99,999.99", "99999.99"},
    {"dbePrice3", -1e18, 99999.99, "Max Value for Price is 99,999.99", "99999.99"},
    {"dbePrice4", -1e18, 99999.99, "Max Value for Price is 99,999.99", "99999.99"},
    {"dbePrice5", -1e18, 99999.99, "Max Value for Price is 99,999.99", "99999.99"},
    {"dbeGroup1", 1, 99, "Valid Values for Group 1 are 1-99", "1"},
    {"dbeGroup2", 0, 99, "Valid Values for Group 2 are 0-99", "0"},
    {"dbeGroup3", 0, 99, "Valid Values for Group 3 are 0-99", "0"},
    {"dbeAutoTare", 0, 5, "Valid Values for Auto Tare are 0-5", "0"},
};

} // namespace

TfrmEcrPrgSam650PLU::TfrmEcrPrgSam650PLU(QWidget *AOwner) : TFrmEcrPrgMntCtrlDtl(AOwner, "frmEcrPrgSam650PLU", 720, 560)
{
    setCaption("PLU");
    auto *grid = new QGridLayout(ClientArea());
    int row = 0;
    lblNumber = ui::newLabel(ClientArea(), "lblNumber", "");
    grid->addWidget(ui::newLabel(ClientArea(), "lblNumberCaption", "Number"), row, 0);
    grid->addWidget(lblNumber, row++, 1);
    edtCode = new TMerlowEdit(ClientArea(), "edtCode");
    edtCode->setEditMask(std::string(14, '0'));
    edtCode->setRangeLow("-99999999999999");
    edtCode->setRangeHigh("99999999999999");
    // Codes of 14 digits exceed a 32-bit integer, while a double holds whole numbers exactly up to
    // 2^53, about 9.007e15, so 99999999999999 stays exact.
    edtCode->setDataType(DTDouble);
    grid->addWidget(ui::newLabel(ClientArea(), "lblCode", "PLU Code", edtCode), row, 0);
    grid->addWidget(edtCode, row++, 1);
    for (const TPluEdit &e : pluEdits) {
        auto *edit = new ui::DBEdit(ClientArea(), e.Name, nullptr, e.Column);
        edit->setMaxLength(e.MaxLength);
        grid->addWidget(ui::newLabelFor(ClientArea(), edit, e.Label), row, 0);
        grid->addWidget(edit, row++, 1);
        // Description (12) and Link Plu 1 (14) fail both tests and have no entry in limits, so
        // leaving them checks nothing.
        if (e.MaxLength < 12 || std::string(e.Name).starts_with("dbePrice"))
            ui::onExit(edit, [this] { Validate(); });
    }
    int i = 0;
    for (const TSam650PluFlag &f : kSam650PluFlags) {
        // Thirteen boxes go to a column, beside the edits: with i = 12 a box lands in row 12 of
        // column 2, with i = 13 in row 0 of column 3.
        grid->addWidget(new ui::DBCheckBox(ClientArea(), ControlName("chk", f.Column).c_str(), f.Caption, nullptr, f.Column),
                        i % 13, 2 + i / 13);
        ++i;
    }
    edtCode->OnExit = [this] { edtCodeExit(); };
    // Enter does the same as leaving the edit. When it then moves the focus, the exit that follows
    // finds the modified flag cleared by showRow and does nothing.
    QObject::connect(edtCode, &QLineEdit::returnPressed, this, [this] { edtCodeExit(); });
}

TfrmEcrPrgSam650PLU::~TfrmEcrPrgSam650PLU()
{
    if (tblToUse) {
        tblToUse->BeforePost = nullptr;
        // This handler captures the form, so it must not stay on a table that outlives it.
        tblToUse->AfterPost = nullptr;
    }
}

void TfrmEcrPrgSam650PLU::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    db::Table &t = *tblToUse;
    // Valid values of Group 1 start at 1, so a 0 is taken as a row without its defaults. Only
    // flags whose default is true are written; the others keep what they hold.
    if (t.FieldByName("Group 1").AsInteger() == 0) {
        // A row already being edited or inserted stays in that state; only a browsed one has to be
        // opened for the changes below.
        if (t.State() == db::dsBrowse)
            t.Edit();
        for (const TSam650PluFlag &f : kSam650PluFlags)
            if (f.Default)
                t.FieldByName(f.Column).SetAsBoolean(true);
        t.FieldByName("Group 1").SetAsInteger(1);
    }
    t.BeforePost = [](db::DataSet &DataSet) { StampSam650Plu(DataSet); };
    t.AfterPost = [this](db::DataSet &DataSet) { AddSam650StockRow(Prg(), DataSet, FStockClass); };
    showRow();
}

// The code edit is not bound to the table, so a move made by this form has to be followed by this
// call. Clearing the modified flag keeps edtCodeExit from taking the code shown for one the clerk
// typed.
void TfrmEcrPrgSam650PLU::showRow()
{
    ui::setTextOf(lblNumber, tblToUse->FieldByName("Number").AsString());
    edtCode->setAsFloat(tblToUse->FieldByName("PLU Code").AsFloat());
    edtCode->setModified(false);
    FCodeLoaded.loaded(edtCode);
}

// Text that does not parse as a number is passed over, like an unchanged edit. With Group 1
// changed to 0, the edit and its field both become 1 after the message and the result is false, so
// OK stops there.
bool TfrmEcrPrgSam650PLU::Validate()
{
    if (!tblToUse || !tblToUse->Active())
        return true;
    for (const TLimit &l : limits) {
        auto *edit = findChild<ui::DBEdit *>(l.Name);
        double value = 0;
        // A stored value the clerk left as it was is no one's typing.
        if (!edit->Changed() || !plat::TryStrToGroupedFloat(edit->Text(), value) ||
            (value >= l.Low && value <= l.High))
            continue;
        plat::dialogs().ShowMessage(l.Message);
        if (tblToUse->State() == db::dsBrowse)
            tblToUse->Edit();
        edit->setText(l.Corrected);
        tblToUse->FieldByName(edit->DataField()).SetAsString(l.Corrected);
        return false;
    }
    return true;
}

void TfrmEcrPrgSam650PLU::btnOKClick(QObject *Sender)
{
    // A value corrected is shown, and stored only by the next OK.
    if (!Validate())
        return;
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
}

void TfrmEcrPrgSam650PLU::edtCodeExit()
{
    if (!edtCode->isModified() || !tblToUse || !tblToUse->Active())
        return;
    db::Table &t = *tblToUse;
    // The code goes into "PLU Code" of the row it finds or makes: one its
    // bytes cannot hold is refused.
    if (const std::optional<TTypedRule> rule = Prg() ? Prg()->TypedRule(t.FieldByName("PLU Code")) : std::nullopt) {
        try {
            CheckTypedNumber(edtCode->Text(), "PLU Code", *rule);
        } catch (const plat::EConvertError &e) {
            // After a refusal the edit goes back to the code of the current row, which has not
            // moved.
            plat::dialogs().ShowMessage(e.what());
            showRow();
            return;
        }
    }
    const double typed = edtCode->AsFloat();
    // The pending row is settled before the table moves: one with a code above 0 is posted, any
    // other is cancelled, so an unfinished new row is not stored.
    if (t.State() == db::dsEdit || t.State() == db::dsInsert) {
        if (t.FieldByName("PLU Code").AsFloat() > 0)
            PostPending();
        else
            t.Cancel();
    }
    const std::string index = t.IndexName();
    // The search by code needs the code index, so it is switched in here and the former index is
    // put back on both paths.
    t.SetIndexName("PLU Code");
    if (t.FindKey({typed})) {
        t.SetIndexName(index);
        t.Edit();
    } else {
        // In the default order the last row gives the number to follow: after 250 the new row gets
        // 251, and an empty table starts at 1.
        t.SetIndexName("");
        t.Last();
        const std::int64_t number = t.IsEmpty() ? 1 : std::int64_t(t.FieldByName("Number").AsInteger()) + 1;
        t.SetIndexName(index);
        t.Append();
        // A typed code of 123 gives the description "PLU 123". NewSam650Plu does not set the code
        // itself, so that follows separately.
        NewSam650Plu(t, number, plat::FloatToStr(typed));
        t.FieldByName("PLU Code").SetAsFloat(typed);
    }
    showRow();
    if (auto *description = findChild<QWidget *>("dbeDescription"))
        description->setFocus();
}

void TfrmEcrPrgSam650PLU::tblToUseNewRecord(db::DataSet &DataSet)
{
    TFrmEcrPrgMntCtrlDtl::tblToUseNewRecord(DataSet);
    // The number already in the row is written back unchanged, so this call adds only the flags,
    // the group, the description and the dates.
    NewSam650Plu(DataSet, DataSet.FieldByName("Number").AsInteger(), plat::FloatToStr(edtCode->AsFloat()));
}
