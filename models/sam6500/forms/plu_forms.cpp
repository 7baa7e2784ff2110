/*
 * Implements the SAM6500 PLU screens: a one-row detail editor, a sale form, a dialog of fill
 * values and a grid with verify, fill, search and export. Column tables at the top drive them, so
 * the lists, flag boxes, blank checks and fill values take their column names and wording from
 * there. The detail editor and the grid work on the shared table tblToUse and hang handlers on it
 * and on its data source when they are activated, so activation has to come before editing. New
 * rows in both get their Index from HighestPluIndex, which reads the table through a cursor of its
 * own. Fill Blanks walks the grid's table and asks the fill dialog for a text per column, unless
 * the register's defaults were chosen.
 */
#include "models/sam6500/forms/plu_forms.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/forms/control_names.h"
#include "framework/forms/merlow_edit.h"
#include "framework/forms/plu_filler_opt.h"
#include "framework/forms/plu_grid_panel.h"
#include "framework/forms/plu_listing_export.h"
#include "framework/forms/typed_entries.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/events.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/string_grid.h"

namespace {

// A list of the PLU row: object name, column, label, items, the item of true
// (-1: the column holds the position).
struct TPluList {
    // Name is the object name of the list on the detail form, FillName that of the matching combo
    // box in the fill dialog. FillText finds the box again by FillName, so the two uses must keep
    // the same spelling.
    const char *Name, *FillName, *Column, *Label;
    std::vector<std::string> Items;
    // For a logical column this is 0 or 1, and the other item stands for false. With 0, as for
    // "Price Print", "Disabled" is stored as true and "Enabled" as false.
    int TrueItem;
};

const std::vector<std::string> optional{"Optional", "Compulsory"};
const std::vector<std::string> disabled{"Disabled", "Enabled"};

// The Column texts are looked up in the table as they stand, so spellings such as "Compulsary"
// must match its field names. The order here is the order of the rows on both the detail form and
// the fill dialog.
const TPluList pluLists[] = {
    {"dbcScale", "cbScale", "Compulsory Scale", "Scale", optional, 1},
    {"dbcNonAdd", "cbNonAdd", "Compulsary NonAdd", "Non Add", optional, 1},
    {"dbpValidation", "cbValidation", "Compulsary Valid", "Validation Print", optional, 1},
    {"dbcCondiment", "cbCondiment", "Condiment Msg Rqrd", "Condiment", optional, 1},
    {"dbcKpColor", "cbKPColor", "Print Red on KP", "Kitchen Printer Color", {"Black", "Red"}, 1},
    {"dbcPricePrint", "cbPricePrint", "Price Print", "Price", disabled, 0},
    {"dbcPluType", "cbPLUType", "PluType", "PLU Type", {"Open", "Preset", "Disable"}, -1},
    {"dbcPromotion", "cbPromo", "Disable Promo", "Promotion", disabled, 0},
};

// A flag of the PLU row with the caption of its box on the detail form and
// the fill dialog's box (nil: the dialog does not fill it).
struct TPluFlag {
    // FillBox is also the object name by which FillText finds the box, so a null one must be
    // tested before any lookup.
    const char *Column, *Caption, *FillBox;
};

// "Discountable" is inverted against its name: its box reads "Disable Discount", so true means
// that no discount is allowed. The grid's words for the column follow the same sense.
const TPluFlag pluFlags[] = {
    {"Taxable by Rate1", "Tax 1", "chkTax1"},
    {"Taxable by Rate2", "Tax 2", "chkTax2"},
    {"Taxable by Rate3", "Tax 3", "chkTax3"},
    {"Taxable by Rate4", "Tax 4", "chkTax4"},
    {"FD Stampable", "Food Stamp Item", "chkFood"},
    {"Condiment Item", "Condiment Item", "chkCondiment"},
    {"Negative Item", "Allowable Negative PLU Amount", "chkAllowNegPLU"},
    {"Single Item", "Single Item", "chkSingle"},
    {"Hash PLU", "Hash", "chkHash"},
    {"Gallonage PLU", "Gallonage", "chkGallonage"},
    {"Discountable", "Disable Discount", "chkDisableDisc"},
    {"PLU No Print Receipt", "Disable Print On Receipt", nullptr},
    {"PLU No Print Detail", "Disable Print On Detail", nullptr},
    {"No Print on Check Printer", "DisablePrint On Check", nullptr},
    {"Modify Before Z Flag", "Modify Before Z Flag", "chkModify"},
};

// The fill dialog's boxes that fill nothing.
const std::pair<const char *, const char *> unusedFillBoxes[] = {{"chkNoPrintOnRcpt", "Disable Print On Receipt"},
                                                                 {"chkNoPrintOnDetail", "Disable Print On Detail"},
                                                                 {"chkNoPrintOnCheck", "Disable Print On Check"}};

// Verify's blank checks in order, with the names its messages give.
const std::pair<const char *, const char *> verified[] = {
    {"Descriptor", "Descriptor"},
    {"Price", "Price"},
    {"Link_PLU_Code", "Linked PLU"},
    {"Taxable by Rate1", "Tax 1"},
    {"Taxable by Rate2", "Tax 2"},
    {"Taxable by Rate3", "Tax 3"},
    {"Taxable by Rate4", "Tax 4"},
    {"Link_Group_1", "Link Group 1"},
    {"Link_Group_2", "Link Group 2"},
    {"Link_Group_3", "Link Group 3"},
    {"FD Stampable", "FD Stampable"},
    {"Condiment Item", "Condiment Item"},
    {"Negative Item", "Negative Item"},
    {"Single Item", "Single Item"},
    {"Hash PLU", "Hash PLU"},
    {"Gallonage PLU", "Gallonage PLU"},
    {"Discountable", "Discountable"},
    {"Compulsory Scale", "Scale"},
    {"Compulsary NonAdd", "NonAdd"},
    {"Compulsary Valid", "Validation"},
    {"Condiment Msg Rqrd", "Condiment"},
    {"Print Red on KP", "KP Print Color"},
    {"PLU No Print Receipt", "PLU No Print Receipt"},
    {"PLU No Print Detail", "PLU No Print Detail"},
    {"No Print on Check Printer", "No Print on Check Printer"},
    {"Price Print", "Price Print"},
    {"PluType", "PLU Type"},
    {"Disable Promo", "Promo"},
    {"Modify Before Z Flag", "Modifiy Before Z Flag"},
};

// Fill Blanks' columns in order; Default the register's default text.
struct TFilled {
    const char *Column, *Default;
};

// PLU_Code and Descriptor are absent because btnFillClick fills them first, from the row itself.
// Each column here must also be known to FillText, which returns an empty text for a column it
// does not know, and the blank would then stay.
const TFilled filled[] = {
    {"Price", "0"},
    {"Link_PLU_Code", "0"},
    {"Taxable by Rate1", "True"},
    {"Taxable by Rate2", "False"},
    {"Taxable by Rate3", "False"},
    {"Taxable by Rate4", "False"},
    {"Link_Group_1", "0"},
    {"Link_Group_2", "0"},
    {"Link_Group_3", "0"},
    {"FD Stampable", "False"},
    {"Condiment Item", "False"},
    {"Negative Item", "False"},
    {"Single Item", "False"},
    {"Hash PLU", "False"},
    {"Gallonage PLU", "False"},
    {"Discountable", "False"},
    {"Compulsory Scale", "False"},
    {"Compulsary NonAdd", "False"},
    {"Compulsary Valid", "False"},
    {"Condiment Msg Rqrd", "False"},
    {"Print Red on KP", "False"},
    {"PLU No Print Receipt", "False"},
    {"PLU No Print Detail", "False"},
    {"No Print on Check Printer", "False"},
    {"Price Print", "False"},
    {"PluType", "0"},
    {"Disable Promo", "False"},
    {"Modify Before Z Flag", "False"},
};

// The logical columns the PLU grid shows as words: the words of true and
// false, and the grid's pick list.
struct TPluWords {
    // True and False are compared without regard to case, so a pick list may write "Red" where the
    // word is "RED". Each pick list entry must still match one of the two words, or it would reach
    // the field as plain text.
    const char *Column, *True, *False;
    std::vector<std::string> PickList;
};

const TPluWords pluWords[] = {
    {"Discountable", "Disabled", "Enabled", {"Enabled", "Disabled"}},
    {"Compulsory Scale", "Compulsory", "Optional", optional},
    {"Compulsary NonAdd", "Compulsory", "Optional", optional},
    {"Compulsary Valid", "Compulsory", "Optional", optional},
    {"Condiment Msg Rqrd", "Compulsory", "Optional", optional},
    {"Print Red on KP", "RED", "BLACK", {"Black", "Red"}},
    {"Price Print", "Disabled", "Enabled", disabled},
    {"Disable Promo", "Disabled", "Enabled", disabled},
};

// 99999999 units with 2 decimals make 999999.99, the amount named in the message of priceTaken.
// That text has nine characters, which is also the length limit of the price edit.
const plat::Currency kMaxFillPrice = plat::Currency::FromUnits(99999999, 2);
const char *const kDuplicate = "This file will not send correctly because There is a duplicate PLU/UPC.  Please "
                               "remove/change duplicate before sending!";
const char *const listingHeaders[] = {
    R"("AutoNum","PLU_Code","Descriptor","Price")",
    R"("PLU_Code","Descriptor","Price")",
    R"("PLU_Code","Descriptor","Price","Link_Group_1")",
};

// Only null or an empty text counts as blank. A stored 0 or False is a value, so Verify accepts it
// and Fill Blanks leaves it alone.
bool blank(const db::Field &F)
{
    return F.IsNull() || F.AsString().empty();
}

// Codes are held as floating-point numbers; one of up to 14 digits is still exact in a double. A
// code of 42 gives "42", without decimals.
std::string codeText(const db::DataSet &Row, const char *Column)
{
    return plat::FloatToStr(Row.FieldByName(Column).AsFloat());
}

// A row already being edited or inserted is left in that state, so several fields can be changed
// before one Post.
void editPluRow(db::DataSet &T)
{
    if (T.State() == db::dsBrowse)
        T.Edit();
}

std::string upper(std::string Text)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can have.
    for (char &c : Text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return Text;
}

// Returns null for a column that has no list, which FillText uses to tell such columns apart.
const TPluList *listOf(const std::string &Column)
{
    for (const TPluList &l : pluLists)
        if (Column == l.Column)
            return &l;
    return nullptr;
}

} // namespace

