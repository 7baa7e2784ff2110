/*
 * Edits one PLU sale list: its number, name, period and items. The left grid browses the PLU table
 * of another program of the same model, the right grid holds the sale's items, and the buttons
 * between them move PLUs across. FormActivate loads the record into the controls and FLoaded notes
 * what was shown; the item buttons then change only the right grid, and btnOKClick writes items
 * and dates back to the record where they differ. Every sale price passes through salesPrice
 * before it reaches the grid.
 */
#include "framework/forms/plu_sale_editor.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/forms/prg_mnt_grd.h"
#include "framework/forms/typed_entries.h"
#include "framework/sale_lists.h"
#include "framework/typed_entry.h"
#include "platform/core/cp1252.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_date_time_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/events.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/string_grid.h"

namespace {

// The order is that of the grid's columns and of kItemTitles; kItemColumns is their count and has
// to stay last.
enum ItemColumn { colPlu, colDescriptor, colRegular, colSale, kItemColumns };
const char *const kItemTitles[kItemColumns] = {"PLU Number", "Descriptor", "Reg Price", "Sale Price"};

// An index over several fields lists them with semicolons: "A;B" gives "A". Without a semicolon
// find returns npos, and the whole text comes back.
std::string firstField(const std::string &Fields)
{
    return Fields.substr(0, Fields.find(';'));
}

void information(const std::string &Text)
{
    plat::dialogs().MessageDlg(Text, plat::MsgDlgType::Information, plat::mbOK);
}

// The date of one picker with the time of the other.
plat::TDateTime picked(const QDateEdit *Date, const QTimeEdit *Time)
{
    return ui::fromQDateTime(QDateTime(Date->date(), Time->time()));
}

} // namespace

