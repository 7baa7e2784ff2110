#pragma once

#include <QPointer>
#include <string>
#include <vector>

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
// OK button's Tag at 1 where the form stays open); a refusal posts nothing,
// leaves the row as it was before the press and the form on the record. Every
// post of the grid that opened the form, while the form shows the grid's row,
// asks it the same first (AcceptRow).
//
// The grid and the form edit one row. A cell typed in the grid shows in the
// form: the entries it fills itself load the row again, but for those the
// clerk typed in (ShowRowInHand), so that its OK works on the row as the grid
// left it. A post from either window then stores what was typed in the form
// as its OK stores it and each cell typed in the grid as typed; where the two
// meet, one box names the column and says why and nothing is posted, both
// windows keeping what was typed (judged): the OK would store another value in
// a cell typed in the grid (or typed differently in both windows), or it would
// drop a value typed in the form because of what the grid changed (its entry
// hidden by the change, or its column bound and written otherwise).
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
    // The entries the form fills itself load the row again, but for those the
    // clerk typed in, once a cell of it was typed in the grid.
    void ShowRowInHand() override;
    void RowTyped(db::Field &Field, QWidget &Window) override;

private:
    // The OK handler run with the Tag at 1 (AcceptPress), then judged;
    // whether it accepted the record.
    bool acceptRecord();
    // The record accepted, then posted; false when it was refused.
    bool postAccepted();
    void acceptAndMove(int Distance);
    // Whether what the OK handler wrote into the held row keeps what was
    // typed in the grid and in the form; else one box says why.
    bool judged();
    // The name the clerk knows Entry by: its label's text (a button's own, a
    // grid's name or first title).
    std::string labelOf(const QWidget &Entry) const;
    // The entries the form fills itself.
    std::vector<QWidget *> loadedEntries() const;
    // Whether Entry, one the form fills itself, holds what the clerk typed
    // there since it was loaded and the form last accepted the row.
    bool typedHere(const QWidget &Entry) const;

    // A cell was typed in the grid since the entries were loaded.
    bool FRowTyped = false;
    // The entries the clerk typed in that loading the row again for the
    // grid's typing hid, and the row they belong to.
    std::vector<QPointer<QWidget>> FTypingHidden;
    QVariant FTypingHiddenRow;
    // What each entry the form fills itself showed as the form last
    // accepted the row, and that row.
    std::vector<std::pair<QPointer<QWidget>, QVariant>> FShownAccepted;
    QVariant FAcceptedRow;
};
