#include "models/sam650/forms/plu_sale.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "framework/sale_lists.h"
#include "models/sam650/forms/sibling_table.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_date_time_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/events.h"

namespace {

enum { colCode, colDescriptor, colRegular, colSale };

std::string currency(double Value)
{
    return plat::FloatToStrF(Value, plat::FloatFormat::Currency, 15, 2);
}

std::string cellText(const QTableWidget *Grid, int Row, int Col)
{
    const QTableWidgetItem *item = Grid->item(Row, Col);
    return item ? item->text().toStdString() : std::string();
}

void setCellText(QTableWidget *Grid, int Row, int Col, const std::string &Text)
{
    Grid->setItem(Row, Col, new QTableWidgetItem(QString::fromStdString(Text)));
}

std::string lowerCase(std::string Text)
{
    std::transform(Text.begin(), Text.end(), Text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return Text;
}

plat::TDateTime dateOf(const QDateEdit *Date, const QTimeEdit *Time)
{
    return plat::DateOf(ui::fromQDateTime(QDateTime(Date->date(), QTime(0, 0)))) +
           plat::TimeOf(ui::fromQDateTime(QDateTime(QDate(1899, 12, 30), Time->time())));
}

void showDate(plat::TDateTime Value, QDateEdit *Date, QTimeEdit *Time)
{
    const QDateTime shown = ui::toQDateTime(Value);
    Date->setDate(shown.date());
    Time->setTime(shown.time());
}

} // namespace

TfrmEcrPrgSam650PLUSale::TfrmEcrPrgSam650PLUSale(QWidget *AOwner)
    : TFrmEcrPrgMntCtrlDtl(AOwner, "frmEcrPrgSam650PLUSale", 900, 560)
{
    setCaption("PLU Sale List");
    QWidget *area = ClientArea();
    auto *layout = new QVBoxLayout(area);
    auto *head = new QGridLayout;
    auto *listNum = new ui::DBEdit(area, "edtListNum", nullptr, "List Num");
    auto *listName = new ui::DBEdit(area, "edtListName", nullptr, "List Name");
    listName->setMaxLength(30);
    dtpBeginDate = new QDateEdit(area);
    dtpBeginDate->setObjectName("dtpBeginDate");
    dtpBeginTime = new QTimeEdit(area);
    dtpBeginTime->setObjectName("dtpBeginTime");
    dtpEndDate = new QDateEdit(area);
    dtpEndDate->setObjectName("dtpEndDate");
    dtpEndTime = new QTimeEdit(area);
    dtpEndTime->setObjectName("dtpEndTime");
    head->addWidget(ui::newLabel(area, "lblListNum", "List Number", listNum), 0, 0);
    head->addWidget(listNum, 0, 1);
    head->addWidget(ui::newLabel(area, "lblListName", "List Name", listName), 0, 2);
    head->addWidget(listName, 0, 3);
    head->addWidget(ui::newLabel(area, "lblBegin", "Begin Date/Time", dtpBeginDate), 1, 0);
    head->addWidget(dtpBeginDate, 1, 1);
    head->addWidget(dtpBeginTime, 1, 2);
    head->addWidget(ui::newLabel(area, "lblEnd", "End Date/Time", dtpEndDate), 2, 0);
    head->addWidget(dtpEndDate, 2, 1);
    head->addWidget(dtpEndTime, 2, 2);
    layout->addLayout(head);

    auto *body = new QHBoxLayout;
    grdItems = new QTableWidget(1, 4, area);
    grdItems->setObjectName("grdItems");
    grdItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    body->addWidget(grdItems, 1);
    auto *middle = new QVBoxLayout;
    btnAdd = ui::newButton(area, "btnAdd", "---->");
    btnDelete = ui::newButton(area, "btnDelete", "<----");
    btnPriceChange = ui::newButton(area, "btnPriceChange", "Price Change");
    edtRegPrice = ui::newEdit(area, "edtRegPrice");
    edtRegPrice->setReadOnly(true);
    edtSalePrice = ui::newEdit(area, "edtSalePrice");
    middle->addWidget(ui::newLabel(area, "lblRegPrice", "Regular Price", edtRegPrice));
    middle->addWidget(edtRegPrice);
    middle->addWidget(ui::newLabel(area, "lblSalePrice", "Sales Price", edtSalePrice));
    middle->addWidget(edtSalePrice);
    for (QPushButton *b : {btnDelete, btnAdd, btnPriceChange})
        middle->addWidget(b);
    middle->addStretch(1);
    body->addLayout(middle);
    auto *right = new QVBoxLayout;
    grdPLU = new ui::DBGrid(area, "grdPLU");
    grdPLU->setReadOnly(true);
    right->addWidget(grdPLU, 1);
    auto *search = new QHBoxLayout;
    cbxSearchBy = ui::newComboBox(area, "cbxSearchBy", {});
    edtSearch = ui::newEdit(area, "edtSearch");
    btnSearch = ui::newButton(area, "btnSearch", "Find First");
    btnSearchNext = ui::newButton(area, "btnSearchNext", "Find Next");
    search->addWidget(ui::newLabel(area, "lblSearchBy", "Search By", cbxSearchBy));
    search->addWidget(cbxSearchBy);
    search->addWidget(edtSearch);
    search->addWidget(btnSearch);
    search->addWidget(btnSearchNext);
    right->addLayout(search);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);

