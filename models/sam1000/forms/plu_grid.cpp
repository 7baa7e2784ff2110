/*
 * Edits the register's PLU table, as a grid of rows and as a detail form for one PLU, and holds
 * the dialog for the user's own default values. On activation both forms hang their handlers on
 * the table in use, so that new rows get price levels and dates and a post gets its modification
 * date. The grid's Verify looks for blank fields and its Fill writes defaults into them, fixed
 * ones or those of the dialog; both pass over fields that are not visible. In the detail form a
 * typed code finds its row or appends a new one.
 */
#include "models/sam1000/forms/plu_grid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <vector>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/merlow_edit.h"
#include "framework/forms/plu_filler_opt.h"
#include "framework/forms/plu_grid_panel.h"
#include "framework/forms/plu_listing_export.h"
#include "framework/forms/typed_entries.h"
#include "framework/typed_entry.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/events.h"
#include "platform/ui/radio_group.h"

namespace {

// Verify's fields in the order it tests them, with its words for each.
const std::pair<const char *, const char *> kVerified[] = {
    {"Code", "Field PLU Code is blank"},
    {"Descriptor", "Field Descriptor is blank"},
    {"Lnk Grp1", "Field Link Group 1 is blank"},
    {"Lnk Stat Grp", "Field Linked Status Group is blank"},
    {"Lnk WLU", "Field Linked WLU is blank"},
    {"Count", "Field Piece Count For PMix Group is blank"},
    {"Lnk Recipe", "Field Linked Recipe Table is blank"},
    {"Inactive", "Field Inactive is blank"},
    {"Preset", "Field Preset is blank"},
    {"Override", "Field Override is blank"},
    {"Price1", "Field PLU Price 1 is blank"},
    {"Price Lvl1", "Field PLU Pricel Level 1 is blank"},
    {"Price2", "Field PLU Price 2 is blank"},
    {"Price Lvl2", "Field PLU Pricel Level 2 is blank"},
    {"Price3", "Field PLU Price 3 is blank"},
    {"Price Lvl3", "Field PLU Pricel Level 3 is blank"},
    {"Price4", "Field PLU Price 4 is blank"},
    {"Price Lvl4", "Field PLU Pricel Level 4 is blank"},
    {"Price5", "Field PLU Price 5 is blank"},
    {"Price Lvl5", "Field PLU Pricel Level 5 is blank"},
};

// The logical columns and the register's default of each.
const std::pair<const char *, bool> kFlags[] = {{"Inactive", false}, {"Preset", true}, {"Override", false}};

// Blank means null or empty text. A stored 0 is not blank, so a price of 0 passes Verify and is
// left alone by Fill.
bool blank(const db::Field &F)
{
    return F.IsNull() || F.AsString().empty();
}

// The row's number as text, used for a default code and as the tail of a default descriptor: 12
// gives "12" and so "PLU12".
std::string numberText(const db::DataSet &Row)
{
    return plat::FloatToStr(Row.FieldByName("Number").AsFloat());
}

std::string priceColumn(int Level)
{
    return "Price" + std::to_string(Level);
}

// Unlike the price column, this name has a space before its last part: level 3 gives "Price Lvl3",
// next to "Price3".
std::string levelColumn(int Level)
{
    return "Price Lvl" + std::to_string(Level);
}

// The highest "Number" of the PLU table (0 when it is empty), read through a
// cursor of its own in the order of Index.
double lastNumber(const db::Table &Plu, const char *Index)
{
    // A second cursor on the same table leaves the caller's row, order and edit state untouched.
    // It reads the last row in the order of Index, so with "PLU Code" the result is the number of
    // the row with the highest code; edtCodeExit therefore goes on counting past numbers already
    // taken.
    db::Table lookup;
    lookup.SetDatabaseName(Plu.DatabaseName());
    lookup.SetTableName(Plu.TableName());
    lookup.SetIndexName(Index);
    lookup.Open();
    lookup.Last();
    return lookup.IsEmpty() ? 0 : lookup.FieldByName("Number").AsFloat();
}

// 99999999 units with 2 decimals are 999999.99, the amount named in the refusal of priceTaken.
const plat::Currency kMaxDefaultPrice = plat::Currency::FromUnits(99999999, 2);

// Row 1 of column 0 is left free for the code entry, which the form's constructor puts there by
// hand. In column 1 a price level takes three rows, heading, price and level, so level 3 is in
// rows 6 to 8. The headings have no field, and FormActivate finds them by the names lblPrice1 to
// lblPrice5.
const TDtlControl kDetail[] = {
    {"dbeNumber", "Number", TDtlControl::Display, "Number", 0, 0},
    {"dbeDescriptor", "Descriptor", TDtlControl::Edit, "Descriptor", 2, 0, 16},
    {"dbeLnkGrp1", "Lnk Grp1", TDtlControl::Edit, "Link Group1", 3, 0, 2},
    {"dbeLnkStatGrp", "Lnk Stat Grp", TDtlControl::Edit, "Linked Status Group", 4, 0, 4},
    {"dbeLnkWLU", "Lnk WLU", TDtlControl::Edit, "Linked WLU", 5, 0, 4},
    {"dbeCount", "Count", TDtlControl::Edit, "Piece Count for PMix Group", 6, 0, 4},
    {"dbeLnkRecipe", "Lnk Recipe", TDtlControl::Edit, "Linked Recipe Table", 7, 0, 4},
    {"chkInactive", "Inactive", TDtlControl::Check, "Inactive", 8, 0},
    {"chkPreset", "Preset", TDtlControl::Check, "Preset", 9, 0},
    {"chkOverride", "Override", TDtlControl::Check, "Allow Price Override", 10, 0},
    {"lblPrice1", "", TDtlControl::Heading, "PLU Price 1", 0, 1},
    {"dbePrice1", "Price1", TDtlControl::Edit, "PLU Price", 1, 1, 9},
    {"dbePriceLvl1", "Price Lvl1", TDtlControl::Edit, "PLU Price Level", 2, 1, 2},
    {"lblPrice2", "", TDtlControl::Heading, "PLU Price 2", 3, 1},
    {"dbePrice2", "Price2", TDtlControl::Edit, "PLU Price", 4, 1, 9},
    {"dbePriceLvl2", "Price Lvl2", TDtlControl::Edit, "PLU Price Level", 5, 1, 2},
    {"lblPrice3", "", TDtlControl::Heading, "PLU Price 3", 6, 1},
    {"dbePrice3", "Price3", TDtlControl::Edit, "PLU Price", 7, 1, 9},
    {"dbePriceLvl3", "Price Lvl3", TDtlControl::Edit, "PLU Price Level", 8, 1, 2},
    {"lblPrice4", "", TDtlControl::Heading, "PLU Price 4", 9, 1},
    {"dbePrice4", "Price4", TDtlControl::Edit, "PLU Price", 10, 1, 9},
    {"dbePriceLvl4", "Price Lvl4", TDtlControl::Edit, "PLU Price Level", 11, 1, 2},
    {"lblPrice5", "", TDtlControl::Heading, "PLU Price 5", 12, 1},
    {"dbePrice5", "Price5", TDtlControl::Edit, "PLU Price", 13, 1, 9},
    {"dbePriceLvl5", "Price Lvl5", TDtlControl::Edit, "PLU Price Level", 14, 1, 2},
};

// A new row's price levels 1 to 5 and its dates.
void stampNewRow(db::DataSet &DataSet)
{
    // Each level column gets its own number, so "Price Lvl4" starts as 4. Both forms call this
    // from their new-record handlers.
    for (int level = 1; level <= 5; ++level)
        DataSet.FieldByName(levelColumn(level)).SetAsInteger(level);
    DataSet.FieldByName("DtAdded").SetAsDateTime(plat::Now());
    DataSet.FieldByName("DtDeleted").SetAsDateTime(0);
}

// Set as the table's BeforePost by both forms, so the date goes into the row with the same post
// that stores the change.
void stampModified(db::DataSet &DataSet)
{
    DataSet.FieldByName("DtModified").SetAsDateTime(plat::Now());
}

} // namespace

