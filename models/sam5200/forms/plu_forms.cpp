/*
 * Puts a SAM5200 PLU table on screen as a grid, as a single record and as a sale list, and lets
 * the grid check the table and fill its gaps. The column names in kSam5200PluFlags feed the detail
 * form, the defaults dialog and the fill loop alike, so the three agree on names and order. The
 * grid opens the dialog and, once it has closed with OK, reads its entries for each row it fills.
 * The table may still be null when a form is activated, so the handlers are attached there, after
 * a null check.
 */
#include "models/sam5200/forms/plu_forms.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/ecr_prg.h"
#include "framework/forms/control_names.h"
#include "framework/forms/merlow_edit.h"
#include "framework/forms/plu_filler_opt.h"
#include "framework/forms/plu_grid_panel.h"
#include "framework/forms/plu_listing_export.h"
#include "framework/forms/typed_entries.h"
#include "models/sam5200/forms/rom_label.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/events.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/string_grid.h"

// These strings are field names for FieldByName, keys of the dialog's Flags map and the stems of
// control names, so a changed string must still match the table's column. The header fixes the
// size at 27; a shorter list would compile and leave null pointers at the end, which the loops
// would take as names.
const char *const kSam5200PluFlags[27] = {
    "Gallonage",        "Single Item",      "Food Stamp Item",  "Negative Item",  "Condiment",     "Hash",
    "Scalable",         "NonAdd No Comp",   "Condiment Reqd",   "Print on Receipt", "Print on Display",
    "Print on Check",   "Price on Receipt", "Price on Check",   "Non Reset Ctr",  "Tax 1",         "Tax 2",
    "Tax 3",            "Tax 4",            "Preset",           "Preset Override", "Inventory",    "Disable",
    "AutoScale",        "Disable Promo",    "Mgr Preset Over",  "Print on Journal"};