    ui::onClick(btnAdd, [this] { btnAddClick(); });
    ui::onClick(btnDelete, [this] { btnDeleteClick(); });
    ui::onClick(btnPriceChange, [this] { btnPriceChangeClick(); });
    ui::onClick(btnSearch, [this] { btnSearchClick(); });
    ui::onClick(btnSearchNext, [this] { btnSearchNextClick(); });
    grdPLU->OnTitleClick = [this](int Column) { grdPLUTitleClick(Column); };
    grdPLU->OnCellClick = [this](int) { showRegularPrice(); };
    dtsPLU.OnDataChange = [this](db::Field *) { showRegularPrice(); };
}

TfrmEcrPrgSam650PLUSale::~TfrmEcrPrgSam650PLUSale()
{
    dtsPLU.OnDataChange = nullptr;
    grdPLU->setDataSource(nullptr);
    dtsPLU.setDataSet(nullptr);
}

void TfrmEcrPrgSam650PLUSale::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    showDate(tblToUse->FieldByName("List Begin Date").AsDateTime(), dtpBeginDate, dtpBeginTime);
    showDate(tblToUse->FieldByName("List End Date").AsDateTime(), dtpEndDate, dtpEndTime);
    grdItems->setHorizontalHeaderLabels({"PLU Number", "Descriptor", "Reg Price", "Sale Price"});
    if (!tblPLU.Active() && OpenSiblingTable(Prg(), "tEcrPrgSam650Plu", tblPLU)) {
        dtsPLU.setDataSet(&tblPLU);
        grdPLU->setDataSource(&dtsPLU);
    }
    loadItems();
    if (tblPLU.Active() && !tblPLU.IsEmpty()) {
        showRegularPrice();
        std::vector<std::string> fields;
        for (const db::IndexDef &index : tblPLU.IndexDefs())
            fields.push_back(index.Fields);
        cbxSearchBy->clear();
        for (const std::string &f : fields)
            cbxSearchBy->addItem(QString::fromStdString(f));
        cbxSearchBy->setCurrentIndex(0);
    }
}

void TfrmEcrPrgSam650PLUSale::loadItems()
{
    const std::string text = tblToUse->FieldByName("List Items").AsBytes();
    const std::vector<TSaleItem> items = ParseSaleItems(text.empty() ? "0" : text);
    grdItems->clearContents();
    grdItems->setRowCount(std::max<int>(1, int(items.size())));
    for (int row = 0; row < int(items.size()); ++row) {
        const TSaleItem &item = items[std::size_t(row)];
        setCellText(grdItems, row, colCode, item.PluNumber);
        setCellText(grdItems, row, colDescriptor, item.Descriptor);
        setCellText(grdItems, row, colRegular, item.RegularPrice);
        setCellText(grdItems, row, colSale, item.SalePrice);
    }
}

void TfrmEcrPrgSam650PLUSale::showRegularPrice()
{
    if (tblPLU.Active() && !tblPLU.IsEmpty())
        ui::setTextOf(edtRegPrice, currency(tblPLU.FieldByName("Price 1").AsFloat()));
}

bool TfrmEcrPrgSam650PLUSale::salePrice(std::string &Text)
{
    double price = 0;
    if (!plat::TryStrToFloat(ui::textOf(edtSalePrice), price)) {
        plat::dialogs().ShowMessage("You have not entered a valid sale price.");
        return false;
    }
    Text = currency(plat::Currency::FromDouble(price).ToDouble());
    return true;
}