// Opens a second cursor on the same table, so the caller's current row, index and pending edit are
// not disturbed. It relies on "IndexSort" ordering the rows by Index, which makes the last row
// hold the highest. An empty table gives 0, so callers that add 1 start at 1.
double HighestPluIndex(db::Table &Plu)
{
    db::Table lookup;
    lookup.SetDatabaseName(Plu.DatabaseName());
    lookup.SetTableName(Plu.TableName());
    lookup.SetIndexName("IndexSort");
    lookup.Open();
    lookup.Last();
    const double highest = lookup.IsEmpty() ? 0 : lookup.FieldByName("Index").AsFloat();
    lookup.Close();
    return highest;
}

TPluCodeList::TPluCodeList(QWidget *Parent, const char *Name, const char *Column, const std::vector<std::string> &Items,
                           int TrueItem)
    : QComboBox(Parent), FColumn(Column), FTrueItem(TrueItem)
{
    setObjectName(Name);
    for (const std::string &item : Items)
        addItem(QString::fromStdString(item));
}

// Shows the row's value without changing the row. With a true item of 1, true selects item 1 and
// false item 0; with a true item of 0 it is the other way round, through 1 - FTrueItem. A null
// value or a position outside the list selects nothing.
void TPluCodeList::Load(db::DataSet &Row)
{
    const db::Field &f = Row.FieldByName(FColumn);
    int index = -1;
    if (!f.IsNull())
        index = FTrueItem < 0 ? f.AsInteger() : (f.AsBoolean() ? FTrueItem : 1 - FTrueItem);
    // Blocks the signals of the list while the program sets it, so that loading a row is not taken
    // for a choice by the clerk.
    const QSignalBlocker quiet(this);
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

// Writes the chosen item back, as a position or as true or false. With nothing selected the row is
// not even put into edit state, so a null column stays null.
void TPluCodeList::Store(db::DataSet &Row) const
{
    const int index = currentIndex();
    if (index < 0)
        return;
    editPluRow(Row);
    db::Field &f = Row.FieldByName(FColumn);
    if (FTrueItem < 0)
        f.SetAsInteger(index);
    else
        f.SetAsBoolean(index == FTrueItem);
}

// Builds the controls from the column tables: edits and lists share one row counter down the left,
// the flag boxes have their own in the third grid column. The PLU code is a plain edit and not
// bound to the field, because typing a code there moves to another row or starts a new one instead
// of renaming the current one.
TfrmEcrPrgSamPLU::TfrmEcrPrgSamPLU(QWidget *AOwner) : TFrmEcrPrgMntCtrlDtl(AOwner, "frmEcrPrgSamPLU", 720, 560)
{
    setCaption("PLU");
    QWidget *area = ClientArea();
    auto *grid = new QGridLayout(area);
    int row = 0;
    edtPLU_Code = ui::newEdit(area, "edtPLU_Code", 14);
    grid->addWidget(ui::newLabel(area, "lblPLU_Code", "PLU Code", edtPLU_Code), row, 0);
    grid->addWidget(edtPLU_Code, row++, 1);
    struct TEdit {
        const char *Name, *Column, *Label;
        int MaxLength;
    };
    const TEdit edits[] = {
        {"edtLinkedPLU", "Link_PLU_Code", "Linked PLU", 14}, {"edtDescriptor", "Descriptor", "Descriptor", 12},
        {"edtPrice", "Price", "Price", 9},                  {"edtGroupLnk1", "Link_Group_1", "Group Link 1", 0},
        {"edtGroupLnk2", "Link_Group_2", "Group Link 2", 0}, {"edtGroupLnk3", "Link_Group_3", "Group Link3", 0},
    };
    for (const TEdit &e : edits) {
        auto *edit = new ui::DBEdit(area, e.Name, nullptr, e.Column);
        // A length of 0 means that no limit is set here, as for the group links.
        if (e.MaxLength)
            edit->setMaxLength(e.MaxLength);
        grid->addWidget(ui::newLabelFor(area, edit, e.Label), row, 0);
        grid->addWidget(edit, row++, 1);
        if (std::string(e.Column) == "Descriptor")
            edtDescriptor = edit;
    }
    for (const TPluList &l : pluLists) {
        auto *list = new TPluCodeList(area, l.Name, l.Column, l.Items, l.TrueItem);
        grid->addWidget(ui::newLabelFor(area, list, l.Label), row, 0);
        grid->addWidget(list, row++, 1);
        // Qt emits activated only when the user picks an item, so Load does not lead back into
        // Store.
        QObject::connect(list, &QComboBox::activated, this, [this, list] {
            if (tblToUse && tblToUse->Active())
                list->Store(*tblToUse);
        });
        Lists.push_back(list);
    }
    int i = 0;
    for (const TPluFlag &f : pluFlags)
        grid->addWidget(new ui::DBCheckBox(area, ControlName("chk", f.Column).c_str(), f.Caption, nullptr, f.Column),
                        i++, 2);
    ui::onExit(edtPLU_Code, [this] { edtPLU_CodeExit(); });
    // Moving the focus also triggers the exit handler. That second call returns at once, because
    // the first one has reloaded the edit and cleared its modified mark.
    QObject::connect(edtPLU_Code, &QLineEdit::returnPressed, this, [this] {
        edtPLU_CodeExit();
        edtDescriptor->setFocus();
    });
}

TfrmEcrPrgSamPLU::~TfrmEcrPrgSamPLU()
{
    // The handler captures this form, so it must not stay on a data source that lives longer than
    // the form.
    if (dtsToUse)
        dtsToUse->OnDataChange = nullptr;
}

void TfrmEcrPrgSamPLU::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    tblToUse->OnNewRecord = [this](db::DataSet &DataSet) { tblToUseNewRecord(DataSet); };
    if (dtsToUse)
        dtsToUse->OnDataChange = [this](db::Field *Field) {
            // A null Field means the whole row changed, for instance by moving to another one. A
            // change of a single field is ignored, so the code edit and the lists are not reloaded
            // in the middle of an edit.
            if (!Field)
                dtsToUseDataChange();
        };
    dtsToUseDataChange();
}