// The grid ------------------------------------------------------------------------

TfrmEcrPrgSam1000PluGrd::TfrmEcrPrgSam1000PluGrd(QWidget *AOwner)
    : TFrmEcrPrgMntGrd(AOwner, "frmEcrPrgSam1000PluGrd")
{
    // Static, so it is built with the first grid and shared by later ones.
    static const TPluGridPanelDecl panel = {
        .ListingExport = "btnInvtExp",
        .Code = {"edtPLU", "lblPLU", "Code"},
        .CodeMask = "000000",
        .CodeLow = "0",
        .CodeHigh = "999999",
        .Description = {"edtDescriptor", "lblDescriptor", "Descriptor"},
        .DescriptionField = "Descriptor",
        .Edits = TPluGridPanelDecl::Bottom,
        .VerifyHint = "This button checks for incorrect PLU fields.",
        .Fill = {"btnFill", "&Fill blanks", "This button fills in blank PLU fields with default values."},
        .Hints = TPluGridPanelDecl::Label,
        .Buttons = TPluGridPanelDecl::Bottom,
    };
    // The buttons and the click handlers are matched by their order: export, verify, fill. The
    // handlers capture this form, so they belong to its lifetime.
    NewPluGridPanel(*this, panel, {btnInvtExp, edtPLU, edtDescriptor, btnVerify, btnFill},
                    {[this] { btnInvtExpClick(); }, [this] { btnVerifyClick(); }, [this] { btnFillClick(); }});
    lblPriceLevels = ui::newLabel(pnlBottom, "lblPriceLevels",
                                  "The register's price levels are not known yet: the levels it does not keep "
                                  "are not sent.");
    AddToBottomPanel(lblPriceLevels);
}

