/*
 * Keeps the PLU table as a grid and holds the row helpers that the detail form shares. An insert
 * runs in two stages: the number is taken from the last row before the insert, kept in FNextNumber
 * and written once the new row exists. Posts pass through handlers set on activation, which stamp
 * the row beforehand and afterwards add a stock row for an inventory item. Verify and Fill Blanks
 * walk the rows from the first, and virtual methods let a derived grid change the numbering, the
 * checks, the defaults and the columns filled.
 */
#include "models/sam650/forms/plu_grid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <string>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/ecr_prg.h"
#include "framework/forms/merlow_edit.h"
#include "framework/forms/plu_filler_opt.h"
#include "framework/forms/plu_grid_panel.h"
#include "framework/forms/plu_listing_export.h"
#include "models/sam650/forms/fill_plu.h"
#include "framework/forms/sibling_table.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_source.h"
#include "platform/ui/radio_group.h"

namespace {

// Null and empty text both count as blank. A stored value with text, such as a price shown as "0",
// does not, so Fill Blanks leaves it alone.
bool blank(const db::Field &F)
{
    return F.IsNull() || F.AsString().empty();
}

// The fields Verify checks after the flags, with the names it gives them.
const std::pair<const char *, const char *> lastChecked[] = {{"Auto Tare", "Auto Tare"}, {"Link Plu 1", "Link PLU 1"}};

// The name of the first blank field of the current row in Verify's order, or none.
const char *firstBlank(db::Table &T)
{
    if (blank(T.FieldByName("PLU Code")))
        return "PLU Code";
    if (blank(T.FieldByName("Description")))
        return "Descriptor";
    static const char *const numbers[] = {"Price 1", "Price 2", "Price 3", "Price 4", "Price 5",
                                          "Group 1", "Group 2", "Group 3"};
    for (const char *c : numbers)
        if (blank(T.FieldByName(c)))
            return c;
    // Flags are tested for null only: False is an answer, not a missing one.
    for (const TSam650PluFlag &f : kSam650PluFlags)
        if (T.FieldByName(f.Column).IsNull())
            return f.Column;
    for (const auto &[column, name] : lastChecked)
        if (blank(T.FieldByName(column)))
            return name;
    return nullptr;
}

} // namespace

void StampSam650Plu(db::DataSet &Plu)
{
    Plu.FieldByName("DtModified").SetAsDateTime(plat::Now());
}

// Expects a row that is already being inserted or edited, and does not post it. Flags without a
// default are not touched, and PLU Code is left to the caller, since Code serves only for the
// description.
void NewSam650Plu(db::DataSet &Plu, std::int64_t Number, const std::string &Code)
{
    Plu.FieldByName("Number").SetAsInteger(std::int32_t(Number));
    for (const TSam650PluFlag &f : kSam650PluFlags)
        if (f.Default)
            Plu.FieldByName(f.Column).SetAsBoolean(true);
    Plu.FieldByName("Group 1").SetAsInteger(1);
    Plu.FieldByName("Description").SetAsString("PLU " + Code);
    Plu.FieldByName("DtAdded").SetAsDateTime(plat::Now());
    Plu.FieldByName("DtDeleted").SetAsDateTime(0);
}

void AddSam650StockRow(tEcrPrg *PluPrg, db::DataSet &Plu, const char *StockClass)
{
    if (!Plu.FieldByName("Inventory Item").AsBoolean())
        return;
    db::Table stock;
    try {
        if (OpenSiblingTable(PluPrg, StockClass, stock)) {
            const std::int32_t number = Plu.FieldByName("Number").AsInteger();
            // An existing stock row is kept as it is, total included, so posting the same PLU
            // again adds nothing.
            if (!stock.FindKey({number})) {
                stock.Append();
                stock.FieldByName("Number").SetAsInteger(number);
                stock.FieldByName("Code").SetAsFloat(Plu.FieldByName("PLU Code").AsFloat());
                stock.FieldByName("Total").SetAsFloat(0);
                stock.Post();
            }
        }
    } catch (const std::exception &) {
        // The forms call this after the PLU row is posted, so a failure here is reported and the
        // PLU row stands.
        plat::dialogs().ShowMessage("Error creating new PLU Stock record.");
    }
    // Reached after success and after a reported failure alike, because the catch block does not
    // leave the function.
    stock.Close();
}