void TfrmEcrPrgSam650PLUSale::btnAddClick()
{
    if (!tblPLU.Active() || tblPLU.IsEmpty())
        return;
    const std::string code = tblPLU.FieldByName("PLU Code").AsString();
    for (int row = 0; row < grdItems->rowCount(); ++row)
        if (cellText(grdItems, row, colCode) == code) {
            plat::dialogs().ShowMessage("This PLU is already in the sale list.");
            return;
        }
    std::string sale;
    if (!salePrice(sale))
        return;
    int row = grdItems->rowCount();
    if (row == 1 && cellText(grdItems, 0, colCode).empty())
        row = 0;
    else
        grdItems->setRowCount(row + 1);
    setCellText(grdItems, row, colCode, code);
    setCellText(grdItems, row, colDescriptor, tblPLU.FieldByName("Description").AsString());
    setCellText(grdItems, row, colRegular, currency(tblPLU.FieldByName("Price 1").AsFloat()));
    setCellText(grdItems, row, colSale, sale);
    edtSalePrice->clear();
}

void TfrmEcrPrgSam650PLUSale::btnDeleteClick()
{
    const int row = std::max(grdItems->currentRow(), 0);
    if (grdItems->rowCount() > 1) {
        grdItems->removeRow(row);
        return;
    }
    for (int col = colCode; col <= colSale; ++col)
        setCellText(grdItems, 0, col, "");
}

void TfrmEcrPrgSam650PLUSale::btnPriceChangeClick()
{
    std::string sale;
    if (!salePrice(sale))
        return;
    const int row = std::max(grdItems->currentRow(), 0);
    if (cellText(grdItems, row, colCode).empty()) {
        plat::dialogs().ShowMessage("There are no PLUs in your sale to edit");
        return;
    }
    setCellText(grdItems, row, colSale, sale);
    edtSalePrice->clear();
}

std::string TfrmEcrPrgSam650PLUSale::searchField() const
{
    return cbxSearchBy->currentText().toStdString();
}

void TfrmEcrPrgSam650PLUSale::btnSearchClick()
{
    const std::string value = ui::textOf(edtSearch);
    if (value.empty()) {
        plat::dialogs().ShowMessage("Searching value is blank");
        return;
    }
    if (!tblPLU.Active() || searchField().empty() ||
        !tblPLU.Locate(searchField(), {db::Value(value)}, db::loCaseInsensitive | db::loPartialKey))
        plat::dialogs().ShowMessage("Item Not Found");
}

void TfrmEcrPrgSam650PLUSale::btnSearchNextClick()
{
    const std::string value = lowerCase(ui::textOf(edtSearch));
    if (value.empty()) {
        plat::dialogs().ShowMessage("Searching value is blank");
        return;
    }
    if (!tblPLU.Active() || searchField().empty())
        return;
    const db::Bookmark start = tblPLU.GetBookmark();
    for (tblPLU.Next(); !tblPLU.Eof(); tblPLU.Next())
        if (lowerCase(tblPLU.FieldByName(searchField()).AsString()).find(value) != std::string::npos)
            return;
    tblPLU.GotoBookmark(start);
    plat::dialogs().ShowMessage("Item not found");
}

void TfrmEcrPrgSam650PLUSale::grdPLUTitleClick(int Column)
{
    const db::Field *field = Column >= 0 && Column < grdPLU->ColumnCount() && tblPLU.Active()
                                 ? &tblPLU.FieldByName(grdPLU->Columns()[std::size_t(Column)].FieldName)
                                 : nullptr;
    if (!field)
        return;
    for (const db::IndexDef &index : tblPLU.IndexDefs())
        if (index.Fields == field->FieldName()) {
            tblPLU.SetIndexName(index.Name);
            return;
        }
}

void TfrmEcrPrgSam650PLUSale::storeList()
{
    if (!tblToUse || !tblToUse->Active())
        return;
    std::vector<TSaleItem> items;
    if (!cellText(grdItems, 0, colCode).empty())
        for (int row = 0; row < grdItems->rowCount(); ++row)
            items.push_back({cellText(grdItems, row, colCode), cellText(grdItems, row, colDescriptor),
                             cellText(grdItems, row, colRegular), cellText(grdItems, row, colSale)});
    db::Table &t = *tblToUse;
    if (t.State() == db::dsBrowse)
        t.Edit();
    t.FieldByName("List Items").SetAsBytes(SaleItemsText(items));
    t.FieldByName("List Begin Date").SetAsDateTime(dateOf(dtpBeginDate, dtpBeginTime));
    t.FieldByName("List End Date").SetAsDateTime(dateOf(dtpEndDate, dtpEndTime));
}

void TfrmEcrPrgSam650PLUSale::btnOKClick(QObject *Sender)
{
    storeList();
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
}

void TfrmEcrPrgSam650PLUSale::NextButtonClick()
{
    storeList();
    TFrmEcrPrgMntCtrlDtl::NextButtonClick();
}
