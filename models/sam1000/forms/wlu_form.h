#pragma once

#include <string>
#include <vector>

#include "models/sam1000/forms/declared_form.h"
#include "platform/db/table.h"
#include "platform/ui/loaded_entries.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The WLU's detail form: its options and its item list, shown as lines
// ("<code>  <description>") and kept in the numbered item slots of the row
// ("WLU Type01"/"Code01" up to 50, filled from 01 without gaps), as many as
// the register's WLU holds (the slots its table shows): a slot beyond them
// is neither shown nor written, whatever it holds. PLU and
// condiment items are described from the machine's PLU program, and the
// condiment reference list from the status-group program its firmware holds;
// a program the machine lacks describes nothing ("Not Found"). An item's
// code typed that its column would not take on a line of the type chosen (a
// function key's four digits) is refused as the clerk leaves it, or the type,
// and by the item's OK; the code shown is not checked.
class TfrmEcrPrgSam1000WLU : public sam1000::TFrmSam1000DeclDtl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000WLU(QWidget *AOwner);

    static constexpr int kSlots = 50;
    enum TItemType { PluItem = 0, CondimentItem = 1, FunctionKeyItem = 2 };

    QListWidget *lbxWLUItems, *lstLookUp;
    QPushButton *btnAdd, *btnRemove, *btnList, *btnOKAdd, *btnCancelAdd;
    QGroupBox *grpItem;
    QComboBox *cbxWLUType;
    QLineEdit *edtCode;

    void FormActivate() override;
    void lbxWLUItemsClick();
    void btnAddClick();
    void edtCodeExit();
    void btnListClick();
    void btnOKAddClick();
    void btnCancelAddClick();
    void btnRemoveClick();

private:
    // The item slots the register's WLU holds.
    int lines() const;
    std::string describe(int Type, double Code);
    void closeItem();
    void setSlot(int Slot, std::int64_t Type, double Code);
    void countItems();
    bool allowed(const char *Column) const;
    // Whether the code typed is one the line's code column takes on a line
    // of the type chosen; else its box and the focus on the code.
    bool codeTyped();

    db::Table tblPLU, tblStatus;
    std::vector<std::string> FCondiments;
    // The item's type and code as shown (a line's, or 0 for a new item).
    ui::LoadedEntries FItemLoaded;
};

void RegisterSam1000WluForm();
