#pragma once

#include <cstdint>
#include <span>

#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "platform/ui/loaded_entries.h"

// A detail form written as rows: each row one control bound to a column of
// the program's table, with its label and its place in the form's grid. A
// family declares its simple detail forms so and adds handlers only where a
// rule needs one:
//
//   const TDtlControl cashier[] = {
//       {"dbeClerkNum", "Clerk Num", TDtlControl::Display, "Clerk Number", 0, 0},
//       {"dbeSecretCode", "Secret Code", TDtlControl::Number, "Secret Code", 1, 0, 6, "", 0, 999999},
//   };
struct TDtlControl {
    enum TKind {
        Edit,       // a one-line edit, at most MaxLength characters
        Display,    // the column shown, not edited
        Number,     // an edit of a number: at most MaxLength characters, the edit mask Mask, Min to Max on OK
        Check,      // a check box of a logical column (or of the texts "True" and "False")
        StatusBit,  // a check box of the bits Bit of an integer status column
        Choice,     // a drop-down list of the texts Values
        Date,       // a date edit
        Time,       // a time edit
        Heading,    // a text of its own (Label, named Name) over the controls below it; no column
        Coded,      // a drop-down list of Values standing for the column's value: the item index in an
                    // integer column, item 1 True in a logical one; loaded at every activation and written
                    // on OK once the clerk changed it, a list left as shown keeping the column
        Password,   // a one-line edit whose characters are hidden, at most MaxLength
    };
    const char *Name;      // the control's object name
    const char *Column;
    TKind Kind;
    const char *Label;     // the label before the control; a check box's caption
    int Row = 0;           // the control's place: row and column of the form's grid
    int Col = 0;
    int MaxLength = 0;
    const char *Mask = "";
    double Min = 0, Max = 0;   // a number's bounds; none when equal
    std::int32_t Bit = 0;
    std::span<const char *const> Values = {};
    int Span = 1;          // the places of its row it takes from Col on (a label and control each)
};

// Lays the controls out in Client's grid: a label before each edit or list,
// check boxes and headings across both cells of their place; a control of
// more places runs on across them.
void LayOutDeclaredControls(QWidget *Client, std::span<const TDtlControl> Controls);

// The single-record form of declared controls (OK posts and closes).
class TFrmEcrPrgMntCtrlDecl : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    TFrmEcrPrgMntCtrlDecl(QWidget *AOwner, const char *Name, std::span<const TDtlControl> Controls,
                          int ClientWidth = 400, int ClientHeight = 300);
};

class TFrmEcrPrgMntDtlDecl : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    TFrmEcrPrgMntDtlDecl(QWidget *AOwner, const char *Name, std::span<const TDtlControl> Controls,
                         int ClientWidth = 400, int ClientHeight = 300);

    // The inherited activation, then the coded lists from their columns.
    void FormActivate() override;
    // A number the clerk changed outside its bounds shows "<label> must be
    // from <min> to <max>", keeps the form on the record and puts the focus on
    // the control; else the coded lists the clerk changed into their columns
    // and the base OK handler. What the clerk left as shown stays as stored.
    void btnOKClick(QObject *Sender) override;

private:
    std::span<const TDtlControl> FControls;
    ui::LoadedEntries FLoaded;
};