// Brings the controls that are not bound to the table, the code edit and the lists, in line with
// the current row. Clearing the modified mark makes edtPLU_CodeExit act only on what the clerk
// types afterwards.
void TfrmEcrPrgSamPLU::dtsToUseDataChange()
{
    if (!tblToUse || !tblToUse->Active())
        return;
    const db::Field &code = tblToUse->FieldByName("PLU_Code");
    ui::setTextOf(edtPLU_Code, code.IsNull() ? "" : codeText(*tblToUse, "PLU_Code"));
    edtPLU_Code->setModified(false);
    FLoaded.loaded(edtPLU_Code);
    for (TPluCodeList *list : Lists)
        list->Load(*tblToUse);
}

// Goes to the row of the typed code, or appends one when there is none. A text that is no number,
// or that fails the entry check, is replaced by the current row's code and nothing moves.
// Otherwise the pending row is settled first, then the code is searched, and the row found is put
// into edit state.
void TfrmEcrPrgSamPLU::edtPLU_CodeExit()
{
    if (!edtPLU_Code->isModified() || !tblToUse || !tblToUse->Active())
        return;
    db::Table &t = *tblToUse;
    double typed = 0;
    if (!plat::TryStrToTypedFloat(ui::textOf(edtPLU_Code), typed)) {
        plat::dialogs().ShowMessage("Invalid value for PLU Code");
        dtsToUseDataChange();
        return;
    }
    if (!TypedEntryPasses(edtPLU_Code, t.FieldByName("PLU_Code"))) {
        dtsToUseDataChange();
        return;
    }
    // The row handler is taken off while the table moves. Otherwise it would overwrite the typed
    // code with that of a row passed on the way, and tblToUseNewRecord, which reads the edit
    // during Append, would build the descriptor from the wrong code.
    const auto notify = dtsToUse ? dtsToUse->OnDataChange : nullptr;
    if (dtsToUse)
        dtsToUse->OnDataChange = nullptr;
    // A pending row is posted only if its code is above 0; without a usable code it is dropped, so
    // leaving an unfinished new row does not store it.
    if (t.State() == db::dsEdit || t.State() == db::dsInsert) {
        if (t.FieldByName("PLU_Code").AsFloat() > 0)
            PostPending();
        else
            t.Cancel();
    }
    // FindKey searches by the active index, so "PLUCode" is needed for the lookup. The former
    // index is put back before editing starts, and the row found is expected to stay current
    // through that switch.
    const std::string index = t.IndexName();
    t.SetIndexName("PLUCode");
    const bool found = t.FindKey({typed});
    t.SetIndexName(index);
    if (found) {
        t.Edit();
    } else {
        t.Append();
        t.FieldByName("PLU_Code").SetAsFloat(typed);
    }
    if (dtsToUse)
        dtsToUse->OnDataChange = notify;
    // The reload comes before the focus moves, because it clears the modified mark and the exit
    // handler set off by setFocus then has nothing to do.
    dtsToUseDataChange();
    edtDescriptor->setFocus();
}