// The code edit only follows the current row, through showCode, and is therefore read-only; typing
// a code to reach its row belongs to the detail form.
const TPluGridPanelDecl kSam650PluGridPanel = {
    .ListingExport = "btnInvtExp",
    .Code = {"edtCode", "lblCode", "PLU Code"},
    .CodeMask = "000000000000000",
    .CodeLow = "0",
    .CodeHigh = "999999999999999",
    .CodeReadOnly = true,
    .Description = {"edtDescription", "lblDescription", "Description"},
    .DescriptionField = "Description",
    .Edits = TPluGridPanelDecl::Bottom,
    .VerifyHint = "This button checks for incorrect PLU fields.",
    .Fill = {"btnFill", "&Fill Blanks", "This button fills blank PLU fields with default values."},
    .Hints = TPluGridPanelDecl::ToolTip,
    .Buttons = TPluGridPanelDecl::Bottom,
};

TfrmEcrPrgSam650PluGrd::TfrmEcrPrgSam650PluGrd(QWidget *AOwner)
    : TfrmEcrPrgSam650PluGrd(AOwner, "frmEcrPrgSam650PluGrd", kSam650PluGridPanel)
{
}

TfrmEcrPrgSam650PluGrd::TfrmEcrPrgSam650PluGrd(QWidget *AOwner, const char *Name, const TPluGridPanelDecl &Panel)
    : TFrmEcrPrgMntGrd(AOwner, Name)
{
    // Controls and handlers are passed by position, so both lists must keep their order: export
    // first, then verify, then fill, with the two edits between the export and verify buttons.
    NewPluGridPanel(*this, Panel, {btnInvtExp, edtCode, edtDescription, btnVerify, btnFill},
                    {[this] { btnInvtExpClick(); }, [this] { btnVerifyClick(); }, [this] { btnFillClick(); }});
}

TfrmEcrPrgSam650PluGrd::~TfrmEcrPrgSam650PluGrd()
{
    if (tblToUse) {
        tblToUse->BeforeInsert = nullptr;
        tblToUse->BeforePost = nullptr;
    }
    if (dtsToUse)
        dtsToUse->OnDataChange = nullptr;
}

void TfrmEcrPrgSam650PluGrd::FormActivate()
{
    TFrmEcrPrgMntGrd::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    tblToUse->BeforeInsert = [this](db::DataSet &DataSet) { NumberNextRow(DataSet); };
    tblToUse->BeforePost = [](db::DataSet &DataSet) { StampSam650Plu(DataSet); };
    // Setting this handler replaces any earlier one, so tblToUseAfterPost is called from here,
    // ahead of the stock row.
    tblToUse->AfterPost = [this](db::DataSet &DataSet) {
        tblToUseAfterPost();
        AddSam650StockRow(Prg(), DataSet, FStockClass);
    };
    // Keeps the code edit in step with the grid as the current row or its data changes.
    if (dtsToUse)
        dtsToUse->OnDataChange = [this](db::Field *) { showCode(); };
    showCode();
}

// The last row has to be read before the insert begins, since afterwards the current row is the
// new one. A last number of 40 makes FNextNumber 41, which tblToUseNewRecord then writes; an empty
// table gives 1.
void TfrmEcrPrgSam650PluGrd::NumberNextRow(db::DataSet &DataSet)
{
    DataSet.Last();
    FNextNumber = DataSet.IsEmpty() ? 1 : std::int64_t(DataSet.FieldByName("Number").AsInteger()) + 1;
}

const char *TfrmEcrPrgSam650PluGrd::FirstBlank(db::Table &Table)
{
    return firstBlank(Table);
}

bool TfrmEcrPrgSam650PluGrd::RegisterDefault(const TSam650PluFlag &Flag) const
{
    return Flag.Default;
}

std::unique_ptr<TfrmEcrPrgSam650FillPLU> TfrmEcrPrgSam650PluGrd::NewFillDialog()
{
    return std::make_unique<TfrmEcrPrgSam650FillPLU>(this, tblToUse);
}

// Runs for each row before its post, so the columns a derived grid fills here are stored together
// with the others.
void TfrmEcrPrgSam650PluGrd::FillMore(const TFillField &, const TfrmEcrPrgSam650FillPLU *) {}

void TfrmEcrPrgSam650PluGrd::showCode()
{
    if (tblToUse && tblToUse->Active())
        edtCode->setAsFloat(tblToUse->FieldByName("PLU Code").AsFloat());
}