TfrmEcrPrgSam1000PluGrd::~TfrmEcrPrgSam1000PluGrd()
{
    detach();
}

// OnDataChange holds a lambda that captures this form, and the data source could call it after the
// form is gone. Both pointers are tested because a form that was never activated may have no table
// or source.
void TfrmEcrPrgSam1000PluGrd::detach()
{
    if (tblToUse)
        tblToUse->BeforePost = nullptr;
    if (dtsToUse)
        dtsToUse->OnDataChange = nullptr;
}

void TfrmEcrPrgSam1000PluGrd::FormActivate()
{
    // The base runs first, so the handlers set below replace whatever it put in the same places.
    // Without an open table there is nothing to number or to show.
    TFrmEcrPrgMntGrd::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    tblToUse->BeforePost = stampModified;
    tblToUse->OnNewRecord = [this](db::DataSet &DataSet) { tblToUseNewRecord(DataSet); };
    // The base's own step for an inserted row is called by hand, since this assignment takes the
    // place of the table's handler. The selection then moves to the second column.
    tblToUse->AfterInsert = [this](db::DataSet &) {
        tblToUseAfterInsert();
        DBGrid1->setSelectedIndex(1);
    };
    // Numbered after the highest number, whatever order the grid shows, so a
    // new row never repeats a number.
    FNextNumber = lastNumber(*tblToUse, "") + 1;
    // The notice is shown when the program is a tEcrPrgSam1000 whose memory size for price levels
    // is 0. For another kind of program the cast gives null and the notice is hidden.
    auto *plu = dynamic_cast<tEcrPrgSam1000 *>(Prg());
    lblPriceLevels->setVisible(plu && !plu->MemorySize(&TSam1000MemoryParams::PriceLvls));
    // The last three columns become read-only: with 24 columns these are 21, 22 and 23. The
    // new-record handler likewise leaves the last three fields out of its clearing.
    const int columns = DBGrid1->ColumnCount();
    for (int c = columns - 3; c < columns; ++c)
        DBGrid1->setColumnReadOnly(c, true);
    if (dtsToUse)
        dtsToUse->OnDataChange = [this](db::Field *) { showCode(); };
    // The handler above reacts to later changes, so the current row's code has to be shown once
    // here.
    showCode();
}