namespace {

// Verify's fields in the order it tests them, with its words for each.
const std::pair<const char *, const char *> kVerified[] = {
    {"Description", "Field Description is blank"},
    {"Price", "Field Price is blank"},
    {"MixMatch", "Field MixMatch is blank"},
    {"Gallonage", "Field Gallonage is blank"},
    {"Single Item", "Field Single Item is blank"},
    {"Food Stamp Item", "Field Food Stamp Item is blank"},
    {"Negative Item", "Field Negative is blank"},
    {"Condiment", "Field Condiment is blank"},
    {"Hash", "Field Hash is blank"},
    {"Scalable", "Field Scale is blank"},
    {"NonAdd No Comp", "Field Non Add is blank"},
    {"Condiment Reqd", "Condiment Reqd is blank"},
    {"Print on Receipt", "Field Print on Receipt is blank"},
    {"Print on Display", "Field Print on Display is blank"},
    {"Print on Check", "Field Print on Check is blank"},
    {"Price on Receipt", "Field Price on Receipt is blank"},
    {"Price on Check", "Field Price on Check is blank"},
    {"Non Reset Ctr", "Field Non Reset Ctr is blank"},
    {"Tax 1", "Field Tax 1 is blank"},
    {"Tax 2", "Field Tax 2 is blank"},
    {"Tax 3", "Field Tax 3 is blank"},
    {"Tax 4", "Field Tax 4 is blank"},
    {"Group 1", "Field Group 1 is blank"},
    {"Group 2", "Field Group 2 is blank"},
    {"Group 3", "Field Group 3 is blank"},
    {"Link PLU Code", "Field Link PLU Code is blank"},
    {"Preset", "Field Preset is blank"},
    {"Preset Override", "Field Preset Override is blank"},
    {"Inventory", "Field Inventory is blank"},
    {"Disable", "Field Disable is blank"},
    {"AutoScale", "Field AutoScale is blank"},
    {"Disable Promo", "Field Disable Promo is blank"},
    {"Mgr Preset Over", "Field Mgr Preset Over is blank"},
    {"Print On Journal", "Field Print On Journal is blank"},
    {"Auto Tare", "Field Auto Tare is blank"},
};

// The captions the forms give the flags whose caption is not their column's name.
const std::map<std::string, const char *> kFlagCaptions = {
    {"Preset", "Preset Price"},         {"Non Reset Ctr", "Non Reset Counter"},
    {"Condiment Reqd", "Compulsory Condiment"}, {"NonAdd No Comp", "Compulsory Non Add"},
    {"AutoScale", "Auto Scale"},        {"Condiment", "Condiment Item"},
    {"Hash", "Hash Item"},
};

const char *flagCaption(const char *Column)
{
    // The search makes a std::string from Column, so Column must not be null. "Hash" yields "Hash
    // Item"; "Tax 1" has no entry and comes back as the same pointer.
    const auto at = kFlagCaptions.find(Column);
    return at == kFlagCaptions.end() ? Column : at->second;
}

bool blankField(const db::Field &F)
{
    // Null and empty text both count as blank, while a text such as "0" counts as filled. Verify
    // and Fill Blanks share this test, so they agree on what is missing.
    return F.IsNull() || F.AsString().empty();
}

// 99999999 units at two decimals are 999999.99, the figure written out in priceTaken's messages;
// change them together.
const plat::Currency kMaxDefaultPrice = plat::Currency::FromUnits(99999999, 2);

// The detail form's controls: the record's fields, then its flags.
std::vector<TDtlControl> detailControls()
{
    // The three numbers are grid row, grid column and entry length. FormActivate finds
    // dbeDescription and dbeLinkPLU by these names to reset their lengths, so a rename must be
    // made there too. Qt shows the doubled ampersand in "Mix && Match" as a single one; one alone
    // would mark a shortcut key.
    std::vector<TDtlControl> c = {
        {"dbePLUCode", "PLU Code", TDtlControl::Edit, "PLU Number", 0, 0, 8},
        {"dbeDescription", "Description", TDtlControl::Edit, "Descriptor", 1, 0, 13},
        {"dbePrice", "Price", TDtlControl::Edit, "Price", 2, 0, 11},
        {"dbeLinkPLU", "Link PLU Code", TDtlControl::Edit, "Link PLU", 3, 0, 4},
        {"dbeAutoTare", "Auto Tare", TDtlControl::Edit, "Auto Tare", 4, 0, 9},
        {"dbeMixMatch", "MixMatch", TDtlControl::Edit, "Mix && Match", 5, 0, 5},
        {"dbeGroup1", "Group 1", TDtlControl::Edit, "Group Link 1", 6, 0, 2},
        {"dbeGroup2", "Group 2", TDtlControl::Edit, "Group Link 2", 7, 0, 2},
        {"dbeGroup3", "Group 3", TDtlControl::Edit, "Group Link 3", 8, 0, 2},
    };
    // Static, so the c_str() pointers taken below stay valid after the return. The vector is
    // filled completely first, because growing it later could move the strings and leave earlier
    // pointers dangling.
    static std::vector<std::string> names;
    if (names.empty())
        for (const char *flag : kSam5200PluFlags)
            names.push_back(ControlName("dbc", flag));
    // Fourteen flags go in each column, starting at grid column 2 to the right of the entries.
    // Index 13 lands in row 13, column 2; index 14 in row 0, column 4; the last, 26, in row 12,
    // column 4.
    for (std::size_t i = 0; i < std::size(kSam5200PluFlags); ++i)
        c.push_back({names[i].c_str(), kSam5200PluFlags[i], TDtlControl::Check, flagCaption(kSam5200PluFlags[i]),
                     int(i % 14), 2 + int(i / 14) * 2});
    return c;
}

const std::vector<TDtlControl> &pluDetail()
{
    // Built on the first call and kept until the program ends, so the reference can be handed to
    // the detail form's base constructor, which runs before any member of that form exists.
    static const std::vector<TDtlControl> controls = detailControls();
    return controls;
}

} // namespace

// The grid ------------------------------------------------------------------------

TfrmEcrPrgSam5200PluGrd::TfrmEcrPrgSam5200PluGrd(QWidget *AOwner)
    : TFrmEcrPrgMntGrd(AOwner, "frmEcrPrgSam5200PluGrd")
{
    static const TPluGridPanelDecl panel = {
        .ListingExport = "btnInvtExp",
        .Code = {"edtPluCode", "lblPluCode", "PLU Code"},
        .CodeMask = "00000",
        .CodeLow = "-99999.",
        .CodeHigh = "99999.",
        .Description = {"DBEdit2", "lblDescriptor", "Descriptor"},
        .DescriptionField = "Description",
        .Edits = TPluGridPanelDecl::Top,
        .VerifyHint = "This button checks for correct PLU fields.",
        .Fill = {"btnFill", "&Fill Blanks", "This button fills blank PLU fields with default values"},
        .Hints = TPluGridPanelDecl::StackedLabel,
        .Buttons = TPluGridPanelDecl::Bottom,
    };
    // The three handlers stand in the order export, verify, fill, matching the order of the
    // buttons in the list before them. The handlers hold this, so they must not run once the form
    // is gone.
    NewPluGridPanel(*this, panel, {btnInvtExp, edtPluCode, DBEdit2, btnVerify, btnFill},
                    {[this] { btnInvtExpClick(); }, [this] { btnVerifyClick(); }, [this] { btnFillClick(); }});
}