void TfrmEcrPrgSam650PluGrd::tblToUseNewRecord(db::DataSet &DataSet)
{
    TFrmEcrPrgMntGrd::tblToUseNewRecord(DataSet);
    NewSam650Plu(DataSet, FNextNumber, std::to_string(FNextNumber));
    // With the setting off, the defaults just written are taken back: the fields from Description
    // through Link Plu 1, in the table's field order, are cleared. Fields outside that run keep
    // their values, so the column order of the table matters here.
    if (!OpenSettings(SettingKeys::SamsungDefault.Section)->Read(SettingKeys::SamsungDefault)) {
        bool between = false;
        for (int i = 0; i < DataSet.FieldCount(); ++i) {
            db::Field &f = DataSet.Fields(i);
            between = between || f.FieldName() == "Description";
            if (between)
                f.Clear();
            // Tested after the clearing, so Link Plu 1 itself is cleared too.
            if (f.FieldName() == "Link Plu 1")
                break;
        }
    }
}

void TfrmEcrPrgSam650PluGrd::btnVerifyClick()
{
    db::Table &t = *tblToUse;
    // Settles a row still being edited before the walk moves the cursor.
    t.CheckBrowseMode();
    for (t.First(); !t.Eof(); t.Next())
        if (const char *name = FirstBlank(t)) {
            plat::dialogs().ShowMessage(std::string("Field ") + name + " is blank");
            // The cursor is left on the row with the blank field, ready for the clerk to complete
            // it.
            return;
        }
    plat::dialogs().MessageDlg("PLU Table verified.", plat::MsgDlgType::Information, plat::mbOK);
}

void TfrmEcrPrgSam650PluGrd::btnFillClick()
{
    TEcrPrgSam1000PLUFillerOpt options(this);
    if (options.ShowModal() != plat::mrOk)
        return;
    // Made for either choice, but shown only when the user's own defaults are wanted.
    std::unique_ptr<TfrmEcrPrgSam650FillPLU> dialog = NewFillDialog();
    TfrmEcrPrgSam650FillPLU &user = *dialog;
    // Choice 0 takes the register's defaults and skips the second dialog. With another choice,
    // cancelling that dialog ends the routine before a row is touched.
    const bool registerDefaults = options.rgOpts->ItemIndex() == 0;
    if (!registerDefaults && user.ShowModal() != plat::mrOk)
        return;
    db::Table &t = *tblToUse;
    t.CheckBrowseMode();
    for (t.First(); !t.Eof(); t.Next()) {
        bool filled = false;
        const auto fill = [&](const char *Column, const std::string &Value) {
            // An empty value is not written, so an entry left empty in the dialog leaves its field
            // blank.
            if (!blank(t.FieldByName(Column)) || Value.empty())
                return;
            // Editing starts at the first field that is really filled, so a complete row is
            // neither posted nor given a new change time.
            if (!filled)
                t.Edit();
            filled = true;
            // A value the field cannot take ends the fill there, the row left as it was.
            try {
                t.FieldByName(Column).SetAsString(Value);
            } catch (...) {
                t.Cancel();
                throw;
            }
        };
        const std::string number = t.FieldByName("Number").AsString();
        if (registerDefaults) {
            fill("PLU Code", number);
            fill("Description", "PLU " + number);
        } else {
            fill("PLU Code", user.chkLeaveCodeBlank->isChecked() ? "" : number);
            // With the description "Item " and the number added, row 12 becomes "Item 12".
            fill("Description", ui::textOf(user.edtDescription) + (user.chkAddNumber->isChecked() ? number : ""));
        }
        for (int i = 0; i < 5; ++i)
            fill(("Price " + std::to_string(i + 1)).c_str(), registerDefaults ? "0" : ui::textOf(user.edtPrice[i]));
        // The register's defaults are 1 for Group 1 and 0 for Groups 2 and 3, the lowest values
        // the detail form's limits accept.
        for (int i = 0; i < 3; ++i)
            fill(("Group " + std::to_string(i + 1)).c_str(),
                 registerDefaults ? (i ? "0" : "1") : ui::textOf(user.edtGroup[i]));
        for (const TSam650PluFlag &f : kSam650PluFlags)
            fill(f.Column, (registerDefaults ? RegisterDefault(f) : user.Flags.at(f.Column)->isChecked()) ? "True" : "False");
        fill("Auto Tare", registerDefaults ? "0" : ui::textOf(user.edtAutoTare));
        fill("Link Plu 1", registerDefaults ? "0" : ui::textOf(user.edtLinkPLU));
        FillMore(fill, registerDefaults ? nullptr : &user);
        // The post runs the handlers set on activation, so a row whose Inventory Item flag was
        // just filled with True is also given a stock row if it has none.
        if (filled)
            t.Post();
    }
    t.First();
    plat::dialogs().ShowMessage("Fill Blanks routine is complete.");
}

void TfrmEcrPrgSam650PluGrd::btnInvtExpClick()
{
    ExportPluListing(*tblToUse, {"PLU Code", "Description", "Price 1", "Negative Item", "Group 1"});
}