void TfrmEcrPrgSam1000PluGrd::showCode()
{
    if (tblToUse && tblToUse->Active())
        edtPLU->setAsFloat(tblToUse->FieldByName("Code").AsFloat());
}

// Fills in the full set of defaults first, then clears most of them again unless the
// SamsungDefault setting is on. The number is used up even when the new row is cancelled later,
// which can leave a gap but does not repeat a number within this activation.
void TfrmEcrPrgSam1000PluGrd::tblToUseNewRecord(db::DataSet &DataSet)
{
    TFrmEcrPrgMntGrd::tblToUseNewRecord(DataSet);
    stampNewRow(DataSet);
    DataSet.FieldByName("Lnk Grp1").SetAsInteger(1);
    DataSet.FieldByName("Preset").SetAsBoolean(true);
    DataSet.FieldByName("Lnk Stat Grp").SetAsInteger(1);
    const double number = FNextNumber++;
    DataSet.FieldByName("Number").SetAsFloat(number);
    DataSet.FieldByName("Code").SetAsFloat(number);
    DataSet.FieldByName("Descriptor").SetAsString("PLU" + plat::FloatToStr(number));
    // With the setting on, the row keeps the defaults written above.
    if (OpenSettings(SettingKeys::SamsungDefault.Section)->Read(SettingKeys::SamsungDefault))
        return;
    // Spares the first two fields and the last three: with 25 fields, those from 2 to 21 are
    // cleared.
    for (int i = 2; i < DataSet.FieldCount() - 3; ++i)
        DataSet.Fields(i).Clear();
}

void TfrmEcrPrgSam1000PluGrd::btnVerifyClick()
{
    // A row still being edited is settled before the walk, so the check reads rows as the table
    // holds them.
    db::Table &t = *tblToUse;
    t.CheckBrowseMode();
    // Stops at the first blank and leaves the cursor there, so the user stands on the row in
    // question. Within a row the order of kVerified decides: with Descriptor and Price1 both
    // blank, the Descriptor message appears. A further blank comes to light when Verify is pressed
    // again.
    for (t.First(); !t.Eof(); t.Next())
        for (const auto &[column, message] : kVerified)
            if (const db::Field &field = t.FieldByName(column); field.Visible && blank(field)) {
                plat::dialogs().ShowMessage(message);
                return;
            }
    plat::dialogs().ShowMessage("PLU Table verified.");
}