TfrmEcrPrgSam5200PluGrd::~TfrmEcrPrgSam5200PluGrd()
{
    if (tblToUse)
        tblToUse->BeforePost = nullptr;
    // The data change handler holds this and writes to edtPluCode, so it is taken off before the
    // form's controls go, in case the data source outlives the form.
    hookDataChange(false);
}

void TfrmEcrPrgSam5200PluGrd::FormActivate()
{
    TFrmEcrPrgMntGrd::FormActivate();
    if (!tblToUse)
        return;
    tblToUse->OnNewRecord = [this](db::DataSet &ds) { tblToUseNewRecord(ds); };
    // Runs ahead of each post while it is attached, so edits in the grid and the rows written by
    // Fill Blanks get the same stamp. It captures nothing and works on the data set passed in.
    tblToUse->BeforePost = [](db::DataSet &ds) { ds.FieldByName("DtModified").SetAsDateTime(plat::Now()); };
    // Shows the current row at once, since the data change handler is attached afterwards. A
    // closed table has no row to read, hence the test.
    if (tblToUse->Active())
        showPluCode();
    hookDataChange(true);
}

void TfrmEcrPrgSam5200PluGrd::hookDataChange(bool On)
{
    // Off stores an empty function. The type is spelled out because a lambda and a plain nullptr
    // have no common type for the conditional operator.
    if (dtsToUse)
        dtsToUse->OnDataChange = On ? [this](db::Field *) { showPluCode(); } : std::function<void(db::Field *)>();
}

void TfrmEcrPrgSam5200PluGrd::showPluCode()
{
    // Needs a non-null tblToUse. FormActivate ensures that by returning before it calls this or
    // hooks the data change when there is no table.
    edtPluCode->setAsFloat(tblToUse->FieldByName("PLU Code").AsFloat());
    // The code came from the row and was not typed, so the entry must not count as modified.
    edtPluCode->setModified(false);
}

void TfrmEcrPrgSam5200PluGrd::tblToUseNewRecord(db::DataSet &DataSet)
{
    TFrmEcrPrgMntGrd::tblToUseNewRecord(DataSet);
    // Uses the row count and not the PLU code: a RecordCount of 120 gives "PLU121".
    DataSet.FieldByName("Description").SetAsString("PLU" + std::to_string(DataSet.RecordCount() + 1));
    // With the setting off, the register's default values are cleared. The loop spares the first
    // field and the last three: of 40 fields, 1 to 36 are cleared while 0 and 37 to 39 stay.
    // Moving or adding columns at either end of the table changes what survives.
    if (!OpenSettings(SettingKeys::SamsungDefault.Section)->Read(SettingKeys::SamsungDefault))
        for (int i = 1; i < DataSet.FieldCount() - 3; ++i)
            DataSet.Fields(i).Clear();
    // Set after the clearing loop, so the dates hold whatever the column order is.
    DataSet.FieldByName("DtAdded").SetAsDateTime(plat::Now());
    DataSet.FieldByName("DtDeleted").SetAsDateTime(0);
}

void TfrmEcrPrgSam5200PluGrd::btnInvtExpClick()
{
    ExportPluListing(*tblToUse, {"PLU Code", "Description", "Price", "Negative Item", "Group 1"});
}

void TfrmEcrPrgSam5200PluGrd::btnVerifyClick()
{
    db::Table &t = *tblToUse;
    t.CheckBrowseMode();
    // Goes row by row and, within a row, in the order of kVerified, and stops at the first blank.
    // A row lacking both Price and MixMatch reports Price alone. The early return leaves the table
    // on the faulty row for the clerk to correct; a table without rows passes.
    for (t.First(); !t.Eof(); t.Next())
        for (const auto &[column, message] : kVerified)
            if (blankField(t.FieldByName(column))) {
                plat::dialogs().ShowMessage(message);
                return;
            }
    t.Last();
    plat::dialogs().ShowMessage("PLU file is verified");
}