// Runs inside Append, before edtPLU_CodeExit has set PLU_Code, which is why the descriptor takes
// its number from the edit: a typed 25 gives "PLU 25". PluType 1 is "Preset" in the type list.
void TfrmEcrPrgSamPLU::tblToUseNewRecord(db::DataSet &DataSet)
{
    TFrmEcrPrgMntCtrlDtl::tblToUseNewRecord(DataSet);
    DataSet.FieldByName("Descriptor").SetAsString("PLU " + ui::textOf(edtPLU_Code));
    DataSet.FieldByName("Index").SetAsFloat(HighestPluIndex(*tblToUse) + 1);
    DataSet.FieldByName("DtAdded").SetAsDateTime(plat::Now());
    DataSet.FieldByName("DtDeleted").SetAsDateTime(0);
    DataSet.FieldByName("Taxable by Rate1").SetAsBoolean(true);
    DataSet.FieldByName("PluType").SetAsInteger(1);
}

TfrmEcrPrgSam6500PLUSale::TfrmEcrPrgSam6500PLUSale(QWidget *AOwner)
    : TFrmEcrPrgPluSale(AOwner, "frmEcrPrgSam6500PLUSale", {"tEcrPrgSamPLU", "PLU_Code", "Descriptor", "Price"})
{
    // This form's designed names for the editor's controls.
    dtpBeginDate->setObjectName("dtpBegin");
    dtpEndDate->setObjectName("dtpEnd");
    dbgPLU->setObjectName("grdPLU");
    sgItems->setObjectName("grdItems");
    edtRegularPrice->setObjectName("edtRegPrice");
    edtSalesPrice->setObjectName("edtSalePrice");
    btnFindFirst->setObjectName("btnSearch");
    btnFindNext->setObjectName("btnSearchNext");
}