// Asks first which defaults to use, then walks the table once and fills blanks row by row. Fields
// that hold a value are not overwritten.
void TfrmEcrPrgSam1000PluGrd::btnFillClick()
{
    TEcrPrgSam1000PLUFillerOpt options(this);
    if (options.ShowModal() != plat::mrOk)
        return;
    // The first option stands for the fixed defaults; the second dialog is then built but not
    // shown.
    const bool registerDefaults = options.rgOpts->ItemIndex() == 0;
    TfrmEcrPrgSam1000FillPLU user(this, tblToUse);
    if (!registerDefaults && user.ShowModal() != plat::mrOk)
        return;
    // Takes the dialog's text or the fixed default, whichever the user chose. It reads the
    // dialog's entries for each row, so the dialog object has to live until the loop is over.
    const auto text = [&](QLineEdit *Edit, const std::string &Default) {
        return registerDefaults ? Default : ui::textOf(Edit);
    };
    db::Table &t = *tblToUse;
    t.CheckBrowseMode();
    for (t.First(); !t.Eof(); t.Next()) {
        // Tells whether this row is in edit state yet. It starts anew with each row, so a row
        // without blanks is neither edited nor posted and keeps its modification date.
        bool changed = false;
        // A column the register's record does not carry stays as it is.
        const auto fill = [&](const std::string &Column, const std::function<void(db::Field &)> &Write) {
            db::Field &field = t.FieldByName(Column);
            if (!field.Visible || !blank(field))
                return;
            // The first blank of a row opens it for editing; later ones write into the same edit.
            if (!changed)
                t.Edit();
            changed = true;
            Write(field);
        };
        const auto fillText = [&](const std::string &Column, const std::string &Text) {
            fill(Column, [&](db::Field &F) { F.SetAsString(Text); });
        };
        // A value a field cannot take ends the fill there; that row is dropped.
        try {
            // Read before the writes, as both the code and the descriptor are made from it: row 12
            // gets code 12 and descriptor PLU12.
            const std::string number = numberText(t);
            // With "Leave Code Blank" ticked nothing is written and the code stays blank.
            fill("Code", [&](db::Field &F) {
                if (registerDefaults || !user.chkLeaveCodeBlank->isChecked())
                    F.SetAsString(number);
            });
            // With the user's defaults the number is added when its box is ticked: "ITEM" becomes
            // "ITEM12" or stays "ITEM", the same for all rows.
            fillText("Descriptor", registerDefaults ? "PLU" + number
                                                    : ui::textOf(user.edtDescriptor) +
                                                          (user.chkAddNumber->isChecked() ? number : ""));
            fillText("Lnk Grp1", text(user.edtLinkGroup1, "1"));
            fillText("Lnk Stat Grp", text(user.edtLinkStatGrp, "1"));
            fillText("Lnk WLU", text(user.edtLinkWLU, "0"));
            fillText("Count", text(user.edtCount, "0"));
            fillText("Lnk Recipe", text(user.edtLinkRecipe, "0"));
            // Goes in step with kFlags by position, Inactive, Preset, Override; a flag added there
            // needs its box here at the same place.
            QCheckBox *const boxes[] = {user.chkInactive, user.chkPreset, user.chkOverride};
            for (std::size_t i = 0; i < std::size(kFlags); ++i)
                fill(kFlags[i].first, [&](db::Field &F) {
                    F.SetAsBoolean(registerDefaults ? kFlags[i].second : boxes[i]->isChecked());
                });
            // Levels count from 1 and the dialog's arrays from 0. The fixed defaults are price 0
            // and, for level 3, the level number 3.
            for (int level = 1; level <= 5; ++level) {
                fillText(priceColumn(level), text(user.edtPrice[level - 1], "0"));
                fillText(levelColumn(level), text(user.edtPriceLvl[level - 1], std::to_string(level)));
            }
            if (changed)
                t.Post();
        } catch (...) {
            // Drops the half-filled row and passes the error on, so the closing message is not
            // reached. Rows posted before this one keep their new values.
            t.Cancel();
            throw;
        }
    }
    plat::dialogs().ShowMessage("Fill Blanks is complete.");
}

void TfrmEcrPrgSam1000PluGrd::btnInvtExpClick()
{
    // The null takes the place of a column this listing does not name; the positions of the others
    // must stay as they are.
    TPluListingColumns columns{"Code", "Descriptor", "Price1", nullptr, "Lnk Grp1"};
    columns.TwoDecimals = true;
    ExportPluListing(*tblToUse, columns);
}

// The user's defaults ---------------------------------------------------------------

