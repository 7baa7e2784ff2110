/*
 * Drives the PLU table's grid: keeps the number edit and the current row in step, stamps dates on
 * rows, and checks, fills and exports the table. The table and its data source call back into the
 * form through hooks that FormActivate sets and the destructor clears. A row change writes the
 * number edit, and a typed number moves the table, with the row-change hook off while it moves.
 * Verify and Fill Blanks use the same test for blank fields and walk the rows themselves, moving
 * the current row.
 */
#include "models/sam5100/forms/plu_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <span>
#include <string>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/forms/merlow_edit.h"
#include "framework/forms/plu_filler_opt.h"
#include "framework/forms/plu_grid_panel.h"
#include "framework/forms/plu_listing_export.h"
#include "models/sam5100/forms/fill_plu.h"
#include "models/sam5100/forms/plu_number.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_source.h"
#include "platform/ui/radio_group.h"

namespace {

// Verify checks the first fifteen flags, then "PLU Type", then the others.
constexpr std::size_t kFlagsBeforeType = 15;
const char *const kNumbersAfterFlags[] = {"Group 1", "Group 2", "Link PLU"};
const char *const kDates[] = {"DtAdded", "DtDeleted", "DtModified"};

// Empty text counts as blank like null, while a stored 0 does not: a price of 0 passes Verify and
// Fill Blanks leaves it alone.
bool blank(const db::Field &F)
{
    return F.IsNull() || F.AsString().empty();
}

// The first blank field of the current row in Verify's order, or none.
const char *firstBlank(db::Table &T)
{
    for (const char *c : {"Descriptor", "Price"})
        if (blank(T.FieldByName(c)))
            return c;
    const std::span<const char *const> flags(kSam5100PluFlags);
    // Flags are tested for null only, because a stored false is an answer and not a blank.
    for (const char *c : flags.first(kFlagsBeforeType))
        if (T.FieldByName(c).IsNull())
            return c;
    if (blank(T.FieldByName("PLU Type")))
        return "PLU Type";
    // Takes up the list where the first loop stopped: index 14 is tested before the type, index 15
    // after it. The list must hold at least fifteen names for both slices to be valid.
    for (const char *c : flags.subspan(kFlagsBeforeType))
        if (T.FieldByName(c).IsNull())
            return c;
    for (const char *c : kNumbersAfterFlags)
        if (blank(T.FieldByName(c)))
            return c;
    return nullptr;
}

} // namespace

TfrmEcrPrgSam5100PluGrd::TfrmEcrPrgSam5100PluGrd(QWidget *AOwner)
    : TFrmEcrPrgMntGrd(AOwner, "frmEcrPrgSam5100PluGrd")
{
    // The code bounds are wider than the PLU range; 1 to 1000 is enforced by ChangedPluNumber when
    // the edit is left.
    static const TPluGridPanelDecl panel = {
        .ListingExport = "btnListingExport",
        .Code = {"edtPLUNumber", nullptr, nullptr},
        .CodeMask = "00000",
        .CodeLow = "-99999",
        .CodeHigh = "99999",
        .Description = {"dbeDescriptor", nullptr, nullptr},
        .DescriptionField = "Descriptor",
        .Edits = TPluGridPanelDecl::Top,
        .VerifyHint = "This button checks for correct PLU fields.",
        .Fill = {"btnFillBlanks", "&Fill Blanks", "This button fills blank PLU fields with default values"},
        .Hints = TPluGridPanelDecl::ToolTip,
        .Buttons = TPluGridPanelDecl::Top,
    };
    NewPluGridPanel(*this, panel, {btnListingExport, edtPLUNumber, dbeDescriptor, btnVerify, btnFillBlanks},
                    {[this] { btnListingExportClick(); }, [this] { btnVerifyClick(); },
                     [this] { btnFillBlanksClick(); }});
    edtPLUNumber->OnExit = [this] { edtPLUNumberExit(); };
    // Enter runs the same handler as leaving the edit. A handled Enter ends with the modified flag
    // cleared, so leaving afterwards finds nothing typed and does nothing.
    QObject::connect(edtPLUNumber, &QLineEdit::returnPressed, this, [this] { edtPLUNumberExit(); });
}

