#pragma once

#include "framework/forms/prg_mnt_ctrl.h"

// The "detail" style: a control-style form that walks the table record by
// record. Its Prev and Next buttons (btnPrev, btnNext, at the left of the
// button panel) accept the record through the OK handler and move on without
// closing; Export and Import are hidden. Short-cuts: Next Ctrl+N, Prev Ctrl+P
// and the record commands Cancel Ctrl+C, Delete Ctrl+D, First Ctrl+F, Last
// Ctrl+L, Save Ctrl+S (actions "Next1", "Prev1", "RecCancel1", "Delete1",
// "First1", "Last1", "Save1"); OK, Cancel, Print and Help are reached by the
// buttons' own Alt keys. Closing the form hides it; its owner frees it.
class TFrmEcrPrgMntCtrlDtl : public TFrmEcrPrgMntCtrl {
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

    // The record commands.
    void RecordFirst();
    void RecordLast();
    void RecordSave();
    void RecordCancel();
    void RecordDelete();

protected:
    void FormClose(ui::CloseAction &Action) override;

private:
    void acceptAndMove(int Distance);
};
