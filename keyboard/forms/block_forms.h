#pragma once

#include <cstdint>

#include "platform/ui/form.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The column and row range of a block of cells: "Columns:" SpinEdit1 "-"
// SpinEdit2, "Rows:" SpinEdit3 "-" SpinEdit4, counted from 1 up to the
// limits the editor sets. The last of each pair can not go below the first.
class TBlockRangeForm : public ui::Form {
    Q_OBJECT
public:
    int16_t ColLimit = 1;
    int16_t RowLimit = 1;
    QSpinBox *SpinEdit1, *SpinEdit2, *SpinEdit3, *SpinEdit4;

    int FirstCol() const;
    int LastCol() const;
    int FirstRow() const;
    int LastRow() const;

protected:
    TBlockRangeForm(QWidget *owner, const char *name, const char *caption, const char *groupCaption);
    void FormShow() override;
    QGroupBox *rangeGroup() const { return group_; }

private:
    void SpinEdit1Change();
    void SpinEdit3Change();

    QGroupBox *group_;
};

// "Multi Selelect": cut, copy or delete a block of the first grid.
class TMultiSel : public TBlockRangeForm {
    Q_OBJECT
public:
    explicit TMultiSel(QWidget *owner);

    QPushButton *BtnCut, *BtnCopy, *BtnDelete, *BitBtn1;
    bool Cut = false, Copy = false, Delete = false;

protected:
    void FormShow() override;
};

// "Fill With Key": the block a key is copied over.
class TKeyFillForm : public TBlockRangeForm {
    Q_OBJECT
public:
    explicit TKeyFillForm(QWidget *owner);

    QPushButton *BitBtn1, *BitBtn2;
};

// "Page Orientation": portrait or landscape printing.
class TPageSetup : public ui::Form {
    Q_OBJECT
public:
    explicit TPageSetup(QWidget *owner);

    QRadioButton *RBPortrait, *RBLandscape;
    QPushButton *BitBtn1, *BitBtn2;
    bool Confirmed = false;

protected:
    void FormShow() override;
};
