#pragma once

#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "platform/db/table.h"
#include "platform/ui/data_source.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableWidget;
class QTimeEdit;
namespace ui {
class DBGrid;
}

// The sale-list editor: a list's number, name, begin and end, and its items
// (PLU code, descriptor, regular and sale price) picked from the machine's
// PLU table, which is shown read-only beside them with a search.
class TfrmEcrPrgSam650PLUSale : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650PLUSale(QWidget *AOwner = nullptr);
    ~TfrmEcrPrgSam650PLUSale() override;

    QDateEdit *dtpBeginDate, *dtpEndDate;
    QTimeEdit *dtpBeginTime, *dtpEndTime;
    QTableWidget *grdItems;
    ui::DBGrid *grdPLU;
    QComboBox *cbxSearchBy;
    QLineEdit *edtSearch, *edtRegPrice, *edtSalePrice;
    QPushButton *btnAdd, *btnDelete, *btnPriceChange, *btnSearch, *btnSearchNext;

    void FormActivate() override;
    void btnAddClick();
    void btnDeleteClick();
    void btnPriceChangeClick();
    void btnSearchClick();
    void btnSearchNextClick();
    void grdPLUTitleClick(int Column);
    // Writes the items and the dates into the row, then the base OK / Next.
    void btnOKClick(QObject *Sender) override;
    void NextButtonClick() override;

private:
    void showRegularPrice();
    void loadItems();
    void storeList();
    // The sale price typed, as currency text; false after the message when it is no number.
    bool salePrice(std::string &Text);
    // The field of the chosen "Search By" index.
    std::string searchField() const;

    db::Table tblPLU;
    ui::DataSource dtsPLU;
};