// Builds the dialog from the same column tables as the detail form and starts it with usable
// values: texts of 0, the first item of each list, and only "Tax 1" ticked among the flags. The
// edits are registered with their columns in FDefaults, which btnOKClick asks before it accepts
// them.
TfrmEcrPrgSam6500FillPLU::TfrmEcrPrgSam6500FillPLU(QWidget *AOwner, const db::DataSet *Rows)
    : ui::Form(AOwner, "frmEcrPrgSam6500FillPLU", "User Defined Defaults", 520, 520),
      FDefaults(Rows, [this](QWidget *Entry) { return priceTaken(Entry); })
{
    setCentredOnScreen(true);
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0;
    const auto edit = [&](const char *Name, const char *Label, const char *Initial, int MaxLength) {
        QLineEdit *e = ui::newEdit(this, Name, MaxLength);
        ui::setTextOf(e, Initial);
        grid->addWidget(ui::newLabelFor(this, e, Label), row, 0);
        grid->addWidget(e, row++, 1);
        return e;
    };
    edtLinkPLU = edit("edtLinkPLU", "Linked PLU", "0", 0);
    edtDescriptor = edit("edtDescriptor", "Descriptor", "PLU", 12);
    chkAddNum = ui::newCheckBox(this, "chkAddNum", "Add Number To Descriptors");
    chkAddNum->setChecked(true);
    grid->addWidget(chkAddNum, row++, 1);
    edtPrice = edit("edtPrice", "Price", "0", 9);
    edtGroupLink1 = edit("edtGroupLink1", "Group Link 1", "0", 2);
    edtGroupLink2 = edit("edtGroupLink2", "Group Link 2", "0", 2);
    edtGroupLink3 = edit("edtGroupLink3", "Group Link3", "0", 2);
    for (const TPluList &l : pluLists) {
        QComboBox *box = ui::newComboBox(this, l.FillName, l.Items);
        box->setCurrentIndex(0);
        // Skipping two characters drops the "cb" prefix, so "cbScale" gets the label name
        // "lblScale".
        grid->addWidget(ui::newLabel(this, (std::string("lbl") + (l.FillName + 2)).c_str(), l.Label, box), row, 0);
        grid->addWidget(box, row++, 1);
    }
    int i = 0;
    for (const TPluFlag &f : pluFlags)
        if (f.FillBox) {
            QCheckBox *box = ui::newCheckBox(this, f.FillBox, f.Caption);
            box->setChecked(std::string(f.FillBox) == "chkTax1");
            grid->addWidget(box, i++, 2);
        }
    for (const auto &[name, caption] : unusedFillBoxes)
        grid->addWidget(ui::newCheckBox(this, name, caption), i++, 2);
    btnOK = ui::newButton(this, "btnOK", "&OK");
    btnCancel = ui::newButton(this, "btnCancel", "C&ancel");
    auto *buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    ui::addButtonRow(buttons, {btnOK, btnCancel});
    // OK is given no modal result of its own, unlike Cancel, so the dialog closes with it only
    // after btnOKClick has passed the entries.
    ui::onClick(btnOK, [this] { btnOKClick(); });
    setButtonModalResult(btnCancel, plat::mrCancel);
    for (const auto &[entry, column] :
         {std::pair{edtLinkPLU, "Link_PLU_Code"}, {edtDescriptor, "Descriptor"}, {edtPrice, "Price"},
          {edtGroupLink1, "Link_Group_1"}, {edtGroupLink2, "Link_Group_2"}, {edtGroupLink3, "Link_Group_3"}})
        FDefaults.add(entry, column);
}