TFrmEcrPrgPluSale::TFrmEcrPrgPluSale(QWidget *AOwner, const char *Name, const TPluSaleColumns &Columns)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Name, 820, 520), FColumns(Columns)
{
    setCaption("PLU Sale List");
    auto *grid = new QGridLayout(ClientArea());
    QWidget *area = ClientArea();

    auto *listNum = new ui::DBEdit(area, "dbeListNum", nullptr, "List Num");
    listNum->setMaxLength(4);
    // As long as the field: a longer name would be cut short when stored.
    auto *listName = new ui::DBEdit(area, "dbeListName", nullptr, "List Name");
    dtpBeginDate = new QDateEdit(area);
    dtpBeginDate->setObjectName("dtpBeginDate");
    dtpBeginTime = new QTimeEdit(area);
    dtpBeginTime->setObjectName("dtpBeginTime");
    dtpEndDate = new QDateEdit(area);
    dtpEndDate->setObjectName("dtpEndDate");
    dtpEndTime = new QTimeEdit(area);
    dtpEndTime->setObjectName("dtpEndTime");
    for (QDateEdit *d : {dtpBeginDate, dtpEndDate}) {
        d->setDisplayFormat("M/d/yyyy");
        d->setCalendarPopup(true);
    }
    for (QTimeEdit *t : {dtpBeginTime, dtpEndTime})
        t->setDisplayFormat("h:mm AP");
    grid->addWidget(ui::newLabel(area, "lblListNum", "List Number", listNum), 0, 0);
    grid->addWidget(listNum, 0, 1);
    grid->addWidget(ui::newLabel(area, "lblListName", "List Name", listName), 0, 2);
    grid->addWidget(listName, 0, 3);
    grid->addWidget(ui::newLabel(area, "lblBegin", "Begin Date/Time", dtpBeginDate), 1, 0);
    grid->addWidget(dtpBeginDate, 1, 1);
    grid->addWidget(dtpBeginTime, 1, 2);
    grid->addWidget(ui::newLabel(area, "lblEnd", "End Date/Time", dtpEndDate), 2, 0);
    grid->addWidget(dtpEndDate, 2, 1);
    grid->addWidget(dtpEndTime, 2, 2);

    dbgPLU = new ui::DBGrid(area, "dbgPLU");
    rgpSearchBy = new ui::RadioGroup(area, "rgpSearchBy", "Search By");
    edtSearchValue = ui::newEdit(area, "edtSearchValue");
    btnFindFirst = ui::newButton(area, "btnFindFirst", "Find &First");
    btnFindNext = ui::newButton(area, "btnFindNext", "Find N&ext");
    auto *left = new QVBoxLayout;
    left->addWidget(dbgPLU, 1);
    left->addWidget(rgpSearchBy);
    left->addWidget(edtSearchValue);
    ui::addButtonRow(left, {btnFindFirst, btnFindNext});
    grid->addLayout(left, 3, 0, 1, 2);

    btnAdd = ui::newButton(area, "btnAdd", "---->");
    btnRemove = ui::newButton(area, "btnRemove", "<----");
    auto *middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(btnAdd);
    middle->addWidget(btnRemove);
    middle->addStretch(1);
    grid->addLayout(middle, 3, 2);

    // Two rows: the titles in row 0 and one blank item row, which stands for an empty sale list.
    sgItems = new ui::StringGrid(area, "sgItems", kItemColumns, 2);
    edtRegularPrice = ui::newEdit(area, "edtRegularPrice");
    edtRegularPrice->setReadOnly(true);
    edtSalesPrice = ui::newEdit(area, "edtSalesPrice");
    btnPriceChange = ui::newButton(area, "btnPriceChange", "Price Change");
    btnPriceChange->setToolTip("Edits the price of the item selected in the right grid");
    auto *right = new QVBoxLayout;
    right->addWidget(sgItems, 1);
    right->addWidget(ui::newLabel(area, "lblRegularPrice", "Regular Price", edtRegularPrice));
    right->addWidget(edtRegularPrice);
    right->addWidget(ui::newLabel(area, "lblSalesPrice", "Sales Price", edtSalesPrice));
    right->addWidget(edtSalesPrice);
    ui::addButtonRow(right, {btnPriceChange});
    grid->addLayout(right, 3, 3);
    grid->setRowStretch(3, 1);

    dbgPLU->OnTitleClick = [this](int Column) { dbgPLUTitleClick(Column); };
    ui::onClick(btnFindFirst, [this] { btnFindFirstClick(); });
    ui::onClick(btnFindNext, [this] { btnFindNextClick(); });
    ui::onClick(btnAdd, [this] { btnAddClick(); });
    ui::onClick(btnRemove, [this] { btnRemoveClick(); });
    ui::onClick(btnPriceChange, [this] { btnPriceChangeClick(); });
    // A sale price typed that no item could take is refused as the clerk
    // leaves it, as "---->" and "Price Change" refuse it.
    CheckWhereTyped(edtSalesPrice, FLoaded, [this] {
        if (OpenTable())
            salesPrice();
    });
    // Moving to another PLU in the left grid brings its regular price into the read-only edit.
    FPluSource.OnDataChange = [this](db::Field *) { showRegularPrice(); };
}

// The grid lets go of the source before the source lets go of the table. The table comes from the
// PLU program, so it is only detached here, not closed.
TFrmEcrPrgPluSale::~TFrmEcrPrgPluSale()
{
    dbgPLU->setDataSource(nullptr);
    FPluSource.setDataSet(nullptr);
}