TfrmEcrPrgSam1000FillPLU::TfrmEcrPrgSam1000FillPLU(QWidget *AOwner, const db::DataSet *Rows)
    : ui::Form(AOwner, "frmEcrPrgSam1000FillPLU", "User Defined Defaults", 560, 480),
      FDefaults(Rows, [this](QWidget *Entry) { return priceTaken(Entry); })
{
    // FDefaults received Rows and a check that calls priceTaken; the check needs the price entries
    // made below, so it can serve only once they exist.
    setCentredOnScreen(true);
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    // Shared by the two helpers below, which count it up as they add to the grid, so the order of
    // the calls is the order on the screen.
    int row = 0;
    // The label goes into Col and the entry into the column beside it; the row moves on after the
    // entry, so both share one row. The price entries pass 2 and so use columns 2 and 3.
    const auto edit = [&](const std::string &Name, const char *Label, const std::string &Initial, int MaxLength,
                          int Col = 0) {
        QLineEdit *e = ui::newEdit(this, Name.c_str(), MaxLength);
        ui::setTextOf(e, Initial);
        grid->addWidget(ui::newLabelFor(this, e, Label), row, Col);
        grid->addWidget(e, row++, Col + 1);
        return e;
    };
    edtDescriptor = edit("edtDescriptor", "Descriptor", "PLU", 0);
    edtLinkGroup1 = edit("edtLinkGroup1", "Link Group1", "0", 2);
    edtLinkStatGrp = edit("edtLinkStatGrp", "Linked Status Group", "0", 2);
    edtLinkWLU = edit("edtLinkWLU", "Linked WLU", "0", 0);
    edtCount = edit("edtCount", "Piece Count for PMix Group", "0", 0);
    edtLinkRecipe = edit("edtLinkRecipe", "Linked Recipe Table", "0", 0);
    const auto check = [&](const char *Name, const char *Caption, bool Checked) {
        QCheckBox *box = ui::newCheckBox(this, Name, Caption);
        box->setChecked(Checked);
        grid->addWidget(box, row++, 1);
        return box;
    };
    chkInactive = check("chkInactive", "Inactive", false);
    chkPreset = check("chkPreset", "Preset", true);
    chkOverride = check("chkOverride", "Allow Price Override", false);
    chkAddNumber = check("chkAddNumber", "Add Number to Descriptors", true);
    chkLeaveCodeBlank = check("chkLeaveCodeBlank", "Leave Code Blank", false);
    // Starts the second pair of columns at the top again, next to the general defaults.
    row = 0;
    std::vector<QWidget *> hidden;
    for (int level = 1; level <= 5; ++level) {
        const std::string n = std::to_string(level);
        QLabel *heading = ui::newLabel(this, ("lblGroupPrice" + n).c_str(), ("PLU Price " + n).c_str());
        // The heading spans both columns, and with the two entries a level takes three rows: level
        // 2 has rows 3 to 5.
        grid->addWidget(heading, row++, 2, 1, 2);
        edtPrice[level - 1] = edit("edtPrice" + n, "PLU Price", "0", 0, 2);
        edtPriceLvl[level - 1] = edit("edtPriceLvl" + n, "PLU Price Level", n, 1, 2);
        // A level the register does not keep is filled nowhere.
        const db::Field *price = Rows ? Rows->FindField(priceColumn(level)) : nullptr;
        // A missing row set or column gives a null field, and then the level stays visible.
        if (price && !price->Visible)
            for (QWidget *w : {static_cast<QWidget *>(heading), static_cast<QWidget *>(edtPrice[level - 1]),
                               static_cast<QWidget *>(edtPriceLvl[level - 1])})
                hidden.push_back(w);
    }
    // The entries' labels were not kept by the edit helper, so they are found again through their
    // buddy, the entry a label belongs to.
    for (QWidget *w : hidden) {
        w->setVisible(false);
        for (QLabel *label : findChildren<QLabel *>())
            if (label->buddy() == w)
                label->setVisible(false);
    }
    btnOK = ui::newButton(this, "btnOK", "&OK");
    btnCancel = ui::newButton(this, "btnCancel", "C&ancel");
    ui::addButtonRow(outer, {btnOK, btnCancel});
    ui::onClick(btnOK, [this] { btnOKClick(); });
    // Cancel closes the dialog directly, while OK has to pass the checks in btnOKClick first.
    setButtonModalResult(btnCancel, plat::mrCancel);
    // Ties an entry to the column its text will be written to, so that pass can judge the default
    // before Fill starts.
    for (const auto &[entry, column] : {std::pair{edtDescriptor, "Descriptor"}, {edtLinkGroup1, "Lnk Grp1"},
                                        {edtLinkStatGrp, "Lnk Stat Grp"}, {edtLinkWLU, "Lnk WLU"},
                                        {edtCount, "Count"}, {edtLinkRecipe, "Lnk Recipe"}})
        FDefaults.add(entry, column);
    for (int level = 1; level <= 5; ++level) {
        FDefaults.add(edtPrice[level - 1], priceColumn(level));
        FDefaults.add(edtPriceLvl[level - 1], levelColumn(level));
    }
}