// Only the price has this extra limit; the other entries pass here at once.
bool TfrmEcrPrgSam6500FillPLU::priceTaken(QWidget *Entry)
{
    return Entry != edtPrice || AmountEntryPasses(edtPrice, kMaxFillPrice, "Price cannot exceed $999999.99",
                                                  "Price cannot exceed $999999.99");
}

void TfrmEcrPrgSam6500FillPLU::btnOKClick()
{
    if (!FDefaults.pass())
        return;
    setModalResult(plat::mrOk);
    Close();
}

// Gives the text that Fill Blanks writes into a blank Column of the row with that Code. With the
// number option ticked, "PLU" and code 12 give "PLU12", with no space added. Logical columns come
// back as "True" or "False", the PLU type as its position.
std::string TfrmEcrPrgSam6500FillPLU::FillText(const std::string &Column, const std::string &Code) const
{
    if (Column == "Descriptor")
        return ui::textOf(edtDescriptor) + (chkAddNum->isChecked() ? Code : "");
    if (Column == "Price")
        return ui::textOf(edtPrice);
    if (Column == "Link_PLU_Code")
        return ui::textOf(edtLinkPLU);
    if (Column == "Link_Group_1")
        return ui::textOf(edtGroupLink1);
    if (Column == "Link_Group_2")
        return ui::textOf(edtGroupLink2);
    if (Column == "Link_Group_3")
        return ui::textOf(edtGroupLink3);
    // The && binds before the ?:, so a flag without a box gives "False" and findChild is not
    // called with a null name.
    for (const TPluFlag &f : pluFlags)
        if (Column == f.Column)
            return f.FillBox && findChild<QCheckBox *>(f.FillBox)->isChecked() ? "True" : "False";
    if (const TPluList *l = listOf(Column)) {
        if (std::string(l->FillName) == "cbPricePrint")
            return "False";
        const int index = findChild<QComboBox *>(l->FillName)->currentIndex();
        // A combo box with nothing selected has index -1, which is raised to 0 so that a valid
        // type is written.
        if (l->TrueItem < 0)
            return std::to_string(std::max(index, 0));
        return index == l->TrueItem ? "True" : "False";
    }
    return {};
}

TfrmEcrPrgSam6500PluGrd::TfrmEcrPrgSam6500PluGrd(QWidget *AOwner) : TFrmEcrPrgMntGrd(AOwner, "frmEcrPrgSam6500PluGrd")
{
    static const TPluGridPanelDecl panel = {
        .ListingExport = "btnInvtExp",
        .Code = {"edtPLU", "lblPLU", "PLU Code"},
        .CodeMask = "000000",
        .CodeLow = "0",
        .CodeHigh = "999999",
        .Description = {"edtDescriptor", "lblDescriptor", "Descriptor"},
        .DescriptionField = "Descriptor",
        .Edits = TPluGridPanelDecl::Bottom,
        .VerifyHint = "This button checks for incorrect PLU fields.",
        .Fill = {"btnFill", "&Fill Blanks", "This button fills blank PLU fields with default values."},
        .Hints = TPluGridPanelDecl::Label,
        .Buttons = TPluGridPanelDecl::Bottom,
    };
    // The controls and the click handlers are matched by position, so the handlers must stay in
    // the order export, verify, fill.
    NewPluGridPanel(*this, panel, {btnInvtExp, edtPLU, edtDescriptor, btnVerify, btnFill},
                    {[this] { btnInvtExpClick(); }, [this] { btnVerifyClick(); }, [this] { btnFillClick(); }});
}

TfrmEcrPrgSam6500PluGrd::~TfrmEcrPrgSam6500PluGrd()
{
    if (dtsToUse)
        dtsToUse->OnDataChange = nullptr;
    // The word handlers sit on the table's fields and not on the grid. Left there, they would go
    // on turning logical values into words for whoever uses the table after this form.
    if (tblToUse && tblToUse->Active())
        for (const TPluWords &w : pluWords)
            if (db::Field *f = tblToUse->FindField(w.Column)) {
                f->OnGetText = nullptr;
                f->OnSetText = nullptr;
            }
}