void TfrmEcrPrgSam5200PluGrd::btnFillClick()
{
    TEcrPrgSam1000PLUFillerOpt options(this);
    if (options.ShowModal() != plat::mrOk)
        return;
    // Created even when the register's defaults are chosen, and kept for the whole run, because
    // the loop below reads its controls after the dialog has closed.
    TfrmEcrPrgSam5200FillPLU user(this, tblToUse);
    // Item 0 means the register's defaults; any other choice opens the user dialog. Cancelling
    // either dialog returns before the table is touched.
    const bool registerDefaults = options.rgOpts->ItemIndex() == 0;
    if (!registerDefaults && user.ShowModal() != plat::mrOk)
        return;
    db::Table &t = *tblToUse;
    t.CheckBrowseMode();
    // Once a row of the run was filled, every later row is posted (and stamped) too.
    bool post = false;
    for (t.First(); !t.Eof(); t.Next()) {
        t.Edit();
        // Writes a value into a blank field and leaves a filled one alone, so running the fill
        // again does not overwrite earlier work.
        const auto fill = [&](const char *Column, const std::string &Value) {
            if (!blankField(t.FieldByName(Column)))
                return;
            t.FieldByName(Column).SetAsString(Value);
            post = true;
        };
        // The code completes the descriptor. For code 12 the register's default is "PLU12"; the
        // user's is the typed text, followed by 12 when the number box is checked.
        const std::string code = t.FieldByName("PLU Code").AsString();
        if (registerDefaults)
            fill("Description", "PLU" + code);
        else
            fill("Description", ui::textOf(user.edtDescriptor) + (user.chkAddNumber->isChecked() ? code : ""));
        fill("Price", registerDefaults ? "0" : ui::textOf(user.edtPrice));
        fill("MixMatch", "0");
        for (const char *c : kSam5200PluFlags)
            if (blankField(t.FieldByName(c))) {
                // Flags are written as booleans, so they bypass fill. Register defaults make them
                // false without looking at the check boxes; otherwise at() finds the box under the
                // same column name the dialog stored it by, and would throw for a name it lacks.
                t.FieldByName(c).SetAsBoolean(!registerDefaults && user.Flags.at(c)->isChecked());
                post = true;
            }
        fill("Auto Tare", registerDefaults ? "0" : ui::textOf(user.edtAutoTare));
        fill("Group 1", registerDefaults ? "0" : ui::textOf(user.edtGroup1));
        fill("Group 2", registerDefaults ? "0" : ui::textOf(user.edtGroup2));
        fill("Group 3", registerDefaults ? "0" : ui::textOf(user.edtGroup3));
        fill("Link PLU Code", registerDefaults ? "0" : ui::textOf(user.edtLinkPLU));
        // Every row was put into edit mode above, so each must end in a post or a cancel before
        // moving on. Cancel leaves a row without blanks unstamped.
        if (post)
            t.Post();
        else
            t.Cancel();
    }
    t.Last();
    plat::dialogs().ShowMessage("Fill Blanks is complete");
}

// The user's defaults ---------------------------------------------------------------

TfrmEcrPrgSam5200FillPLU::TfrmEcrPrgSam5200FillPLU(QWidget *AOwner, const db::DataSet *Rows)
    : ui::Form(AOwner, "frmEcrPrgSam5200FillPLU", "User Defined Defaults", 560, 460),
      FDefaults(Rows, [this](QWidget *Entry) { return priceTaken(Entry); })
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    int row = 0;
    chkAddNumber = ui::newCheckBox(this, "chkAddNumber", "Add Number to Descriptors");
    chkAddNumber->setChecked(true);
    grid->addWidget(chkAddNumber, row++, 1);
    const auto addEdit = [&](QLineEdit *&Edit, const char *Name, const char *Label, const char *Text, int Length) {
        Edit = ui::newEdit(this, Name, Length);
        Edit->setText(Text);
        grid->addWidget(ui::newLabelFor(this, Edit, Label), row, 0);
        grid->addWidget(Edit, row++, 1);
    };
    addEdit(edtDescriptor, "edtDescriptor", "Descriptor", "PLU", 0);
    // Nine characters are just enough for 999999.99, the highest price accepted.
    addEdit(edtPrice, "edtPrice", "Price", "0", 9);
    addEdit(edtLinkPLU, "edtLinkPLU", "Link PLU", "0", 0);
    addEdit(edtAutoTare, "edtAutoTare", "Auto Tare", "0", 1);
    addEdit(edtGroup1, "edtGroup1", "Group Link 1", "0", 2);
    addEdit(edtGroup2, "edtGroup2", "Group Link 2", "0", 2);
    addEdit(edtGroup3, "edtGroup3", "Group Link 3", "0", 2);
    layout->addLayout(grid);
    auto *flags = new QGridLayout;
    int i = 0;
    for (const char *column : kSam5200PluFlags) {
        QCheckBox *box = ui::newCheckBox(this, ControlName("chk", column).c_str(), flagCaption(column));
        // Keyed by column name and not by caption, because Fill Blanks looks the boxes up by
        // column. Three boxes to a row put the 27 flags in nine rows.
        Flags[column] = box;
        flags->addWidget(box, i / 3, i % 3);
        ++i;
    }
    layout->addLayout(flags);
    btnOK = ui::newButton(this, "btnOK", "&OK");
    btnCancel = ui::newButton(this, "btnCancel", "C&ancel");
    ui::addButtonRow(layout, {btnOK, btnCancel});
    ui::onClick(btnOK, [this] { btnOKClick(); });
    // Cancel closes the dialog directly, while OK has to go through the entry checks first.
    setButtonModalResult(btnCancel, plat::mrCancel);
    // The pairs copy the pointers' present values, so this must follow the addEdit calls that set
    // them. An entry added to the dialog needs a pair here to be checked against its column.
    for (const auto &[entry, column] :
         {std::pair{edtDescriptor, "Description"}, {edtPrice, "Price"}, {edtLinkPLU, "Link PLU Code"},
          {edtAutoTare, "Auto Tare"}, {edtGroup1, "Group 1"}, {edtGroup2, "Group 2"}, {edtGroup3, "Group 3"}})
        FDefaults.add(entry, column);
}