void TFrmEcrPrgPluSale::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    const QDateTime begin = ui::toQDateTime(tblToUse->FieldByName("List Begin Date").AsDateTime());
    const QDateTime end = ui::toQDateTime(tblToUse->FieldByName("List End Date").AsDateTime());
    dtpBeginDate->setDate(begin.date());
    dtpBeginTime->setTime(begin.time());
    dtpEndDate->setDate(end.date());
    dtpEndTime->setTime(end.time());
    // Taken after the controls are filled, so that the values just shown become the baseline
    // against which btnOKClick looks for the clerk's changes. Filling a control after this would
    // count as a change.
    FLoaded.clear();
    FLoaded.loaded({dtpBeginDate, dtpBeginTime, dtpEndDate, dtpEndTime, edtSalesPrice});
    for (int c = 0; c < kItemColumns; ++c)
        sgItems->setCells(c, 0, kItemTitles[c]);
    // Looked up once and kept for later activations. The PLU program is found through the model
    // that owns this form's program, under its first name or else the family's other one. When
    // neither is there, FPlu stays null and the methods that use it have to allow for that.
    if (!FPlu) {
        const auto *model = Prg() ? dynamic_cast<const tEcr *>(Prg()->Owner()) : nullptr;
        tEcrPrg *plus = model ? model->FindPrg(FColumns.Program) : nullptr;
        if (!plus && model && FColumns.OtherProgram)
            plus = model->FindPrg(FColumns.OtherProgram);
        if (plus) {
            FPluPrg = plus;
            FPlu = &plus->OpenPrgTable();
            FPluSource.setDataSet(FPlu);
        }
    }
    dbgPLU->setDataSource(&FPluSource);
    std::vector<ui::Column> columns;
    for (const char *field : {FColumns.Number, FColumns.Descriptor, FColumns.Price}) {
        columns.emplace_back();
        columns.back().FieldName = field;
    }
    dbgPLU->setColumns(columns);
    dbgPLU->setReadOnly(true);
    // The PLUs' numbers, names and prices show whole; the grid scrolls sideways.
    dbgPLU->FitColumnsToRows(kPrgFittedRows);
    showItems();
    FLoaded.loaded(sgItems);
    if (FPlu && !FPlu->IsEmpty()) {
        showRegularPrice();
        // The search choices are the field lists of the table's indexes, word for word, since
        // searchColumn later takes the column name out of the chosen text.
        if (!FSearchFilled) {
            std::vector<std::string> items;
            for (const db::IndexDef &index : FPlu->IndexDefs())
                items.push_back(index.Fields);
            rgpSearchBy->setItems(items);
            rgpSearchBy->setItemIndex(0);
            FSearchFilled = true;
        }
    }
}

// Item i goes to row i + 1, below the titles. Three items make four rows; none still makes two,
// with row 1 blank. That row is cleared first because with no items nothing else would overwrite
// it.
void TFrmEcrPrgPluSale::showItems()
{
    const std::vector<TSaleItem> items = ParseSaleItems(tblToUse->FieldByName("List Items").AsBytes());
    sgItems->setRowCount(1 + std::max<int>(1, int(items.size())));
    for (int c = 0; c < kItemColumns; ++c)
        sgItems->setCells(c, 1, "");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int row = 1 + int(i);
        sgItems->setCells(colPlu, row, items[i].PluNumber);
        sgItems->setCells(colDescriptor, row, items[i].Descriptor);
        sgItems->setCells(colRegular, row, items[i].RegularPrice);
        sgItems->setCells(colSale, row, items[i].SalePrice);
    }
}

// Without an open PLU table that has rows, the edit keeps what it showed before.
void TFrmEcrPrgPluSale::showRegularPrice()
{
    if (!FPlu || !FPlu->Active() || FPlu->IsEmpty())
        return;
    const double price = FPlu->FieldByName(FColumns.Price).AsFloat();
    ui::setTextOf(edtRegularPrice, SalePriceText(plat::Currency::FromDouble(price)));
}

// A blank number in row 1 is the mark of an empty list; adding and saving both rely on it, so a
// removal must never leave a blank row above filled ones.
bool TFrmEcrPrgPluSale::firstItemEmpty() const
{
    return sgItems->Cells(colPlu, 1).empty();
}

// The base handler runs last, so that it finds the items and dates already in the record.
void TFrmEcrPrgPluSale::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active()) {
        std::vector<TSaleItem> items;
        if (!firstItemEmpty())
            for (int row = 1; row < sgItems->RowCount(); ++row)
                items.push_back({sgItems->Cells(colPlu, row), sgItems->Cells(colDescriptor, row),
                                 sgItems->Cells(colRegular, row), sgItems->Cells(colSale, row)});
        // A record already being inserted or edited stays in that state; only a browsed one has to
        // be opened for editing.
        if (tblToUse->State() == db::dsBrowse)
            tblToUse->Edit();
        // Items and dates the clerk left as shown keep their columns as stored.
        db::Field &stored = tblToUse->FieldByName("List Items");
        // The stored bytes are parsed and formatted again before the comparison, so a difference
        // in formatting alone does not count as a change and does not rewrite the column.
        if (SaleItemsText(items) != SaleItemsText(ParseSaleItems(stored.AsBytes())))
            stored.SetAsBytes(SaleItemsText(items));
        // Date and time share one column, so a change to either picker writes both.
        if (FLoaded.anyChanged({dtpBeginDate, dtpBeginTime}))
            tblToUse->FieldByName("List Begin Date").SetAsDateTime(picked(dtpBeginDate, dtpBeginTime));
        if (FLoaded.anyChanged({dtpEndDate, dtpEndTime}))
            tblToUse->FieldByName("List End Date").SetAsDateTime(picked(dtpEndDate, dtpEndTime));
    }
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
}