TfrmEcrPrgSam5100PluGrd::~TfrmEcrPrgSam5100PluGrd()
{
    // Both hooks capture this form, so they go before it does; a later post or row change would
    // otherwise call into a destroyed object.
    if (tblToUse)
        tblToUse->BeforePost = nullptr;
    hookDataChange(false);
}

void TfrmEcrPrgSam5100PluGrd::FormActivate()
{
    TFrmEcrPrgMntGrd::FormActivate();
    if (!tblToUse)
        return;
    tblToUse->BeforePost = [this](db::DataSet &ds) { tblToUseBeforePost(ds); };
    // The row-change hook is not set yet, so the row that is already current is shown by a direct
    // call.
    if (tblToUse->Active())
        dtsToUseDataChange();
    hookDataChange(true);
}

void TfrmEcrPrgSam5100PluGrd::hookDataChange(bool On)
{
    if (!dtsToUse)
        return;
    if (On)
        dtsToUse->OnDataChange = [this](db::Field *) { dtsToUseDataChange(); };
    else
        dtsToUse->OnDataChange = nullptr;
}

void TfrmEcrPrgSam5100PluGrd::dtsToUseDataChange()
{
    edtPLUNumber->setAsInteger(tblToUse->FieldByName("PLU Number").AsInteger());
    // Marks the number as shown, not typed. ChangedPluNumber looks at this flag, and without the
    // reset a plain row move would pass for a typed number.
    edtPLUNumber->setModified(false);
}

void TfrmEcrPrgSam5100PluGrd::edtPLUNumberExit()
{
    const std::optional<std::int64_t> typed = ChangedPluNumber(*this, *edtPLUNumber);
    if (!typed)
        return;
    db::Table &t = *tblToUse;
    // The moves below show their rows once, at the end.
    hookDataChange(false);
    // The destructor sets the hook again on every way out, also when a post or a search throws.
    struct Rehook {
        TfrmEcrPrgSam5100PluGrd &Form;
        ~Rehook() { Form.hookDataChange(true); }
    } rehook{*this};
    // Has to come before the order changes and the search moves off the row, while its edits can
    // still be posted or dropped.
    SettleRowInHand(*this);
    // FindKey compares with the columns of the active index, so a number can be looked up only in
    // the primary order, which the empty name selects.
    if (!t.IndexName().empty() || !t.IndexFieldNames().empty())
        t.SetIndexName("");
    rgpSearchBy->setItemIndex(0);
    // Typing 250 makes row 250 current if it exists. Otherwise a row is appended first and then
    // given the number, and it stays unposted for the clerk to complete.
    if (!t.FindKey({*typed})) {
        t.Append();
        t.FieldByName("PLU Number").SetAsInteger(*typed);
    }
    // Called directly because the hook is still off here; it returns only when rehook goes out of
    // scope.
    dtsToUseDataChange();
}

void TfrmEcrPrgSam5100PluGrd::tblToUseNewRecord(db::DataSet &DataSet)
{
    TFrmEcrPrgMntGrd::tblToUseNewRecord(DataSet);
    // With 41 rows the name is "PLU42". It follows the row count, not the PLU number, which may
    // differ.
    DataSet.FieldByName("Descriptor").SetAsString("PLU" + std::to_string(DataSet.RecordCount() + 1));
    // With the setting off, the fields after "PLU Number" and before "DtAdded" are emptied. The
    // walk goes by position, so the table's column order decides which fields are cleared.
    if (!OpenSettings(SettingKeys::SamsungDefault.Section)->Read(SettingKeys::SamsungDefault)) {
        bool between = false;
        for (int i = 0; i < DataSet.FieldCount(); ++i) {
            db::Field &f = DataSet.Fields(i);
            if (f.FieldName() == kDates[0])
                break;
            if (between)
                f.Clear();
            // Updated after the clear, so "PLU Number" itself keeps its value.
            between = between || f.FieldName() == "PLU Number";
        }
    }
    DataSet.FieldByName("DtAdded").SetAsDateTime(plat::Now());
    DataSet.FieldByName("DtDeleted").SetAsDateTime(0);
}