bool TfrmEcrPrgSam5200FillPLU::priceTaken(QWidget *Entry)
{
    // Checked as a number: at most 999999.99.
    return Entry != edtPrice || AmountEntryPasses(edtPrice, kMaxDefaultPrice, "The price can not exceed $999999.99",
                                                  "The price can not exceed $999999.99");
}

void TfrmEcrPrgSam5200FillPLU::btnOKClick()
{
    // When a check fails no modal result is set, so the dialog stays open and Fill Blanks does not
    // start.
    if (FDefaults.pass())
        setModalResult(plat::mrOk);
}

// The detail form ----------------------------------------------------------------

TfrmEcrPrgSam5200PLUFm::TfrmEcrPrgSam5200PLUFm(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "frmEcrPrgSam5200PLUFm", pluDetail(), 720, 520)
{
}

void TfrmEcrPrgSam5200PLUFm::FormActivate()
{
    TFrmEcrPrgMntDtlDecl::FormActivate();
    // A class name containing "MPLU" gives descriptions 18 characters; other programs, and a form
    // without a program, get 13.
    const bool mFile = Prg() && Prg()->ClassName().find("MPLU") != std::string::npos;
    findChild<ui::DBEdit *>("dbeDescription")->setMaxLength(mFile ? 18 : 13);
    const TSam5200Rom rom = Sam5200RomOf(Prg());
    // Both conditions are needed for 15 characters: an M version with a line other than 0.
    // Anything else keeps 4.
    findChild<ui::DBEdit *>("dbeLinkPLU")->setMaxLength(rom.M && rom.Line != 0 ? 15 : 4);
    if (!tblToUse)
        return;
    // Remembered now, because once a row is being added the table stands on the new row and the
    // earlier code can no longer be read from it.
    FShownCode = tblToUse->FieldByName("PLU Code").AsString();
    tblToUse->OnNewRecord = [this](db::DataSet &ds) { tblToUseNewRecord(ds); };
}

void TfrmEcrPrgSam5200PLUFm::tblToUseNewRecord(db::DataSet &DataSet)
{
    TFrmEcrPrgMntDtlDecl::tblToUseNewRecord(DataSet);
    // Unlike the grid's text this has a space: "PLU 12" for code 12. The code stays the same until
    // the next activation.
    DataSet.FieldByName("Description").SetAsString("PLU " + FShownCode);
    DataSet.FieldByName("DtAdded").SetAsDateTime(plat::Now());
    DataSet.FieldByName("DtDeleted").SetAsDateTime(0);
}

// The sale-list editor ---------------------------------------------------------------

TfrmEcrPrgSam5200PLUSale::TfrmEcrPrgSam5200PLUSale(QWidget *AOwner)
    : TFrmEcrPrgPluSale(AOwner, "frmEcrPrgSam5200PLUSale",
                        {"tEcrPrgSam5200PLU", "PLU Code", "Description", "Price", "tEcrPrgSam5200MPLU"})
{
    // The base class has already created these controls, and the object names are replaced here.
    // Code that finds them by name must use the new names; the member pointers are unaffected.
    btnFindFirst->setObjectName("btnSearch");
    btnFindNext->setObjectName("btnSearchNext");
    edtSalesPrice->setObjectName("edtSalePrice");
    edtRegularPrice->setObjectName("edtRegPrice");
    dbgPLU->setObjectName("grdPLU");
    sgItems->setObjectName("grdItems");
}