// With several fields in the chosen index only the first is searched. When nothing is chosen, as
// before the choices are filled, the PLU number column is used.
std::string TFrmEcrPrgPluSale::searchColumn() const
{
    const int chosen = rgpSearchBy->ItemIndex();
    const std::vector<std::string> items = rgpSearchBy->Items();
    return chosen >= 0 && chosen < int(items.size()) ? firstField(items[std::size_t(chosen)]) : FColumns.Number;
}

// A value comes back only when there is a PLU table too, so both searches may use FPlu without
// testing it. A blank entry is reported; a missing table ends the search silently.
std::optional<std::string> TFrmEcrPrgPluSale::searchValue() const
{
    std::string value = ui::textOf(edtSearchValue);
    if (value.empty()) {
        information("Searching value is blank");
        return std::nullopt;
    }
    if (!FPlu)
        return std::nullopt;
    return value;
}

void TFrmEcrPrgPluSale::btnFindFirstClick()
{
    const std::optional<std::string> value = searchValue();
    if (!value)
        return;
    FPlu->First();
    const std::string column = searchColumn();
    bool found = false;
    // A text column matches on its beginning in either case, so "co" finds "Cola". Other columns
    // need a whole number and match exactly: "12" finds 12 but not 120.
    if (FPlu->FieldByName(column).DataType() == db::ftString) {
        found = FPlu->Locate(column, {db::Value(*value)}, db::loCaseInsensitive | db::loPartialKey);
    } else {
        std::int64_t number = 0;
        found = plat::TryStrToTypedInt64(*value, number) && FPlu->Locate(column, {db::Value(number)});
    }
    if (!found)
        plat::dialogs().ShowMessage("Item Not Found");
}

// Looser than Find First: the wanted text may stand anywhere in the column, and numbers are
// compared as text, so "12" also stops at 312. The search begins after the current row and does
// not wrap round to the top.
void TFrmEcrPrgPluSale::btnFindNextClick()
{
    const std::optional<std::string> value = searchValue();
    if (!value)
        return;
    const std::string wanted = plat::upperCase(*value);
    const std::string column = searchColumn();
    FPlu->Next();
    // Besides the end of the table, the record count limits the loop, so it makes at most one step
    // for each row.
    for (std::int64_t left = FPlu->RecordCount(); left > 0 && !FPlu->Eof(); --left) {
        if (plat::upperCase(FPlu->FieldByName(column).AsString()).find(wanted) != std::string::npos)
            return;
        FPlu->Next();
    }
    information("Item not found");
}

// Gives the typed price, or nothing after telling the clerk why, so callers just return. The text
// must first convert to a currency value, then fit the digits allowed for it; the second check
// only refuses and does not alter the value.
std::optional<plat::Currency> TFrmEcrPrgPluSale::salesPrice()
{
    const std::string text = ui::textOf(edtSalesPrice);
    double price = 0;
    plat::Currency value;
    if (!plat::TryStrToTypedFloat(text, price) || !plat::Currency::TryFromDouble(price, value)) {
        plat::dialogs().ShowMessage("You have not entered a valid sale price.");
        return std::nullopt;
    }
    // The send writes a sale price into the PLU's price bytes.
    std::optional<TTypedRule> rule;
    // The rule comes from the PLU program's own price column. Without an open PLU table only the
    // general limit on decimals applies.
    if (FPluPrg && FPlu && FPlu->Active())
        rule = FPluPrg->TypedRule(FPlu->FieldByName(FColumns.Price));
    try {
        CheckTypedNumber(text, "Sale Price", rule.value_or(TTypedRule{.Decimals = kSalePriceDecimals}));
    } catch (const plat::EConvertError &e) {
        plat::dialogs().ShowMessage(e.what());
        return std::nullopt;
    }
    return value;
}