// Applies the price ceiling to the five price entries and lets other widgets through. For level 3
// the refusal begins with "Price3".
bool TfrmEcrPrgSam1000FillPLU::priceTaken(QWidget *Entry)
{
    for (int level = 1; level <= 5; ++level)
        if (Entry == edtPrice[level - 1]) {
            const std::string refusal = "Price" + std::to_string(level) + " can not exceed $999999.99";
            return AmountEntryPasses(Entry, kMaxDefaultPrice, refusal, refusal);
        }
    return true;
}

void TfrmEcrPrgSam1000FillPLU::btnOKClick()
{
    // A refused default sets no result, so the dialog stays open for correction.
    if (FDefaults.pass())
        setModalResult(plat::mrOk);
}

// The detail form ----------------------------------------------------------------

TfrmEcrPrgSam1000PLU::TfrmEcrPrgSam1000PLU(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "frmEcrPrgSam1000PLU", kDetail, 640, 520)
{
    setCaption("PLU");
    // The code entry is not in kDetail because leaving it looks up a row instead of editing the
    // current one. Its 15 characters hold 14 digits and a minus sign, and a double keeps whole
    // numbers of that size exactly.
    edtCode = new TMerlowEdit(ClientArea(), "edtCode");
    edtCode->setMaxLength(15);
    edtCode->setEditMask("00000000000000");
    edtCode->setRangeLow("-99999999999999");
    edtCode->setRangeHigh("99999999999999");
    edtCode->setDataType(DTDouble);
    // Relies on the base having given the client area a grid layout, and on row 1 of column 0
    // being free.
    auto *grid = static_cast<QGridLayout *>(ClientArea()->layout());
    grid->addWidget(ui::newLabel(ClientArea(), "lblCode", "Code", edtCode), 1, 0);
    grid->addWidget(edtCode, 1, 1);
    // Enter and leaving the entry run the same step. After Enter the entry counts as unmodified,
    // so leaving it does not repeat the search.
    ui::onExit(edtCode, [this] { edtCodeExit(); });
    QObject::connect(edtCode, &QLineEdit::returnPressed, this, [this] { edtCodeExit(); });
}

TfrmEcrPrgSam1000PLU::~TfrmEcrPrgSam1000PLU()
{
    if (tblToUse)
        tblToUse->BeforePost = nullptr;
    if (dtsToUse)
        dtsToUse->OnDataChange = nullptr;
}

void TfrmEcrPrgSam1000PLU::FormActivate()
{
    TFrmEcrPrgMntDtlDecl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    tblToUse->OnNewRecord = [this](db::DataSet &DataSet) { tblToUseNewRecord(DataSet); };
    tblToUse->BeforePost = stampModified;
    // A level the register does not keep goes with its heading.
    for (int level = 1; level <= 5; ++level)
        if (auto *heading = findChild<QLabel *>(QString::fromStdString("lblPrice" + std::to_string(level))))
            heading->setVisible(tblToUse->FieldByName(priceColumn(level)).Visible);
    // A null field means that the row as a whole changed. A change to a single field is ignored,
    // so that it does not overwrite a code being typed.
    if (dtsToUse)
        dtsToUse->OnDataChange = [this](db::Field *Field) {
            if (!Field)
                showCode();
        };
    showCode();
}