// Makes the logical columns read and accept words while the table keeps true and false. For
// "Discountable", picking "Enabled" stores false and a stored true shows as "Disabled". A column
// the table lacks is skipped, and one the grid does not show gets no pick list.
void TfrmEcrPrgSam6500PluGrd::showWords()
{
    for (const TPluWords &w : pluWords) {
        db::Field *f = tblToUse->FindField(w.Column);
        if (!f)
            continue;
        // The entry is captured by value, so the handler does not depend on the loop variable,
        // which is gone by the time a cell is drawn.
        f->OnGetText = [w](db::Field &F, std::string &Text, bool) {
            Text = F.IsNull() ? std::string() : F.AsBoolean() ? w.True : w.False;
        };
        // A word of the column (in any case) or "True" / "False"; an empty text empties it.
        f->OnSetText = [w](db::Field &F, std::string_view Text) {
            const std::string typed = upper(std::string(Text));
            if (typed.empty())
                F.Clear();
            else if (typed == upper(w.True))
                F.SetAsBoolean(true);
            else if (typed == upper(w.False))
                F.SetAsBoolean(false);
            else
                F.SetAsString(Text);
        };
        if (const int column = DBGrid1->ColumnOf(w.Column); column >= 0)
            DBGrid1->setColumnPickList(column, w.PickList);
    }
}

void TfrmEcrPrgSam6500PluGrd::FormActivate()
{
    TFrmEcrPrgMntGrd::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    std::vector<std::string> entries = rgpSearchBy->Items();
    const auto &indexes = tblToUse->IndexDefs();
    // The first search entry is dropped only while it still equals the first index's fields, so a
    // repeated activation does not remove another entry with a different name. btnSearchClick
    // counts on this shift when it turns an entry into an index.
    if (!entries.empty() && indexes.Count() > 0 && entries.front() == indexes[0].Fields) {
        entries.erase(entries.begin());
        for (std::string &entry : entries)
            if (entry == "Type_Name")
                entry = "PLU Type";
        rgpSearchBy->setItems(entries);
        rgpSearchBy->setItemIndex(0);
    }
    tblToUse->OnNewRecord = [this](db::DataSet &DataSet) { tblToUseNewRecord(DataSet); };
    if (dtsToUse)
        dtsToUse->OnDataChange = [this](db::Field *Field) {
            if (!Field)
                showCode();
        };
    showCode();
    showWords();
}

// Copies the current row's code into the panel's edit; called on activation and after each change
// of row.
void TfrmEcrPrgSam6500PluGrd::showCode()
{
    if (tblToUse && tblToUse->Active())
        edtPLU->setAsFloat(tblToUse->FieldByName("PLU_Code").AsFloat());
}

// Numbers the new row and gives it defaults, then takes most of them away again if the
// SamsungDefault setting is off. With a highest index of 41 the row gets Index 42, code 42 and
// "PLU 42". The code has to be set before the descriptor, which is built from it.
void TfrmEcrPrgSam6500PluGrd::tblToUseNewRecord(db::DataSet &DataSet)
{
    TFrmEcrPrgMntGrd::tblToUseNewRecord(DataSet);
    const double index = HighestPluIndex(*tblToUse) + 1;
    DataSet.FieldByName("PluType").SetAsInteger(1);
    DataSet.FieldByName("Index").SetAsFloat(index);
    DataSet.FieldByName("PLU_Code").SetAsFloat(index);
    DataSet.FieldByName("DtAdded").SetAsDateTime(plat::Now());
    DataSet.FieldByName("DtDeleted").SetAsDateTime(0);
    DataSet.FieldByName("Descriptor").SetAsString("PLU " + codeText(DataSet, "PLU_Code"));
    for (const char *zero : {"Price", "Link_PLU_Code", "Link_Group_1", "Link_Group_2", "Link_Group_3"})
        DataSet.FieldByName(zero).SetAsString("0");
    // This loop resets all logical fields, so the first tax rate can be set to true only after it.
    for (int i = 0; i < DataSet.FieldCount(); ++i)
        if (DataSet.Fields(i).DataType() == db::ftBoolean)
            DataSet.Fields(i).SetAsBoolean(false);
    DataSet.FieldByName("Taxable by Rate1").SetAsBoolean(true);
    // With the setting on, the row keeps its defaults. With it off, the fields outside the kept
    // set are cleared and remain blank for the clerk or Fill Blanks to complete.
    if (OpenSettings(SettingKeys::SamsungDefault.Section)->Read(SettingKeys::SamsungDefault))
        return;
    static const std::set<std::string> kept{"PLU_Code", "Index", "DtDeleted", "DtAdded"};
    for (int i = 0; i < DataSet.FieldCount(); ++i)
        if (!kept.count(DataSet.Fields(i).FieldName()))
            DataSet.Fields(i).Clear();
}

// The next index is read before the base class makes its copy and written after it, so the new row
// ends up with its own number whatever the copy put there.
void TfrmEcrPrgSam6500PluGrd::btnCopyClick()
{
    const double index = HighestPluIndex(*tblToUse) + 1;
    TFrmEcrPrgMntGrd::btnCopyClick();
    tblToUse->FieldByName("Index").SetAsFloat(index);
}

