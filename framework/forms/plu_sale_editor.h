#pragma once

#include <optional>
#include <string>

#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "platform/core/currency.h"
#include "platform/ui/data_source.h"
#include "platform/ui/loaded_entries.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;
namespace ui {
class DBGrid;
class RadioGroup;
class StringGrid;
} // namespace ui

// The columns of a family's PLU program that a sale list is picked from.
struct TPluSaleColumns {
    const char *Program;      // the PLU program's class
    const char *Number;       // what identifies an item (PLU number or code)
    const char *Descriptor;
    const char *Price;        // the regular price
    const char *OtherProgram = nullptr;  // the PLU program of models without Program
};

// The sale-list editor of the Samsung families: a list's number, name,
// begin and end, and its items (PLU number, descriptor, regular and sale
// price) in the grid sgItems, picked from the machine's PLUs in the grid
// dbgPLU ("---->" adds the current PLU at the price in "Sales Price",
// "<----" removes the chosen item, "Price Change" gives it a new sale
// price). OK and Next store the items as the list's "List Items" text, the
// one the PLU send reads. A sale price typed that no item could take is
// refused as the clerk leaves "Sales Price", and by the two buttons.
class TFrmEcrPrgPluSale : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    TFrmEcrPrgPluSale(QWidget *AOwner, const char *Name, const TPluSaleColumns &Columns);
    ~TFrmEcrPrgPluSale() override;

    QDateEdit *dtpBeginDate, *dtpEndDate;
    QTimeEdit *dtpBeginTime, *dtpEndTime;
    ui::DBGrid *dbgPLU;
    ui::RadioGroup *rgpSearchBy;
    QLineEdit *edtSearchValue, *edtRegularPrice, *edtSalesPrice;
    QPushButton *btnFindFirst, *btnFindNext, *btnAdd, *btnRemove, *btnPriceChange;
    ui::StringGrid *sgItems;

    // The dates and items of the row, the machine's PLUs in dbgPLU.
    void FormActivate() override;
    // Stores the items and the dates the clerk changed, then the base OK (Next
    // runs it too).
    void btnOKClick(QObject *Sender) override;
    void btnFindFirstClick();
    void btnFindNextClick();
    void btnAddClick();
    void btnRemoveClick();
    void btnPriceChangeClick();
    // Sorts the PLUs by the index of exactly that column, when there is one.
    void dbgPLUTitleClick(int Column);

private:
    void showItems();
    void showRegularPrice();
    // "Sales Price" as a price; a message and nothing when it is no number
    // as typed, has a digit other than 0 beyond the cents, or lies beyond
    // what the PLU's price bytes hold (the PLU program's rule for its price).
    std::optional<plat::Currency> salesPrice();
    // The search value; a message and nothing when it is blank.
    std::optional<std::string> searchValue() const;
    // The column "Search By" chose.
    std::string searchColumn() const;
    bool firstItemEmpty() const;

    TPluSaleColumns FColumns;
    ui::DataSource FPluSource;
    tEcrPrg *FPluPrg = nullptr;
    db::Table *FPlu = nullptr;
    bool FSearchFilled = false;
    // The dates and the items as the row showed them, and "Sales Price" as
    // emptied for the next item.
    ui::LoadedEntries FLoaded;
};
