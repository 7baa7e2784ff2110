#pragma once

#include "framework/forms/prg_mnt_ctrl.h"
#include "platform/ui/data_source.h"

// The "detail" style: a control-style form that walks the table record by
// record. Its Prev and Next buttons (btnPrev, btnNext, at the left of the
// button panel) accept the record through the OK handler and move on without
// closing; Export and Import are hidden. Short-cuts: Next Ctrl+N, Prev Ctrl+P
// and the record commands Cancel Ctrl+C, Delete Ctrl+D, First Ctrl+F, Last
// Ctrl+L, Save Ctrl+S (actions "Next1", "Prev1", "RecCancel1", "Delete1",
// "First1", "Last1", "Save1"); OK, Cancel, Print and Help are reached by the
// buttons' own Alt keys. Closing the form hides it; its owner frees it.
//
// OK, Next, Prev and the record commands Save, First and Last accept the
// record as OK does before they post it: every check of the OK handler and
// every value it writes into the row by its own code (the handler run with the
// OK button's Tag at 1 where the form stays open); a refusal posts nothing and
// the form stays on the record. Every post of the grid that opened the form,
// while the form shows the grid's row, asks it the same first (AcceptRow).
class TFrmEcrPrgMntCtrlDtl : public TFrmEcrPrgMntCtrl, public ui::RowAcceptor {
    Q_OBJECT
public:
    TFrmEcrPrgMntCtrlDtl(QWidget *AOwner, const char *Name = "FrmEcrPrgMntCtrlDtl", int ClientWidth = 400,
                         int ClientHeight = 300);

    QPushButton *btnPrev, *btnNext;

    // Runs the OK handler with the OK button's Tag at 1 (so it does not
    // close the form); when the handler accepted the record (set the result),
    // posts it, moves to the next / previous record, edits it and activates
    // the form again. A refused record stays as it is.
    virtual void NextButtonClick();
    virtual void PrevButtonClick();

    // The record commands. Save, First and Last post the record accepted as
    // OK accepts it (Save leaving the form open), Delete posts what the bound
    // controls hold before it deletes.
    void RecordFirst();
    void RecordLast();
    void RecordSave();
    void RecordCancel();
    void RecordDelete();

    // The record accepted for a post of another window (its grid), the OK
    // handler run as Next runs it; false when it refused. Nothing runs while
    // the form is the active window (its own presses accept the record
    // themselves; what its own work posts is none of the clerk's), nor while
    // it shows another row than the table's (the grid moved on since the
    // clerk left the form: nothing of this row is in hand there).
    bool AcceptRow() override;
    const ui::DataSource *RowSource() const override { return dtsToUse; }

protected:
    void FormClose(ui::CloseAction &Action) override;

private:
    // The OK handler run with the Tag at 1; whether it accepted the record.
    bool acceptRecord();
    // The record accepted, then posted; false when it was refused.
    bool postAccepted();
    void acceptAndMove(int Distance);
};