void TfrmEcrPrgSam5100PluGrd::tblToUseBeforePost(db::DataSet &DataSet)
{
    db::Field &added = DataSet.FieldByName("DtAdded");
    // A row being inserted gets the present time; an older row without a date gets 0 instead of a
    // wrong time of addition.
    if (added.IsNull())
        added.SetAsDateTime(DataSet.State() == db::dsInsert ? plat::Now() : 0);
    DataSet.FieldByName("DtModified").SetAsDateTime(plat::Now());
}

void TfrmEcrPrgSam5100PluGrd::btnVerifyClick()
{
    db::Table &t = *tblToUse;
    t.CheckBrowseMode();
    // Returns at the first row with a blank and leaves it current, ready to be corrected. An empty
    // table counts as verified.
    for (t.First(); !t.Eof(); t.Next())
        if (const char *column = firstBlank(t)) {
            plat::dialogs().ShowMessage(std::string("Field ") + column + " is blank");
            return;
        }
    plat::dialogs().ShowMessage("PLU file is verified");
}

void TfrmEcrPrgSam5100PluGrd::btnFillBlanksClick()
{
    TEcrPrgSam1000PLUFillerOpt options(this);
    if (options.ShowModal() != plat::mrOk)
        return;
    // The defaults: the register's, or the user's from the defaults dialog.
    TfrmEcrPrgSam5100FillPLU user(this, tblToUse);
    // The second dialog opens only for the user's defaults; with the register's, its controls are
    // never read.
    const bool registerDefaults = options.rgOpts->ItemIndex() == 0;
    if (!registerDefaults && user.ShowModal() != plat::mrOk)
        return;
    db::Table &t = *tblToUse;
    t.CheckBrowseMode();
    for (t.First(); !t.Eof(); t.Next()) {
        bool filled = false;
        // Puts the row in edit state at its first blank only. A row without blanks is never
        // posted, so its "DtModified" stays as it was.
        const auto edit = [&] {
            if (!filled)
                t.Edit();
            filled = true;
        };
        const auto fill = [&](const char *Column, const std::string &Value) {
            if (!blank(t.FieldByName(Column)))
                return;
            edit();
            t.FieldByName(Column).SetAsString(Value);
        };
        const std::string number = t.FieldByName("PLU Number").AsString();
        // For PLU 12, the register's default is "PLU12"; a user descriptor "ITEM" with the
        // add-number box checked gives "ITEM12", without it "ITEM".
        if (registerDefaults)
            fill("Descriptor", "PLU" + number);
        else
            fill("Descriptor", ui::textOf(user.edtDescriptor) + (user.chkAddNumber->isChecked() ? number : ""));
        fill("Price", registerDefaults ? "0" : ui::textOf(user.edtPrice));
        for (const char *c : kSam5100PluFlags)
            if (t.FieldByName(c).IsNull()) {
                edit();
                t.FieldByName(c).SetAsBoolean(!registerDefaults && user.Flags.at(c)->isChecked());
            }
        // The type is stored as the position in the list. With no choice the index is -1, which
        // max turns into 0.
        fill("PLU Type", registerDefaults ? "0" : std::to_string(std::max(user.cbxPLUType->currentIndex(), 0)));
        fill("Group 1", registerDefaults ? "0" : ui::textOf(user.edtGroup1));
        fill("Group 2", registerDefaults ? "0" : ui::textOf(user.edtGroup2));
        fill("Link PLU", registerDefaults ? "0" : ui::textOf(user.edtLinkPLU));
        if (filled)
            t.Post();
    }
    t.First();
    plat::dialogs().ShowMessage("Fill Blanks is complete");
}

void TfrmEcrPrgSam5100PluGrd::btnListingExportClick()
{
    ExportPluListing(*tblToUse, {"PLU Number", "Descriptor", "Price", "Negative", "Group 1"});
}