// Searches by the chosen entry. "PLU Type" takes one of three words in any case and looks for its
// number, so "preset" finds type 1; other entries match the start of the value without regard to
// case. An empty value or no chosen entry does nothing.
void TfrmEcrPrgSam6500PluGrd::btnSearchClick()
{
    const std::string value = ui::textOf(edtSearchValue);
    const int chosen = rgpSearchBy->ItemIndex();
    if (value.empty() || chosen < 0)
        return;
    const std::string entry = rgpSearchBy->Items()[std::size_t(chosen)];
    bool found = false;
    if (entry == "PLU Type") {
        static const std::map<std::string, int> types{{"OPEN", 0}, {"PRESET", 1}, {"DISABLE", 2}};
        const auto type = types.find(upper(value));
        if (type == types.end()) {
            plat::dialogs().ShowMessage("Invalid PLU Type");
            return;
        }
        found = tblToUse->Locate("PluType", {type->second});
    } else {
        double number = 0;
        if (entry == "PLU_Code" && !plat::TryStrToFloat(value, number)) {
            plat::dialogs().ShowMessage("Invalid value for PLU Code");
            return;
        }
        const auto &indexes = tblToUse->IndexDefs();
        // With the first entry dropped by FormActivate, entry 0 belongs to the second index, hence
        // the 1 added. Past the last index the entry's own text serves as the column name.
        const int at = chosen + 1;
        const std::string column = at < indexes.Count() ? indexes[at].FieldList().front() : entry;
        found = tblToUse->Locate(column, {db::Value(value)}, db::loCaseInsensitive | db::loPartialKey);
    }
    if (!found)
        plat::dialogs().ShowMessage("Item not found");
}

// Checks for duplicate codes first, then for blank fields, and stops at the first problem with the
// table on the row concerned. The "PLUCode" order puts equal codes next to each other, so
// comparing neighbours is enough: 100, 200, 200 stops at the third row.
void TfrmEcrPrgSam6500PluGrd::btnVerifyClick()
{
    db::Table &t = *tblToUse;
    t.CheckBrowseMode();
    t.SetIndexName("PLUCode");
    t.First();
    bool first = true;
    double previous = 0;
    for (; !t.Eof(); t.Next()) {
        const double code = t.FieldByName("PLU_Code").AsFloat();
        // The first row has no predecessor; without the flag a first code of 0 would match the
        // starting value of previous and be reported as a duplicate.
        if (!first && code == previous) {
            plat::dialogs().ShowMessage(kDuplicate);
            return;
        }
        first = false;
        previous = code;
    }
    // The columns are tested within each row, so the message names the first blank column, in the
    // order of the list, of the first incomplete row.
    for (t.First(); !t.Eof(); t.Next())
        for (const auto &[column, name] : verified)
            if (blank(t.FieldByName(column))) {
                plat::dialogs().ShowMessage(std::string("Field ") + name + " is blank.");
                return;
            }
    plat::dialogs().ShowMessage("All fields are verified.");
}

// Fills only blank fields, row by row, with the register's defaults or the clerk's values.
// Cancelling either dialog leaves before the table is touched.
void TfrmEcrPrgSam6500PluGrd::btnFillClick()
{
    TEcrPrgSam1000PLUFillerOpt options(this);
    if (options.ShowModal() != plat::mrOk)
        return;
    const bool registerDefaults = options.rgOpts->ItemIndex() == 0;
    TfrmEcrPrgSam6500FillPLU user(this, tblToUse);
    // The clerk's dialog is shown only if the register's defaults were not chosen; the && skips
    // ShowModal otherwise.
    if (!registerDefaults && user.ShowModal() != plat::mrOk)
        return;
    db::Table &t = *tblToUse;
    t.CheckBrowseMode();
    for (t.First(); !t.Eof(); t.Next()) {
        bool changed = false;
        // A field that has a value is left as it is. The row goes into edit state at its first
        // blank, and later blanks join the same edit.
        const auto fill = [&](const char *Column, const std::string &Text) {
            if (!blank(t.FieldByName(Column)))
                return;
            editPluRow(t);
            changed = true;
            t.FieldByName(Column).SetAsString(Text);
        };
        // A missing code is taken from the row's Index, and the code is read again afterwards so
        // that the descriptor uses the filled one. A row with Index 7 and no code or descriptor
        // becomes code 7 with "PLU 7" under the register's defaults.
        fill("PLU_Code", codeText(t, "Index"));
        const std::string code = codeText(t, "PLU_Code");
        fill("Descriptor", registerDefaults ? "PLU " + code : user.FillText("Descriptor", code));
        for (const TFilled &f : filled)
            fill(f.Column, registerDefaults ? f.Default : user.FillText(f.Column, code));
        // Rows without a blank were never put into edit state, so they are neither posted nor
        // rewritten.
        if (changed)
            t.Post();
    }
    t.First();
    plat::dialogs().ShowMessage("Fill Blanks has completed.");
}

// Hands the grid's own table to the shared export, with this model's column names and header
// lines.
void TfrmEcrPrgSam6500PluGrd::btnInvtExpClick()
{
    TPluListingColumns columns{"PLU_Code", "Descriptor", "Price", "Negative Item", "Link_Group_1"};
    columns.Headers = listingHeaders;
    columns.PlainFields = true;
    ExportPluListing(*tblToUse, columns);
}