void TFrmEcrPrgPluSale::btnAddClick()
{
    if (!FPlu || !FPlu->Active() || FPlu->IsEmpty())
        return;
    const std::string plu = plat::FloatToStr(FPlu->FieldByName(FColumns.Number).AsFloat());
    for (int row = 1; row < sgItems->RowCount(); ++row)
        if (sgItems->Cells(colPlu, row) == plu) {
            plat::dialogs().ShowMessage("This PLU is already in the sale list.");
            return;
        }
    const std::optional<plat::Currency> price = salesPrice();
    if (!price)
        return;
    // The blank row of an empty list is used first; otherwise the item goes at the end. With four
    // rows, 0 to 3, the new one is row 4 and the count becomes five.
    int row = 1;
    if (!firstItemEmpty()) {
        row = sgItems->RowCount();
        sgItems->setRowCount(row + 1);
    }
    sgItems->setCells(colPlu, row, plu);
    sgItems->setCells(colDescriptor, row, FPlu->FieldByName(FColumns.Descriptor).AsString());
    sgItems->setCells(colRegular, row,
                      SalePriceText(plat::Currency::FromDouble(FPlu->FieldByName(FColumns.Price).AsFloat())));
    sgItems->setCells(colSale, row, SalePriceText(*price));
    ui::setTextOf(edtSalesPrice, "");
    // The emptied edit becomes the new baseline, so the clearing done here does not pass for
    // something the clerk typed.
    FLoaded.loaded(edtSalesPrice);
}

void TFrmEcrPrgPluSale::btnRemoveClick()
{
    const int selected = sgItems->Row();
    if (selected < 1)
        return;
    const int last = sgItems->RowCount() - 1;
    // The only item row is blanked instead of removed, which keeps the mark that firstItemEmpty
    // looks for.
    if (last == 1) {
        for (int c = 0; c < kItemColumns; ++c)
            sgItems->setCells(c, 1, "");
        return;
    }
    // Closes the gap by moving later rows up: with items in rows 1 to 3 and row 2 selected, row 3
    // is copied over it and the count drops from four to three.
    for (int row = selected; row < last; ++row)
        for (int c = 0; c < kItemColumns; ++c)
            sgItems->setCells(c, row, sgItems->Cells(c, row + 1));
    sgItems->setRowCount(last);
}

// Changes only the sale price of the selected item; the regular price stays as it was when the PLU
// was added. The price is checked first, so a bad one is reported even when no item is selected.
void TFrmEcrPrgPluSale::btnPriceChangeClick()
{
    const std::optional<plat::Currency> price = salesPrice();
    if (!price)
        return;
    const int selected = sgItems->Row();
    if (selected >= 1 && !sgItems->Cells(colPlu, selected).empty()) {
        sgItems->setCells(colSale, selected, SalePriceText(*price));
        ui::setTextOf(edtSalesPrice, "");
        FLoaded.loaded(edtSalesPrice);
    } else {
        plat::dialogs().ShowMessage("There are no PLUs in your sale to edit");
        // The price stays in the edit for another try, in its shortest form: "1.50" comes back as
        // "1.5".
        ui::setTextOf(edtSalesPrice, plat::FloatToStr(price->ToDouble()));
    }
}

void TFrmEcrPrgPluSale::dbgPLUTitleClick(int Column)
{
    const std::vector<ui::Column> columns = dbgPLU->Columns();
    if (!FPlu || Column < 0 || Column >= int(columns.size()))
        return;
    // Sorts by the clicked column when an index covers exactly that field, in either case. An
    // index over several fields does not match, and without a match the order stays as it is.
    for (const db::IndexDef &index : FPlu->IndexDefs())
        if (plat::sameTextNoCase(index.Fields, columns[std::size_t(Column)].FieldName)) {
            FPlu->SetIndexName(index.Name);
            return;
        }
}