void TfrmEcrPrgSam1000PLU::showCode()
{
    if (!tblToUse || !tblToUse->Active())
        return;
    const db::Field &code = tblToUse->FieldByName("Code");
    // A null code shows as an empty entry and not as 0. Clearing the modified mark tells
    // edtCodeExit that this text was not typed by the user.
    ui::setTextOf(edtCode, code.IsNull() ? "" : plat::FloatToStr(code.AsFloat()));
    edtCode->setModified(false);
    FCodeLoaded.loaded(edtCode);
}

void TfrmEcrPrgSam1000PLU::tblToUseNewRecord(db::DataSet &DataSet)
{
    TFrmEcrPrgMntDtlDecl::tblToUseNewRecord(DataSet);
    // Sets no number or code: edtCodeExit writes those right after its Append, which brings this
    // handler into play.
    stampNewRow(DataSet);
}

void TfrmEcrPrgSam1000PLU::edtCodeExit()
{
    if (!edtCode->isModified() || !tblToUse || !tblToUse->Active())
        return;
    // The typed value is kept in a variable of its own, since the steps below move the table and
    // the entry is shown anew at the end.
    double typed = 0;
    if (!plat::TryStrToFloat(ui::textOf(edtCode), typed)) {
        plat::dialogs().ShowMessage("'" + ui::textOf(edtCode) + "' is not a valid PLU code");
        showCode();
        return;
    }
    db::Table &t = *tblToUse;
    // The code goes into "Code" of the row it finds or makes: one its bytes
    // cannot hold is refused.
    if (const std::optional<TTypedRule> rule = Prg() ? Prg()->TypedRule(t.FieldByName("Code")) : std::nullopt) {
        try {
            CheckTypedNumber(ui::textOf(edtCode), "Code", *rule);
        } catch (const plat::EConvertError &e) {
            plat::dialogs().ShowMessage(e.what());
            showCode();
            return;
        }
    }
    // Silenced while the table changes rows and order, as each move could otherwise refresh the
    // entry halfway through.
    const auto notify = dtsToUse ? dtsToUse->OnDataChange : nullptr;
    if (dtsToUse)
        dtsToUse->OnDataChange = nullptr;
    // An edit in progress is settled before the search: a row with a code above 0 is posted, one
    // without is dropped.
    if (t.State() == db::dsEdit || t.State() == db::dsInsert) {
        if (t.FieldByName("Code").AsFloat() > 0)
            PostPending();
        else
            t.Cancel();
    }
    // FindKey searches by the current index, so the code index is set for the search and the
    // former order is put back.
    const std::string index = t.IndexName();
    t.SetIndexName("PLU Code");
    const bool found = t.FindKey({typed});
    t.SetIndexName(index);
    if (found) {
        t.Edit();
    } else {
        // Starts after the row with the highest code and skips numbers in use: if that row is
        // number 7 and 8 and 9 exist, the new row gets 10.
        double number = lastNumber(t, "PLU Code") + 1;
        while (t.Locate("Number", {number}))
            ++number;
        t.Append();
        t.FieldByName("Number").SetAsFloat(number);
        t.FieldByName("Code").SetAsFloat(typed);
        t.FieldByName("Descriptor").SetAsString("PLU" + plat::FloatToStr(number));
    }
    if (dtsToUse)
        dtsToUse->OnDataChange = notify;
    // Needed because the handler was off during the move; it also clears the modified mark.
    showCode();
}

void RegisterSam1000PluForms()
{
    // The text must match the name by which the form is asked for.
    RegisterPrgForm<TfrmEcrPrgSam1000PluGrd>("TfrmEcrPrgSam1000PluGrd");
    RegisterPrgForm<TfrmEcrPrgSam1000PLU>("TfrmEcrPrgSam1000PLU");
}
